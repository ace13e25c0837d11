#include "resources/font_config.h"

namespace {

// The substitutions come before the system's configuration, so that they see a request as
// the program made it: the system's rules expand generic names into long family lists
// (sans-serif names Arial among others), and a rule testing any family would then capture
// every sans-serif request. qual="first" keeps each rule to the face that was asked for.
// The chancery face that stands in for the result captions runs about a tenth wider than the
// face the windows were laid out for ("Now :" would lose its colon), so it is narrowed to fit.
constexpr const char kFontConfigXml[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/wine/fonts</dir>
  <selectfont>
    <acceptfont>
      <glob>/usr/share/wine/fonts/tahoma*.ttf</glob>
    </acceptfont>
    <rejectfont>
      <glob>/usr/share/wine/fonts/*</glob>
    </rejectfont>
  </selectfont>
  <match target="pattern">
    <test name="family" qual="first"><string>Tahoma</string></test>
    <edit name="family" mode="append" binding="strong"><string>Liberation Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family" qual="first"><string>Monotype Corsiva</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Z003</string></edit>
  </match>
  <match target="pattern">
    <test name="family" qual="first"><string>MS Sans Serif</string></test>
    <edit name="family" mode="prepend" binding="strong">
      <string>Tahoma</string>
      <string>Liberation Sans</string>
    </edit>
  </match>
  <match target="pattern">
    <test name="family" qual="first"><string>Arial</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Liberation Sans</string></edit>
  </match>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <match target="font">
    <test name="family"><string>Z003</string></test>
    <edit name="matrix" mode="assign">
      <times>
        <name>matrix</name>
        <matrix><double>0.9</double><double>0</double><double>0</double><double>1</double></matrix>
      </times>
    </edit>
  </match>
</fontconfig>
)";

}  // namespace

const char* GetFontConfigXml()
{
    return kFontConfigXml;
}
