// The real display: the window system's windows as FLTK windows on an X11 desktop.
//
//   int main()
//   {
//       SetDialogTemplateFinder(&FindDialogTemplate);
//       SetBitmapFinder(&FindBitmap);
//       std::string strError;
//       if (!InstallFltkBackend(&strError))
//       {
//           std::fprintf(stderr, "%s\n", strError.c_str());
//           return 1;
//       }
//       return AfxWinMain(0, nullptr);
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
