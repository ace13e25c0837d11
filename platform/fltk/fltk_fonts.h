// The program's faces on FLTK. The fontconfig configuration is loaded from memory before FLTK
// opens any font; faces are then registered with FLTK under names it cannot misread as a style.
#pragma once

#include <FL/Enumerations.H>

#include <string>

#include "platform/win_types.h"

// Makes pszXml the fontconfig configuration every font is resolved with. False, with the reason
// in *pError, when the configuration does not load.
bool LoadFontConfiguration(const char* pszXml, std::string* pError);

// Registers the faces the program's windows name, so that they are ready before any window opens.
void RegisterProgramFaces();

// Opens the fonts the texts of a window's shown controls are drawn in, and loads the glyphs of
// those texts into the X server, so that painting the window later only draws: finding and
// opening a face takes longer than a whole paint of the window.
void OpenFontsOfWindow(HWND hWnd);

// The FLTK font for a face name as the windows give it ("Tahoma", "MS Sans Serif"...). An empty
// name gives FLTK's default sans-serif face.
Fl_Font FltkFontFor(const std::string& strFace);
