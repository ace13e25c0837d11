// Fonts handed to controls and released (also while in use), and the string's formatting.
#include <gtest/gtest.h>

#include <string>

#include "demo_templates.h"
#include "platform/window_system.h"

namespace {
// Format fills the string printf-style; two decimals round 66.2178 to 66.22 and 8.004 to 8.00, and
// %% gives a single percent sign.
TEST(CStringTest, FormatsLikeTheCRuntime)
{
    struct Case
    {
        double dValue;
        const char* pszExpected;
    };
    const Case cases[] = {{66.2178, "66.22%"},
                          {26.0, "26.00%"},
                          {0.0, "0.00%"},
                          {100.0, "100.00%"},
                          {8.004, "8.00%"}};
    for (const Case& c : cases) {
        CString str;
        str.Format("%.2lf%%", c.dValue);
        EXPECT_EQ(str, c.pszExpected);
    }
    const char* pszName = "Full House";
    CString text;
    text.Format("%s", pszName);
    EXPECT_EQ(text, "Full House");
    // A 1000-character argument plus the '!' must give 1001 characters, so a long result is kept
    // whole.
    const std::string strLong(1000, 'x');
    text.Format("%s!", strLong.c_str());
    EXPECT_EQ(text.GetLength(), 1001);
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
}

class FontTest : public PlatformTest
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dlg.Create(IDD_DEMO)); }

    FontSpec FontOf(int nId) const { return CTestDriver::EffectiveFont(IDD_DEMO, nId); }

    CDemoDlg m_dlg;
    // Face, tenths of a point, then pixel height: 80 * 96 / 720 = 10.67, rounded to 11.
    const FontSpec m_templateFont{"MS Sans Serif", 80, 11};  // 8 points at 96 dpi: 10.67 pixels
};

TEST_F(FontTest, PointFontsAreConvertedForTheScreen)
{
    struct Case
    {
        int nTenths;
        const char* pszFace;
        // 230 * 96 / 720 = 30.67 gives 31, 200 gives 26.67 and so 27, 128 gives 17.07 and so 17.
        int nPixels;  // tenths * 96 / 720, rounded
    };
    const Case cases[] = {
        {230, "Monotype Corsiva", 31}, {200, "Monotype Corsiva", 27}, {128, "Tahoma", 17}};
    for (const Case& c : cases) {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(c.nTenths, c.pszFace));
        m_dlg.GetDlgItem(IDC_CAPTION)->SetFont(&font);
        EXPECT_EQ(FontOf(IDC_CAPTION), (FontSpec{c.pszFace, c.nTenths, c.nPixels}));
    }
    // A control never handed a font still reports the template's.
    EXPECT_EQ(FontOf(IDC_MULTI), m_templateFont);
}

TEST_F(FontTest, AFontDeletedWhileAControlUsesItLeavesTheControlWithItsDialogsFont)
{
    // Counted before, compared after the scope, so every font created here must be released by
    // then.
    const std::size_t nFontsBefore = CWindowSystem::Get().CountFonts();
    {
        CFont big;
        CFont cards;
        ASSERT_TRUE(big.CreatePointFont(230, "Monotype Corsiva"));
        ASSERT_TRUE(cards.CreatePointFont(128, "Tahoma"));
        // A CFont that already holds a font refuses a second one.
        EXPECT_FALSE(big.CreatePointFont(200, "Monotype Corsiva"));  // already holds one
        m_dlg.GetDlgItem(IDC_CAPTION)->SetFont(&big);
        m_dlg.GetDlgItem(IDC_EDIT)->SetFont(&big);
        m_dlg.GetDlgItem(IDC_NEW)->SetFont(&cards);

        // Deleting the font in use returns the caption and edit to the template font; the other
        // font is untouched.
        EXPECT_TRUE(big.DeleteObject());
        EXPECT_EQ(FontOf(IDC_CAPTION), m_templateFont);
        EXPECT_EQ(FontOf(IDC_EDIT), m_templateFont);
        EXPECT_EQ(FontOf(IDC_NEW).strFace, "Tahoma");
        EXPECT_FALSE(big.DeleteObject());  // nothing left to release
        // "cards" goes with its object, while "New" still uses it.
    }
    // The destructor of "cards" released its font, so "New" is back on the template font.
    EXPECT_EQ(FontOf(IDC_NEW), m_templateFont);
    EXPECT_EQ(CWindowSystem::Get().CountFonts(), nFontsBefore);
}

TEST_F(FontTest, AFontOutlivingItsWindowIsReleasedSafely)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(200, "Monotype Corsiva"));
    m_dlg.GetDlgItem(IDC_CAPTION)->SetFont(&font);
    // The window goes first; deleting the font afterwards must still succeed.
    m_dlg.DestroyWindow();
    EXPECT_TRUE(font.DeleteObject());
}

TEST_F(FontTest, SetFontRedrawsOnlyWhenAsked)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(200, "Monotype Corsiva"));
    const HWND hCaption = m_dlg.GetDlgItem(IDC_CAPTION)->m_hWnd;
    // Counts only events on the caption that carry the ChangeRedraw bit.
    auto redraws = [&] {
        int nCount = 0;
        for (const CHeadlessBackend::Event& event : m_driver.Backend().GetEvents())
            nCount += event.hWnd == hCaption && (event.nWhat & ChangeRedraw) ? 1 : 0;
        return nCount;
    };
    // Cleared so that only the SetFont calls below are counted.
    m_driver.Backend().ClearEvents();
    m_dlg.GetDlgItem(IDC_CAPTION)->SetFont(&font, FALSE);
    EXPECT_EQ(redraws(), 0);
    m_dlg.GetDlgItem(IDC_CAPTION)->SetFont(&font, TRUE);
    EXPECT_EQ(redraws(), 1);
}
}  // namespace
