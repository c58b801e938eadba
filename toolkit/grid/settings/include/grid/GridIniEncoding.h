#pragma once
// The one encoding of every settings text file a grid writes and reads (INI
// files of print settings, column sizes and positions; visual-properties
// files). INI files are written as UTF-8 without a byte-order mark. When
// read, a byte-order mark names the encoding; without one, valid UTF-8 is
// read as UTF-8 and any other bytes as Windows-1252, so files written by
// older programs or saved by a text editor either way still read right.

#include "rtl/Encoding.h"

#include <string_view>

// The text of a settings file's bytes, by the rule above (the mark is not
// part of the text).
String DecodeSettingsText(std::string_view Bytes);

// An encoding that writes UTF-8 without a mark and reads by
// DecodeSettingsText.
const TEncoding& GridIniEncoding();
