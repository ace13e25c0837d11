// Data exchange: DDX_Radio over a group with a push button inside it, DDX_Text, DDX_Control.
#include <gtest/gtest.h>

#include "demo_templates.h"

namespace {
class DataExchangeTest : public PlatformTest
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dlg.Create(IDD_DEMO)); }

    bool Checked(int nId) const { return CTestDriver::ControlState(IDD_DEMO, nId)->bChecked; }

    CDemoDlg m_dlg;
};

// The group runs from radio "1" to the static with WS_GROUP and holds "1", "2", "New", "3": the
// push button is passed over, so radio "3" has index 2.
TEST_F(DataExchangeTest, RadioWriteChecksTheRadioOfTheIndexAndNoOther)
{
    struct Case
    {
        int nValue;
        bool abChecked[3];  // radios "1", "2", "3"
    };
    const Case
        cases
            [] =
                {
                    {0, {true, false, false}},  {1, {false, true, false}},
                    {2, {false, false, true}},  {-1, {false, false, false}},
                    {3, {false, false, false}},  // past the last radio: none checked
                };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nValue);
        m_dlg.m_nRadio = c.nValue;
        m_dlg.UpdateData(FALSE);
        EXPECT_EQ(Checked(IDC_RADIO1), c.abChecked[0]);
        EXPECT_EQ(Checked(IDC_RADIO2), c.abChecked[1]);
        EXPECT_EQ(Checked(IDC_RADIO3), c.abChecked[2]);
    }
}

TEST_F(DataExchangeTest, RadioReadGivesTheIndexOfTheCheckedRadio)
{
    struct Case
    {
        int nCheckedId;  // 0: uncheck all
        int nExpected;
    };
    const Case cases[] = {{IDC_RADIO1, 0}, {IDC_RADIO2, 1}, {IDC_RADIO3, 2}, {0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCheckedId);
        for (int nId : {IDC_RADIO1, IDC_RADIO2, IDC_RADIO3})
            static_cast<CButton*>(m_dlg.GetDlgItem(nId))->SetCheck(nId == c.nCheckedId ? 1 : 0);
        m_dlg.m_nRadio = 99;
        m_dlg.UpdateData(TRUE);
        EXPECT_EQ(m_dlg.m_nRadio, c.nExpected);
    }
}

TEST_F(DataExchangeTest, TextGoesBothWays)
{
    // The first exchange, in OnInitDialog, replaced the template's "Static" with the empty member.
    EXPECT_EQ(CTestDriver::ControlState(IDD_DEMO, IDC_CAPTION)->strText, "");

    m_dlg.m_strCaption = "Pair of Aces";
    m_dlg.UpdateData(FALSE);
    EXPECT_EQ(CTestDriver::ControlState(IDD_DEMO, IDC_CAPTION)->strText, "Pair of Aces");

    m_dlg.GetDlgItem(IDC_CAPTION)->SetWindowText("Flush");
    m_dlg.m_strCaption = "dropped";
    m_dlg.UpdateData(TRUE);
    EXPECT_EQ(m_dlg.m_strCaption, "Flush");
}

TEST_F(DataExchangeTest, ControlMembersAreBoundByTheFirstExchangeAndStayBound)
{
    EXPECT_EQ(m_dlg.GetDlgItem(IDC_NEW), &m_dlg.m_btnNew);
    EXPECT_EQ(m_dlg.GetDlgItem(IDC_SLOT), &m_dlg.m_btnSlot);
    const HWND hNew = m_dlg.m_btnNew.m_hWnd;
    m_dlg.UpdateData(TRUE);
    m_dlg.UpdateData(FALSE);
    EXPECT_EQ(m_dlg.m_btnNew.m_hWnd, hNew);
    // An unbound control gets one stand-in object for its whole life.
    EXPECT_EQ(m_dlg.GetDlgItem(IDC_MULTI), m_dlg.GetDlgItem(IDC_MULTI));
    EXPECT_EQ(m_dlg.GetDlgItem(4242), nullptr);
}

TEST_F(DataExchangeTest, BitmapButtonShowsWhatWasLoadedIntoIt)
{
    // OnInitDialog loaded the card back as all four pictures.
    const WindowState* pSlot = CTestDriver::ControlState(IDD_DEMO, IDC_SLOT);
    EXPECT_EQ(pSlot->anButtonBitmap, (std::array<int, 4>{IDB_BACK, IDB_BACK, IDB_BACK, IDB_BACK}));

    // Pictures loaded before the button is bound show once it is.
    CBitmapButton unbound;
    EXPECT_TRUE(unbound.LoadBitmaps(IDB_CARD));
    CDataExchange dx(&m_dlg, FALSE);
    DDX_Control(&dx, IDC_MULTI, unbound);
    EXPECT_EQ(CTestDriver::ControlState(IDD_DEMO, IDC_MULTI)->anButtonBitmap[PictureNormal],
              IDB_CARD);

    // A picture that does not exist fails and leaves that picture empty.
    EXPECT_FALSE(m_dlg.m_btnSlot.LoadBitmaps(IDB_CARD, 4711));
    EXPECT_EQ(pSlot->anButtonBitmap, (std::array<int, 4>{IDB_CARD, 0, 0, 0}));
}

TEST_F(DataExchangeTest, LoadingPicturesDoesNotRedrawTheButtonInvalidateDoes)
{
    const HWND hSlot = m_dlg.m_btnSlot.m_hWnd;
    auto redraws = [&] {
        int nCount = 0;
        for (const CHeadlessBackend::Event& event : m_driver.Backend().GetEvents())
            nCount += event.hWnd == hSlot && (event.nWhat & ChangeRedraw) ? 1 : 0;
        return nCount;
    };
    m_driver.Backend().ClearEvents();
    m_dlg.m_btnSlot.LoadBitmaps(IDB_CARD, IDB_CARD, IDB_CARD, IDB_CARD);
    EXPECT_EQ(redraws(), 0);
    m_dlg.m_btnSlot.Invalidate(TRUE);
    EXPECT_EQ(redraws(), 1);
}
}  // namespace
