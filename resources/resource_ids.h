// The numbers by which the windows' code names its templates, controls, pictures and icon.
// Ids repeat across windows (4 is "Statistics" in the start and Personal-mode windows but
// "New hand" in the Expert-mode window), so names of window-specific controls carry the window.
#pragma once

// Dialog templates.
constexpr int IDD_MAIN = 102;   // start window
constexpr int IDD_ALLIN = 152;  // All-In area (modeless)
constexpr int IDD_PLAYERS_CARDS = 153;
constexpr int IDD_EXPERT = 154;
constexpr int IDD_PERSONAL = 433;
constexpr int IDD_STAT_CASINO = 530;
constexpr int IDD_STAT_PLAYERS = 531;
constexpr int IDD_ABOUT = 739;

// The application icon: 128 is its 32 x 32 image, IDI_APP_SMALL its 16 x 16 image. A Windows
// icon resource holds both under one number; our pictures have one size each, so the small
// image has a number of its own, one above the icon's.
constexpr int IDI_APP = 128;
constexpr int IDI_APP_SMALL = 129;

// Start window (102).
constexpr int IDC_MAIN_ALLIN = 3;
constexpr int IDC_MAIN_STATISTICS = 4;
constexpr int IDC_MAIN_ABOUT = 5;
constexpr int IDC_MAIN_PERSONAL = 6;
constexpr int IDC_MAIN_HOME_SITE = 7;
constexpr int IDC_MAIN_EXPERT = 8;

// Expert-mode window (154).
constexpr int IDC_EXPERT_ALLIN = 3;
constexpr int IDC_EXPERT_NEW_HAND = 4;
constexpr int IDC_EXPERT_ABOUT = 9;
constexpr int IDC_INSERT_CARDS = 1109;
constexpr int IDC_EXPERT_STATISTICS = 1123;
constexpr int IDC_EXPERT_PERSONAL = 1176;
constexpr int IDC_EXPERT_HOME_SITE = 1330;

// All-In area (152); its "close" button is IDCANCEL.
constexpr int IDC_ALLIN_HOME_SITE = 3;
constexpr int IDC_ALLIN_NEW = 1131;
constexpr int IDC_ALLIN_CLEAR = 1132;

// Players Cards window (153); its "close" button is IDOK.
constexpr int IDC_PLAYERS_CARDS_CLEAR_ALL = 1124;
constexpr int IDC_PLAYERS_CARDS_SAVE = 1277;

// Statistics windows (530, 531).
constexpr int IDC_STAT_PLAYERS = 1259;  // in the Casino window: switches to the Players window
constexpr int IDC_STAT_CASINO = 1260;   // in the Players window: switches to the Casino window

// Personal-mode window (433); its "Expert" button is IDOK.
constexpr int IDC_STATISTICS = 4;
constexpr int IDC_ABOUT = 5;
constexpr int IDC_HOME_SITE = 6;
constexpr int IDC_HIDDEN_TEXT = 1079;  // hidden edit holding a copy of the combination text
constexpr int IDC_NOW = 1193;
constexpr int IDC_NEW = 1198;
constexpr int IDC_SLOT_T1 = 1200;
constexpr int IDC_SLOT_T2 = 1201;
constexpr int IDC_SLOT_T3 = 1202;
constexpr int IDC_SLOT_T4 = 1203;
constexpr int IDC_SLOT_T5 = 1204;
constexpr int IDC_SLOT_M2 = 1205;
constexpr int IDC_SLOT_M1 = 1206;
constexpr int IDC_PARKED_MARK = 1207;
constexpr int IDC_WIN = 1235;
constexpr int IDC_WIN_CAPTION = 1297;
constexpr int IDC_NOW_CAPTION = 1298;
constexpr int IDC_COMBINATION_CAPTION = 1299;
constexpr int IDC_COMBINATION = 1307;
constexpr int IDC_PLAYERS_GROUP = 1311;
constexpr int IDC_SUIT_SPADES = 1321;
constexpr int IDC_SUIT_DIAMONDS = 1322;
constexpr int IDC_SUIT_CLUBS = 1323;
constexpr int IDC_SUIT_HEARTS = 1324;
constexpr int IDC_HIDDEN_EDIT2 = 1327;  // hidden edits that never get a text
constexpr int IDC_HIDDEN_EDIT3 = 1331;
constexpr int IDC_PREFLOP = 1328;  // the pre-flop value, in the place of IDC_WIN

constexpr int kCardNumberCount = 52;  // CardNumber 1..52; 0 is no card
constexpr int kSlotCount = 7;
constexpr int kPlayersRows = 9;  // opponents 1..9

// Slot buttons by slot number: the hole cards M1, M2, the flop T1..T3, the turn T4, the river T5.
inline constexpr int g_nSlotId[kSlotCount] = {IDC_SLOT_M1, IDC_SLOT_M2, IDC_SLOT_T1, IDC_SLOT_T2,
                                              IDC_SLOT_T3, IDC_SLOT_T4, IDC_SLOT_T5};

// Players column, by number of opponents less one (row 1 at the bottom of the group box).
// clang-format off
inline constexpr int g_nPlayersRadioId[kPlayersRows] = {1034, 1035, 1036, 1091, 1092, 1093, 1094, 1095, 1096};
inline constexpr int g_nPlayersLabelId[kPlayersRows] = {1312, 1313, 1314, 1315, 1316, 1317, 1318, 1319, 1320};
// The pair of opponent markers of each row: the first lies above and left of the second.
inline constexpr int g_nOpponentMarkerId[kPlayersRows][2] = {
    {1236, 1237}, {1238, 1239}, {1240, 1241}, {1242, 1243}, {1244, 1245},
    {1246, 1247}, {1248, 1249}, {1250, 1251}, {1252, 1253}};
// clang-format on
constexpr int IDC_PLAYERS_RADIO_FIRST = g_nPlayersRadioId[0];  // radio "1", first of its group

// The card button of each CardNumber (13 x suit + face, face 1 the ace; suits spades, diamonds,
// clubs, hearts). The ids follow no rule, so they are a table; entry 0 is no card.
// clang-format off
inline constexpr int g_nCardButtonId[kCardNumberCount + 1] = {
    0,
    1220, 1197, 1209, 1210, 1211, 1212, 1213, 1214, 1215, 1216, 1217, 1218, 1219,  // spades
    1234, 1222, 1223, 1224, 1225, 1226, 1227, 1228, 1229, 1230, 1231, 1232, 1233,  // diamonds
    1273, 1261, 1262, 1263, 1264, 1265, 1266, 1267, 1268, 1269, 1270, 1271, 1272,  // clubs
    1286, 1274, 1275, 1276, 1277, 1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285,  // hearts
};

// The picture of each CardNumber, 29 x 37 pixels; entry 0 is no card.
inline constexpr int g_nCardBitmapId[kCardNumberCount + 1] = {
    0,
    496, 545, 546, 547, 548, 549, 550, 551, 552, 483, 487, 491, 495,  // spades
    498, 525, 526, 527, 528, 464, 468, 473, 477, 524, 485, 489, 493,  // diamonds
    497, 447, 514, 515, 516, 517, 518, 519, 520, 480, 484, 488, 492,  // clubs
    499, 535, 537, 539, 540, 541, 542, 543, 544, 534, 486, 490, 494,  // hearts
};
// clang-format on

// Pictures.
constexpr int IDB_ALLIN = 408;         // All-In area, 590 x 425
constexpr int IDB_PARKED_MARK = 445;   // a cross in a frame over a parked river card, 19 x 16
constexpr int IDB_CARD_BACK = 505;     // an empty card slot, 29 x 37
constexpr int IDB_START = 559;         // start window, 457 x 303
constexpr int IDB_START_SMALL1 = 560;  // start window's three small pictures, 83 x 55 each
constexpr int IDB_START_SMALL2 = 561;
constexpr int IDB_START_SMALL3 = 562;
constexpr int IDB_OPPONENT = 564;     // an opponent marker, a small card back, 18 x 23
constexpr int IDB_SUIT_HEARTS = 685;  // suit symbols beside the card rows, 21 x 22
constexpr int IDB_SUIT_CLUBS = 686;
constexpr int IDB_SUIT_DIAMONDS = 687;
constexpr int IDB_SUIT_SPADES = 688;    // 21 x 23
constexpr int IDB_EXPERT = 710;         // Expert-mode window, 757 x 304
constexpr int IDB_STAT_CASINO = 714;    // 585 x 359
constexpr int IDB_STAT_PLAYERS = 715;   // 314 x 392
constexpr int IDB_PLAYERS_CARDS = 716;  // 488 x 382
constexpr int IDB_ABOUT = 743;          // 650 x 486
