// The faces the windows name, and the fontconfig configuration that makes them resolve to
// good faces on a Linux desktop. The display backend loads the configuration from memory
// (FcConfigParseAndLoadFromMemory, then FcConfigSetCurrent) before any window opens.
#pragma once

constexpr const char* kFaceTahoma = "Tahoma";                     // card buttons, digit labels
constexpr const char* kFaceMonotypeCorsiva = "Monotype Corsiva";  // result captions and texts
constexpr const char* kFaceMsSansSerif = "MS Sans Serif";         // the templates' font
constexpr const char* kFaceArial = "Arial";                       // the Statistics Players font

// A complete fontconfig configuration (XML): the system's own configuration, plus Wine's
// Tahoma files alone from /usr/share/wine/fonts (Debian's fonts-wine keeps them outside
// fontconfig's search path), plus these substitutions, each used only when the
// face is the one asked for:
//   Tahoma           -> Wine's Tahoma, else Liberation Sans
//   Monotype Corsiva -> URW Z003 (fonts-urw-base35)
//   MS Sans Serif    -> Tahoma, else Liberation Sans
//   Arial            -> Liberation Sans
// Every other name resolves as the system would resolve it.
const char* GetFontConfigXml();
