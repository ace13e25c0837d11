// Pre-flop win percentages of the starting-hand classes against one to nine opponents.
// This version holds only the twelve reference rows, which every later version keeps verbatim;
// the other classes come from the generator in tools/preflop_gen.
#include "engine/preflop_table.h"

// clang-format off
const PreflopRow g_PreflopRows[] = {
    // block, low, high,  1 opponent .. 9 opponents
    {0,  2,  2, {49.39, 31.40, 22.51, 19.29, 16.07, 14.78, 13.49, 12.82, 12.15}},  // 22  reference
    {0,  2,  3, {29.24, 21.61, 15.39, 12.73, 10.07,  8.87,  7.67,  7.01,  6.35}},  // 32o reference
    {0,  2,  7, {31.71, 22.44, 15.83, 12.98, 10.12,  8.70,  7.28,  6.57,  5.86}},  // 72o reference
    {0,  7,  8, {42.69, 32.33, 24.77, 21.01, 17.24, 15.02, 12.79, 11.68, 10.57}},  // 87o reference
    {0, 11, 11, {77.15, 61.57, 49.63, 42.10, 34.57, 29.85, 25.13, 22.49, 19.84}},  // JJ  reference
    {0, 13, 13, {82.12, 69.21, 58.59, 51.05, 43.51, 38.39, 33.26, 29.85, 26.43}},  // KK  reference
    {0, 13, 14, {64.47, 49.28, 39.66, 34.31, 28.96, 25.82, 22.68, 20.49, 18.29}},  // AKo reference
    {0, 14, 14, {84.93, 73.78, 64.18, 56.81, 49.43, 44.24, 39.05, 35.21, 31.36}},  // AA  reference
    {1,  2,  3, {33.09, 25.61, 19.52, 16.78, 14.04, 12.77, 11.49, 10.70,  9.90}},  // 32s reference
    {1, 10, 11, {56.15, 43.44, 35.34, 31.03, 26.71, 23.99, 21.26, 19.67, 18.07}},  // JTs reference
    {1, 12, 13, {62.41, 48.28, 39.41, 34.57, 29.72, 26.72, 23.72, 21.76, 19.80}},  // KQs reference
    {1, 13, 14, {66.22, 51.77, 42.52, 37.29, 32.05, 29.03, 26.00, 23.87, 21.73}},  // AKs reference
};
// clang-format on

const int g_nPreflopRows = static_cast<int>(sizeof(g_PreflopRows) / sizeof(g_PreflopRows[0]));
