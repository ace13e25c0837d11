// What the application's tests share: the program's own templates and pictures installed, its
// windows registered, a driver with a script, and readings that tell whether a window changed
// and whether anything piles up.
#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/framework.h"
#include "platform/testing/test_driver.h"

// One control as a user sees it.
struct ControlLook
{
    int nId = 0;
    std::string strText;
    bool bVisible = false;
    bool bEnabled = false;
    bool bChecked = false;
    int nBitmapId = 0;
    std::array<int, kButtonPictureCount> anButtonBitmap{};
    bool operator==(const ControlLook&) const = default;
};

void PrintTo(const ControlLook& look, std::ostream* pOut);

// Every control of the frontmost window of the template, in template order; empty when none.
std::vector<ControlLook> LookOf(int nTemplateId);

// The figures that must stay flat however many windows come and go.
struct ResourceCounts
{
    std::size_t nWndObjects = 0;
    std::size_t nWindows = 0;  // controls included
    std::size_t nFonts = 0;
    bool operator==(const ResourceCounts&) const = default;
};
ResourceCounts CurrentCounts();
void PrintTo(const ResourceCounts& counts, std::ostream* pOut);

// Test-case tables name their rows by a first member pszName; this prints that name.
template <class TCase>
requires requires(const TCase& c)
{
    c.pszName;
}
void PrintTo(const TCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

// Template ids of the live top-level windows, front to back.
std::vector<int> LiveTemplates();

// While one of these lives, the templates named are not found, so their windows cannot be made.
class CHiddenTemplates
{
public:
    explicit CHiddenTemplates(std::vector<int> anHidden);
    ~CHiddenTemplates();
    CHiddenTemplates(const CHiddenTemplates&) = delete;
    CHiddenTemplates& operator=(const CHiddenTemplates&) = delete;
};

// A test of the application: the program's templates and pictures, its windows registered, the
// platform's call log empty, and a driver whose script the test fills before RunApp.
class CAppTest : public ::testing::Test
{
protected:
    CAppTest();
    ~CAppTest() override;

    // Runs the whole program over the script; returns its exit status.
    int RunApp() { return m_driver.RunApplication(); }

    CTestDriver m_driver;
};
