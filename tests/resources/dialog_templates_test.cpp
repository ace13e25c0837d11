// The eight dialog templates against the window descriptions: frames, where the controls lie,
// order.
#include "platform/dialog_template.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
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

constexpr int kTemplates[] = {102, 433, 154, 152, 153, 530, 531, 739};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kFlatPush = kChild | WS_TABSTOP | BS_FLAT | BS_PUSHBUTTON;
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
    for (int nTemplate : kTemplates) {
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

// A box in dialog units, right and bottom edges excluded.
struct Box
{
    int left, top, right, bottom;
};

template <class T>
Box BoxOf(const T& item)
{
    return {item.x, item.y, item.x + item.cx, item.y + item.cy};
}

bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Within(const Box& inner, const Box& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool IsPicture(const DlgControl& ctl)
{
    return ctl.eClass == ControlClass::Static && (ctl.dwStyle & SS_TYPEMASK) == SS_BITMAP;
}

bool IsGroupBox(const DlgControl& ctl)
{
    return ctl.eClass == ControlClass::Button && (ctl.dwStyle & BS_TYPEMASK) == BS_GROUPBOX;
}

// A picture window lies on its background: the last control, a picture from the window's
// top-left corner (the Statistics Casino window's a unit lower) that covers the window, running a
// few units past its right and bottom edges, where the window clips it.
bool IsBackground(const DlgTemplate& dlg, const DlgControl& ctl)
{
    return &ctl == &dlg.controls.back() && IsPicture(ctl) && ctl.x == 0 && ctl.y <= 1 &&
           ctl.x + ctl.cx >= dlg.cx && ctl.y + ctl.cy >= dlg.cy;
}

TEST(DialogTemplates, ControlsInsideTheirWindow)
{
    std::vector<int> withBackground;
    for (int nTemplate : kTemplates) {
        const DlgTemplate* pDlg = FindDialogTemplate(nTemplate);
        ASSERT_NE(pDlg, nullptr) << nTemplate;
        const Box window{0, 0, pDlg->cx, pDlg->cy};
        for (const DlgControl& ctl : pDlg->controls) {
            SCOPED_TRACE(testing::Message() << "template " << nTemplate << " control " << ctl.nId
                                            << " picture " << ctl.nBitmapId);
            EXPECT_GT(ctl.cx, 0);
            EXPECT_GT(ctl.cy, 0);
            if (IsBackground(*pDlg, ctl))
                withBackground.push_back(nTemplate);
            else
                EXPECT_TRUE(Within(BoxOf(ctl), window));
        }
    }
    EXPECT_EQ(withBackground, (std::vector<int>{154, 152, 153, 530, 531, 739}));
}

// Controls lie side by side, except where the templates lay them on each other:
// - every control of a picture window on its background (IsBackground);
// - the Personal-mode window's players column in its "Players" group box: the nine digit labels,
//   the nine radios and the eighteen opponent markers lie wholly inside the box, and nothing else
//   meets it;
// - in that column, each row's two opponent markers, the second fanned out 4 units right of and
//   2 below the first, and each row's radio, which starts a unit before its digit label's box
//   ends;
// - the cross on the river slot, shown there while the river is parked;
// - the pre-flop value in the place of the Win value, shown instead of it;
// - the result texts whose boxes run 1 to 3 units into the next one down;
// - the hidden edits, stacked closer than their height and never shown.
TEST(DialogTemplates, ControlsOverlapOnlyWhereLaidOnEachOther)
{
    using IdPair = std::pair<int, int>;  // the smaller id first
    auto pairOf = [](int nA, int nB) { return IdPair(std::min(nA, nB), std::max(nA, nB)); };
    std::set<IdPair> personalOverlaps = {
        pairOf(IDC_SLOT_T5, IDC_PARKED_MARK),
        pairOf(IDC_PREFLOP, IDC_WIN),
        pairOf(IDC_WIN_CAPTION, IDC_NOW_CAPTION),
        pairOf(IDC_NOW_CAPTION, IDC_COMBINATION_CAPTION),
        pairOf(IDC_COMBINATION_CAPTION, IDC_COMBINATION),
        pairOf(IDC_WIN, IDC_NOW),
        pairOf(IDC_HIDDEN_TEXT, IDC_HIDDEN_EDIT2),
        pairOf(IDC_HIDDEN_EDIT2, IDC_HIDDEN_EDIT3),
    };
    std::set<int> playersColumn;
    for (int nRow = 0; nRow < kPlayersRows; ++nRow) {
        const int nFirst = g_nOpponentMarkerId[nRow][0];
        const int nSecond = g_nOpponentMarkerId[nRow][1];
        personalOverlaps.insert(pairOf(nFirst, nSecond));
        personalOverlaps.insert(pairOf(g_nPlayersRadioId[nRow], g_nPlayersLabelId[nRow]));
        playersColumn.insert({nFirst, nSecond, g_nPlayersRadioId[nRow], g_nPlayersLabelId[nRow]});
    }
    ASSERT_EQ(playersColumn.size(), 36u);

    for (int nTemplate : kTemplates) {
        SCOPED_TRACE(nTemplate);
        const DlgTemplate* pDlg = FindDialogTemplate(nTemplate);
        ASSERT_NE(pDlg, nullptr);
        const std::vector<DlgControl>& controls = pDlg->controls;
        std::set<IdPair> overlaps;
        std::set<int> inGroupBox;
        for (size_t i = 0; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const DlgControl& a = controls[i];
                const DlgControl& b = controls[j];
                if (!Overlap(BoxOf(a), BoxOf(b)) || IsBackground(*pDlg, a) ||
                    IsBackground(*pDlg, b))
                    continue;
                if (IsGroupBox(a) && Within(BoxOf(b), BoxOf(a)))
                    inGroupBox.insert(b.nId);
                else if (IsGroupBox(b) && Within(BoxOf(a), BoxOf(b)))
                    inGroupBox.insert(a.nId);
                else
                    overlaps.insert(pairOf(a.nId, b.nId));
            }
        }
        EXPECT_EQ(overlaps, nTemplate == 433 ? personalOverlaps : std::set<IdPair>{});
        EXPECT_EQ(inGroupBox, nTemplate == 433 ? playersColumn : std::set<int>{});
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
