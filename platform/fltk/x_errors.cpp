#include "platform/fltk/x_errors.h"

#include <cstdio>
#include <set>
#include <tuple>

#include "platform/win_app.h"

namespace {
// Xlib's error handler takes no data of its own: the errors go to the instance installed.
CXErrors* g_pHolder = nullptr;

// Once for each kind of error, so that one that repeats with every repaint cannot flood standard
// error.
void Tell(const XErrorEvent& error)
{
    static std::set<std::tuple<int, int, int>> s_told;
    if (!s_told.emplace(error.error_code, error.request_code, error.minor_code).second)
        return;
    char szText[256] = {};
    XGetErrorText(error.display, error.error_code, szText, sizeof(szText));
    std::fprintf(stderr, "%s: X error %s, request %d.%d on resource 0x%lx\n", AfxGetAppName(),
                 szText, error.request_code, error.minor_code, error.resourceid);
}

// The first error code of an X extension, 0 when the server lacks it.
int FirstErrorOf(Display* pDisplay, const char* pszExtension)
{
    int nOpcode = 0;
    int nFirstEvent = 0;
    int nFirstError = 0;
    return XQueryExtension(pDisplay, pszExtension, &nOpcode, &nFirstEvent, &nFirstError)
               ? nFirstError
               : 0;
}
}  // namespace

CXErrors::CXErrors(Display* pDisplay) : m_pDisplay(pDisplay)
{
    m_filter.SetExtensionErrorBases(FirstErrorOf(pDisplay, "RENDER"),
                                    FirstErrorOf(pDisplay, "DOUBLE-BUFFER"));
    g_pHolder = this;
}

void CXErrors::Install()
{
    XSetErrorHandler(&CXErrors::Hold);
}

CXErrors::~CXErrors()
{
    g_pHolder = nullptr;
}

int CXErrors::Hold(Display* /*pDisplay*/, XErrorEvent* pError)
{
    if (g_pHolder == nullptr)
        Tell(*pError);
    else
        g_pHolder->m_held.push_back(*pError);
    return 0;
}

void CXErrors::JudgeHeld()
{
    if (XQLength(m_pDisplay) > 0)
        return;
    Judge();
}

void CXErrors::JudgeAll()
{
    XSync(m_pDisplay, False);
    Judge();
}

void CXErrors::Judge()
{
    for (const XErrorEvent& error : m_held)
        if (!m_filter.IsExplained(error.error_code, error.request_code, error.serial))
            Tell(error);
    m_held.clear();
    m_filter.Forget(LastKnownRequestProcessed(m_pDisplay));
}

CForeignWindowProbe::CForeignWindowProbe(Display* pDisplay)
    : m_pDisplay(pDisplay), m_nFirst(NextRequest(pDisplay))
{}

CForeignWindowProbe::~CForeignWindowProbe()
{
    if (g_pHolder != nullptr)
        g_pHolder->Filter().ExpectErrors(m_nFirst, NextRequest(m_pDisplay));
}
