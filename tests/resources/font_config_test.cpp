// The fonts configuration: well-formed, naming the four faces; and, where fontconfig and the
// font packages are installed, resolving the faces as intended without disturbing the rest.
#include "resources/font_config.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#ifdef ODDS_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

struct Element
{
    std::string strName;
    std::string strAttributes;
    std::string strText;  // character data directly inside, trimmed
    std::string strParent;
};

// A small XML reader: accepts the declaration, a doctype, comments, elements with quoted
// attributes, and text without markup characters. Returns false on anything malformed.
bool ParseXml(const std::string& xml, std::vector<Element>& elements, std::string& strError)
{
    std::vector<size_t> open;  // indices into elements
    size_t i = 0;
    bool bRootClosed = false;
    auto fail = [&](const std::string& why) {
        strError = why + " at offset " + std::to_string(i);
        return false;
    };
    while (i < xml.size()) {
        if (xml[i] != '<') {
            const size_t nEnd = xml.find('<', i);
            const std::string text = xml.substr(i, nEnd == std::string::npos ? nEnd : nEnd - i);
            if (text.find('>') != std::string::npos || text.find('&') != std::string::npos)
                return fail("markup character in text");
            const size_t nFirst = text.find_first_not_of(" \r\n\t");
            if (nFirst != std::string::npos) {
                if (open.empty())
                    return fail("text outside the root");
                elements[open.back()].strText +=
                    text.substr(nFirst, text.find_last_not_of(" \r\n\t") - nFirst + 1);
            }
            if (nEnd == std::string::npos)
                break;
            i = nEnd;
            continue;
        }
        const size_t nClose = xml.find('>', i);
        if (nClose == std::string::npos)
            return fail("unterminated tag");
        const std::string tag = xml.substr(i + 1, nClose - i - 1);
        if (tag.rfind("?xml", 0) == 0) {
            if (i != 0 || tag.back() != '?')
                return fail("misplaced declaration");
        } else if (tag.rfind("!--", 0) == 0) {
            if (tag.size() < 5 || tag.compare(tag.size() - 2, 2, "--") != 0)
                return fail("bad comment");
        } else if (tag.rfind("!DOCTYPE", 0) == 0) {
            if (!elements.empty())
                return fail("doctype after the root");
        } else if (tag.rfind("/", 0) == 0) {
            if (open.empty() || elements[open.back()].strName != tag.substr(1))
                return fail("mismatched end tag </" + tag.substr(1) + ">");
            open.pop_back();
            bRootClosed = open.empty();
        } else {
            if (bRootClosed)
                return fail("second root element");
            const bool bEmpty = tag.back() == '/';
            const std::string body = bEmpty ? tag.substr(0, tag.size() - 1) : tag;
            const size_t nNameEnd = body.find_first_of(" \r\n\t");
            Element element;
            element.strName = body.substr(0, nNameEnd);
            element.strAttributes = nNameEnd == std::string::npos ? "" : body.substr(nNameEnd);
            if (element.strName.empty() ||
                !std::isalpha(static_cast<unsigned char>(element.strName[0])))
                return fail("bad element name");
            // Attributes: name="value" pairs.
            const std::string& attrs = element.strAttributes;
            size_t a = 0;
            while ((a = attrs.find_first_not_of(" \r\n\t", a)) != std::string::npos) {
                const size_t nEq = attrs.find('=', a);
                if (nEq == std::string::npos || nEq + 1 >= attrs.size() || attrs[nEq + 1] != '"')
                    return fail("unquoted attribute");
                const size_t nQuote = attrs.find('"', nEq + 2);
                if (nQuote == std::string::npos)
                    return fail("unterminated attribute");
                a = nQuote + 1;
            }
            element.strParent = open.empty() ? "" : elements[open.back()].strName;
            elements.push_back(element);
            if (!bEmpty)
                open.push_back(elements.size() - 1);
            else
                bRootClosed = open.empty();
        }
        i = nClose + 1;
    }
    if (!open.empty())
        return fail("unclosed element <" + elements[open.back()].strName + ">");
    if (elements.empty())
        return fail("no root");
    return true;
}

TEST(FontConfig, ReaderRejectsMalformedXml)
{
    // Guards the reader itself, so that a pass below means something.
    const char* const bad[] = {
        "<a><b></a></b>",  // crossed elements
        "<a>",             // unclosed
        "<a x=1></a>",     // unquoted attribute
        "<a></a><b></b>",  // two roots
        "<a>x < y</a>",    // bare markup character
        "text<a></a>",     // text outside the root
    };
    for (const char* psz : bad) {
        std::vector<Element> elements;
        std::string strError;
        EXPECT_FALSE(ParseXml(psz, elements, strError)) << psz;
    }
}

TEST(FontConfig, WellFormedAndNamesTheFourFaces)
{
    std::vector<Element> elements;
    std::string strError;
    ASSERT_TRUE(ParseXml(GetFontConfigXml(), elements, strError)) << strError;
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements.front().strName, "fontconfig");

    // Each face the windows use is a tested family.
    for (const char* pszFace : {"Tahoma", "Monotype Corsiva", "MS Sans Serif", "Arial"}) {
        bool bTested = false;
        for (const Element& e : elements)
            bTested |= e.strName == "string" && e.strParent == "test" && e.strText == pszFace;
        EXPECT_TRUE(bTested) << pszFace;
    }
    EXPECT_STREQ(kFaceTahoma, "Tahoma");
    EXPECT_STREQ(kFaceMonotypeCorsiva, "Monotype Corsiva");
    EXPECT_STREQ(kFaceMsSansSerif, "MS Sans Serif");
    EXPECT_STREQ(kFaceArial, "Arial");

    // The system's configuration is included; only Tahoma is accepted from Wine's folder.
    bool bIncludesSystem = false;
    std::vector<std::string> accepted;
    for (const Element& e : elements) {
        bIncludesSystem |= e.strName == "include" && e.strText == "/etc/fonts/fonts.conf";
        if (e.strName == "glob" && e.strParent == "acceptfont")
            accepted.push_back(e.strText);
    }
    EXPECT_TRUE(bIncludesSystem);
    EXPECT_EQ(accepted, std::vector<std::string>{"/usr/share/wine/fonts/tahoma*.ttf"});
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

// Names other than the four resolve as under the system's own configuration, and no file of
// Wine's folder but Tahoma becomes visible.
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
        }
    }
    FcFontSetDestroy(pSet);
    FcObjectSetDestroy(pFile);
    FcPatternDestroy(pAll);
}

#endif  // ODDS_HAVE_FONTCONFIG

}  // namespace
