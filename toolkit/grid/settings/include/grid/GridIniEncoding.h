#pragma once
// The one encoding of every INI file a grid writes and reads (print
// settings, column sizes and positions): UTF-8 without a byte-order mark
// when written; when read, a byte-order mark names the encoding, and bytes
// that are not valid UTF-8 are read as Windows-1252, so files written by
// older programs still read right.

#include "rtl/Encoding.h"

const TEncoding& GridIniEncoding();
