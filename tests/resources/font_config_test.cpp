// The fonts configuration as fontconfig itself reads it: it loads, takes in the system's
// configuration and Wine's folder, and gives each of the four faces its substitutes; and, where
// the font packages are installed, the faces resolve as intended without disturbing the rest.
#include "resources/font_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#ifdef ODDS_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

TEST(FontConfig, FaceNames)
{
    EXPECT_STREQ(kFaceTahoma, "Tahoma");
    EXPECT_STREQ(kFaceMonotypeCorsiva, "Monotype Corsiva");
    EXPECT_STREQ(kFaceMsSansSerif, "MS Sans Serif");
    EXPECT_STREQ(kFaceArial, "Arial");
}

#ifdef ODDS_HAVE_FONTCONFIG

// fontconfig's answer for a face under a configuration: family and file.
struct Resolved
{
    std::string strFamily;
    std::string strFile;
};

Resolved Resolve(FcConfig* pConfig, const char* pszName)
{
    Resolved result;
    FcPattern* pPattern = FcNameParse(reinterpret_cast<const FcChar8*>(pszName));
    FcConfigSubstitute(pConfig, pPattern, FcMatchPattern);
    FcDefaultSubstitute(pPattern);
    FcResult eResult = FcResultNoMatch;
    FcPattern* pMatch = FcFontMatch(pConfig, pPattern, &eResult);
    if (pMatch) {
        FcChar8* pszValue = nullptr;
        if (FcPatternGetString(pMatch, FC_FAMILY, 0, &pszValue) == FcResultMatch)
            result.strFamily = reinterpret_cast<const char*>(pszValue);
        if (FcPatternGetString(pMatch, FC_FILE, 0, &pszValue) == FcResultMatch)
            result.strFile = reinterpret_cast<const char*>(pszValue);
        FcPatternDestroy(pMatch);
    }
    FcPatternDestroy(pPattern);
    return result;
}

class FontConfigResolution : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pOurs = FcConfigCreate();
        ASSERT_TRUE(FcConfigParseAndLoadFromMemory(
            m_pOurs, reinterpret_cast<const FcChar8*>(GetFontConfigXml()), FcTrue));
        ASSERT_TRUE(FcConfigBuildFonts(m_pOurs));
    }
    void TearDown() override
    {
        if (m_pOurs)
            FcConfigDestroy(m_pOurs);
    }

    FcConfig* m_pOurs = nullptr;
};

// The entries of a fontconfig string list, which is released.
std::vector<std::string> Strings(FcStrList* pList)
{
    std::vector<std::string> strings;
    if (pList == nullptr)
        return strings;
    while (const FcChar8* psz = FcStrListNext(pList))
        strings.emplace_back(reinterpret_cast<const char*>(psz));
    FcStrListDone(pList);
    return strings;
}

bool Contains(const std::vector<std::string>& strings, const std::string& str)
{
    return std::find(strings.begin(), strings.end(), str) != strings.end();
}

// The families a request carries into matching once a configuration's pattern rules have run:
// what the configuration makes of a name, whichever fonts are installed.
std::vector<std::string> SubstitutedFamilies(FcConfig* pConfig, const char* pszName)
{
    FcPattern* pPattern = FcNameParse(reinterpret_cast<const FcChar8*>(pszName));
    FcConfigSubstitute(pConfig, pPattern, FcMatchPattern);
    std::vector<std::string> families;
    FcChar8* pszFamily = nullptr;
    for (int i = 0; FcPatternGetString(pPattern, FC_FAMILY, i, &pszFamily) == FcResultMatch; ++i)
        families.emplace_back(reinterpret_cast<const char*>(pszFamily));
    FcPatternDestroy(pPattern);
    return families;
}

// The system's configuration comes in whole (where the system has one: it is included with
// ignore_missing), and Wine's folder, outside fontconfig's own search path, is searched.
TEST_F(FontConfigResolution, TakesInTheSystemConfigurationAndWinesFolder)
{
    if (std::filesystem::exists("/etc/fonts/fonts.conf")) {
        EXPECT_TRUE(Contains(Strings(FcConfigGetConfigFiles(m_pOurs)), "/etc/fonts/fonts.conf"));
    }
    EXPECT_TRUE(Contains(Strings(FcConfigGetFontDirs(m_pOurs)), "/usr/share/wine/fonts"));
}

// A face asked for first gets its substitutes ahead of anything the system's rules add, with no
// font installed: the configuration's rules run before the system's.
TEST_F(FontConfigResolution, EachFaceGetsItsSubstitutesFirst)
{
    const struct
    {
        const char* pszName;
        std::vector<std::string> leading;
    } cases[] = {
        {kFaceTahoma, {"Tahoma", "Liberation Sans"}},
        {kFaceMsSansSerif, {"Tahoma", "Liberation Sans", "MS Sans Serif"}},
        {kFaceMonotypeCorsiva, {"Z003", "Monotype Corsiva"}},
        {kFaceArial, {"Liberation Sans", "Arial"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> families = SubstitutedFamilies(m_pOurs, c.pszName);
        ASSERT_GE(families.size(), c.leading.size()) << c.pszName;
        EXPECT_EQ(std::vector<std::string>(families.begin(),
                                           families.begin() +
                                               static_cast<std::ptrdiff_t>(c.leading.size())),
                  c.leading)
            << c.pszName;
    }
}

// One of the four faces named after another family (as generic names expand to) is left to the
// system's rules: the request carries the families it carries under the system's configuration.
TEST_F(FontConfigResolution, FacesNamedLaterAreLeftToTheSystem)
{
    FcConfig* pSystem = FcInitLoadConfig();
    ASSERT_NE(pSystem, nullptr);
    for (const char* pszName : {"sans-serif", "DejaVu Sans,Arial", "Helvetica,Tahoma",
                                "serif,Monotype Corsiva", "monospace,MS Sans Serif"}) {
        EXPECT_EQ(SubstitutedFamilies(m_pOurs, pszName), SubstitutedFamilies(pSystem, pszName))
            << pszName;
    }
    FcConfigDestroy(pSystem);
}

TEST_F(FontConfigResolution, FacesResolveAsIntended)
{
    namespace fs = std::filesystem;
    if (!fs::exists("/usr/share/wine/fonts/tahoma.ttf") ||
        !fs::exists("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf") ||
        !fs::exists("/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf"))
        GTEST_SKIP() << "fonts-wine, fonts-liberation or fonts-urw-base35 not installed";

    const struct
    {
        const char* pszName;
        const char* pszFamily;
        const char* pszFilePrefix;
    } cases[] = {
        {"Tahoma", "Tahoma", "/usr/share/wine/fonts/tahoma"},
        {"Tahoma:bold", "Tahoma", "/usr/share/wine/fonts/tahoma"},
        {"MS Sans Serif", "Tahoma", "/usr/share/wine/fonts/tahoma"},
        {"Monotype Corsiva", "Z003", "/usr/share/fonts/opentype/urw-base35/Z003"},
        {"Arial", "Liberation Sans", "/usr/share/fonts/truetype/liberation/LiberationSans"},
        {"Arial:bold", "Liberation Sans",
         "/usr/share/fonts/truetype/liberation/LiberationSans-Bold"},
    };
    for (const auto& c : cases) {
        const Resolved resolved = Resolve(m_pOurs, c.pszName);
        EXPECT_EQ(resolved.strFamily, c.pszFamily) << c.pszName;
        EXPECT_EQ(resolved.strFile.rfind(c.pszFilePrefix, 0), 0u)
            << c.pszName << ": " << resolved.strFile;
    }
}

// Names other than the four resolve as under the system's own configuration.
TEST_F(FontConfigResolution, OtherNamesUnchanged)
{
    FcConfig* pSystem = FcInitLoadConfigAndFonts();
    ASSERT_NE(pSystem, nullptr);
    for (const char* pszName : {"sans-serif", "serif", "monospace", "DejaVu Sans", "Helvetica",
                                "Courier New", "Marlett", "Times New Roman"}) {
        const Resolved ours = Resolve(m_pOurs, pszName);
        const Resolved system = Resolve(pSystem, pszName);
        EXPECT_EQ(ours.strFile, system.strFile) << pszName;
    }
    FcConfigDestroy(pSystem);
}

// Of Wine's folder only the Tahoma files become visible: the folder's other faces stand in for
// Windows faces under their names and would change what other names resolve to.
TEST_F(FontConfigResolution, OnlyTahomaFromWinesFolder)
{
    if (!std::filesystem::exists("/usr/share/wine/fonts"))
        GTEST_SKIP() << "fonts-wine not installed";
    bool bTahomaSeen = false;
    FcPattern* pAll = FcPatternCreate();
    FcObjectSet* pFile = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* pSet = FcFontList(m_pOurs, pAll, pFile);
    ASSERT_NE(pSet, nullptr);
    for (int i = 0; i < pSet->nfont; ++i) {
        FcChar8* pszFile = nullptr;
        if (FcPatternGetString(pSet->fonts[i], FC_FILE, 0, &pszFile) != FcResultMatch)
            continue;
        const std::string file = reinterpret_cast<const char*>(pszFile);
        if (file.rfind("/usr/share/wine/fonts/", 0) == 0) {
            EXPECT_EQ(file.rfind("/usr/share/wine/fonts/tahoma", 0), 0u) << file;
            bTahomaSeen |= file.rfind("/usr/share/wine/fonts/tahoma", 0) == 0;
        }
    }
    FcFontSetDestroy(pSet);
    FcObjectSetDestroy(pFile);
    FcPatternDestroy(pAll);
    EXPECT_TRUE(bTahomaSeen);
}

#endif  // ODDS_HAVE_FONTCONFIG

}  // namespace
