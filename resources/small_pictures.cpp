/*
 * Draws the small fixed-size pictures, each from (0, 0) within its bitmap, by plain painter calls
 * or the shared card, suit and chip helpers. The suit pictures share one helper that fills the
 * background and insets the symbol by 2 pixels. The three start pictures share a frame that is
 * drawn first and that their own details then paint over.
 */
#include "resources/small_pictures.h"

#include "resources/card_picture.h"
#include "resources/picture_palette.h"
#include "resources/scene_parts.h"
#include "resources/suit_symbol.h"

namespace {

constexpr int kSuitPictureWidth = 21;
constexpr int kSuitPictureHeight = 22;
constexpr int kSpadesPictureHeight = 23;  // the spade's stem needs one row more
constexpr int kStartSmallWidth = 83;
constexpr int kStartSmallHeight = 55;

void DrawSuitPicture(CPainter& painter, int nSuit, int nHeight)
{
    painter.FillRect(0, 0, kSuitPictureWidth, nHeight, kDialogFace);
    // A 2-pixel margin on each side: a 21 x 22 picture gets a 17 x 18 symbol box, the spade's 21 x
    // 23 a 17 x 19 one.
    DrawSuit(painter, nSuit, 2, 2, kSuitPictureWidth - 4, nHeight - 4);
}

void DrawStartSmallFrame(CPainter& painter)
{
    DrawVerticalGradient(painter, 0, 0, kStartSmallWidth, kStartSmallHeight, kFeltLight, kFeltDark);
    painter.FrameRect(0, 0, kStartSmallWidth, kStartSmallHeight, kGold, 1);
}

}  // namespace

void DrawCardBackPicture(CPainter& painter)
{
    DrawCardBack(painter, 0, 0, kCardPictureWidth, kCardPictureHeight);
}

void DrawParkedMark(CPainter& painter)
{
    constexpr int w = 19, h = 16;
    painter.FillRect(0, 0, w, h, kWhite);
    painter.FrameRect(0, 0, w, h, kBlack, 1);
    painter.FrameRect(1, 1, w - 2, h - 2, kCardEdge, 1);
    // Two 2-pixel red diagonals, 4 in from the sides, crossing from (4, 3) to (14, 12) and from
    // (14, 3) to (4, 12).
    painter.Line(4, 3, w - 5, h - 4, kCardRed, 2);
    painter.Line(w - 5, 3, 4, h - 4, kCardRed, 2);
}

void DrawOpponentMarker(CPainter& painter)
{
    // The same 18 x 23 size as the card backs at the Expert scene's seats.
    DrawCardBack(painter, 0, 0, 18, 23);
}

void DrawSuitHearts(CPainter& painter)
{
    DrawSuitPicture(painter, kSuitHearts, kSuitPictureHeight);
}

void DrawSuitClubs(CPainter& painter)
{
    DrawSuitPicture(painter, kSuitClubs, kSuitPictureHeight);
}

void DrawSuitDiamonds(CPainter& painter)
{
    DrawSuitPicture(painter, kSuitDiamonds, kSuitPictureHeight);
}

void DrawSuitSpades(CPainter& painter)
{
    DrawSuitPicture(painter, kSuitSpades, kSpadesPictureHeight);
}

void DrawStartAces(CPainter& painter)
{
    DrawStartSmallFrame(painter);
    DrawCardFace(painter, 1, 10, 9);   // ace of spades
    DrawCardFace(painter, 40, 44, 9);  // ace of hearts
}

void DrawStartChips(CPainter& painter)
{
    DrawStartSmallFrame(painter);
    // Stacks 23 apart on baseline 47; 22-wide chips are 7 tall, so the 10-chip stack reaches up to
    // row 13.
    DrawChipStack(painter, 18, 47, 7, 22, kChipRed);
    DrawChipStack(painter, 41, 47, 10, 22, kChipBlue);
    DrawChipStack(painter, 64, 47, 5, 22, kChipBlack);
}

void DrawStartOdds(CPainter& painter)
{
    DrawStartSmallFrame(painter);
    // Bars falling as opponents are added, on a baseline.
    constexpr int kBars = 6;
    constexpr int kBarHeight[kBars] = {34, 25, 19, 15, 12, 10};
    for (int i = 0; i < kBars; ++i)
        painter.FillRect(8 + 12 * i, 45 - kBarHeight[i], 9, kBarHeight[i], kGold);
    painter.Line(5, 46, 77, 46, kWhite);
    painter.Text("%", 56, 4, 22, 18, "Arial", 16, true, kWhite);
}

void DrawIcon(CPainter& painter)
{
    constexpr int kSize = 32;
    painter.FillRect(0, 0, kSize, kSize, kFeltDark);
    painter.FillRect(1, 1, kSize - 2, kSize - 2, kFelt);
    // Two cards, one over the other: a spade and a heart.
    painter.FillRect(3, 2, 15, 21, kCardEdge);
    painter.FillRect(4, 3, 13, 19, kWhite);
    DrawSuit(painter, kSuitSpades, 5, 5, 8, 10);
    // The second card, drawn later, covers the first card's lower right corner; like the first, it
    // is a 1-pixel edge colour round white.
    painter.FillRect(14, 9, 15, 21, kCardEdge);
    painter.FillRect(15, 10, 13, 19, kWhite);
    DrawSuit(painter, kSuitHearts, 17, 15, 9, 9);
}

void DrawIconSmall(CPainter& painter)
{
    constexpr int kSize = 16;
    painter.FillRect(0, 0, kSize, kSize, kFelt);
    painter.FillRect(3, 1, 10, 14, kCardEdge);
    painter.FillRect(4, 2, 8, 12, kWhite);
    DrawSuit(painter, kSuitHearts, 5, 4, 6, 7);
}
