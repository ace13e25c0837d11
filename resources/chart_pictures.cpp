/*
 * Paints the two Statistics pictures onto a CPainter. Each one starts from DrawPaper's shaded,
 * framed sheet and adds a title. It then draws bars whose lengths are scaled from percentages and
 * labels them with text formatted by Percent. The casino chart takes its values from the fixed
 * kShares counts, while the players chart computes its values from the number of opponents. Every
 * position is a fixed pixel offset for the picture size its header names.
 */
#include "resources/chart_pictures.h"

#include "resources/picture_palette.h"
#include "resources/scene_parts.h"

#include <cstdio>

namespace {

constexpr RGBColor kPaper{246, 242, 230};
constexpr RGBColor kPaperShade{222, 214, 194};
constexpr RGBColor kInk{40, 40, 40};
constexpr RGBColor kGrid{200, 192, 172};
constexpr const char* kLabelFace = "Arial";

struct CombinationShare
{
    const char* pszName;
    double dHands;  // of all 133,784,560 seven-card hands, the best five make this combination
};

// clang-format off
constexpr CombinationShare kShares[] = {
    {"High card", 23294460}, {"Pair", 58627800}, {"Two pairs", 31433400},
    {"Three", 6461620},      {"Straight", 6180020}, {"Flush", 4047644},
    {"Full house", 3473184}, {"Four", 224848},    {"Str. flush", 41584},
};
// clang-format on
constexpr double kSevenCardHands = 133784560.0;

// The gradient goes first so that the 2-pixel frame drawn over it stays visible along all four
// edges.
void DrawPaper(CPainter& painter, int w, int h)
{
    DrawVerticalGradient(painter, 0, 0, w, h, kPaper, kPaperShade);
    painter.FrameRect(0, 0, w, h, kFeltDark, 2);
}

// Prints nDecimals digits after the point and a literal percent sign: 43.822 with 2 gives
// "43.82%", and 50 with 0 gives "50%". snprintf truncates to nSize.
void Percent(char* pszBuffer, std::size_t nSize, double dPercent, int nDecimals)
{
    std::snprintf(pszBuffer, nSize, "%.*f%%", nDecimals, dPercent);
}

}  // namespace

void DrawCasinoChart(CPainter& painter)
{
    constexpr int w = 585, h = 359;
    DrawPaper(painter, w, h);
    // The title keeps clear of the button in the top-right corner.
    DrawTitle(painter, "Seven-card hands by combination", 12, 8, 480, 34, 28, kFeltDark);

    constexpr int xAxis = 62, yAxis = 300, kAxisHeight = 230;
    constexpr double kTopPercent = 50.0;
    // Draws six grid lines at 0, 10, ..., 50 percent. 50 percent is the axis top, so 10 percent
    // lands at y = 300 - 10 / 50 x 230 = 254.
    for (int nPercent = 0; nPercent <= 50; nPercent += 10) {
        const int y = yAxis - static_cast<int>(nPercent / kTopPercent * kAxisHeight);
        painter.Line(xAxis, y, w - 16, y, kGrid);
        char szLabel[8];
        Percent(szLabel, sizeof szLabel, nPercent, 0);
        painter.Text(szLabel, 8, y - 8, xAxis - 14, 16, kLabelFace, 11, false, kInk);
    }
    painter.Line(xAxis, yAxis - kAxisHeight - 6, xAxis, yAxis, kInk, 2);
    painter.Line(xAxis, yAxis, w - 16, yAxis, kInk, 2);

    constexpr int kStep = 56, kBarWidth = 38;
    int nBar = 0;
    for (const CombinationShare& share : kShares) {
        // For "Pair", 100 x 58,627,800 / 133,784,560 is about 43.82 percent, so its height is
        // 43.82 / 50 x 230 + 0.5, truncated to 202 pixels.
        const double dPercent = 100.0 * share.dHands / kSevenCardHands;
        const int nHeight = static_cast<int>(dPercent / kTopPercent * kAxisHeight + 0.5);
        // Bars stand 56 pixels apart from x = 72. The ninth starts at 520 and ends at 558, left of
        // the grid's end at 569.
        const int x = xAxis + 10 + kStep * nBar;
        // The fill starts one pixel higher and is one pixel taller than nHeight. It therefore ends
        // just above the axis, and even a zero-height bar shows one line. The 4-pixel lighter
        // strip marks the bar's left edge.
        painter.FillRect(x, yAxis - nHeight - 1, kBarWidth, nHeight + 1, kFelt);
        painter.FillRect(x, yAxis - nHeight - 1, 4, nHeight + 1, kFeltLight);
        char szValue[16];
        // Shares under 1 percent get three decimals so that they keep their digits: four of a kind
        // prints "0.168%".
        Percent(szValue, sizeof szValue, dPercent, dPercent < 1.0 ? 3 : 2);
        painter.Text(szValue, x - 9, yAxis - nHeight - 20, kBarWidth + 18, 16, kLabelFace, 11, true,
                     kInk);
        painter.Text(share.pszName, x - 9, yAxis + 8, kBarWidth + 18, 16, kLabelFace, 11, false,
                     kInk);
        ++nBar;
    }
    painter.Text("Share of all 133,784,560 seven-card hands", xAxis, yAxis + 30, w - xAxis - 16, 18,
                 kLabelFace, 12, false, kFeltDark);
}

void DrawPlayersChart(CPainter& painter)
{
    constexpr int w = 314, h = 392;
    DrawPaper(painter, w, h);
    DrawTitle(painter, "Fair share", 10, 6, 220, 32, 28, kFeltDark);
    painter.Text("of the pot, by number of opponents", 10, 40, 294, 18, kLabelFace, 12, false,
                 kInk);

    // With n opponents and hands of equal strength each player wins 1 / (n + 1) of the time.
    constexpr int xBar = 40, yFirst = 70, kRow = 32, kBarHeight = 22;
    constexpr double kPixelsPerPercent = 4.0;
    for (int nOpponents = 1; nOpponents <= 9; ++nOpponents) {
        // One opponent gives 50 percent, a 200-pixel bar whose label starts at x 244. Nine
        // opponents give 10 percent, a 40-pixel bar.
        const double dPercent = 100.0 / (nOpponents + 1);
        const int y = yFirst + kRow * (nOpponents - 1);
        const int nLength = static_cast<int>(dPercent * kPixelsPerPercent + 0.5);
        char szCount[4];
        std::snprintf(szCount, sizeof szCount, "%d", nOpponents);
        painter.Text(szCount, 8, y, 26, kBarHeight, kLabelFace, 14, true, kInk);
        painter.FillRect(xBar, y, nLength, kBarHeight, kChipBlue);
        painter.FillRect(xBar, y, nLength, 4, RGBColor{90, 130, 220});
        char szValue[16];
        Percent(szValue, sizeof szValue, dPercent, 1);
        painter.Text(szValue, xBar + nLength + 4, y, 60, kBarHeight, kLabelFace, 12, false, kInk);
    }
    // The axis runs from just above the first row to just below the ninth row, whose bar ends at y
    // = 70 + 8 x 32 + 22 = 348.
    painter.Line(xBar - 1, yFirst - 4, xBar - 1, yFirst + 9 * kRow - 6, kInk, 2);
    painter.Text("opponents", 4, yFirst + 9 * kRow + 2, 120, 18, kLabelFace, 12, false, kInk);
}
