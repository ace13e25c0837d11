// Which protocol errors a window destroyed by another client explains, judged from request serials
// and error codes alone. The codes are the X protocol's: BadValue 2, BadWindow 3, BadPixmap 4,
// BadMatch 8, BadDrawable 9, BadAlloc 11, BadGC 13; SetInputFocus is request 42, ConfigureWindow
// 12, ChangeGC 56. Render's errors count BadPictFormat, BadPicture from its first error;
// Double-Buffer's BadBuffer is its first. The extension bases here are made up, as a server hands
// out its own.
#include <gtest/gtest.h>

#include "platform/x11/x_error_filter.h"

namespace {
constexpr int kRenderFirstError = 140;
constexpr int kDbeFirstError = 150;
constexpr int kRenderRequest = 139;

constexpr int kBadValue = 2;
constexpr int kBadWindow = 3;
constexpr int kBadPixmap = 4;
constexpr int kBadMatch = 8;
constexpr int kBadDrawable = 9;
constexpr int kBadAlloc = 11;
constexpr int kBadGC = 13;
constexpr int kRenderBadPictFormat = kRenderFirstError + 0;
constexpr int kRenderBadPicture = kRenderFirstError + 1;
constexpr int kDbeBadBuffer = kDbeFirstError + 0;
constexpr int kConfigureWindow = 12;
constexpr int kSetInputFocus = 42;
constexpr int kMapWindow = 8;
constexpr int kChangeGC = 56;

constexpr unsigned long kDestroyedWhileUp = 0x100;
constexpr unsigned long kHiddenByUs = 0x200;
constexpr unsigned long kDestroyedWhileHidden = 0x300;

class XErrorFilterTest : public ::testing::Test
{
protected:
    void SetUp() override { m_filter.SetExtensionErrorBases(kRenderFirstError, kDbeFirstError); }

    // Three windows, each gone its own way:
    //  - destroyed by another client while up: the DestroyNotify says the server had handled
    //    request 100, and the program's clean-up ended before request 120;
    //  - hidden by the program (clean-up up to 210, its destroy request 208 in the DestroyNotify);
    //  - destroyed by another client after request 300 while the program was already cleaning it
    //    up (up to 310): Esc in a window at the moment it is destroyed.
    void GoThreeWays()
    {
        m_filter.WindowDestroyed(kDestroyedWhileUp, 100, true);
        m_filter.WindowCleanedUp(kDestroyedWhileUp, 120);
        m_filter.WindowCleanedUp(kHiddenByUs, 210);
        m_filter.WindowDestroyed(kHiddenByUs, 208, false);
        m_filter.WindowCleanedUp(kDestroyedWhileHidden, 310);
        m_filter.WindowDestroyed(kDestroyedWhileHidden, 300, false);
    }

    CXErrorFilter m_filter;
};

struct ErrorCase
{
    const char* pszName;
    int nErrorCode;
    int nRequestCode;
    unsigned long nSerial;
    bool bExplained;
};

// clang-format off
const ErrorCase kCases[] = {
    {"handled before the destroy",                kBadWindow,           kMapWindow,      100, false},
    {"first request after the destroy",           kBadWindow,           kMapWindow,      101, true},
    {"last request of the clean-up",              kBadWindow,           kMapWindow,      119, true},
    {"first request after the clean-up",          kBadWindow,           kMapWindow,      120, false},
    {"text picture freed in another paint",       kRenderBadPicture,    kRenderRequest,  105, true},
    {"back buffer swapped",                       kDbeBadBuffer,        kMapWindow,      110, true},
    {"pixmap freed",                              kBadPixmap,           kMapWindow,      115, true},
    {"drawable drawn into",                       kBadDrawable,         kMapWindow,      115, true},
    {"graphics context made on it",               kBadGC,               kChangeGC,       115, true},
    {"graphics context, before the destroy",      kBadGC,               kChangeGC,       100, false},
    {"focus given to it",                         kBadMatch,            kSetInputFocus,  110, true},
    {"a mismatch of another request",             kBadMatch,            kConfigureWindow, 110, false},
    {"another Render error",                      kRenderBadPictFormat, kRenderRequest,  105, false},
    {"no memory",                                 kBadAlloc,            kMapWindow,      110, false},
    {"a bad value",                               kBadValue,            kConfigureWindow, 110, false},
    {"between two destroys",                      kBadWindow,           kMapWindow,      150, false},
    {"own destroy, before its destroy request",   kBadWindow,           kMapWindow,      205, false},
    {"own destroy, after its destroy request",    kBadWindow,           kMapWindow,      209, true},
    {"own destroy, after its clean-up",           kBadWindow,           kMapWindow,      210, false},
    {"destroyed under its clean-up, before",      kBadWindow,           kMapWindow,      300, false},
    {"destroyed under its clean-up, in the hide", kDbeBadBuffer,        kMapWindow,      305, true},
    {"destroyed under its clean-up, after",       kBadWindow,           kMapWindow,      310, false},
};
// clang-format on

TEST_F(XErrorFilterTest, ExplainsOnlyVanishedDrawableErrorsInsideARange)
{
    GoThreeWays();
    for (const ErrorCase& testCase : kCases) {
        SCOPED_TRACE(testCase.pszName);
        EXPECT_EQ(
            m_filter.IsExplained(testCase.nErrorCode, testCase.nRequestCode, testCase.nSerial),
            testCase.bExplained);
    }
}

TEST_F(XErrorFilterTest, ARangeStaysOpenUntilTheCleanUp)
{
    m_filter.WindowDestroyed(kDestroyedWhileUp, 100, true);
    EXPECT_FALSE(m_filter.IsExplained(kBadWindow, kMapWindow, 100));
    EXPECT_TRUE(m_filter.IsExplained(kBadWindow, kMapWindow, 1'000'000));
    m_filter.Forget(1'000'000);  // no end yet: nothing to forget
    EXPECT_TRUE(m_filter.IsExplained(kBadWindow, kMapWindow, 5000));
    m_filter.WindowCleanedUp(kDestroyedWhileUp, 5000);
    EXPECT_TRUE(m_filter.IsExplained(kBadWindow, kMapWindow, 4999));
    EXPECT_FALSE(m_filter.IsExplained(kBadWindow, kMapWindow, 5000));
}

TEST_F(XErrorFilterTest, ForgetsWhatTheServerHandledPastTheEnd)
{
    GoThreeWays();
    m_filter.WindowCleanedUp(0x400, 400);  // its DestroyNotify never read
    m_filter.Forget(119);
    EXPECT_TRUE(m_filter.IsExplained(kBadWindow, kMapWindow, 110));
    m_filter.Forget(120);
    EXPECT_FALSE(m_filter.IsExplained(kBadWindow, kMapWindow, 110));
    EXPECT_TRUE(m_filter.IsExplained(kBadWindow, kMapWindow, 305));
    m_filter.Forget(400);
    EXPECT_FALSE(m_filter.IsExplained(kBadWindow, kMapWindow, 305));
    EXPECT_EQ(m_filter.KeptCount(), 0u);
    // An id the server hands out again is a new window: its errors are told.
    m_filter.WindowDestroyed(kDestroyedWhileUp, 500, false);
    EXPECT_FALSE(m_filter.IsExplained(kBadWindow, kMapWindow, 501));
    EXPECT_EQ(m_filter.KeptCount(), 0u);
}

TEST(XErrorFilterWithoutExtensionsTest, CoreErrorsAreNotTakenForExtensionErrors)
{
    // A server without Render or Double-Buffer: BadRequest (1) and a bare 0 stay what they are.
    CXErrorFilter filter;
    filter.WindowDestroyed(kDestroyedWhileUp, 100, true);
    EXPECT_FALSE(filter.IsExplained(1, kMapWindow, 110));
    EXPECT_FALSE(filter.IsExplained(0, kMapWindow, 110));
    EXPECT_TRUE(filter.IsExplained(kBadWindow, kMapWindow, 110));
}
}  // namespace

namespace {
// A probe of a window that may be gone sent requests 700 to 702; focus was given with request 800.
TEST(XErrorFilterExpectedTest, ExplainsAProbesErrorsAndAFocusRaceOnly)
{
    CXErrorFilter filter;
    filter.ExpectErrors(700, 703);
    filter.FocusRequested(800);
    // clang-format off
    const ErrorCase cases[] = {
        {"before the probe",                 kBadWindow, kMapWindow,     699, false},
        {"the probe's first request",        kBadWindow, kMapWindow,     700, true},
        {"any kind of error in the probe",   kBadValue,  kMapWindow,     702, true},
        {"after the probe",                  kBadWindow, kMapWindow,     703, false},
        {"focus given to a window gone off", kBadMatch,  kSetInputFocus, 800, true},
        {"another focus request",            kBadMatch,  kSetInputFocus, 801, false},
        {"another error of the focus",       kBadValue,  kSetInputFocus, 800, false},
    };
    // clang-format on
    for (const ErrorCase& c : cases)
        EXPECT_EQ(filter.IsExplained(c.nErrorCode, c.nRequestCode, c.nSerial), c.bExplained)
            << c.pszName;
    filter.Forget(702);
    EXPECT_TRUE(filter.IsExplained(kBadWindow, kMapWindow, 702));
    filter.Forget(800);
    EXPECT_FALSE(filter.IsExplained(kBadWindow, kMapWindow, 702));
    EXPECT_FALSE(filter.IsExplained(kBadMatch, kSetInputFocus, 800));
    EXPECT_EQ(filter.KeptCount(), 0u);
}
}  // namespace
