// The embedded engine on a full disk: its lock folder's disk has no room for
// the files the engine maps, and a page it touches there would kill the
// process. Each start runs in a child process of its own (a fresh engine)
// with a small memory disk as its lock folder, in a mount namespace of its
// own; it needs root, and is skipped without.

#include "TestDatabases.h"
#include "data/ADODataSet.h"
#include "data/DataErrors.h"

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* DatabaseVariable = "VANDREL_TEST_FULL_DISK_DATABASE";

struct TChildEnd {
    int Status = -1;
    std::string Output;
};

// Runs this test program's ChildStart in a fresh process whose lock folder
// `folder` is a memory disk with `room` bytes free; without `room`, on the
// folder as it is, to make the database. The engine never runs in this
// process.
TChildEnd StartOnAMemoryDisk(const std::string& folder, std::optional<unsigned long long> room,
                             const std::string& database) {
    const std::string Size = "size=" + std::to_string(room.value_or(0) + (1u << 20));
    const std::string Lock = "FIREBIRD_LOCK=" + folder, Temp = "FIREBIRD_TMP=" + folder;
    const std::string Database = std::string(DatabaseVariable) + "=" + database;
    const std::string Fill = folder + "/fill";
    const char* Asan = std::getenv("ASAN_OPTIONS");
    const std::string AsanOptions = std::string("ASAN_OPTIONS=") + (Asan ? Asan : "") + ":detect_leaks=0";
    const char* Arguments[] = {"/proc/self/exe", "--gtest_filter=FirebirdFullDisk.ChildStart", nullptr};
    const char* Environment[] = {Lock.c_str(), Temp.c_str(), Database.c_str(), AsanOptions.c_str(),
                                 room ? nullptr : "VANDREL_TEST_FULL_DISK_MAKE=1", nullptr};
    static const char Zeros[1 << 16] = {};
    int Pipe[2];
    if (pipe(Pipe) != 0) return {};
    const pid_t Child = fork();
    if (Child == 0) {
        dup2(Pipe[1], STDOUT_FILENO);
        dup2(Pipe[1], STDERR_FILENO);
        if (room) {
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", folder.c_str(), "tmpfs", 0, Size.c_str()) != 0)
                _exit(77);
            const int Fd = open(Fill.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            for (int I = 0; I < 16; ++I)
                if (write(Fd, Zeros, sizeof Zeros) != sizeof Zeros) _exit(78);
            close(Fd);
        }
        execve(Arguments[0], const_cast<char**>(Arguments), const_cast<char**>(Environment));
        _exit(79);
    }
    close(Pipe[1]);
    TChildEnd End;
    char Buffer[4096];
    for (ssize_t N; (N = read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
        End.Output.append(Buffer, N);
    close(Pipe[0]);
    waitpid(Child, &End.Status, 0);
    return End;
}

} // namespace

// The child's part: opens the database, then says whether the engine's
// mapped files hold their disk space.
TEST(FirebirdFullDisk, ChildStart) {
    const char* Database = std::getenv(DatabaseVariable);
    if (!Database) GTEST_SKIP() << "runs only as a child of the full-disk tests";
    if (std::getenv("VANDREL_TEST_FULL_DISK_MAKE")) {
        MakeFirebirdDatabase(Database, {"CREATE TABLE T (A INTEGER)"});
        std::_Exit(0);
    }
    auto* Connection = Create<TADOConnection>(nullptr);
    Connection->SetLoginPrompt(false);
    Connection->SetConnectionString(u"Provider=Firebird;Database=" + FromUtf8(Database) + u";User ID=SYSDBA");
    try {
        Connection->Open();
    } catch (const EADOError& E) {
        std::printf("refused: %s\n", Utf8(E.Message()).c_str());
        std::fflush(stdout);
        std::_Exit(3);
    }
    const char* Folder = std::getenv("FIREBIRD_LOCK");
    int Files = 0, Reserved = 0;
    if (DIR* Entries = opendir(Folder)) {
        while (const dirent* Entry = readdir(Entries)) {
            struct stat Info {};
            const std::string Name = Entry->d_name;
            if (!Name.starts_with("fb_lock") && !Name.starts_with("fb_event")) continue;
            if (stat((std::string(Folder) + "/" + Name).c_str(), &Info) != 0) continue;
            ++Files;
            Reserved += Info.st_blocks * 512 >= Info.st_size;
        }
        closedir(Entries);
    }
    std::printf("opened: %s\n",
                Files > 0 && Reserved == Files ? "every mapped file reserved" : "a mapped file left sparse");
    std::fflush(stdout);
    std::_Exit(0);
}

// Too little room is refused before the engine loads, with a message naming
// the database, the folder and the room; enough room opens, and the files
// the engine maps are given their space at once.
TEST(FirebirdFullDisk, AStartIsRefusedWhenTheLockFolderHasNoRoomAndOpensWhenItHas) {
    if (geteuid() != 0) GTEST_SKIP() << "a memory disk needs root";
    TTempFolder Folder;
    const std::string Database = Folder.Native(u"travo.fdb");
    const std::string Lock = Folder.Native(u"lock");
    ASSERT_EQ(mkdir(Lock.c_str(), 0700), 0);
    const TChildEnd Made = StartOnAMemoryDisk(Lock, std::nullopt, Database);
    ASSERT_TRUE(WIFEXITED(Made.Status) && WEXITSTATUS(Made.Status) == 0) << Made.Output;
    struct TCase {
        unsigned long long Room;
        std::string Output;
    };
    const auto Refusal = [&](const char* Free) {
        return "refused: Cannot open " + Database + ": the disk of the database engine's folder " + Lock +
               " is full (" + Free + " KB free, 8192 KB needed). Make room on it, then try again.\n";
    };
    const TCase Cases[] = {
        {0, Refusal("0")},
        {64 << 10, Refusal("64")},
        {4 << 20, Refusal("4096")},
        {(8 << 20) - 4096, Refusal("8188")},
        {32 << 20, "opened: every mapped file reserved\n"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Room);
        const TChildEnd End = StartOnAMemoryDisk(Lock, C.Room, Database);
        if (WIFEXITED(End.Status) && WEXITSTATUS(End.Status) == 77) GTEST_SKIP() << "no mount namespace here";
        ASSERT_TRUE(WIFEXITED(End.Status)) << "ended by signal " << WTERMSIG(End.Status) << "\n"
                                           << End.Output;
        EXPECT_EQ(WEXITSTATUS(End.Status), C.Output.starts_with("opened") ? 0 : 3) << End.Output;
        EXPECT_NE(End.Output.find(C.Output), std::string::npos) << End.Output;
    }
}
