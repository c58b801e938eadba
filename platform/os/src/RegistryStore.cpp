#include "RegistryStore.h"

#include "FileDescriptor.h"
#include "os/FilePath.h"
#include "os/FileUtils.h"
#include "os/Folders.h"
#include "rtl/Encoding.h"
#include "rtl/Convert.h"
#include "rtl/NeverDestroyed.h"
#include "rtl/Stream.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <stdlib.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os::detail {

namespace {

// Identifies one version of a hive file: every write makes a new file.
struct TFileStamp {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified{};
    timespec Changed{};
    bool operator==(const TFileStamp& o) const {
        return Device == o.Device && Inode == o.Inode && Size == o.Size &&
               Modified.tv_sec == o.Modified.tv_sec && Modified.tv_nsec == o.Modified.tv_nsec &&
               Changed.tv_sec == o.Changed.tv_sec && Changed.tv_nsec == o.Changed.tv_nsec;
    }
};

TFileStamp StampOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

struct TCachedHive {
    TFileStamp Stamp;
    std::shared_ptr<const TRegKeyNode> Hive;
};

std::mutex CacheLock;
std::map<std::string, TCachedHive>& Cache() {
    // Never destroyed: settings may be saved at the program's exit, while
    // the objects of static storage are destroyed.
    static TNeverDestroyed<std::map<std::string, TCachedHive>> cache;
    return cache.Get();
}

// A hive holds every setting of the user's programs; a grid's widths for
// the most columns it may have (100,000) take some 2.6 MB of it. The bound
// leaves room for a dozen such layouts beside the rest, and keeps what a
// read holds in memory at a few hundred megabytes at most. The hive is never
// written past it, so a hive read back is one the store wrote.
constexpr Int64 MaxHiveBytes = 32 * 1024 * 1024;

ERegistryException TooLarge(const String& fileName, const String& verb, Int64 size) {
    return ERegistryException(u"The registry file \"" + fileName + u"\" " + verb + u" too large (" + IntToStr(size) +
                              u" bytes; at most " + IntToStr(MaxHiveBytes) + u").");
}

ERegistryException NotARegularFile(const String& fileName) {
    return ERegistryException(u"The registry file \"" + fileName + u"\" is not a regular file.");
}

// The hive's text, read from a regular file only: the file stream opens
// without waiting on a pipe and refuses a pipe, device, socket or folder
// (also one put in the file's place after `st` was taken). A file past the
// bound is refused before it is read, and one that grows meanwhile is read
// no further than one byte past it. Null when the file has gone.
std::optional<std::string> ReadHiveFile(const String& fileName, struct stat& st) {
    if (!S_ISREG(st.st_mode)) throw NotARegularFile(fileName);
    std::optional<TFileStream> file;
    try {
        file.emplace(fileName, fmOpenRead | fmShareDenyWrite);
    } catch (const EFOpenError&) {
        struct stat now {};
        if (stat(Utf8(fileName).c_str(), &now) != 0 && errno == ENOENT) return std::nullopt;
        if (!S_ISREG(now.st_mode)) throw NotARegularFile(fileName);
        throw ERegistryException(u"The registry file \"" + fileName + u"\" cannot be read.");
    }
    if (fstat(file->Handle(), &st) != 0)
        throw ERegistryException(u"The registry file \"" + fileName + u"\" cannot be read.");
    if (st.st_size > MaxHiveBytes) throw TooLarge(fileName, u"is", st.st_size);
    std::string text = ReadAtMost(*file, MaxHiveBytes);
    if (Int64(text.size()) > MaxHiveBytes) throw TooLarge(fileName, u"is", std::max(file->Size(), Int64(text.size())));
    return text;
}

std::shared_ptr<const TRegKeyNode> LoadHive(const String& fileName) {
    const std::string path = Utf8(fileName);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::make_shared<const TRegKeyNode>();
    {
        std::lock_guard guard(CacheLock);
        auto it = Cache().find(path);
        if (it != Cache().end() && it->second.Stamp == StampOf(st)) return it->second.Hive;
    }
    const std::optional<std::string> text = ReadHiveFile(fileName, st);
    if (!text) return std::make_shared<const TRegKeyNode>();
    auto hive = std::make_shared<const TRegKeyNode>(ReadHiveText(*text, fileName));
    std::lock_guard guard(CacheLock);
    Cache()[path] = {StampOf(st), hive};
    return hive;
}

} // namespace

std::shared_ptr<const TRegKeyNode> ReadHive(HKEY root) {
    return LoadHive(RegistryHiveFileName(root));
}

bool ChangeHive(HKEY root, const std::function<bool(TRegKeyNode&)>& change) {
    const String fileName = RegistryHiveFileName(root);
    const String folder = ExtractFilePath(fileName);
    if (!ForceDirectories(folder)) return false;
    const std::string path = Utf8(fileName);

    TFileDescriptor lock(open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (lock.Get() < 0) return false;
    while (flock(lock.Get(), LOCK_EX) != 0)
        if (errno != EINTR) return false;

    TRegKeyNode hive = *LoadHive(fileName);
    if (!change(hive)) return true;

    struct stat old {};
    const mode_t mode = stat(path.c_str(), &old) == 0 ? old.st_mode & 0777
                        : root == HKEY_LOCAL_MACHINE  ? 0644
                                                      : 0600;
    std::string temp = Utf8(folder) + "." + Utf8(ExtractFileName(fileName)) + ".XXXXXX";
    const std::string text = WriteHiveText(hive, RegistryRootName(root));
    if (Int64(text.size()) > MaxHiveBytes) throw TooLarge(fileName, u"would be", Int64(text.size()));
    TFileDescriptor file(mkostemp(temp.data(), O_CLOEXEC));
    if (file.Get() < 0) return false;
    struct stat written {};
    const bool ok = WriteAll(file.Get(), text.data(), text.size()) && fchmod(file.Get(), mode) == 0 &&
                    fsync(file.Get()) == 0 && fstat(file.Get(), &written) == 0 &&
                    rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    TFileDescriptor dir(open(Utf8(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) fsync(dir.Get());
    std::lock_guard guard(CacheLock);
    Cache()[path] = {StampOf(written), std::make_shared<const TRegKeyNode>(std::move(hive))};
    return true;
}

} // namespace os::detail

String RegistryRootName(HKEY root) {
    switch (root) {
    case HKEY_CURRENT_USER:
        return u"HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE:
        return u"HKEY_LOCAL_MACHINE";
    default:
        return String();
    }
}

String RegistryHiveFileName(HKEY root) {
    const String name = RegistryRootName(root);
    if (name.empty()) throw ERegistryException(u"Unknown registry root key.");
    if (const char* dir = getenv("VANDREL_REGISTRY_DIR"); dir && *dir)
        return IncludeTrailingPathDelimiter(FromUtf8(dir)) + name + u".reg";
    if (root == HKEY_LOCAL_MACHINE)
        return ExtractFilePath(ExcludeTrailingPathDelimiter(os::ProgramFolder())) + u"etc/" + name + u".reg";
    const char* config = getenv("XDG_CONFIG_HOME");
    String folder =
        config && *config ? FromUtf8(config) : FromUtf8(getenv("HOME") ? getenv("HOME") : "") + u"/.config";
    return IncludeTrailingPathDelimiter(folder) + u"Vandrel/" + name + u".reg";
}
