// The program's entry point: the real display, the compiled-in templates and pictures, then the
// class library's start-up, which runs theApp.
#include "platform/fltk/fltk_backend.h"
#include "platform/resource_lookup.h"

int main(int argc, char* argv[])
{
    SetDialogTemplateFinder(&FindDialogTemplate);
    SetBitmapFinder(&FindBitmap);
    return RunOnFltkBackend(argc, argv);
}
