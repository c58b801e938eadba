#pragma once
// The one encoding of every settings text file a grid writes and reads (INI
// files of print settings, column sizes and positions; visual-properties
// files). INI files are written as UTF-8 without a byte-order mark. When
// read, a byte-order mark names the encoding; without one, valid UTF-8 is
// read as UTF-8 and any other bytes as Windows-1252, so files written by
// older programs or saved by a text editor either way still read right.

#include "rtl/Encoding.h"

#include <functional>
#include <string>
#include <string_view>

// The text of a settings file's bytes, by the rule above (the mark is not
// part of the text).
String DecodeSettingsText(std::string_view Bytes);
// The same text in parts of some megabyte of whole lines each, given to
// Visit in turn: a large file's text is never held whole beside its bytes.
void DecodeSettingsTextInParts(std::string_view Bytes, const std::function<void(std::u16string_view)>& Visit);

// The bytes of a settings file that older programs read in Windows-1252
// (look files, filter files): Windows-1252 as ever when every character
// fits and the bytes read back as the same text (Windows-1252 bytes may
// also be valid UTF-8, which DecodeSettingsText takes as UTF-8); otherwise
// UTF-8 behind its byte-order mark, so no character is lost.
std::string EncodeSettingsText(const String& Text);

// An encoding that writes UTF-8 without a mark and reads by
// DecodeSettingsText.
const TEncoding& GridIniEncoding();
