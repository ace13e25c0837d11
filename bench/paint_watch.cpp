// Tells, from outside the program, when the next top-level window an X server maps is mapped and
// when its picture is whole on the screen, for bench/measure.sh.
//
//   paint_watch [SETTLE_MS [LIMIT_MS]]          (500 and 10000 by default)
//
// Prints "ready" once it watches the server, then, for the first top-level window mapped after
// that, on the clock bash's EPOCHREALTIME reads (seconds since the epoch, with microseconds):
//   mapped <time> 0x<window id>
//   painted <time> <width>x<height>
// and exits 0; exits 1 when nothing is mapped, or nothing painted, within LIMIT_MS.
//
// Every top-level window gets a damage record as soon as it is created, so no drawing into it
// can come before the record. Each time drawing lands in the mapped window the damage is cleared
// and the window's pixels are read back from the server; once SETTLE_MS pass without drawing, the
// last picture read is the window's settled picture. "Painted" is the moment the first reading
// equal to it came back: by then the window showed its whole picture. A picture drawn in pieces
// is never caught half done, and an X server's own background fill on map does not count.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <vector>

namespace {

double Now()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Windows go away while they are watched (the program's own short-lived ones, or the program
// ended): a request about one that is gone fails harmlessly, and only a failed read-back matters.
bool g_bFailed = false;
int IgnoreError(Display*, XErrorEvent*)
{
    g_bFailed = true;
    return 0;
}

struct Reading
{
    std::uint64_t nHash;
    double dTime;
};

std::uint64_t Hash(const XImage& image)
{
    // FNV-1a over the pixels alone: the padding at a row's end is left out.
    std::uint64_t nHash = 14695981039346656037ull;
    const int nRowBytes = image.width * image.bits_per_pixel / 8;
    for (int y = 0; y < image.height; ++y) {
        const auto* pRow =
            reinterpret_cast<const unsigned char*>(image.data) + y * image.bytes_per_line;
        for (int x = 0; x < nRowBytes; ++x)
            nHash = (nHash ^ pRow[x]) * 1099511628211ull;
    }
    return nHash;
}

// The window's pixels as the server has them now; false when it cannot be read (gone, or not
// wholly on the screen).
bool ReadBack(Display* pDisplay, Window window, int nWidth, int nHeight, Reading* pReading)
{
    g_bFailed = false;
    XImage* pImage = XGetImage(pDisplay, window, 0, 0, nWidth, nHeight, AllPlanes, ZPixmap);
    XSync(pDisplay, False);
    if (pImage == nullptr || g_bFailed) {
        if (pImage != nullptr)
            XDestroyImage(pImage);
        return false;
    }
    *pReading = Reading{Hash(*pImage), Now()};
    XDestroyImage(pImage);
    return true;
}

void PrintTime(const char* pszWhat, double dTime)
{
    std::printf("%s %.6f", pszWhat, dTime);
}

}  // namespace

int main(int argc, char* argv[])
{
    const int nSettleMs = argc > 1 ? std::atoi(argv[1]) : 500;
    const int nLimitMs = argc > 2 ? std::atoi(argv[2]) : 10000;
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr) {
        std::fprintf(stderr, "paint_watch: cannot open the X display\n");
        return 1;
    }
    int nDamageEvent = 0;
    int nDamageError = 0;
    int nMajor = 1;
    int nMinor = 1;
    if (!XDamageQueryExtension(pDisplay, &nDamageEvent, &nDamageError) ||
        !XDamageQueryVersion(pDisplay, &nMajor, &nMinor)) {
        std::fprintf(stderr, "paint_watch: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(&IgnoreError);
    const Window root = DefaultRootWindow(pDisplay);
    XSelectInput(pDisplay, root, SubstructureNotifyMask);
    XSync(pDisplay, False);
    std::printf("ready\n");
    std::fflush(stdout);

    const double dStart = Now();
    std::map<Window, Damage> damages;
    Window watched = None;
    double dMapped = 0.0;
    int nWidth = 0;
    int nHeight = 0;
    std::vector<Reading> readings;
    double dLastDrawing = 0.0;
    bool bDrawn = false;  // into the window since it was mapped
    const int nFd = ConnectionNumber(pDisplay);
    for (;;) {
        while (XPending(pDisplay) > 0) {
            XEvent event;
            XNextEvent(pDisplay, &event);
            const double dNow = Now();
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                damages[event.xcreatewindow.window] =
                    XDamageCreate(pDisplay, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == MapNotify && event.xmap.event == root && watched == None) {
                watched = event.xmap.window;
                dMapped = dNow;
                if (damages.count(watched) == 0)
                    damages[watched] = XDamageCreate(pDisplay, watched, XDamageReportNonEmpty);
                XWindowAttributes attributes{};
                if (XGetWindowAttributes(pDisplay, watched, &attributes) == 0) {
                    std::fprintf(stderr, "paint_watch: the window mapped went at once\n");
                    return 1;
                }
                nWidth = attributes.width;
                nHeight = attributes.height;
                // Drawing that came before the map is not on the screen: whatever shows now
                // is read as a start.
                XDamageSubtract(pDisplay, damages[watched], None, None);
                Reading reading{};
                if (ReadBack(pDisplay, watched, nWidth, nHeight, &reading))
                    readings.push_back(reading);
                dLastDrawing = dNow;
            } else if (event.type == nDamageEvent + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                XDamageSubtract(pDisplay, damage.damage, None, None);
                if (damage.drawable != watched)
                    continue;
                dLastDrawing = dNow;
                bDrawn = true;
                Reading reading{};
                if (!ReadBack(pDisplay, watched, nWidth, nHeight, &reading)) {
                    std::fprintf(stderr, "paint_watch: window 0x%lx cannot be read back\n",
                                 watched);
                    return 1;
                }
                readings.push_back(reading);
            } else if (event.type == DestroyNotify) {
                damages.erase(event.xdestroywindow.window);  // the server freed the record
            }
        }
        const double dNow = Now();
        if (bDrawn && (dNow - dLastDrawing) * 1000 >= nSettleMs)
            break;
        if ((dNow - dStart) * 1000 >= nLimitMs) {
            std::fprintf(stderr, "paint_watch: %s within %d ms\n",
                         watched == None ? "no window was mapped" : "the window was not painted",
                         nLimitMs);
            return 1;
        }
        pollfd wait{nFd, POLLIN, 0};
        poll(&wait, 1, 10);
    }

    // The first reading of the settled picture, after the last one that differs from it.
    std::size_t nFirst = readings.size() - 1;
    while (nFirst > 0 && readings[nFirst - 1].nHash == readings.back().nHash)
        --nFirst;
    PrintTime("mapped", dMapped);
    std::printf(" 0x%lx\n", watched);
    PrintTime("painted", readings[nFirst].dTime);
    std::printf(" %dx%d\n", nWidth, nHeight);
    XCloseDisplay(pDisplay);
    return 0;
}
