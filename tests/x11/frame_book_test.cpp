// The frames a window manager told, kept by the kind of window they were told for.
#include <gtest/gtest.h>

#include "platform/x11/frame_book.h"

namespace {
constexpr DWORD kDialog = 0x10c80000;  // a caption, a system menu, a thin frame
constexpr DWORD kTool = 0x4;           // a tool window's extended style

bool operator==(const FrameMargins& a, const FrameMargins& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

const FrameMargins kTitled{4, 24, 4, 4};
const FrameMargins kThinTitle{1, 16, 1, 1};
const FrameMargins kNone{};

TEST(FrameBook, EachKindKeepsItsOwnFrameAndOthersTakeTheLastTold)
{
    CFrameBook book;
    EXPECT_TRUE(book.Estimate(kDialog, 0, false) == kNone) << "nothing told yet";
    book.Note(kDialog, 0, false, kTitled);
    book.Note(kDialog, kTool, true, kThinTitle);

    struct Case
    {
        DWORD dwExStyle;
        bool bOwned;
        bool bKnown;
        FrameMargins expected;
    };
    const Case cases[] = {
        {0, false, true, kTitled},
        {kTool, true, true, kThinTitle},
        {0, true, false, kThinTitle},  // an owned dialog is framed apart from one without an owner
        {kTool, false, false, kThinTitle},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(book.Knows(kDialog, c.dwExStyle, c.bOwned), c.bKnown)
            << c.dwExStyle << " " << c.bOwned;
        EXPECT_TRUE(book.Estimate(kDialog, c.dwExStyle, c.bOwned) == c.expected)
            << c.dwExStyle << " " << c.bOwned;
    }
}

TEST(FrameBook, AFrameNotToldYetSaysNothing)
{
    CFrameBook book;
    book.Note(kDialog, 0, false, kTitled);
    book.Note(kDialog, kTool, true, kNone);
    EXPECT_FALSE(book.Knows(kDialog, kTool, true));
    EXPECT_TRUE(book.Estimate(kDialog, kTool, true) == kTitled);
}

TEST(FrameBook, AnotherWindowManagerStartsWithNoFrames)
{
    CFrameBook book;
    book.Note(kDialog, 0, false, kTitled);
    book.Forget();
    EXPECT_FALSE(book.Knows(kDialog, 0, false));
    EXPECT_TRUE(book.Estimate(kDialog, 0, false) == kNone);
}
}  // namespace
