// The eight dialog templates against the window descriptions: frames, controls, order.
#include "platform/dialog_template.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A control by id; pictures without an id are told apart by their bitmap.
const DlgControl* FindControl(const DlgTemplate& dlg, int nId, int nBitmapId = 0)
{
    for (const DlgControl& ctl : dlg.controls)
        if (ctl.nId == nId && (nBitmapId == 0 || ctl.nBitmapId == nBitmapId))
            return &ctl;
    return nullptr;
}

// Place and size in dialog units of a template or a control against an expected row.
template <class TActual, class TExpected>
void ExpectPlace(const TActual& actual, const TExpected& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.cx, expected.cx);
    EXPECT_EQ(actual.cy, expected.cy);
}

// A place and size to hold a control against.
struct Place
{
    int x, y, cx, cy;
};

std::vector<int> Ids(int nFirst, int nLast)
{
    std::vector<int> ids;
    for (int n = nFirst; n <= nLast; ++n)
        ids.push_back(n);
    return ids;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const std::vector<int>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The card buttons row by row (spades, diamonds, clubs, hearts), each row "2" to "A".
std::vector<int> CardButtonsInRowOrder()
{
    return Join({{1197}, Ids(1209, 1220), Ids(1222, 1234), Ids(1261, 1273), Ids(1274, 1286)});
}

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kFlatPush = kChild | WS_TABSTOP | BS_FLAT | BS_PUSHBUTTON;
constexpr DWORD kFlatDefault = kFlatPush | BS_DEFPUSHBUTTON;
constexpr DWORD kPicture = kChild | SS_BITMAP;
constexpr DWORD kResultText = kChild | WS_GROUP | SS_LEFT;

struct FrameCase
{
    int nId;
    std::string strCaption;
    int x, y, cx, cy;
    DWORD dwStyle;
    DWORD dwExStyle;
    const char* pszFace;
    int nPointSize;
    size_t nControls;
};

std::string Blanks(int n, const char* pszText)
{
    return std::string(static_cast<size_t>(n), ' ') + pszText;
}

TEST(DialogTemplates, FramesAsDescribed)
{
    constexpr DWORD kFrame = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
    const FrameCase cases[] = {
        {102, Blanks(4, "Tarnwick"), 0, 0, 363, 186, kFrame | WS_VISIBLE, WS_EX_APPWINDOW,
         "MS Sans Serif", 8, 11},
        {433, Blanks(44, "Brimwald"), 0, 0, 251, 175, kFrame | WS_SYSMENU, 0, "MS Sans Serif", 8,
         116},
        {154, Blanks(107, "Brimwald"), 0, 0, 503, 185, kFrame | WS_SYSMENU | WS_MINIMIZEBOX, 0,
         "MS Sans Serif", 8, 9},
        {152, Blanks(57, "All-In Area"), 0, 0, 392, 260,
         kFrame | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 0, "MS Sans Serif", 8, 5},
        {153, Blanks(51, "Players Cards"), 0, 0, 324, 234, kFrame | WS_SYSMENU, 0, "MS Sans Serif",
         8, 4},
        {530, Blanks(53, "Statistics Casino"), -2, -260, 389, 220, kFrame | WS_SYSMENU,
         WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE, "MS Sans Serif", 8, 2},
        {531, Blanks(27, "Statistcs Players"), -2, -232, 175, 205,
         kFrame | WS_SYSMENU | DS_SYSMODAL, WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE, "Arial", 9, 2},
        {739, Blanks(4, "About Tarnwick"), 0, 0, 432, 287, WS_POPUP | WS_CAPTION | DS_SETFONT,
         WS_EX_TOOLWINDOW, "MS Sans Serif", 8, 2},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.nId);
        const DlgTemplate* pDlg = FindDialogTemplate(c.nId);
        ASSERT_NE(pDlg, nullptr);
        EXPECT_EQ(pDlg->nId, c.nId);
        EXPECT_EQ(std::string(pDlg->pszCaption), c.strCaption);
        ExpectPlace(*pDlg, c);
        EXPECT_EQ(pDlg->dwStyle, c.dwStyle);
        EXPECT_EQ(pDlg->dwExStyle, c.dwExStyle);
        EXPECT_STREQ(pDlg->pszFontFace, c.pszFace);
        EXPECT_EQ(pDlg->nPointSize, c.nPointSize);
        EXPECT_EQ(pDlg->controls.size(), c.nControls);
    }
}

TEST(DialogTemplates, UnknownIdsFindNothing)
{
    for (int nId : {0, -1, 101, 128, 434, 505, 740})
        EXPECT_EQ(FindDialogTemplate(nId), nullptr) << nId;
}

TEST(DialogTemplates, ControlIdsUniqueWithinEachTemplate)
{
    for (int nTemplate : {102, 433, 154, 152, 153, 530, 531, 739}) {
        SCOPED_TRACE(nTemplate);
        const DlgTemplate* pDlg = FindDialogTemplate(nTemplate);
        ASSERT_NE(pDlg, nullptr);
        std::set<int> seen;
        for (const DlgControl& ctl : pDlg->controls) {
            if (ctl.nId != IDC_STATIC) {
                EXPECT_TRUE(seen.insert(ctl.nId).second) << "id " << ctl.nId << " twice";
            }
        }
    }
}

struct ControlCase
{
    int nTemplate;
    int nId;
    ControlClass eClass;
    const char* pszText;
    int nBitmapId;
    int x, y, cx, cy;
    DWORD dwStyle;
    DWORD dwExStyle;
};

// Every control of every template, field by field, but for the 52 card buttons, the players
// column and the last pictures of the picture windows, which the tests below go through.
TEST(DialogTemplates, ControlsAsDescribed)
{
    constexpr ControlClass B = ControlClass::Button;
    constexpr ControlClass S = ControlClass::Static;
    constexpr ControlClass E = ControlClass::Edit;
    constexpr DWORD T = WS_EX_TRANSPARENT;
    const ControlCase cases[] = {
        // Start window.
        {102, 1, B, "Close", 0, 307, 67, 55, 10, kFlatPush, T},
        {102, 6, B, "Personal mode", 0, 307, 12, 55, 10, kFlatPush, T},
        {102, 7, B, "Home site", 0, 307, 2, 55, 10, kFlatPush, T},
        {102, 3, B, "All-In", 0, 307, 34, 55, 10, kFlatPush, T},
        {102, 4, B, "Statistics", 0, 307, 45, 55, 10, kFlatPush, T},
        {102, 8, B, "Expert mode", 0, 307, 23, 55, 10, kFlatPush, T},
        {102, 5, B, "About", 0, 307, 56, 55, 10, kFlatPush, T},
        {102, IDC_STATIC, S, "", 559, 0, 0, 305, 186, kPicture, 0},
        {102, IDC_STATIC, S, "", 560, 307, 80, 55, 34, kPicture, 0},
        {102, IDC_STATIC, S, "", 561, 307, 115, 55, 34, kPicture, 0},
        {102, IDC_STATIC, S, "", 562, 307, 151, 55, 34, kPicture, 0},
        // Personal-mode window: buttons column, results, edits, slots, mark.
        {433, 1, B, "Expert", 0, 212, 13, 38, 10, kFlatPush, T},
        {433, 1198, B, "New", 0, 212, 2, 38, 10, kFlatPush, T},
        {433, 6, B, "Home site", 0, 212, 46, 38, 10, kFlatPush, T},
        {433, 4, B, "Statistics", 0, 212, 24, 38, 10, kFlatPush, T},
        {433, 5, B, "About", 0, 212, 35, 38, 10, kFlatPush, T},
        {433, 1298, S, "Now :", 0, 61, 17, 39, 18, kResultText, T},
        {433, 1297, S, "Win :", 0, 61, 2, 37, 18, kResultText, T},
        {433, 1235, S, "", 0, 105, 2, 63, 16, kResultText, 0},
        {433, 1328, S, "", 0, 105, 2, 50, 15, kResultText, T},
        {433, 1193, S, "", 0, 105, 17, 63, 16, kResultText, 0},
        {433, 1299, S, "My Combination:", 0, 59, 33, 132, 25, kResultText, 0},
        {433, 1307, S, "Static", 0, 65, 56, 182, 23, kResultText, T},
        {433, 1079, E, "", 0, 190, 3, 6, 12, WS_CHILD | WS_DISABLED | WS_TABSTOP | ES_AUTOHSCROLL,
         T},
        {433, 1331, E, "", 0, 190, 18, 6, 12, WS_CHILD | WS_DISABLED | WS_TABSTOP | ES_AUTOHSCROLL,
         T},
        {433, 1327, E, "", 0, 190, 10, 6, 12, WS_CHILD | WS_DISABLED | WS_TABSTOP | ES_AUTOHSCROLL,
         T},
        {433, 1206, B, "M1", 0, 61, 84, 19, 23, kChild | WS_TABSTOP | BS_OWNERDRAW, T},
        {433, 1205, B, "M2", 0, 83, 84, 19, 23, kChild | WS_TABSTOP | BS_OWNERDRAW, T},
        {433, 1200, B, "T1", 0, 130, 83, 19, 23, kChild | WS_TABSTOP | BS_OWNERDRAW, T},
        {433, 1201, B, "T2", 0, 154, 83, 19, 23, kChild | WS_TABSTOP | BS_OWNERDRAW, T},
        {433, 1202, B, "T3", 0, 177, 83, 19, 23, kChild | WS_TABSTOP | BS_OWNERDRAW, T},
        {433, 1203, B, "T4", 0, 201, 83, 19, 23, kChild | WS_TABSTOP | BS_OWNERDRAW, T},
        {433, 1204, B, "T5", 0, 224, 83, 19, 23, kChild | WS_TABSTOP | BS_OWNERDRAW, T},
        {433, 1207, S, "", 445, 227, 89, 13, 10, kPicture, T},
        // Personal-mode window: card grid and players column.
        {433, 1321, S, "", 688, 41, 112, 14, 14, kPicture, 0},
        {433, 1322, S, "", 687, 41, 128, 14, 14, kPicture, 0},
        {433, 1323, S, "", 686, 41, 144, 14, 14, kPicture, 0},
        {433, 1324, S, "", 685, 41, 160, 14, 14, kPicture, 0},
        {433, 1311, B, "Players", 0, 0, 0, 37, 174, kChild | BS_FLAT | BS_GROUPBOX, T},
        {433, 1312, S, "1", 0, 2, 157, 8, 11, kResultText, 0},
        {433, 1320, S, "9", 0, 2, 12, 8, 11, kResultText, 0},
        {433, 1034, B, "1", 0, 9, 160, 9, 8, kChild | BS_AUTORADIOBUTTON | WS_GROUP, T},
        {433, 1094, B, "7", 0, 9, 51, 9, 8, kChild | BS_AUTORADIOBUTTON, T},
        {433, 1096, B, "9", 0, 9, 14, 9, 8, kChild | BS_AUTORADIOBUTTON, T},
        {433, 1236, S, "", 564, 19, 156, 12, 14, kPicture, T},
        {433, 1237, S, "", 564, 23, 158, 12, 14, kPicture, T},
        {433, 1246, S, "", 564, 19, 66, 12, 14, kPicture, T},
        {433, 1253, S, "", 564, 23, 11, 12, 14, kPicture, T},
        // Expert-mode window.
        {154, 1, B, "Close", 0, 455, 66, 48, 10, kFlatPush, T},
        {154, 4, B, "New hand", 0, 455, 0, 48, 10, kFlatPush | WS_DISABLED, T},
        {154, 3, B, "All-In", 0, 455, 11, 48, 10, kFlatPush, T},
        {154, 1123, B, "Statistics", 0, 455, 22, 48, 10, kFlatPush, T},
        {154, 1176, B, "Personal ", 0, 455, 33, 48, 10, kFlatPush, T},
        {154, 9, B, "About ", 0, 455, 44, 48, 10, kFlatPush, T},
        {154, 1109, B, "\r\nI\r\nNSERT\r\n\rCARDS", 0, 75, 19, 13, 119, kFlatDefault | BS_MULTILINE,
         T | WS_EX_CLIENTEDGE},
        {154, 1330, B, "Home site", 0, 455, 55, 48, 10, kFlatDefault, T},
        // All-In area.
        {152, 2, B, "close", 0, 326, 23, 62, 10, kFlatDefault, T},
        {152, 1131, B, "new", 0, 326, 11, 62, 10, kFlatDefault | WS_DISABLED, T},
        {152, 1132, B, "clear", 0, 326, 0, 62, 10, kFlatDefault | WS_DISABLED, T},
        {152, 3, B, "Brimwald", 0, 326, 34, 62, 11, kFlatDefault, T},
        // Players Cards, Statistics, About.
        {153, 1, B, "close", 0, 267, 24, 50, 10, kFlatDefault, T},
        {153, 1277, B, "Save ", 0, 267, 2, 50, 10, kFlatDefault | WS_DISABLED, T},
        {153, 1124, B, "Clear All", 0, 267, 13, 50, 10, kFlatDefault | WS_DISABLED, T},
        {530, 1259, B, "Players", 0, 339, 1, 50, 11, kFlatDefault, T},
        {531, 1260, B, "Casino", 0, 135, 2, 37, 10, kFlatDefault, T},
        {739, 1, B, "close", 0, 381, 269, 43, 11, kFlatDefault, T},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "template " << c.nTemplate << " control " << c.nId);
        const DlgTemplate* pDlg = FindDialogTemplate(c.nTemplate);
        ASSERT_NE(pDlg, nullptr);
        const DlgControl* pCtl = FindControl(*pDlg, c.nId, c.nBitmapId);
        ASSERT_NE(pCtl, nullptr);
        EXPECT_EQ(pCtl->eClass, c.eClass);
        if (c.nBitmapId == 0) {
            EXPECT_STREQ(pCtl->pszText, c.pszText);
        }
        EXPECT_EQ(pCtl->nBitmapId, c.nBitmapId);
        ExpectPlace(*pCtl, c);
        EXPECT_EQ(pCtl->dwStyle, c.dwStyle);
        EXPECT_EQ(pCtl->dwExStyle, c.dwExStyle);
    }
}

// The picture windows end with their picture, at the given place, beneath everything else.
TEST(DialogTemplates, PicturesInTemplateOrder)
{
    struct Case
    {
        int nTemplate;
        std::vector<int> bitmaps;  // the bitmaps of the picture controls, in template order
        int nLastBitmap, x, y, cx, cy;
    };
    const Case cases[] = {
        {102, {559, 560, 561, 562}, 0, 0, 0, 0, 0},
        {433, Join({std::vector<int>(18, 564), {445, 686, 687, 685, 688}}), 0, 0, 0, 0, 0},
        {154, {710}, 710, 0, 0, 505, 187},
        {152, {408}, 408, 0, 0, 393, 262},
        {153, {716}, 716, 0, 0, 325, 235},
        {530, {714}, 714, 0, 1, 390, 221},
        {531, {715}, 715, 0, 0, 179, 209},
        {739, {743}, 743, 0, 0, 433, 299},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTemplate);
        const DlgTemplate* pDlg = FindDialogTemplate(c.nTemplate);
        ASSERT_NE(pDlg, nullptr);
        std::vector<int> bitmaps;
        for (const DlgControl& ctl : pDlg->controls)
            if (ctl.eClass == ControlClass::Static && (ctl.dwStyle & SS_TYPEMASK) == SS_BITMAP)
                bitmaps.push_back(ctl.nBitmapId);
        EXPECT_EQ(bitmaps, c.bitmaps);
        if (c.nLastBitmap == 0)
            continue;
        const DlgControl& last = pDlg->controls.back();
        EXPECT_EQ(last.nId, IDC_STATIC);
        EXPECT_EQ(last.nBitmapId, c.nLastBitmap);
        EXPECT_EQ(last.dwStyle, kPicture);
        ExpectPlace(last, c);
    }
}

TEST(PersonalTemplate, CreationOrder)
{
    const std::vector<int> expected = Join({
        {1},
        {1248, 1249, 1242, 1243, 1240, 1241, 1236, 1237, 1238, 1239, 1244, 1245, 1246, 1247, 1250,
         1251, 1252, 1253},
        CardButtonsInRowOrder(),
        {1034, 1035, 1036, 1091, 1092, 1093, 1094, 1095, 1198, 1096},
        {1200, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1079, 4},
        {1297, 1298, 1312, 1313, 1320, 1319, 1318, 1317, 1316, 1315, 1314, 1311, 1299, 1323, 1322,
         1324, 1321, 1307},
        {5, 1327, 1331, 6, 1328, 1235, 1193},
    });
    ASSERT_EQ(expected.size(), 116u);
    const DlgTemplate* pDlg = FindDialogTemplate(433);
    ASSERT_NE(pDlg, nullptr);
    std::vector<int> actual;
    for (const DlgControl& ctl : pDlg->controls)
        actual.push_back(ctl.nId);
    EXPECT_EQ(actual, expected);
}

// Every card button: the face as caption, 14 x 14 at row = suit, column = face position with
// the ace last, flat push button with a tab stop.
TEST(PersonalTemplate, CardGridByCardNumber)
{
    const char* const faceCaption[] = {"",  "A", "2", "3",  "4", "5", "6",
                                       "7", "8", "9", "10", "J", "Q", "K"};
    const DlgTemplate* pDlg = FindDialogTemplate(433);
    ASSERT_NE(pDlg, nullptr);
    for (int n = 1; n <= 52; ++n) {
        SCOPED_TRACE(n);
        const int nSuit = (n - 1) / 13;
        const int nFace = n - 13 * nSuit;
        const int nColumn = nFace == 1 ? 13 : nFace - 1;
        const DlgControl* pCtl = FindControl(*pDlg, g_nCardButtonId[n]);
        ASSERT_NE(pCtl, nullptr);
        EXPECT_STREQ(pCtl->pszText, faceCaption[nFace]);
        EXPECT_EQ(pCtl->x, 41 + 15 * nColumn);
        EXPECT_EQ(pCtl->y, 112 + 16 * nSuit);
        EXPECT_EQ(pCtl->cx, 14);
        EXPECT_EQ(pCtl->cy, 14);
        EXPECT_EQ(pCtl->dwStyle, kFlatPush);
        EXPECT_EQ(pCtl->dwExStyle, static_cast<DWORD>(WS_EX_TRANSPARENT));
    }
}

TEST(PersonalTemplate, CardTablesMatchKnownEntries)
{
    // CardNumber -> button id and picture id, as the window descriptions list them.
    const struct
    {
        int nCard, nButton, nBitmap;
    } cases[] = {
        {1, 1220, 496},  {2, 1197, 545},  {10, 1216, 483}, {13, 1219, 495}, {14, 1234, 498},
        {19, 1226, 464}, {27, 1273, 497}, {28, 1261, 447}, {36, 1269, 480}, {40, 1286, 499},
        {41, 1274, 535}, {42, 1275, 537}, {49, 1282, 534}, {52, 1285, 494},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(g_nCardButtonId[c.nCard], c.nButton) << c.nCard;
        EXPECT_EQ(g_nCardBitmapId[c.nCard], c.nBitmap) << c.nCard;
    }
    const std::set<int> buttons(g_nCardButtonId + 1, g_nCardButtonId + 53);
    const std::set<int> bitmaps(g_nCardBitmapId + 1, g_nCardBitmapId + 53);
    EXPECT_EQ(buttons.size(), 52u);
    EXPECT_EQ(bitmaps.size(), 52u);
    const std::vector<int> inRowOrder = CardButtonsInRowOrder();
    EXPECT_EQ(buttons, std::set<int>(inRowOrder.begin(), inRowOrder.end()));
}

// The radio group starts at radio "1" and runs to the next control that starts a group; the
// radios in it, in order, are "1" to "9", although "New" and others lie between them.
TEST(PersonalTemplate, PlayersRadioGroup)
{
    const DlgTemplate* pDlg = FindDialogTemplate(433);
    ASSERT_NE(pDlg, nullptr);
    const auto& controls = pDlg->controls;
    size_t i = 0;
    while (i < controls.size() && controls[i].nId != 1034)
        ++i;
    ASSERT_LT(i, controls.size());
    std::string captions;
    std::vector<int> ids;
    for (size_t j = i; j < controls.size(); ++j) {
        const DlgControl& ctl = controls[j];
        if (j > i && (ctl.dwStyle & WS_GROUP)) {
            break;
        }
        if (ctl.eClass == ControlClass::Button &&
            (ctl.dwStyle & ~WS_GROUP) == (WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON)) {
            captions += ctl.pszText;
            ids.push_back(ctl.nId);
        }
    }
    EXPECT_EQ(captions, "123456789");
    EXPECT_EQ(ids, (std::vector<int>{1034, 1035, 1036, 1091, 1092, 1093, 1094, 1095, 1096}));
    for (int nRow = 0; nRow < kPlayersRows; ++nRow)
        EXPECT_EQ(g_nPlayersRadioId[nRow], ids[static_cast<size_t>(nRow)]);
}

// The players column, row 1 at the bottom: in each row the digit label at x 2, the radio at
// x 9 and two opponent markers, the second 4 units right of and 2 units below the first.
TEST(PersonalTemplate, PlayersColumnByRow)
{
    const struct
    {
        int nRow;
        int nLabel, nRadio, nFirstMarker, nSecondMarker;
        int nLabelY, nRadioY, nMarkerY;
    } rows[] = {
        {1, 1312, 1034, 1236, 1237, 157, 160, 156}, {2, 1313, 1035, 1238, 1239, 139, 142, 138},
        {3, 1314, 1036, 1240, 1241, 122, 124, 120}, {4, 1315, 1091, 1242, 1243, 103, 105, 102},
        {5, 1316, 1092, 1244, 1245, 87, 89, 84},    {6, 1317, 1093, 1246, 1247, 67, 70, 66},
        {7, 1318, 1094, 1248, 1249, 48, 51, 47},    {8, 1319, 1095, 1250, 1251, 30, 32, 28},
        {9, 1320, 1096, 1252, 1253, 12, 14, 9},
    };
    const DlgTemplate* pDlg = FindDialogTemplate(433);
    ASSERT_NE(pDlg, nullptr);
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << r.nRow);
        const std::string strDigit = std::to_string(r.nRow);
        const DlgControl* pLabel = FindControl(*pDlg, r.nLabel);
        const DlgControl* pRadio = FindControl(*pDlg, r.nRadio);
        const DlgControl* pFirst = FindControl(*pDlg, r.nFirstMarker);
        const DlgControl* pSecond = FindControl(*pDlg, r.nSecondMarker);
        ASSERT_TRUE(pLabel && pRadio && pFirst && pSecond);

        EXPECT_EQ(pLabel->eClass, ControlClass::Static);
        EXPECT_EQ(pLabel->pszText, strDigit);
        ExpectPlace(*pLabel, Place{2, r.nLabelY, 8, 11});
        EXPECT_EQ(pLabel->dwStyle, kResultText);
        EXPECT_EQ(pLabel->dwExStyle, 0u);

        EXPECT_EQ(pRadio->eClass, ControlClass::Button);
        EXPECT_EQ(pRadio->pszText, strDigit);
        ExpectPlace(*pRadio, Place{9, r.nRadioY, 9, 8});
        EXPECT_EQ(pRadio->dwStyle, kChild | BS_AUTORADIOBUTTON | (r.nRow == 1 ? WS_GROUP : 0u));
        EXPECT_EQ(pRadio->dwExStyle, static_cast<DWORD>(WS_EX_TRANSPARENT));

        ExpectPlace(*pFirst, Place{19, r.nMarkerY, 12, 14});
        ExpectPlace(*pSecond, Place{23, r.nMarkerY + 2, 12, 14});
        for (const DlgControl* pMarker : {pFirst, pSecond}) {
            EXPECT_EQ(pMarker->eClass, ControlClass::Static);
            EXPECT_EQ(pMarker->nBitmapId, 564);
            EXPECT_EQ(pMarker->dwStyle, kPicture);
            EXPECT_EQ(pMarker->dwExStyle, static_cast<DWORD>(WS_EX_TRANSPARENT));
        }
    }
}

// The picture windows' controls in template order (IDC_STATIC for a picture): creation, tab and
// stacking order.
TEST(DialogTemplates, PictureWindowsControlOrder)
{
    constexpr int P = IDC_STATIC;
    const struct
    {
        int nTemplate;
        std::vector<int> ids;
    } cases[] = {
        {102, {1, 3, 4, 6, 8, P, P, P, P, 7, 5}},
        {154, {1, 4, 3, 1123, 1176, 9, 1109, 1330, P}},
        {152, {2, 1131, 1132, 3, P}},
        {153, {1, 1277, 1124, P}},
        {530, {1259, P}},
        {531, {1260, P}},
        {739, {1, P}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nTemplate);
        const DlgTemplate* pDlg = FindDialogTemplate(c.nTemplate);
        ASSERT_NE(pDlg, nullptr);
        std::vector<int> ids;
        for (const DlgControl& ctl : pDlg->controls)
            ids.push_back(ctl.nId);
        EXPECT_EQ(ids, c.ids);
    }
}

// Tab order: the visible, enabled controls with a tab stop, in template order.
TEST(DialogTemplates, TabOrder)
{
    const struct
    {
        int nTemplate;
        std::vector<int> ids;
    } cases[] = {
        {102, {1, 3, 4, 6, 8, 7, 5}},
        {433, Join({{1},
                    CardButtonsInRowOrder(),
                    {1198, 1200, 1201, 1202, 1203, 1204, 1205, 1206, 4, 5, 6}})},
        {154, {1, 3, 1123, 1176, 9, 1109, 1330}},
        {152, {2, 3}},
        {153, {1}},
        {530, {1259}},
        {531, {1260}},
        {739, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nTemplate);
        const DlgTemplate* pDlg = FindDialogTemplate(c.nTemplate);
        ASSERT_NE(pDlg, nullptr);
        std::vector<int> tabs;
        for (const DlgControl& ctl : pDlg->controls)
            if ((ctl.dwStyle & WS_TABSTOP) && (ctl.dwStyle & WS_VISIBLE) &&
                !(ctl.dwStyle & WS_DISABLED))
                tabs.push_back(ctl.nId);
        EXPECT_EQ(tabs, c.ids);
    }
}

}  // namespace
