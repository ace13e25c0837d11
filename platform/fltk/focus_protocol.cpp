#include "platform/fltk/focus_protocol.h"

#include <FL/x.H>
#include <X11/Xatom.h>

#include <poll.h>

#include <chrono>

#include "platform/fltk/x11_atoms.h"

namespace {
// The source "a normal application" of an activation request.
constexpr long kSourceApplication = 1;
Bool IsTimeProbe(Display* /*pDisplay*/, XEvent* pEvent, XPointer pWindow)
{
    return pEvent->type == PropertyNotify &&
           pEvent->xproperty.window == *reinterpret_cast<Window*>(pWindow) &&
           pEvent->xproperty.atom == GetAtom(XAtom::ServerTimeProbe);
}
}  // namespace

void AddWindowProtocols(Window window)
{
    // The toolkit names only WM_DELETE_WINDOW, which its close handling needs kept.
    Atom protocols[] = {GetAtom(XAtom::WmDeleteWindow), GetAtom(XAtom::WmTakeFocus),
                        GetAtom(XAtom::NetWmPing)};
    XSetWMProtocols(fl_display, window, protocols, 3);
}

bool AnswerPing(const XClientMessageEvent& message)
{
    const Window root = RootWindow(fl_display, fl_screen);
    // The answer goes to the root, where the program also hears it, as every client's answer.
    if (message.message_type != GetAtom(XAtom::WmProtocols) || message.format != 32 ||
        static_cast<Atom>(message.data.l[0]) != GetAtom(XAtom::NetWmPing) || message.window == root)
        return false;
    // The message as it came, but for the window it names, which is the root's now; the window
    // manager finds the program's window in it still.
    XEvent answer{};
    answer.xclient = message;
    answer.xclient.window = root;
    XSendEvent(fl_display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &answer);
    return true;
}

bool IsTakeFocusMessage(const XClientMessageEvent& message, Time* pTime)
{
    if (message.message_type != GetAtom(XAtom::WmProtocols) || message.format != 32 ||
        static_cast<Atom>(message.data.l[0]) != GetAtom(XAtom::WmTakeFocus))
        return false;
    *pTime = static_cast<Time>(message.data.l[1]);
    return true;
}

bool IsActivationAskedByOthers(const XClientMessageEvent& message)
{
    return message.message_type == GetAtom(XAtom::NetActiveWindow) && message.format == 32 &&
           message.data.l[0] != kSourceApplication;
}

void SetUserTime(Window window, Time nTime)
{
    // Format-32 properties go out as longs.
    const long nValue = static_cast<long>(nTime);
    XChangeProperty(fl_display, window, GetAtom(XAtom::NetWmUserTime), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&nValue), 1);
}

void AskToActivate(Window window, Time nTime, Window current)
{
    SendToRoot(window, GetAtom(XAtom::NetActiveWindow), kSourceApplication,
               static_cast<long>(nTime), static_cast<long>(current));
}

Time ReadServerTime(Window window)
{
    // Every property change is stamped with the server's time; appending nothing to a property of
    // the program's own changes nothing else. Other events stay queued for the toolkit.
    Display* pDisplay = fl_display;
    XChangeProperty(pDisplay, window, GetAtom(XAtom::ServerTimeProbe), XA_INTEGER, 32,
                    PropModeAppend, nullptr, 0);
    XFlush(pDisplay);
    constexpr int kAnswerTimeoutMs = 500;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    for (;;) {
        XEvent event;
        if (XCheckIfEvent(pDisplay, &event, &IsTimeProbe, reinterpret_cast<XPointer>(&window)))
            return event.xproperty.time;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return CurrentTime;  // the window went away meanwhile: nothing better is known
        pollfd connection{ConnectionNumber(pDisplay), POLLIN, 0};
        if (poll(&connection, 1, static_cast<int>(left.count())) > 0)
            XEventsQueued(pDisplay, QueuedAfterReading);
    }
}

void GiveInputFocus(Window window, Time nTime)
{
    XSetInputFocus(fl_display, window, RevertToParent, nTime);
}

Window ReadKeyboardFocus()
{
    Window focus = None;
    int nRevertTo = 0;
    XGetInputFocus(fl_display, &focus, &nRevertTo);
    return focus;
}
