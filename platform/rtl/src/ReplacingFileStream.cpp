/*
 * Writes new file contents to a temporary file beside the target and renames it over the target in
 * Commit, so until then the target keeps its old contents. A stream destroyed without a successful
 * Commit removes its temporary file.
 */
#include "rtl/ReplacingFileStream.h"

#include "FileIO.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string EmptyFileBeside(const String& FileName, const std::string& Target) {
    int Handle = -1;
    std::string Temporary = detail::CreateTemporaryBeside(FileName, Target, Handle);
    ::close(Handle);
    return Temporary;
}

} // namespace

TReplacingFileStream::TReplacingFileStream(const String& FileName)
    : TReplacingFileStream(FileName, detail::ReplacementTarget(FileName)) {}

TReplacingFileStream::TReplacingFileStream(const String& FileName, const std::string& Target)
    : TReplacingFileStream(FileName, Target, EmptyFileBeside(FileName, Target)) {}

// The temporary file exists before the base class opens it. If that open throws, the destructor
// does not run, so the handler removes the file; the exception then continues by itself.
TReplacingFileStream::TReplacingFileStream(const String& FileName, const std::string& Target,
                                           const std::string& Temporary) try
    : TFileStream(FromUtf8(Temporary), fmOpenReadWrite), FTarget(FileName), FTargetPath(Target),
      FTemporary(Temporary) {
} catch (...) {
    ::unlink(Temporary.c_str());
}

TReplacingFileStream::~TReplacingFileStream() {
    if (!FCommitted) ::unlink(FTemporary.c_str());
}

Int64 TReplacingFileStream::Write(const void* Buffer, Int64 Count) {
    // Cleared so that a short write which sets no error is reported as EIO, not as some earlier
    // failure.
    errno = 0;
    const Int64 Done = TFileStream::Write(Buffer, Count);
    if (Done != Count)
        throw EWriteError(u"Cannot write file \"" + FTarget + u"\". " +
                          detail::SystemErrorText(errno ? errno : EIO));
    return Done;
}

void TReplacingFileStream::Commit() {
    int Error = 0;
    // The rename runs only once the attributes are taken over.
    if (!detail::TakeOverAttributes(Handle(), FTargetPath) ||
        ::rename(FTemporary.c_str(), FTargetPath.c_str()) != 0)
        Error = errno;
    if (Error != 0) throw EFCreateError(detail::CreateErrorText(FTarget, Error));
    FCommitted = true;
}

void ReplaceFileContents(const String& FileName, std::string_view Bytes) {
    TReplacingFileStream File(FileName);
    File.WriteBuffer(Bytes.data(), Int64(Bytes.size()));
    File.Commit();
}
