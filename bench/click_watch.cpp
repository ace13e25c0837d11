// Clicks a point of a window from outside its program and tells what the click cost the program,
// for bench/click_cost.sh: the time from the click to the window's last repaint, and the number of
// X requests the program sent for it.
//
//   click_watch [--by-request] WINDOW X Y [SETTLE_MS [LIMIT_MS]]   (300 and 10000 by default)
//
// Two more modes, for bench/flood_cost.sh, run COMMAND (with its arguments) and record meanwhile:
//   click_watch --during WINDOW SETTLE_MS LIMIT_MS COMMAND...
//     the requests of the client that owns WINDOW from COMMAND's start until COMMAND has ended
//     and SETTLE_MS have passed without a request;
//   click_watch --start-up SETTLE_MS LIMIT_MS COMMAND...
//     the requests of every client that connects after COMMAND's start (COMMAND's program), and
//     the replies the server sent them, until SETTLE_MS pass without a request; then COMMAND is
//     ended (SIGTERM). The core requests' replies are recorded; those of an extension's requests
//     are counted from the requests, by which of them the extension answers (kExtensionReplies),
//     and a request of an extension the table does not know fails the run.
// Both print
//   requests <count> questions <count> replies <count>
// then one line per kind of request, the most frequent first, as --by-request does. Questions are
// the requests that ask about windows (QueryTree, GetWindowAttributes, GetGeometry,
// TranslateCoordinates, GetInputFocus) and the empty appends to a property, which a program makes
// only to wait for the event that stamps the server's time; replies are counted by --start-up
// alone (0 otherwise), each an answer the program waited for.
//
// WINDOW is a top-level window's X id (decimal, or hexadecimal after 0x), X and Y a point in it in
// pixels. Prints
//   click <ms> requests <count> press <ms> release <ms>
// where press is the time from the press to the last repaint it brought (0 when none), release
// the time from the release to the last repaint, and click their sum: the time the click kept
// the program busy up to its last repaint, the user's hold of the button left out.
// and, with --by-request, then one line per kind of request sent, the most frequent first:
//   <count> <request>
// Exits 1 when the window draws nothing within LIMIT_MS of the click, or the server lacks the
// XTEST, RECORD or DAMAGE extension.
//
// The pointer is brought to the point first and whatever that makes the program do is let settle
// (SETTLE_MS without drawing and without a request). Then the press is sent through the server's
// XTEST extension, the time stamped just before, and let settle the same way; then the release,
// likewise. The window has a damage record: a repaint is a damage report, the last one that
// comes before SETTLE_MS pass without another one and without a request. The program's requests are recorded by the server's RECORD
// extension, for the client that owns the window alone, from before the click until it settles.
// Nothing is added to the program measured.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

double Now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The core protocol's requests by major opcode; 0 and 120..126 are unused.
// clang-format off
constexpr const char* kCoreRequest[128] = {
    nullptr, "CreateWindow", "ChangeWindowAttributes", "GetWindowAttributes", "DestroyWindow",
    "DestroySubwindows", "ChangeSaveSet", "ReparentWindow", "MapWindow", "MapSubwindows",
    "UnmapWindow", "UnmapSubwindows", "ConfigureWindow", "CirculateWindow", "GetGeometry",
    "QueryTree", "InternAtom", "GetAtomName", "ChangeProperty", "DeleteProperty", "GetProperty",
    "ListProperties", "SetSelectionOwner", "GetSelectionOwner", "ConvertSelection", "SendEvent",
    "GrabPointer", "UngrabPointer", "GrabButton", "UngrabButton", "ChangeActivePointerGrab",
    "GrabKeyboard", "UngrabKeyboard", "GrabKey", "UngrabKey", "AllowEvents", "GrabServer",
    "UngrabServer", "QueryPointer", "GetMotionEvents", "TranslateCoordinates", "WarpPointer",
    "SetInputFocus", "GetInputFocus", "QueryKeymap", "OpenFont", "CloseFont", "QueryFont",
    "QueryTextExtents", "ListFonts", "ListFontsWithInfo", "SetFontPath", "GetFontPath",
    "CreatePixmap", "FreePixmap", "CreateGC", "ChangeGC", "CopyGC", "SetDashes",
    "SetClipRectangles", "FreeGC", "ClearArea", "CopyArea", "CopyPlane", "PolyPoint", "PolyLine",
    "PolySegment", "PolyRectangle", "PolyArc", "FillPoly", "PolyFillRectangle", "PolyFillArc",
    "PutImage", "GetImage", "PolyText8", "PolyText16", "ImageText8", "ImageText16",
    "CreateColormap", "FreeColormap", "CopyColormapAndFree", "InstallColormap",
    "UninstallColormap", "ListInstalledColormaps", "AllocColor", "AllocNamedColor",
    "AllocColorCells", "AllocColorPlanes", "FreeColors", "StoreColors", "StoreNamedColor",
    "QueryColors", "LookupColor", "CreateCursor", "CreateGlyphCursor", "FreeCursor",
    "RecolorCursor", "QueryBestSize", "QueryExtension", "ListExtensions", "ChangeKeyboardMapping",
    "GetKeyboardMapping", "ChangeKeyboardControl", "GetKeyboardControl", "Bell",
    "ChangePointerControl", "GetPointerControl", "SetScreenSaver", "GetScreenSaver",
    "ChangeHosts", "ListHosts", "SetAccessControl", "SetCloseDownMode", "KillClient",
    "RotateProperties", "ForceScreenSaver", "SetPointerMapping", "GetPointerMapping",
    "SetModifierMapping", "GetModifierMapping", nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, "NoOperation",
};
// clang-format on

// The requests the server answers with a reply, by minor opcode, for the extensions an Xlib and
// FLTK program may use as it starts, from each extension's protocol; nLast is the highest minor
// the extension defines. Xvfb's recording of extension replies has been seen to lose its framing
// under load (the reply's length short of what it wrote), so these replies are counted from the
// requests rather than recorded.
struct ExtensionReplies
{
    const char* pName;
    int nLast;
    std::vector<int> answered;
};
const ExtensionReplies kExtensionReplies[] = {
    {"BIG-REQUESTS", 0, {0}},
    {"Generic Event Extension", 0, {0}},
    {"XKEYBOARD", 101, {0, 4, 6, 8, 10, 12, 13, 15, 17, 21, 22, 23, 24, 101}},
    {"RENDER", 36, {0, 1, 2, 29}},
    {"XFIXES", 34, {0, 4, 19, 24, 25, 34}},
    {"RANDR", 46, {0,  2,  5,  6,  8,  9,  10, 11, 15, 16, 20, 21, 22,
                   23, 25, 27, 28, 29, 31, 32, 33, 36, 37, 41, 42, 45}},
    {"XINERAMA", 5, {0, 1, 2, 3, 4, 5}},
    {"DOUBLE-BUFFER", 7, {0, 6, 7}},
    {"SHAPE", 8, {0, 5, 7, 8}},
    {"MIT-SHM", 7, {0, 4, 7}},
    {"XC-MISC", 2, {0, 1, 2}},
};

// Wire values of the two extensions' requests and of the recording's replies.
constexpr std::uint8_t kXTestFakeInput = 2;
constexpr std::uint8_t kButtonPress = 4;
constexpr std::uint8_t kButtonRelease = 5;
constexpr std::uint8_t kMotionNotify = 6;
constexpr std::uint8_t kRecordCreateContext = 1;
constexpr std::uint8_t kRecordEnableContext = 5;
constexpr std::uint8_t kRecordDisableContext = 6;
constexpr std::uint8_t kRecordFreeContext = 7;
constexpr std::uint8_t kFromServer = 0;
constexpr std::uint8_t kFromClient = 1;
constexpr std::uint8_t kStartOfData = 4;
constexpr std::uint8_t kEndOfData = 5;
constexpr std::uint32_t kFutureClients = 2;
// The core requests that ask the server about windows, and ChangeProperty, whose empty appends
// are counted apart (as minor 1).
constexpr int kQueryTree = 15;
constexpr int kGetWindowAttributes = 3;
constexpr int kGetGeometry = 14;
constexpr int kTranslateCoordinates = 40;
constexpr int kGetInputFocus = 43;
constexpr int kChangeProperty = 18;
constexpr std::uint8_t kPropModeAppend = 2;
constexpr std::size_t kChangePropertyBytes = 24;
constexpr std::size_t kReplyHeaderBytes = 32;

xcb_extension_t g_xtest = {"XTEST", 0};
xcb_extension_t g_record = {"RECORD", 0};

std::uint16_t Read16(const std::uint8_t* p)
{
    std::uint16_t n = 0;
    std::memcpy(&n, p, sizeof n);
    return n;
}

std::uint32_t Read32(const std::uint8_t* p)
{
    std::uint32_t n = 0;
    std::memcpy(&n, p, sizeof n);
    return n;
}

// One extension request's bytes, in this machine's byte order as xcb sends them; xcb writes the
// opcodes and the length into the first four.
class CRequest
{
public:
    CRequest& Card8(std::uint8_t n) { return Put(&n, sizeof n); }
    CRequest& Card16(std::uint16_t n) { return Put(&n, sizeof n); }
    CRequest& Card32(std::uint32_t n) { return Put(&n, sizeof n); }
    CRequest& Pad(std::size_t nBytes)
    {
        m_bytes.insert(m_bytes.end(), nBytes, 0);
        return *this;
    }

    // Sends it; returns the sequence number to wait on.
    unsigned Send(xcb_connection_t* pConnection, xcb_extension_t* pExtension, std::uint8_t nMinor,
                  bool bReply, int nFlags)
    {
        iovec parts[3] = {};  // xcb uses the two before the request's own
        parts[2] = {m_bytes.data(), m_bytes.size()};
        xcb_protocol_request_t request{1, pExtension, nMinor, static_cast<std::uint8_t>(!bReply)};
        return xcb_send_request(pConnection, nFlags, parts + 2, &request);
    }

private:
    CRequest& Put(const void* p, std::size_t nBytes)
    {
        const auto* pBytes = static_cast<const std::uint8_t*>(p);
        m_bytes.insert(m_bytes.end(), pBytes, pBytes + nBytes);
        return *this;
    }

    std::vector<std::uint8_t> m_bytes = std::vector<std::uint8_t>(4, 0);
};

// A void request sent and waited for; false when the server refused it.
bool SendChecked(xcb_connection_t* pConnection, xcb_extension_t* pExtension, std::uint8_t nMinor,
                 CRequest& request)
{
    const xcb_void_cookie_t cookie{
        request.Send(pConnection, pExtension, nMinor, false, XCB_REQUEST_CHECKED)};
    xcb_generic_error_t* pError = xcb_request_check(pConnection, cookie);
    std::free(pError);
    return pError == nullptr;
}

void FakeInput(xcb_connection_t* pConnection, std::uint8_t nType, std::uint8_t nDetail, int x,
               int y)
{
    CRequest request;
    request.Card8(nType).Card8(nDetail).Pad(2).Card32(XCB_CURRENT_TIME).Card32(XCB_NONE).Pad(8);
    request.Card16(static_cast<std::uint16_t>(x)).Card16(static_cast<std::uint16_t>(y)).Pad(8);
    request.Send(pConnection, &g_xtest, kXTestFakeInput, false, 0);
}

// Request kinds: the major opcode, and the minor one for an extension's (128 and up).
using RequestKind = std::pair<int, int>;
using RequestCounts = std::map<RequestKind, int>;

// The requests of one client as the server records them, read on a connection of their own (an
// enabled recording holds its connection), counted as they come.
class CRequestRecorder
{
public:
    ~CRequestRecorder() { Stop(); }

    // Records the requests of the client that owns `resource`, or with bFuture those of every
    // client that connects from now on and the replies they are sent; false, with the reason in
    // *pError, when it cannot.
    bool Start(std::uint32_t resource, std::string* pError, bool bFuture = false)
    {
        m_pControl = xcb_connect(nullptr, nullptr);
        m_pData = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_pControl) || xcb_connection_has_error(m_pData)) {
            *pError = "cannot open the X display";
            return false;
        }
        for (xcb_extension_t* pExtension : {&g_xtest, &g_record}) {
            const xcb_query_extension_reply_t* pInfo = xcb_get_extension_data(m_pData, pExtension);
            const xcb_query_extension_reply_t* pControlInfo =
                xcb_get_extension_data(m_pControl, pExtension);
            if (pInfo == nullptr || !pInfo->present || pControlInfo == nullptr ||
                !pControlInfo->present) {
                *pError = std::string("the X server has no ") + pExtension->name + " extension";
                return false;
            }
        }
        m_context = xcb_generate_id(m_pControl);
        CRequest create;
        create.Card32(m_context).Card8(0).Pad(3).Card32(1).Card32(1);
        create.Card32(bFuture ? kFutureClients : resource);
        // One range: every core request and every extension's, with bFuture the core requests'
        // replies too (the extensions' are counted from their requests); no events or errors.
        const std::uint8_t nLastReply = bFuture ? 127 : 0;
        create.Card8(1).Card8(127).Card8(bFuture ? 1 : 0).Card8(nLastReply);
        create.Card8(128).Card8(255).Card16(0).Card16(0xffff);
        create.Pad(6);                    // extension replies
        create.Pad(6).Card8(0).Card8(0);  // events, device events, errors; client start, end
        if (!SendChecked(m_pControl, &g_record, kRecordCreateContext, create)) {
            *pError = "the X server refused to record the window's client";
            return false;
        }
        m_bCreated = true;
        CRequest enable;
        enable.Card32(m_context);
        m_nEnable = enable.Send(m_pData, &g_record, kRecordEnableContext, true, 0);
        xcb_flush(m_pData);
        m_reader = std::thread([this] { Read(); });
        // A client that connects after the recording has started is recorded.
        while (!m_bRecording && !m_bFailed)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return !m_bFailed;
    }

    // Ends the recording once the server has sent all it recorded.
    void Stop()
    {
        if (m_bCreated) {
            CRequest disable;
            disable.Card32(m_context);
            SendChecked(m_pControl, &g_record, kRecordDisableContext, disable);
            // The end of the recording follows the disable at once, but a loaded server has been
            // seen never to send it, the reader waiting on for good: the wait is bounded, and the
            // data connection shut to free the reader.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!m_bEnded && !m_bFailed && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!m_bEnded && !m_bFailed) {
                m_bEndMissing = true;
                shutdown(xcb_get_file_descriptor(m_pData), SHUT_RDWR);
            }
            if (m_reader.joinable())
                m_reader.join();
            CRequest release;
            release.Card32(m_context);
            SendChecked(m_pControl, &g_record, kRecordFreeContext, release);
            m_bCreated = false;
        }
        for (xcb_connection_t** ppConnection : {&m_pControl, &m_pData}) {
            if (*ppConnection != nullptr)
                xcb_disconnect(*ppConnection);
            *ppConnection = nullptr;
        }
    }

    xcb_connection_t* Control() const { return m_pControl; }
    // The recording broke off; not when only its end never came (EndMissing).
    bool Failed() const { return m_bFailed && !m_bEndMissing; }
    // Why it broke off, once Failed().
    std::string Failure() const { return Failed() ? m_failure : std::string(); }
    // The server did not end the recording when asked: what it sent last may be missing.
    bool EndMissing() const { return m_bEndMissing; }
    // When the last recorded requests came, on Now()'s clock; 0 before any.
    double LastRequests() const { return m_dLast; }
    RequestCounts Counts() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_counts;
    }
    int Replies() const { return m_nReplies; }

private:
    void Read()
    {
        for (;;) {
            xcb_generic_error_t* pError = nullptr;
            auto* pReply =
                static_cast<std::uint8_t*>(xcb_wait_for_reply(m_pData, m_nEnable, &pError));
            if (pReply == nullptr) {
                // Told with the failure: a one-off break under load says nothing else.
                if (pError != nullptr)
                    m_failure = "the X server sent error " + std::to_string(pError->error_code) +
                                " (request " + std::to_string(pError->major_code) + "." +
                                std::to_string(pError->minor_code) + ")";
                else if (xcb_connection_has_error(m_pData) != 0)
                    m_failure = "the connection failed (xcb error " +
                                std::to_string(xcb_connection_has_error(m_pData)) + ")";
                else
                    m_failure = "the X server's stream lost its framing (" +
                                std::to_string(StrayPackets()) +
                                " packets after a reply, read as events): the server wrote "
                                "more than the reply's length said";
                std::free(pError);
                m_bFailed = true;
                return;
            }
            const std::uint8_t nCategory = pReply[1];
            const std::size_t nBytes = std::size_t{Read32(pReply + 4)} * 4;
            if (nCategory == kStartOfData)
                m_bRecording = true;
            if (nCategory == kFromClient) {
                Count(pReply + kReplyHeaderBytes, nBytes);
                m_dLast = Now();
            }
            if (nCategory == kFromServer)
                CountReplies(pReply + kReplyHeaderBytes, nBytes);
            std::free(pReply);
            if (nCategory == kEndOfData) {
                m_bEnded = true;
                return;
            }
        }
    }

    // What xcb read as events on the data connection, which is sent none: the bytes that
    // followed a reply whose length field fell short of what the server wrote.
    int StrayPackets()
    {
        int nStray = 0;
        while (xcb_generic_event_t* pEvent = xcb_poll_for_event(m_pData)) {
            ++nStray;
            std::free(pEvent);
        }
        return nStray;
    }

    // Recorded requests come whole, one after another; a big request's length of 0 is followed
    // by its true length.
    void Count(const std::uint8_t* pData, std::size_t nBytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::size_t nAt = 0;
        while (nAt + 4 <= nBytes) {
            const std::uint8_t* pRequest = pData + nAt;
            std::size_t nLength = std::size_t{Read16(pRequest + 2)} * 4;
            if (nLength == 0 && nAt + 8 <= nBytes)
                nLength = std::size_t{Read32(pRequest + 4)} * 4;
            const int nMajor = pRequest[0];
            int nMinor = nMajor >= 128 ? pRequest[1] : 0;
            if (nMajor == kChangeProperty && pRequest[1] == kPropModeAppend &&
                nLength == kChangePropertyBytes)
                nMinor = 1;
            ++m_counts[{nMajor, nMinor}];
            if (nLength == 0)
                break;
            nAt += nLength;
        }
    }

    // Recorded replies come whole too, each 32 bytes and its length's more.
    void CountReplies(const std::uint8_t* pData, std::size_t nBytes)
    {
        std::size_t nAt = 0;
        while (nAt + kReplyHeaderBytes <= nBytes) {
            ++m_nReplies;
            nAt += kReplyHeaderBytes + std::size_t{Read32(pData + nAt + 4)} * 4;
        }
    }

    xcb_connection_t* m_pControl = nullptr;
    xcb_connection_t* m_pData = nullptr;
    std::uint32_t m_context = 0;
    bool m_bCreated = false;
    unsigned m_nEnable = 0;
    std::thread m_reader;
    std::string m_failure;  // written before m_bFailed is set
    std::atomic<bool> m_bFailed{false};
    std::atomic<bool> m_bRecording{false};
    std::atomic<bool> m_bEnded{false};
    std::atomic<bool> m_bEndMissing{false};
    std::atomic<int> m_nReplies{0};
    std::atomic<double> m_dLast{0.0};
    mutable std::mutex m_mutex;
    RequestCounts m_counts;
};

// The window's damage reports, each cleared as it comes.
class CDamageWatch
{
public:
    CDamageWatch(Display* pDisplay, Window window) : m_pDisplay(pDisplay)
    {
        int nError = 0;
        m_bPresent = XDamageQueryExtension(pDisplay, &m_nEvent, &nError) != 0;
        if (m_bPresent)
            m_damage = XDamageCreate(pDisplay, window, XDamageReportNonEmpty);
        XSync(pDisplay, False);
    }

    bool Present() const { return m_bPresent; }
    // When the window was last drawn into, on Now()'s clock; 0 before any.
    double LastDrawing() const { return m_dLast; }

    // Takes the reports that have come, waiting up to nWaitMs for one.
    void Pump(int nWaitMs)
    {
        if (XPending(m_pDisplay) == 0) {
            pollfd wait{ConnectionNumber(m_pDisplay), POLLIN, 0};
            poll(&wait, 1, nWaitMs);
        }
        while (XPending(m_pDisplay) > 0) {
            XEvent event;
            XNextEvent(m_pDisplay, &event);
            if (event.type == m_nEvent + XDamageNotify) {
                XDamageSubtract(m_pDisplay, m_damage, None, None);
                m_dLast = Now();
            }
        }
    }

private:
    Display* m_pDisplay;
    bool m_bPresent = false;
    int m_nEvent = 0;
    Damage m_damage = None;
    double m_dLast = 0.0;
};

// Waits until neither drawing nor a request has come for nSettleMs; false when that takes
// longer than nLimitMs, or when bDrawing and nothing was drawn since dSince.
bool Settle(CDamageWatch& damage, const CRequestRecorder& recorder, double dSince, bool bDrawing,
            int nSettleMs, int nLimitMs)
{
    for (;;) {
        damage.Pump(10);
        const double dNow = Now();
        const double dLast = std::max({dSince, damage.LastDrawing(), recorder.LastRequests()});
        const bool bDrawn = damage.LastDrawing() > dSince;
        if ((bDrawn || !bDrawing) && (dNow - dLast) * 1000 >= nSettleMs)
            return true;
        if ((dNow - dSince) * 1000 >= nLimitMs || recorder.Failed())
            return false;
    }
}

// The server's extensions by major opcode.
std::map<int, std::string> ExtensionNames(Display* pDisplay)
{
    std::map<int, std::string> names;
    int nCount = 0;
    char** ppNames = XListExtensions(pDisplay, &nCount);
    for (int i = 0; i < nCount; ++i) {
        int nMajor = 0;
        int nEvent = 0;
        int nError = 0;
        if (XQueryExtension(pDisplay, ppNames[i], &nMajor, &nEvent, &nError))
            names[nMajor] = ppNames[i];
    }
    XFreeExtensionList(ppNames);
    return names;
}

std::string ExtensionName(const std::map<int, std::string>& names, int nMajor)
{
    const auto found = names.find(nMajor);
    return found != names.end() ? found->second : "extension " + std::to_string(nMajor);
}

std::string RequestName(const std::map<int, std::string>& names, const RequestKind& kind)
{
    if (kind == RequestKind{kChangeProperty, 1})
        return "ChangeProperty (an empty append)";
    if (kind.first < 128)
        return kCoreRequest[kind.first] != nullptr ? kCoreRequest[kind.first]
                                                   : "core " + std::to_string(kind.first);
    return ExtensionName(names, kind.first) + " " + std::to_string(kind.second);
}

// The replies to the extension requests sent, from kExtensionReplies; false, with the request
// named in *pUnknown, for a request whose answer the table does not know.
bool ExtensionRepliesOf(const std::map<int, std::string>& names,
                        const std::vector<std::pair<int, RequestKind>>& sent, int* pReplies,
                        std::string* pUnknown)
{
    *pReplies = 0;
    for (const auto& [nCount, kind] : sent) {
        if (kind.first < 128)
            continue;
        const std::string name = ExtensionName(names, kind.first);
        const auto* pEntry =
            std::find_if(std::begin(kExtensionReplies), std::end(kExtensionReplies),
                         [&](const ExtensionReplies& entry) { return name == entry.pName; });
        if (pEntry == std::end(kExtensionReplies) || kind.second > pEntry->nLast) {
            *pUnknown = RequestName(names, kind);
            return false;
        }
        if (std::count(pEntry->answered.begin(), pEntry->answered.end(), kind.second) != 0)
            *pReplies += nCount;
    }
    return true;
}

int Fail(const std::string& what)
{
    std::fprintf(stderr, "click_watch: %s\n", what.c_str());
    return 1;
}

// A wait that ended unsettled, and why where the recording broke off.
std::string Unsettled(const std::string& what, const CRequestRecorder& recorder)
{
    return recorder.Failed() ? what + ": the recording broke off: " + recorder.Failure() : what;
}

void WarnIfEndMissing(const CRequestRecorder& recorder)
{
    if (recorder.EndMissing())
        std::fprintf(stderr, "click_watch: the X server did not end the recording; the last "
                             "requests it recorded may be missing\n");
}

bool IsQuestion(const RequestKind& kind)
{
    switch (kind.first) {
    case kQueryTree:
    case kGetWindowAttributes:
    case kGetGeometry:
    case kTranslateCoordinates:
    case kGetInputFocus: return true;
    default: return kind == RequestKind{kChangeProperty, 1};
    }
}

// The requests counted since `before`, the most frequent first.
std::vector<std::pair<int, RequestKind>> SentSince(const RequestCounts& before,
                                                   const RequestCounts& now)
{
    std::vector<std::pair<int, RequestKind>> sent;
    for (const auto& [kind, nCount] : now) {
        const auto found = before.find(kind);
        const int nNew = nCount - (found == before.end() ? 0 : found->second);
        if (nNew > 0)
            sent.emplace_back(nNew, kind);
    }
    std::sort(sent.begin(), sent.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    return sent;
}

void PrintByRequest(const std::map<int, std::string>& names,
                    const std::vector<std::pair<int, RequestKind>>& sent)
{
    for (const auto& [nCount, kind] : sent)
        std::printf("%d %s\n", nCount, RequestName(names, kind).c_str());
}

pid_t Launch(char* argv[])
{
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return pid;
}

// The --during and --start-up modes: argv holds what follows the mode's name.
int RecordWhileRunning(bool bStartUp, int argc, char* argv[])
{
    const int nFirstCommand = bStartUp ? 2 : 3;
    if (argc <= nFirstCommand) {
        std::fprintf(stderr, "usage: click_watch --during WINDOW SETTLE_MS LIMIT_MS COMMAND...\n"
                             "       click_watch --start-up SETTLE_MS LIMIT_MS COMMAND...\n");
        return 2;
    }
    const auto window =
        bStartUp ? Window{0} : static_cast<Window>(std::strtoul(argv[0], nullptr, 0));
    const int nSettleMs = std::atoi(argv[nFirstCommand - 2]);
    const int nLimitMs = std::atoi(argv[nFirstCommand - 1]);
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr)
        return Fail("cannot open the X display");
    CRequestRecorder recorder;
    std::string error;
    if (!recorder.Start(static_cast<std::uint32_t>(window), &error, bStartUp))
        return Fail(error);
    const double dStart = Now();
    const pid_t command = Launch(argv + nFirstCommand);
    if (command < 0)
        return Fail("cannot start " + std::string(argv[nFirstCommand]));
    bool bEnded = false;
    for (;;) {
        int nStatus = 0;
        if (!bEnded && waitpid(command, &nStatus, WNOHANG) == command) {
            bEnded = true;
            if (!bStartUp && !(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0))
                return Fail(std::string(argv[nFirstCommand]) + " failed");
        }
        const double dNow = Now();
        const double dLast = recorder.LastRequests();
        const bool bQuiet = (dNow - std::max(dLast, dStart)) * 1000 >= nSettleMs;
        if ((bStartUp ? dLast > 0 && !bEnded : bEnded) && bQuiet)
            break;
        if (bStartUp && bEnded)
            return Fail(std::string(argv[nFirstCommand]) + " ended during its start");
        if (recorder.Failed())
            return Fail("the recording broke off: " + recorder.Failure());
        if ((dNow - dStart) * 1000 >= nLimitMs)
            return Fail("the recorded client did not settle");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    recorder.Stop();
    if (bStartUp) {
        kill(command, SIGTERM);
        waitpid(command, nullptr, 0);
    }
    if (recorder.Failed())
        return Fail("the recording of the program's requests broke off: " + recorder.Failure());
    WarnIfEndMissing(recorder);
    const auto sent = SentSince({}, recorder.Counts());
    int nTotal = 0;
    int nQuestions = 0;
    for (const auto& [nCount, kind] : sent) {
        nTotal += nCount;
        nQuestions += IsQuestion(kind) ? nCount : 0;
    }
    const auto names = ExtensionNames(pDisplay);
    int nExtensionReplies = 0;
    if (bStartUp) {
        std::string unknown;
        if (!ExtensionRepliesOf(names, sent, &nExtensionReplies, &unknown))
            return Fail("which requests of the extension answer is not known: " + unknown);
    }
    std::printf("requests %d questions %d replies %d\n", nTotal, nQuestions,
                recorder.Replies() + nExtensionReplies);
    PrintByRequest(names, sent);
    XCloseDisplay(pDisplay);
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 &&
        (std::strcmp(argv[1], "--during") == 0 || std::strcmp(argv[1], "--start-up") == 0))
        return RecordWhileRunning(std::strcmp(argv[1], "--start-up") == 0, argc - 2, argv + 2);
    const bool bByRequest = argc > 1 && std::strcmp(argv[1], "--by-request") == 0;
    const int nFirst = bByRequest ? 2 : 1;
    if (argc - nFirst < 3 || argc - nFirst > 5) {
        std::fprintf(stderr,
                     "usage: click_watch [--by-request] WINDOW X Y [SETTLE_MS [LIMIT_MS]]\n");
        return 2;
    }
    const auto window = static_cast<Window>(std::strtoul(argv[nFirst], nullptr, 0));
    const int x = std::atoi(argv[nFirst + 1]);
    const int y = std::atoi(argv[nFirst + 2]);
    const int nSettleMs = argc - nFirst > 3 ? std::atoi(argv[nFirst + 3]) : 300;
    const int nLimitMs = argc - nFirst > 4 ? std::atoi(argv[nFirst + 4]) : 10000;

    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr)
        return Fail("cannot open the X display");
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(pDisplay, window, &attributes) == 0 ||
        attributes.map_state != IsViewable)
        return Fail("window " + std::string(argv[nFirst]) + " is not on the screen");
    int nRootX = 0;
    int nRootY = 0;
    Window child = None;
    XTranslateCoordinates(pDisplay, window, attributes.root, x, y, &nRootX, &nRootY, &child);
    CDamageWatch damage(pDisplay, window);
    if (!damage.Present())
        return Fail("the X server has no DAMAGE extension");
    CRequestRecorder recorder;
    std::string error;
    if (!recorder.Start(static_cast<std::uint32_t>(window), &error))
        return Fail(error);

    // What the pointer's arrival makes the program draw or ask is not the click's.
    xcb_connection_t* pInput = recorder.Control();
    FakeInput(pInput, kMotionNotify, 0, nRootX, nRootY);
    xcb_flush(pInput);
    if (!Settle(damage, recorder, Now(), false, nSettleMs, nLimitMs))
        return Fail(Unsettled("the program did not settle after the pointer came", recorder));

    // The press and the release are let settle each: sent together, the program may see both
    // before it draws and skip the pushed look, or not, as the machine's load decides.
    const RequestCounts before = recorder.Counts();
    const double dPress = Now();
    FakeInput(pInput, kButtonPress, 1, nRootX, nRootY);
    xcb_flush(pInput);
    if (!Settle(damage, recorder, dPress, false, nSettleMs, nLimitMs))
        return Fail(Unsettled("the program did not settle after the press", recorder));
    const double dPressMs = std::max(0.0, damage.LastDrawing() - dPress) * 1000;
    const double dRelease = Now();
    FakeInput(pInput, kButtonRelease, 1, nRootX, nRootY);
    xcb_flush(pInput);
    if (!Settle(damage, recorder, dRelease, true, nSettleMs, nLimitMs))
        return Fail(
            Unsettled("the window drew nothing after the release, or did not settle", recorder));
    const double dReleaseMs = (damage.LastDrawing() - dRelease) * 1000;
    recorder.Stop();
    if (recorder.Failed())
        return Fail("the recording of the program's requests broke off: " + recorder.Failure());
    WarnIfEndMissing(recorder);

    const auto sent = SentSince(before, recorder.Counts());
    int nTotal = 0;
    for (const auto& entry : sent)
        nTotal += entry.first;
    std::printf("click %.1f requests %d press %.1f release %.1f\n", dPressMs + dReleaseMs, nTotal,
                dPressMs, dReleaseMs);
    if (bByRequest)
        PrintByRequest(ExtensionNames(pDisplay), sent);
    XCloseDisplay(pDisplay);
    return 0;
}
