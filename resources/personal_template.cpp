/*
 * Builds the Personal-mode window's template by appending controls to one vector in a fixed order,
 * since creation order is stacking order. Small makers wrap FlatButton, Picture and GroupText with
 * the fixed sizes of each kind of control. The row tables here supply positions, and the id tables
 * of resource_ids.h supply the ids per players row, card and slot. kPlayersRow and those id tables
 * share one index: the number of opponents less one.
 */
#include "resources/personal_template.h"

#include "resources/control_builders.h"
#include "resources/resource_ids.h"

namespace {

// Geometry of the players column, row 1 (one opponent) at the bottom.
struct PlayersRow
{
    // The top edge, in dialog units, of the row's digit label, radio button and opponent-marker
    // pair.
    int nLabelY = 0;
    int nRadioY = 0;
    int nMarkerY = 0;
};

// clang-format off
constexpr PlayersRow kPlayersRow[kPlayersRows] = {
    {157, 160, 156}, {139, 142, 138}, {122, 124, 120}, {103, 105, 102}, {87, 89, 84},
    {67, 70, 66},    {48, 51, 47},    {30, 32, 28},    {12, 14, 9},
};
// clang-format on
constexpr const char* kDigit[kPlayersRows] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

// The template lists the marker pairs and the digit labels in these row orders (1-based rows);
// creation order is stacking order, so it is kept exactly.
constexpr int kMarkerRowOrder[kPlayersRows] = {7, 4, 3, 1, 2, 5, 6, 8, 9};
// Each order table holds every row number from 1 to 9 exactly once, so each row gets one marker
// pair and one label.
constexpr int kLabelRowOrder[kPlayersRows] = {1, 2, 9, 8, 7, 6, 5, 4, 3};

constexpr int kSuitCount = 4;
constexpr int kFacesPerSuit = 13;
// Indexed by face number: entry 0 is blank for no card, and face 1 is the ace.
constexpr const char* kFaceCaption[kFacesPerSuit + 1] = {"",  "A", "2", "3",  "4", "5", "6",
                                                         "7", "8", "9", "10", "J", "Q", "K"};

constexpr int kButtonColumnX = 212;
constexpr auto kCaption = BlankPadded<44>("Brimwald");

DlgControl ColumnButton(int nId, const char* pszText, int nRow)
{
    // Column rows are 11 units apart, from row 0 ("New") at y 2 to row 4 ("Home site") at y 46.
    // The 38-unit width ends at x 250, inside the 251-unit frame.
    return FlatButton(nId, pszText, kButtonColumnX, 2 + 11 * nRow, 38, 10);
}

DlgControl HiddenEdit(int nId, int y)
{
    // Without WS_VISIBLE and disabled, this 6-unit edit never shows on screen.
    return {nId,
            ControlClass::Edit,
            "",
            0,
            190,
            y,
            6,
            12,
            WS_CHILD | WS_DISABLED | WS_TABSTOP | ES_AUTOHSCROLL,
            WS_EX_TRANSPARENT};
}

DlgControl SlotButton(int nId, const char* pszText, int x, int y)
{
    // BS_OWNERDRAW leaves all painting of the 19 x 23 card slot to the owner window.
    return {nId,
            ControlClass::Button,
            pszText,
            0,
            x,
            y,
            19,
            23,
            kVisibleChild | WS_TABSTOP | BS_OWNERDRAW,
            WS_EX_TRANSPARENT};
}

DlgControl PlayersRadio(int nRow)  // nRow 0..8
{
    // Only the first radio starts the group, which runs on to the next WS_GROUP control, the "Win
    // :" caption. The ninth radio, added after "New", therefore still belongs to it, and an
    // auto-radio click unchecks across all nine.
    const DWORD dwGroup = nRow == 0 ? WS_GROUP : 0;
    return {g_nPlayersRadioId[nRow],
            ControlClass::Button,
            kDigit[nRow],
            0,
            9,
            kPlayersRow[nRow].nRadioY,
            9,
            8,
            kVisibleChild | BS_AUTORADIOBUTTON | dwGroup,
            WS_EX_TRANSPARENT};
}

DlgControl SuitPicture(int nId, int nBitmapId, int nSuit)
{
    // Each suit picture sits at x 41 on its card row's y, in the column just left of the "2"
    // button at x 56.
    return Picture(nBitmapId, 41, 112 + 16 * nSuit, 14, 14, nId);
}

void AddOpponentMarkers(std::vector<DlgControl>& controls)
{
    for (int nRowNumber : kMarkerRowOrder) {
        const int nRow = nRowNumber - 1;
        const int y = kPlayersRow[nRow].nMarkerY;
        // Each row's second marker is offset 4 units right of and 2 units below the first.
        controls.push_back(
            Picture(IDB_OPPONENT, 19, y, 12, 14, g_nOpponentMarkerId[nRow][0], WS_EX_TRANSPARENT));
        controls.push_back(Picture(IDB_OPPONENT, 23, y + 2, 12, 14, g_nOpponentMarkerId[nRow][1],
                                   WS_EX_TRANSPARENT));
    }
}

// Row by row from spades to hearts, each row from "2" to "A": the ace stands in the last
// column although its face number is 1.
void AddCardButtons(std::vector<DlgControl>& controls)
{
    for (int nSuit = 0; nSuit < kSuitCount; ++nSuit) {
        for (int nColumn = 1; nColumn <= kFacesPerSuit; ++nColumn) {
            // Column 13 takes face 1 and column c below it takes face c + 1. For diamonds (suit
            // 1), column 13 gives card 14, whose button g_nCardButtonId[14] lands at x 41 + 15 x
            // 13 = 236, y 128.
            const int nFace = nColumn == kFacesPerSuit ? 1 : nColumn + 1;
            const int nCard = kFacesPerSuit * nSuit + nFace;
            controls.push_back(FlatButton(g_nCardButtonId[nCard], kFaceCaption[nFace],
                                          41 + 15 * nColumn, 112 + 16 * nSuit, 14, 14));
        }
    }
}

void AddDigitLabels(std::vector<DlgControl>& controls)
{
    for (int nRowNumber : kLabelRowOrder) {
        const int nRow = nRowNumber - 1;
        controls.push_back(GroupText(g_nPlayersLabelId[nRow], kDigit[nRow], 2,
                                     kPlayersRow[nRow].nLabelY, 8, 11, 0));
    }
}

}  // namespace

DlgTemplate BuildPersonalTemplate()
{
    // Fields not set here, such as x, y and dwExStyle, keep DlgTemplate's defaults.
    DlgTemplate dlg;
    dlg.nId = IDD_PERSONAL;
    dlg.pszCaption = kCaption.data();
    dlg.cx = 251;
    dlg.cy = 175;
    dlg.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    dlg.pszFontFace = "MS Sans Serif";
    dlg.nPointSize = 8;

    std::vector<DlgControl>& c = dlg.controls;
    c.push_back(ColumnButton(IDOK, "Expert", 1));
    AddOpponentMarkers(c);
    AddCardButtons(c);
    // Radios for rows 1 to 8 go here and row 9 goes after the "New" button, keeping the required
    // stacking order.
    for (int nRow = 0; nRow < kPlayersRows - 1; ++nRow)
        c.push_back(PlayersRadio(nRow));
    c.push_back(ColumnButton(IDC_NEW, "New", 0));
    c.push_back(PlayersRadio(kPlayersRows - 1));

    // The five board slots stand in a row at y 83. The two hole-card slots stand to their left at
    // y 84, with M2 added before M1.
    c.push_back(SlotButton(IDC_SLOT_T1, "T1", 130, 83));
    c.push_back(SlotButton(IDC_SLOT_T2, "T2", 154, 83));
    c.push_back(SlotButton(IDC_SLOT_T3, "T3", 177, 83));
    c.push_back(SlotButton(IDC_SLOT_T4, "T4", 201, 83));
    c.push_back(SlotButton(IDC_SLOT_T5, "T5", 224, 83));
    c.push_back(SlotButton(IDC_SLOT_M2, "M2", 83, 84));
    c.push_back(SlotButton(IDC_SLOT_M1, "M1", 61, 84));
    // The parked mark lies over the T5 slot, which spans x 224 to 243.
    c.push_back(Picture(IDB_PARKED_MARK, 227, 89, 13, 10, IDC_PARKED_MARK, WS_EX_TRANSPARENT));
    c.push_back(HiddenEdit(IDC_HIDDEN_TEXT, 3));
    c.push_back(ColumnButton(IDC_STATISTICS, "Statistics", 2));

    c.push_back(GroupText(IDC_WIN_CAPTION, "Win :", 61, 2, 37, 18));
    c.push_back(GroupText(IDC_NOW_CAPTION, "Now :", 61, 17, 39, 18));
    AddDigitLabels(c);
    // The group box spans the whole players column, 37 by 174 units from the frame's corner, under
    // the title "Players".
    c.push_back({IDC_PLAYERS_GROUP, ControlClass::Button, "Players", 0, 0, 0, 37, 174,
                 kVisibleChild | BS_FLAT | BS_GROUPBOX, WS_EX_TRANSPARENT});
    c.push_back(GroupText(IDC_COMBINATION_CAPTION, "My Combination:", 59, 33, 132, 25, 0));
    c.push_back(SuitPicture(IDC_SUIT_CLUBS, IDB_SUIT_CLUBS, 2));
    c.push_back(SuitPicture(IDC_SUIT_DIAMONDS, IDB_SUIT_DIAMONDS, 1));
    c.push_back(SuitPicture(IDC_SUIT_HEARTS, IDB_SUIT_HEARTS, 3));
    c.push_back(SuitPicture(IDC_SUIT_SPADES, IDB_SUIT_SPADES, 0));
    c.push_back(GroupText(IDC_COMBINATION, "Static", 65, 56, 182, 23));

    c.push_back(ColumnButton(IDC_ABOUT, "About", 3));
    c.push_back(HiddenEdit(IDC_HIDDEN_EDIT2, 10));
    c.push_back(HiddenEdit(IDC_HIDDEN_EDIT3, 18));
    c.push_back(ColumnButton(IDC_HOME_SITE, "Home site", 4));
    // IDC_PREFLOP and IDC_WIN share the same spot at (105, 2), beside the "Win :" caption.
    c.push_back(GroupText(IDC_PREFLOP, "", 105, 2, 50, 15));
    c.push_back(GroupText(IDC_WIN, "", 105, 2, 63, 16, 0));
    c.push_back(GroupText(IDC_NOW, "", 105, 17, 63, 16, 0));
    return dlg;
}
