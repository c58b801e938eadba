#include "grid/GridSettingsFile.h"

#include "grid/GridError.h"
#include "grid/GridIniEncoding.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Stream.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

EKelGridError TooLargeFile(const String& FileName, Int64 Size, Int64 Most, const String& What) {
    return EKelGridError(u"File " + FileName + u" is too large for " + What + u" (" + IntToStr(Size) +
                         u" bytes; at most " + IntToStr(Most) + u")");
}

} // namespace

std::string ReadSettingsFile(const String& FileName, Int64 Most, const String& What) {
    auto TooLarge = [&](Int64 Size) { return TooLargeFile(FileName, Size, Most, What); };
    // The stream opens regular files only, without blocking on a pipe.
    TFileStream File(FileName, fmOpenRead | fmShareDenyWrite);
    // A file known too large is refused unread.
    const Int64 Size = File.Size();
    if (Size > Most) throw TooLarge(Size);
    // A file that grows meanwhile is read to one byte past the bound.
    std::string Bytes = ReadAtMost(File, Most);
    if (Int64(Bytes.size()) > Most) throw TooLarge(std::max(File.Size(), Int64(Bytes.size())));
    return Bytes;
}

std::unique_ptr<TMemIniFile> ReadGridIniFile(const String& FileName, Int64 Most, const String& What) {
    // Made empty (no file has an empty name), then given the lines read.
    auto Ini = std::make_unique<TMemIniFile>(String(), &GridIniEncoding());
    struct stat Info {};
    const bool Missing = ::stat(Utf8(FileName).c_str(), &Info) != 0 && errno == ENOENT;
    if (!Missing) {
        // Decoded a part at a time into the INI's own lines: a large file's
        // text is never held whole beside them and its bytes.
        const std::string Bytes = ReadSettingsFile(FileName, Most, What);
        Ini->SetTextInParts([&](const auto& Read) { DecodeSettingsTextInParts(Bytes, Read); });
    }
    Ini->Rename(FileName, false);
    return Ini;
}

void UpdateGridIniFile(TMemIniFile& Ini, Int64 Most, const String& What) {
    // The bytes TMemIniFile::UpdateFile writes.
    const Int64 Size = Int64(Ini.Encoding().GetPreamble().size() + Ini.Encoding().GetBytes(Ini.Text()).size());
    if (Size > Most) throw TooLargeFile(Ini.FileName(), Size, Most, What);
    Ini.UpdateFile();
}
