#pragma once
// A file stream for writing a file's new contents without putting its old
// contents at risk while they are made.

#include "rtl/Stream.h"

#include <string>
#include <string_view>

// Writes to a temporary file in the target's folder; Commit puts it in the
// target's place in one step (with the target's permissions when it exists).
// Until then the target keeps its old contents, and a stream destroyed
// without Commit (the writer failed on the way) removes its temporary file.
// The data is not forced to disk: a file written often and large (an export)
// would wait for the disk each time.
class TReplacingFileStream : public TFileStream {
public:
    // Raises EFCreateError naming FileName when no file can be made beside it,
    // when it is a folder, or when it exists and the user may not write it.
    explicit TReplacingFileStream(const String& FileName);
    ~TReplacingFileStream() override;

    // Raises EWriteError "Cannot write file "<target>". <reason>" when the
    // system takes fewer bytes than asked (a full disk, a file size limit).
    Int64 Write(const void* Buffer, Int64 Count) override;

    // Raises EFCreateError naming the target when the replacement fails; the
    // target is then untouched.
    void Commit();

    // The temporary file's path, for a library that writes a file only by
    // its name; what it writes there is put in place by Commit.
    const std::string& TemporaryFileName() const { return FTemporary; }

private:
    TReplacingFileStream(const String& FileName, const std::string& Target);
    TReplacingFileStream(const String& FileName, const std::string& Target, const std::string& Temporary);

    String FTarget;
    std::string FTargetPath; // the file a link names, else FTarget
    std::string FTemporary;
    bool FCommitted = false;
};

// Replaces FileName's contents with Bytes through a TReplacingFileStream: on
// any failure the old file stays byte for byte and the error names the file.
void ReplaceFileContents(const String& FileName, std::string_view Bytes);
