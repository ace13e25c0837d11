// The program's entry point: the real display, the compiled-in templates and pictures, then the
// class library's start-up, which runs theApp.
#include <cstdio>
#include <string>

#include "platform/framework.h"
#include "platform/fltk/fltk_backend.h"
#include "platform/resource_lookup.h"

int main(int argc, char* argv[])
{
    // The backend draws pictures from the start, so it finds them before it is installed.
    SetDialogTemplateFinder(&FindDialogTemplate);
    SetBitmapFinder(&FindBitmap);
    std::string strError;
    if (!InstallFltkBackend(&strError))
    {
        std::fprintf(stderr, "%s: %s\n", AfxGetAppName(), strError.c_str());
        return 1;
    }
    const int nStatus = AfxWinMain(argc, argv);
    RemoveFltkBackend();
    return nStatus;
}
