/*
 * Composes the five large pictures from the shared parts, each function painting at fixed
 * coordinates inside its own bitmap size, background first and details over it. The side-panel
 * helpers lay a wooden strip with two chip stacks under a window's button column. Card numbers and
 * chip colours come from the small tables at the top, and the later calls of a scene overlap the
 * earlier ones.
 */
#include "resources/scene_pictures.h"

#include "resources/card_picture.h"
#include "resources/picture_palette.h"
#include "resources/scene_parts.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr RGBColor kChipColors[] = {kChipRed, kChipBlue, kChipBlack, kChipGreen};
// Must equal the length of kChipColors, since the scenes index that array with % kChipColorCount.
constexpr int kChipColorCount = 4;

// CardNumbers of the spades ten to ace and of the hearts ten to ace.
constexpr int kSpadesTenToAce[] = {10, 11, 12, 13, 1};
constexpr int kHeartsTenToAce[] = {49, 50, 51, 52, 40};

// A wooden side panel under a column of buttons.
void DrawWoodPanel(CPainter& painter, int x, int y, int w, int h)
{
    painter.FillRect(x, y, w, h, kWoodDark);
    painter.FillRect(x + 3, y + 3, w - 6, h - 6, kWood);
    // Grain lines every 17 pixels from 12 below the top, each sloping 4 pixels down to the right,
    // stopping 6 short of the bottom.
    for (int nGrain = y + 12; nGrain < y + h - 6; nGrain += 17)
        painter.Line(x + 6, nGrain, x + w - 7, nGrain + 4, kWoodDark);
}

// The full-height panel under a window's button column, two chip stacks standing at its foot.
void DrawSidePanel(CPainter& painter, int x, int w, int h, RGBColor upper, int nUpper,
                   RGBColor lower, int nLower)
{
    DrawWoodPanel(painter, x, 0, w, h);
    // The upper stack stands 90 pixels above the bottom and the lower one 22 above, both centred
    // on the panel and 32 wide.
    DrawChipStack(painter, x + w / 2, h - 90, nUpper, 32, upper);
    DrawChipStack(painter, x + w / 2, h - 22, nLower, 32, lower);
}

}  // namespace

void DrawStartScene(CPainter& painter)
{
    constexpr int w = 457, h = 303;
    DrawVerticalGradient(painter, 0, 0, w, h, kNight, kFeltDark);
    DrawTitle(painter, "Texas Hold'em Odds", 0, 4, w, 44, 40, kGold);
    DrawFeltTable(painter, 16, 52, 425, 238);

    constexpr int kScale = 2, kGap = 8;
    constexpr int kCardW = kCardPictureWidth * kScale;
    // Centres the row of five cards: with a 29-wide card picture kCardW is 58, the row 5 * 58 + 32
    // = 322 wide and xFirst (457 - 322) / 2 = 67.
    const int xFirst = (w - (5 * kCardW + 4 * kGap)) / 2;
    for (int i = 0; i < 5; ++i)
        DrawCardFace(painter, kHeartsTenToAce[i], xFirst + i * (kCardW + kGap), 124, kScale);

    constexpr RGBColor kStackColors[] = {kChipRed, kChipBlue, kChipBlack, kGold};
    for (int i = 0; i < 4; ++i)
        DrawChipStack(painter, 186 + 28 * i, 256, 5 + (i * 3) % 4, 24, kStackColors[i]);
    DrawChip(painter, 330, 80, 26, kWhite);
    painter.Text("D", 330, 80, 26, 26, "Arial", 14, true, kBlack);
}

void DrawExpertScene(CPainter& painter)
{
    constexpr int w = 757, h = 304;
    DrawVerticalGradient(painter, 0, 0, w, h, kNight, kFeltDark);

    // Left strip beside the tall button: chips seen from above.
    for (int i = 0; i < 4; ++i)
        DrawChip(painter, 30, 28 + 66 * i, 50, kChipColors[i]);

    // The table with its five empty board places and nine seats.
    constexpr int xTable = 140, yTable = 14, wTable = 530, hTable = 276;
    DrawFeltTable(painter, xTable, yTable, wTable, hTable);
    const int cx = xTable + wTable / 2;
    const int cy = yTable + hTable / 2;
    constexpr int kPlaceW = 44, kPlaceH = 58, kGap = 10;
    // The table centre is (405, 152); five 44-wide places with 10-pixel gaps span 260 pixels, so
    // the first starts at 275.
    const int xFirst = cx - (5 * kPlaceW + 4 * kGap) / 2;
    for (int i = 0; i < 5; ++i)
        DrawCardPlace(painter, xFirst + i * (kPlaceW + kGap), cy - kPlaceH / 2, kPlaceW, kPlaceH,
                      kFeltLight);
    constexpr int kSeats = 9;
    for (int nSeat = 0; nSeat < kSeats; ++nSeat) {
        // Seats start at pi / 2, straight below the centre since y grows downward, and step 40
        // degrees round an oval of radii 218 and 104: seat 0 lands at (405, 256).
        const double dAngle = kPi / 2 + nSeat * 2 * kPi / kSeats;
        const int sx = cx + static_cast<int>(218 * std::cos(dAngle));
        const int sy = cy + static_cast<int>(104 * std::sin(dAngle));
        // Two card backs 10 pixels apart, the second drawn over the first.
        DrawCardBack(painter, sx - 14, sy - 13, 18, 23);
        DrawCardBack(painter, sx - 4, sy - 11, 18, 23);
    }
    DrawChip(painter, cx + 40, cy + 52, 22, kWhite);
    painter.Text("D", cx + 40, cy + 52, 22, 22, "Arial", 12, true, kBlack);

    DrawSidePanel(painter, 680, w - 680, h, kChipRed, 8, kChipBlue, 12);
}

void DrawAllInScene(CPainter& painter)
{
    constexpr int w = 590, h = 425;
    DrawVerticalGradient(painter, 0, 0, w, h, kFeltLight, kFeltDark);
    DrawSidePanel(painter, 484, w - 484, h, kChipBlack, 9, kChipGreen, 6);

    DrawTitle(painter, "All-In", 20, 10, 300, 80, 64, kGold);

    // The pot: three rows of stacks, the back row highest.
    for (int nRow = 0; nRow < 3; ++nRow) {
        const int nStacks = 7 - nRow;
        // Each row is centred on x = 250: 7 stacks from 148, 6 from 165 and 5 from 182, 34 apart;
        // rows stand on y 190, 230 and 270, the back row drawn first so the front rows cover it,
        // with 12 to 14 chips per stack in the back row.
        const int xFirst = 250 - (nStacks - 1) * 17;
        for (int i = 0; i < nStacks; ++i)
            DrawChipStack(painter, xFirst + 34 * i, 190 + 40 * nRow, 12 - 3 * nRow + i % 3, 30,
                          kChipColors[(i + nRow) % kChipColorCount]);
    }

    // The hand that went all in.
    DrawCardFace(painter, 1, 150, 300, 3);
    DrawCardFace(painter, 14, 262, 300, 3);
}

void DrawPlayersCardsScene(CPainter& painter)
{
    constexpr int w = 488, h = 382;
    DrawVerticalGradient(painter, 0, 0, w, h, kFelt, kFeltDark);
    DrawSidePanel(painter, 396, w - 396, h, kChipRed, 10, kChipBlue, 7);

    DrawTitle(painter, "Players Cards", 10, 6, 380, 38, 30, kGold);
    constexpr int kBoxW = 120, kBoxH = 104, kStepX = 128, kStepY = 108;
    for (int nPlayer = 0; nPlayer < 9; ++nPlayer) {
        // Three columns 128 apart and rows 108 apart: player 9 lands at (268, 266), its box ending
        // at x 388, left of the side panel at 396.
        const int x = 12 + (nPlayer % 3) * kStepX;
        const int y = 50 + (nPlayer / 3) * kStepY;
        painter.FillRect(x, y, kBoxW, kBoxH, kFeltDark);
        painter.FrameRect(x, y, kBoxW, kBoxH, kGold, 1);
        char szLabel[16];
        // The longest label, "Player 9", needs 9 bytes, inside the 16-byte buffer.
        std::snprintf(szLabel, sizeof szLabel, "Player %d", nPlayer + 1);
        painter.Text(szLabel, x + 4, y + 6, kBoxW - 8, 18, "Arial", 13, true, kWhite);
        DrawCardPlace(painter, x + 22, y + 34, 34, 48, kFeltLight);
        DrawCardPlace(painter, x + 64, y + 34, 34, 48, kFeltLight);
    }
}

void DrawAboutScene(CPainter& painter)
{
    constexpr int w = 650, h = 486;
    // Only about 648 x 466 pixels show inside the box; the frame stays within that.
    DrawVerticalGradient(painter, 0, 0, w, h, RGBColor{14, 48, 32}, kNight);
    // The frame runs from 8 to 640 across and from 8 to 454 down.
    painter.FrameRect(8, 8, 632, 446, kGold, 2);
    DrawTitle(painter, "Texas Hold'em", 0, 28, 648, 64, 56, kGold);
    DrawTitle(painter, "Odds Calculator", 0, 92, 648, 44, 34, kWhite);

    // A royal flush side by side, raised towards the middle.
    constexpr int kScale = 3, kGap = 6;
    constexpr int kCardW = kCardPictureWidth * kScale;
    // Downward offsets per card: the middle card sits highest at y 164, the outer two lowest at
    // 184.
    constexpr int kArch[] = {24, 10, 4, 10, 24};
    const int xFirst = (648 - (5 * kCardW + 4 * kGap)) / 2;
    for (int i = 0; i < 5; ++i)
        DrawCardFace(painter, kSpadesTenToAce[i], xFirst + i * (kCardW + kGap), 160 + kArch[i],
                     kScale);

    painter.Text("Exact odds by counting every deal", 0, 318, 648, 28, "Arial", 18, false,
                 kCourtPanel);
    DrawChip(painter, 40, 360, 60, kChipRed);
    DrawChip(painter, 92, 384, 48, kChipBlue);
    DrawChipStack(painter, 540, 410, 6, 40, kGold);
}
