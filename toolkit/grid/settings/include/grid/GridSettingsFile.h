#pragma once
// Reading the settings files of a grid (INI files of column sizes, column
// positions and print settings; visual-properties files) with their bound:
// only a regular file is read, opened without waiting (a named pipe or a
// device named as the file is refused at once, never read from), and never
// more than one byte past the bound, however large the file is or grows
// while it is read.

#include "rtl/IniFile.h"
#include "rtl/Types.h"

#include <memory>
#include <string>

// The bytes of FileName. Raises EFOpenError when it cannot be opened or is
// no regular file, and EKelGridError "File <name> is too large for <What>
// (<size> bytes; at most <Most>)" when it holds more than Most bytes.
std::string ReadSettingsFile(const String& FileName, Int64 Most, const String& What);

// The INI file FileName in memory, read as ReadSettingsFile reads it and
// decoded in the grid's INI encoding; a file that is not there reads as
// empty. UpdateFile writes it back to FileName.
std::unique_ptr<TMemIniFile> ReadGridIniFile(const String& FileName, Int64 Most, const String& What);
