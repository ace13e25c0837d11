// The colours the program's pictures share, so that cards, chips and tables match everywhere.
#pragma once

#include "platform/painter.h"

constexpr RGBColor kWhite{255, 255, 255};
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kCardRed{204, 0, 0};
constexpr RGBColor kCardEdge{96, 96, 96};
constexpr RGBColor kCourtPanel{250, 232, 170};
constexpr RGBColor kBackBlue{28, 58, 148};
constexpr RGBColor kBackLattice{84, 116, 200};
constexpr RGBColor kFelt{0, 112, 56};
constexpr RGBColor kFeltDark{0, 78, 40};
constexpr RGBColor kFeltLight{28, 140, 76};
constexpr RGBColor kWood{112, 62, 24};
constexpr RGBColor kWoodDark{72, 38, 14};
constexpr RGBColor kGold{226, 186, 64};
constexpr RGBColor kNight{16, 28, 22};
constexpr RGBColor kChipRed{190, 30, 36};
constexpr RGBColor kChipBlue{30, 70, 170};
constexpr RGBColor kChipBlack{34, 34, 34};
constexpr RGBColor kChipGreen{20, 130, 60};
// The dialog background the small pictures stand on (the suit symbols beside the card rows).
constexpr RGBColor kDialogFace{212, 208, 200};
