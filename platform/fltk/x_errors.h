// The X protocol errors of the program's requests. Xlib's own handler ends the program on any;
// here such an error is the server refusing one request, and the program goes on. Most name a
// window another client destroyed meanwhile, which is no fault, but Xlib hands an error over as
// it reads it, before the events read with it are handled, and the one saying that the window
// was destroyed may be among them: so errors are held, and judged by CXErrorFilter once those
// events are handled. Each kind of error the filter does not explain is told once on standard
// error. A broken connection is left to Xlib's fatal I/O handler.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "platform/x11/x_error_filter.h"

class CXErrors
{
public:
    // Has Xlib hand every protocol error here from now on, before the program makes any request
    // that can fail. Errors that come while no instance holds them (as the program starts or
    // ends) are told at once.
    static void Install();

    // Holds the display's errors while it lives; one instance at a time.
    explicit CXErrors(Display* pDisplay);
    ~CXErrors();
    CXErrors(const CXErrors&) = delete;
    CXErrors& operator=(const CXErrors&) = delete;

    // What explains an error: told of destroyed windows, clean-ups, probes and focus requests.
    CXErrorFilter& Filter() { return m_filter; }

    // Tells the held errors nothing explains, once every event read with them is handled (none
    // is queued); call when the program's own input is handled too.
    void JudgeHeld();
    // Tells every held error nothing explains, at the end, with the requests sent so far
    // answered.
    void JudgeAll();

private:
    static int Hold(Display* pDisplay, XErrorEvent* pError);
    void Judge();

    Display* m_pDisplay;
    CXErrorFilter m_filter;
    std::vector<XErrorEvent> m_held;
};

// Lives while the program asks X about windows of other clients (a window manager's frames),
// which their owner can destroy at any moment, as it does with every frame when it exits: the
// errors of the requests made meanwhile are no fault.
class CForeignWindowProbe
{
public:
    explicit CForeignWindowProbe(Display* pDisplay);
    ~CForeignWindowProbe();
    CForeignWindowProbe(const CForeignWindowProbe&) = delete;
    CForeignWindowProbe& operator=(const CForeignWindowProbe&) = delete;

private:
    Display* m_pDisplay;
    unsigned long m_nFirst;
};
