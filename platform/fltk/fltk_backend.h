// The real display: the window system's windows as FLTK windows on an X11 desktop.
//
//   int main(int argc, char* argv[])
//   {
//       SetDialogTemplateFinder(&FindDialogTemplate);
//       SetBitmapFinder(&FindBitmap);
//       return RunOnFltkBackend(argc, argv);
//   }
#pragma once

#include <string>

// Loads the program's font configuration, opens the X display named by DISPLAY and makes FLTK
// the display backend; call it before any window is created. False, with a message for the
// user in *pError, when there is no display to open or the fonts cannot be set up; nothing is
// installed then. Installing twice does nothing the second time.
bool InstallFltkBackend(std::string* pError);

// Puts the display-free default back and closes every window the backend still shows.
void RemoveFltkBackend();

// Runs the application (AfxWinMain) on the real display and returns its result: installs the
// backend first, or says on standard error, under the program's name, why it cannot and returns
// 1; removes it afterwards, while the application's objects still exist. The template and bitmap
// finders are set before, since the backend draws pictures from the start.
int RunOnFltkBackend(int argc, char* argv[]);
