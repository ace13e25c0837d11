// Dialog units to pixels with the fixed base units of the template fonts.
#include <gtest/gtest.h>

#include "demo_templates.h"
#include "platform/dialog_units.h"
#include "platform/window_system.h"

namespace {
struct UnitCase
{
    const char* pszFace;
    int nPointSize;
    bool bHorizontal;
    int nUnits;
    int nPixels;
};

// Expected pixels: units * base / 4 (x) or / 8 (y) worked by hand, halves rounded away from zero.
// The 8-point "MS Sans Serif" base is 6 x 13, the 9-point "Arial" base 7 x 15.
// clang-format off
const UnitCase kUnitCases[] = {
    {"MS Sans Serif", 8, true,  433,  650},  // 649.5: the About picture's width
    {"MS Sans Serif", 8, false, 299,  486},  // 485.875: its height
    {"MS Sans Serif", 8, true,   19,   29},  // 28.5: a card slot holds a 29 x 37 card
    {"MS Sans Serif", 8, false,  23,   37},  // 37.375
    {"MS Sans Serif", 8, true,    1,    2},  // 1.5
    {"MS Sans Serif", 8, false,   4,    7},  // 6.5
    {"MS Sans Serif", 8, true,   -2,   -3},  // exact
    {"MS Sans Serif", 8, false, -260, -423}, // -422.5, away from zero
    {"Arial",         9, false, 209,  392},  // 391.875
    {"Arial",         9, true,  175,  306},  // 306.25
    {"Arial",         9, true,  179,  313},  // 313.25; the 314-pixel picture in such a window is wider than its control
    {"Arial",         9, true,   -2,   -4},  // -3.5, away from zero
    {"Arial",         9, false, -232, -435}, // exact
    {"Tahoma",        8, true,  433,  650},  // a font without figures gets the "MS Sans Serif" base
    {"Arial",         8, false, 299,  486},  // so does a known face at another size
};
// clang-format on

TEST(DialogUnitsTest, ConvertsWithTheTemplateFontsFixedBase)
{
    for (const UnitCase& c : kUnitCases) {
        SCOPED_TRACE(std::string(c.pszFace) + " " + std::to_string(c.nPointSize) +
                     (c.bHorizontal ? " x " : " y ") + std::to_string(c.nUnits));
        const DialogBaseUnits base = GetDialogBaseUnits(c.pszFace, c.nPointSize);
        const int nPixels = c.bHorizontal ? DialogUnitsToPixelsX(c.nUnits, base)
                                          : DialogUnitsToPixelsY(c.nUnits, base);
        EXPECT_EQ(nPixels, c.nPixels);
    }
}

using DialogGeometryTest = PlatformTest;

TEST_F(DialogGeometryTest, WindowsAndControlsTakeTheirPixelSizeFromTheTemplate)
{
    CDemoDlg demo;
    CDialog top(IDD_TOPMOST);
    ASSERT_TRUE(demo.Create(IDD_DEMO));
    ASSERT_TRUE(top.Create(IDD_TOPMOST));

    const WindowState* pDemo = CTestDriver::State(demo.m_hWnd);
    EXPECT_EQ(pDemo->rect.Width(), 300);   // 200 du
    EXPECT_EQ(pDemo->rect.Height(), 244);  // 150 du: 243.75
    const WindowState* pTop = CTestDriver::State(top.m_hWnd);
    EXPECT_EQ(pTop->rect.Width(), 306);   // 175 du in "Arial" 9
    EXPECT_EQ(pTop->rect.Height(), 384);  // 205 du: 384.375

    // The slot at (60, 84), 19 x 23 du.
    EXPECT_EQ(CTestDriver::ControlState(IDD_DEMO, IDC_SLOT)->rect, (RECT{90, 137, 119, 174}));
    // A picture control takes its bitmap's size (30 x 20 pixels), not its template size.
    EXPECT_EQ(CTestDriver::ControlState(IDD_DEMO, IDC_PICTURE)->rect, (RECT{150, 163, 180, 183}));
}
}  // namespace
