// Generated at build time from resources/fonts.conf.
#include "FontsConfig.h"

// Steers font lookup in two stages: pattern rules rewrite the requested family before a font is
// chosen, and the font rule then turns hinting off on the chosen one. Pattern rules run in
// document order, so moving one changes what later ones see. A request for Tahoma, for example,
// has its name replaced by Liberation Sans, with strong binding so that the family outweighs
// weaker criteria in the match. The last pattern rule tests nothing and therefore adds sans-serif
// to the end of every request's family list. The XML declaration must directly follow the raw
// string's opening parenthesis, because XML allows nothing before it.
const char* const GraphicsFontsConfig = R"FONTSCONF(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<!--
  The fonts the desktop program draws with: DejaVu and Liberation only, so
  text looks and measures the same on every machine. The Windows family names
  the program asks for resolve to metric-compatible families.
-->
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <dir>/usr/share/fonts/truetype/liberation</dir>
  <cachedir prefix="xdg">vandrel-fontconfig</cachedir>

  <!-- Sans-serif families -->
  <match target="pattern">
    <test name="family"><string>Arial</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family"><string>Tahoma</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family"><string>Segoe UI</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family"><string>MS Sans Serif</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family"><string>Arial Narrow</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Sans Narrow</string></edit>
  </match>
  <!-- Monospace and serif families -->
  <match target="pattern">
    <test name="family"><string>Courier New</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Mono</string></edit>
  </match>
  <match target="pattern">
    <test name="family"><string>Times New Roman</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Serif</string></edit>
  </match>

  <!-- Generic names, and the fallback for anything else -->
  <alias binding="same">
    <family>sans-serif</family>
    <prefer><family>Liberation Sans</family><family>DejaVu Sans</family></prefer>
  </alias>
  <alias binding="same">
    <family>serif</family>
    <prefer><family>Liberation Serif</family><family>DejaVu Serif</family></prefer>
  </alias>
  <alias binding="same">
    <family>monospace</family>
    <prefer><family>Liberation Mono</family><family>DejaVu Sans Mono</family></prefer>
  </alias>
  <match target="pattern">
    <edit name="family" mode="append_last"><string>sans-serif</string></edit>
  </match>

  <!-- Outlines as designed: no hinting, so widths scale exactly with size -->
  <match target="font">
    <edit name="hinting" mode="assign"><bool>false</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintnone</const></edit>
  </match>
</fontconfig>
)FONTSCONF";
