// The yardstick for a click in bench/click_cost.sh: a double-buffered FLTK window with one plain
// button whose click swaps its label and its colour, so that each click is followed by a repaint
// of the button, and nothing else. It is built with the program's flags and the same static FLTK,
// stands at the screen's top-left corner, out of the way of the program's centred windows, and
// runs until it is closed or ended.
//
//   bare_button
//
// The button is kButton's rectangle, in pixels from the window's top-left corner.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>

namespace {

struct Rect
{
    int x;
    int y;
    int cx;
    int cy;
};
constexpr Rect kButton = {10, 10, 80, 24};
constexpr int kMargin = 10;

void Swap(Fl_Widget* pWidget, void*)
{
    const bool bOn = pWidget->color() != FL_YELLOW;
    pWidget->label(bOn ? "On" : "Off");
    pWidget->color(bOn ? FL_YELLOW : FL_BACKGROUND_COLOR);
    pWidget->redraw();
}

}  // namespace

int main()
{
    Fl_Double_Window window(0, 0, kButton.x + kButton.cx + kMargin,
                            kButton.y + kButton.cy + kMargin, "bare button");
    Fl_Button button(kButton.x, kButton.y, kButton.cx, kButton.cy, "Off");
    button.callback(&Swap);
    window.end();
    window.show();
    return Fl::run();
}
