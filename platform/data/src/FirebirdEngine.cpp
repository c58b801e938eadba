#include "FirebirdEngine.h"

#include "data/DataErrors.h"
#include "os/AbruptEnd.h"
#include "os/Folders.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <ibase.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace detail {

namespace {

// How long a start waits for a lock that another process holds while it
// sets up the engine's shared files; that takes moments, a longer hold is
// a process that hangs.
constexpr auto LockWait = std::chrono::seconds(8);
constexpr auto LockLook = std::chrono::milliseconds(100);
// The engine maps its lock table and event and monitoring memory from files
// in its lock folder (about 1.2 MB at first; the lock table grows when
// needed). A page of such a file that the disk has no room for kills the
// process with SIGBUS when the engine first touches it, so a start asks for
// room enough for the files and their growth.
constexpr unsigned long long EngineFolderRoom = 8ull << 20;
// How long the engine may take to stop at an abrupt end.
constexpr unsigned AbruptStopMilliseconds = 1500;

// The engine's machine-wide default (/tmp/firebird) is shared by every user:
// the first user's folder shuts the others out, and one user's hanging
// process blocks them all.
std::string EngineLockFolder() {
    if (const char* Chosen = std::getenv("FIREBIRD_LOCK"); Chosen && *Chosen) return Chosen;
    String Folder;
    try {
        Folder = os::UserRuntimeFolder(u"vandrel");
    } catch (const Exception& E) {
        throw EADOError(u"No folder for the database engine's locks: " + E.Message());
    }
    const std::string Path = Utf8(Folder);
    setenv("FIREBIRD_LOCK", Path.c_str(), 1);
    if (const char* Temp = std::getenv("FIREBIRD_TMP"); !Temp || !*Temp)
        setenv("FIREBIRD_TMP", Path.c_str(), 1);
    return Path;
}

// "<pid> (<program>)" of the process holding a lock on the file, from the
// kernel's list of file locks; empty when none is found.
std::string LockHolder(const std::string& file) {
    struct stat Info {};
    if (stat(file.c_str(), &Info) != 0) return {};
    std::ostringstream Device;
    Device << std::hex;
    Device.width(2);
    Device.fill('0');
    Device << major(Info.st_dev) << ':';
    Device.width(2);
    Device << minor(Info.st_dev) << ':' << std::dec << Info.st_ino;
    std::ifstream Locks("/proc/locks");
    for (std::string Line; std::getline(Locks, Line);) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; waiters carry "->".
        std::istringstream Fields(Line);
        std::string Number, Kind, Mode, Access, Pid, Where;
        if (!(Fields >> Number >> Kind >> Mode >> Access >> Pid >> Where) || Kind == "->") continue;
        if (Where != Device.str()) continue;
        std::string Program;
        std::ifstream Name("/proc/" + Pid + "/comm");
        std::getline(Name, Program);
        return Pid + (Program.empty() ? "" : " (" + Program + ")");
    }
    return {};
}

// Waits, bounded, until no other process holds the engine's initialisation
// lock; the engine itself would wait for it without end.
void WaitForEngineLock(const std::string& folder, const std::string& databaseFile) {
    const std::string File = folder + (folder.ends_with('/') ? "" : "/") + "fb_init";
    const int Fd = open(File.c_str(), O_RDONLY | O_CLOEXEC);
    if (Fd < 0) return; // no engine has run here yet
    const auto Until = std::chrono::steady_clock::now() + LockWait;
    bool Free = false;
    while (!(Free = flock(Fd, LOCK_EX | LOCK_NB) == 0) && std::chrono::steady_clock::now() < Until)
        std::this_thread::sleep_for(LockLook);
    if (Free) flock(Fd, LOCK_UN);
    close(Fd);
    if (Free) return;
    const std::string Holder = LockHolder(File);
    throw EADOError(FromUtf8("Cannot open " + databaseFile + ": the database engine's lock " + File +
                             " is held by " + (Holder.empty() ? "another process" : "process " + Holder) +
                             ". End that process, then try again."));
}

// Refuses, before the engine loads, a lock folder whose disk has no room for
// the engine's mapped files.
void RequireRoomForEngineFiles(const std::string& folder, const std::string& databaseFile) {
    struct statvfs Disk {};
    if (statvfs(folder.c_str(), &Disk) != 0) return; // the engine names a folder it cannot use
    const unsigned long long Free = static_cast<unsigned long long>(Disk.f_bavail) * Disk.f_frsize;
    if (Free >= EngineFolderRoom) return;
    throw EADOError(FromUtf8("Cannot open " + databaseFile + ": the disk of the database engine's folder " +
                             folder + " is full (" + std::to_string(Free >> 10) + " KB free, " +
                             std::to_string(EngineFolderRoom >> 10) +
                             " KB needed). Make room on it, then try again."));
}

// The engine runs threads of its own; they are stopped before the program
// ends, or the library is finalised under a running thread.
void StopTheEngineAtTheEnd() {
    static const bool Registered = [] {
        os::AtAbruptEnd([] { fb_shutdown(AbruptStopMilliseconds, fb_shutrsn_exit_called); });
        return std::atexit([] { fb_shutdown(0, fb_shutrsn_exit_called); }) == 0;
    }();
    (void)Registered;
}

} // namespace

void PrepareEmbeddedEngine(const std::string& databaseFile) {
    static bool Prepared = false;
    if (Prepared) return;
    const std::string Folder = EngineLockFolder();
    WaitForEngineLock(Folder, databaseFile);
    RequireRoomForEngineFiles(Folder, databaseFile);
    StopTheEngineAtTheEnd();
    Prepared = true;
}

void ReserveEngineFiles() {
    static bool Reserved = false;
    if (Reserved) return;
    Reserved = true;
    const char* Folder = std::getenv("FIREBIRD_LOCK");
    DIR* Entries = Folder ? opendir(Folder) : nullptr;
    if (!Entries) return;
    while (const dirent* Entry = readdir(Entries)) {
        const std::string Name = Entry->d_name;
        if (!Name.starts_with("fb_") || Name == "fb_init") continue;
        const int Fd = openat(dirfd(Entries), Name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (Fd < 0) continue; // another user's file in a shared folder
        struct stat Info {};
        // The kernel's allocation changes none of the bytes the file holds
        // (unlike a library's emulation by writes, never used here); a disk
        // already too full, or one without it, keeps the file as it is.
        if (fstat(Fd, &Info) == 0 && S_ISREG(Info.st_mode) && Info.st_size > 0)
            (void)fallocate(Fd, 0, 0, Info.st_size);
        close(Fd);
    }
    closedir(Entries);
}

} // namespace detail
