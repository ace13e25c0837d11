#include "platform/fltk/fltk_fonts.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <fontconfig/fontconfig.h>

#include <deque>
#include <map>

#include "platform/fltk/control_paint.h"
#include "platform/window_system.h"
#include "resources/font_config.h"

namespace {
// FLTK reads the first character of a registered name as the style ('B' bold, 'I' italic...).
// Every name therefore starts with the plain style's blank, so a face that begins with one of
// those letters keeps its first letter.
constexpr char kPlainPrefix = ' ';

struct CRegisteredFaces
{
    std::map<std::string, Fl_Font> fonts;
    std::deque<std::string> names;  // FLTK keeps the pointers: the strings live as long as this
    Fl_Font nNext = FL_FREE_FONT;
};

CRegisteredFaces& Faces()
{
    static CRegisteredFaces s_faces;
    return s_faces;
}

Fl_Font Register(const std::string& strFace)
{
    CRegisteredFaces& faces = Faces();
    faces.names.push_back(kPlainPrefix + strFace);
    const Fl_Font nFont = faces.nNext++;
    Fl::set_font(nFont, faces.names.back().c_str());
    faces.fonts.emplace(strFace, nFont);
    return nFont;
}
}  // namespace

bool LoadFontConfiguration(const char* pszXml, std::string* pError)
{
    FcConfig* pConfig = FcConfigCreate();
    if (pConfig == nullptr) {
        *pError = "cannot create a fontconfig configuration";
        return false;
    }
    if (!FcConfigParseAndLoadFromMemory(pConfig, reinterpret_cast<const FcChar8*>(pszXml),
                                        FcTrue) ||
        !FcConfigBuildFonts(pConfig)) {
        FcConfigDestroy(pConfig);
        *pError = "the program's font configuration does not load";
        return false;
    }
    // Our reference is kept: the configuration stays current for the whole run.
    if (!FcConfigSetCurrent(pConfig)) {
        FcConfigDestroy(pConfig);
        *pError = "the program's font configuration cannot be made current";
        return false;
    }
    return true;
}

Fl_Font FltkFontFor(const std::string& strFace)
{
    if (strFace.empty())
        return FL_HELVETICA;
    const auto it = Faces().fonts.find(strFace);
    return it != Faces().fonts.end() ? it->second : Register(strFace);
}

// The faces the windows name, registered up front so that their numbers do not depend on the
// order in which windows first use them.
void RegisterProgramFaces()
{
    for (const char* pszFace : {kFaceMsSansSerif, kFaceTahoma, kFaceMonotypeCorsiva, kFaceArial})
        FltkFontFor(pszFace);
}

void OpenFontsOfWindow(HWND hWnd)
{
    const CWindowSystem& system = CWindowSystem::Get();
    const WindowState* pWindow = system.GetState(hWnd);
    if (pWindow == nullptr)
        return;
    for (const HWND hControl : pWindow->controls) {
        const WindowState* pControl = system.GetState(hControl);
        if (pControl == nullptr || !pControl->bVisible || pControl->strText.empty())
            continue;
        look::SelectFont(system.GetEffectiveFont(hControl));
        // Measuring a text has the toolkit load each of its glyphs, and send them to the server.
        fl_width(pControl->strText.data(), static_cast<int>(pControl->strText.size()));
    }
}
