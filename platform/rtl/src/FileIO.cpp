#include "FileIO.h"

#include "rtl/Encoding.h"
#include "rtl/Exception.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace detail {

String SystemErrorText(int ErrorCode) {
    char Buffer[256];
    // The GNU strerror_r answers a pointer that may or may not be Buffer.
    const char* Text = strerror_r(ErrorCode, Buffer, sizeof Buffer);
    return FromUtf8(Text);
}

String OpenErrorText(const String& FileName, int ErrorCode) {
    return u"Cannot open file \"" + FileName + u"\". " + SystemErrorText(ErrorCode);
}

String CreateErrorText(const String& FileName, int ErrorCode) {
    return u"Cannot create file \"" + FileName + u"\". " + SystemErrorText(ErrorCode);
}

namespace {

bool WriteAll(int Handle, std::string_view Bytes) {
    while (!Bytes.empty()) {
        const ssize_t Done = ::write(Handle, Bytes.data(), Bytes.size());
        if (Done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        Bytes.remove_prefix(static_cast<size_t>(Done));
    }
    return true;
}

// The folder part of a path, "." when it has none.
std::string FolderOf(const std::string& Path) {
    const auto Slash = Path.rfind('/');
    if (Slash == std::string::npos) return ".";
    if (Slash == 0) return "/";
    return Path.substr(0, Slash);
}

} // namespace

std::string ReplacementTarget(const String& FileName) {
    const std::string Given = Utf8(FileName);
    struct stat Existing {};
    if (::stat(Given.c_str(), &Existing) != 0) return Given; // a new file (or a link to none)
    if (S_ISDIR(Existing.st_mode)) throw EFCreateError(CreateErrorText(FileName, EISDIR));
    // A file the user may not write keeps its old contents, as it did when
    // exports opened it for writing in place.
    if (::access(Given.c_str(), W_OK) != 0) throw EFCreateError(CreateErrorText(FileName, errno));
    // A link stays a link: the file it names gets the new contents.
    char* Resolved = ::realpath(Given.c_str(), nullptr);
    if (Resolved == nullptr) return Given;
    std::string Target(Resolved);
    ::free(Resolved);
    return Target;
}

std::string CreateTemporaryBeside(const String& FileName, const std::string& Target, int& Handle) {
    // The target's name with a suffix, shortened (at a character's start)
    // where the suffix would pass the longest name a folder takes.
    constexpr size_t Suffix = 7, LongestName = 255;
    const size_t NameStart = Target.rfind('/') == std::string::npos ? 0 : Target.rfind('/') + 1;
    size_t NameEnd = Target.size();
    if (NameEnd - NameStart + Suffix > LongestName) {
        NameEnd = NameStart + LongestName - Suffix;
        while (NameEnd > NameStart && (static_cast<unsigned char>(Target[NameEnd]) & 0xC0) == 0x80)
            --NameEnd;
    }
    std::string Temporary = Target.substr(0, NameEnd) + ".XXXXXX";
    Handle = ::mkostemp(Temporary.data(), O_CLOEXEC);
    if (Handle < 0) throw EFCreateError(CreateErrorText(FileName, errno));
    return Temporary;
}

bool TakeOverAttributes(int Handle, const std::string& Target) {
    struct stat Existing {};
    if (::stat(Target.c_str(), &Existing) != 0) {
        const mode_t Mask = ::umask(0);
        ::umask(Mask);
        return ::fchmod(Handle, 0666 & ~Mask) == 0;
    }
    // The owner and group only when allowed (root, or a group the user is
    // in); the permissions after them, as a change of owner clears set-id bits.
    if (::fchown(Handle, Existing.st_uid, Existing.st_gid) != 0)
        (void)::fchown(Handle, uid_t(-1), Existing.st_gid);
    return ::fchmod(Handle, Existing.st_mode & 07777) == 0;
}

void ReplaceFileAtomically(const String& FileName, std::string_view Bytes) {
    const std::string Target = ReplacementTarget(FileName);
    int Handle = -1;
    const std::string Temporary = CreateTemporaryBeside(FileName, Target, Handle);

    int Error = 0;
    if (!TakeOverAttributes(Handle, Target) || !WriteAll(Handle, Bytes) || ::fsync(Handle) != 0)
        Error = errno;
    if (::close(Handle) != 0 && Error == 0) Error = errno;
    if (Error == 0 && ::rename(Temporary.c_str(), Target.c_str()) != 0) Error = errno;
    if (Error != 0) {
        ::unlink(Temporary.c_str());
        throw EFCreateError(CreateErrorText(FileName, Error));
    }

    // Make the rename itself durable; a failure here leaves a complete file.
    const int Folder = ::open(FolderOf(Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Folder >= 0) {
        ::fsync(Folder);
        ::close(Folder);
    }
}

} // namespace detail
