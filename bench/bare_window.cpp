// The yardstick for the program's first paint in bench/measure.sh: a double-buffered FLTK window
// like the program's, of the size given, with nothing in it, so that its first paint draws no text
// and opens no font. It is built with the program's flags and the same static FLTK, and runs until
// it is closed or ended.
//
//   bare_window WIDTH HEIGHT
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    const int nWidth = argc == 3 ? std::atoi(argv[1]) : 0;
    const int nHeight = argc == 3 ? std::atoi(argv[2]) : 0;
    if (nWidth <= 0 || nHeight <= 0) {
        std::fprintf(stderr, "usage: bare_window WIDTH HEIGHT\n");
        return 2;
    }
    Fl_Double_Window window(nWidth, nHeight, "bare window");
    window.end();
    window.show();
    return Fl::run();
}
