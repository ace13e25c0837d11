#include "platform/display_backend.h"

namespace
{
// Used until a real backend is installed: shows nothing and never has input, so a modal loop
// started without a backend returns at once instead of hanging.
class CNullBackend final : public IDisplayBackend
{
public:
    void OnWindowCreated(HWND /*hWnd*/) override {}
    void OnWindowDestroyed(HWND /*hWnd*/) override {}
    void OnWindowChanged(HWND /*hWnd*/, unsigned /*nWhat*/) override {}
    bool WaitForInput() override { return false; }
    RECT GetWorkArea() override { return RECT{0, 0, 1024, 768}; }
};

IDisplayBackend* g_pBackend = nullptr;
}  // namespace

IDisplayBackend* SetDisplayBackend(IDisplayBackend* pBackend)
{
    IDisplayBackend* pPrevious = g_pBackend;
    g_pBackend = pBackend;
    return pPrevious;
}

IDisplayBackend& GetDisplayBackend()
{
    static CNullBackend s_nullBackend;
    return g_pBackend != nullptr ? *g_pBackend : s_nullBackend;
}
