#pragma once
// Reading the settings files of a grid (INI files of column sizes, column
// positions and print settings; visual-properties files) with their bound:
// only a regular file is read, opened without waiting (a named pipe or a
// device named as the file is refused at once, never read from), and never
// more than one byte past the bound, however large the file is or grows
// while it is read; a section refused for what it holds is named in the
// refusal.

#include "rtl/Exception.h"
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

// Writes Ini back to its file, unless the file would then hold more than
// Most bytes: that raises the EKelGridError ReadSettingsFile would raise
// for it, before anything is written (the file stays as it was), so that a
// grid never writes a file its reader refuses.
void UpdateGridIniFile(TMemIniFile& Ini, Int64 Most, const String& What);

namespace persisted {

// Runs Read, which reads and applies one section of the store named Where
// (an INI file's path, or a registry key). A section refused for what it
// holds names where it was found, so that a refusal reported as the grid
// starts tells which file and section to mend: the refusal's own text
// followed by " (in <Where> [<Section>])". Refusals of the file as a whole
// (too large, no regular file) are raised before a section is read and
// already name the file.
template <class F>
void ReadingSection(const String& Where, const String& Section, F&& Read) {
    try {
        Read();
    } catch (Exception& E) {
        E.SetMessage(E.Message() + u" (in " + Where + u" [" + Section + u"])");
        throw;
    }
}

} // namespace persisted
