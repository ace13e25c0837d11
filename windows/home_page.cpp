/*
 * Opens the home page through the shell's "open" verb, owned by the caller's window when one is
 * given.
 */
#include "windows/home_page.h"

#include "platform/framework.h"

const char kHomePageAddress[] = "https://www.brimwald.com/";

void OpenHomePage(CWnd* pOwner)
{
    const HWND hOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
    ShellExecuteA(hOwner, "open", kHomePageAddress, nullptr, nullptr, SW_SHOWNORMAL);
}
