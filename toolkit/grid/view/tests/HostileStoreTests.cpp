// Stores a grid reads settings from that are not what the grid wrote: the
// registry store's file made a pipe or made far larger than any store the
// grid writes, and a filter file whose numbers are not numbers. Each load
// runs in a child with a time limit, so a wait for ever fails one case.

#include "ChildRun.h"
#include "ColumnGridTestSupport.h"
#include "ViewTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtltesting/TestFiles.h"

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum : int { Refused = 0, Accepted = 2 };

class HostileStoreTest : public ColumnGridTest {
protected:
    void SetUp() override {
        ColumnGridTest::SetUp();
        Grid->SetColCount(4);
        Show();
        Grid->ColumnSize()->SetLocation(clRegistry);
        Grid->ColumnSize()->SetKey(u"Software\\Vandrel\\Hostile");
        Grid->ColumnSize()->SetSection(u"Cols");
    }
    std::string HiveFile() const { return Folder.Native(u"HKEY_CURRENT_USER.reg"); }
    // Reads the widths in a child: refused with a message, or accepted.
    TChildRun LoadWidths(unsigned Seconds) {
        return RunInChild(
            [this] {
                try {
                    Grid->LoadColSizes();
                } catch (const Exception&) {
                    return int(Refused);
                }
                return int(Accepted);
            },
            Seconds);
    }
    TTempFolder Folder;
    TRegistryFolder Registry{Folder};
};

// A registry store's file that is no regular file (a pipe, a device that
// never ends, a folder) is refused as no store, as an INI file that is one
// is; reading it waits for a writer that never comes, or reads on until
// memory runs out. So it is for the program's own load and for the load as
// the window of a grid that saves its widths is made (the program stood
// still as it started).
TEST_F(HostileStoreTest, ARegistryStoreThatIsNoRegularFileIsRefusedNotReadForEver) {
    const struct {
        const char* Name;
        int (*Make)(const char* Path);
    } Cases[] = {
        {"a pipe", [](const char* Path) { return mkfifo(Path, 0600); }},
        {"a link to /dev/zero", [](const char* Path) { return symlink("/dev/zero", Path); }},
        {"a folder", [](const char* Path) { return mkdir(Path, 0700); }},
    };
    for (const auto& C : Cases) {
        rmdir(HiveFile().c_str());
        unlink(HiveFile().c_str());
        ASSERT_EQ(C.Make(HiveFile().c_str()), 0) << C.Name;
        EXPECT_EQ(LoadWidths(3).ExitCode, Refused) << "the store is " << C.Name;
        const TChildRun Started = RunInChild(
            [this] {
                Grid->ColumnSize()->SetSave(true);
                Grid->RecreateWnd();
                Grid->HandleNeeded();
                return 0;
            },
            3);
        EXPECT_EQ(Started.ExitCode, 0) << "the grid's window is made over a store that is " << C.Name;
    }
}

// A registry store's file far larger than any the grid writes is refused
// unread, as an INI file of column settings past 8 MB is; it is read whole
// into memory instead, whatever its size.
TEST_F(HostileStoreTest, AHugeRegistryStoreIsRefusedInLittleMemory) {
    {
        const int File = open(HiveFile().c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
        ASSERT_GE(File, 0);
        ASSERT_EQ(ftruncate(File, off_t(1) << 30), 0); // 1 GiB, sparse
        close(File);
    }
    const std::int64_t Before = ResidentBytesNow();
    const TChildRun Run = LoadWidths(60);
    EXPECT_EQ(Run.ExitCode, Refused);
    EXPECT_LT(Run.PeakBytes - Before, std::int64_t(256) << 20) << "the whole file was read into memory";
}

// A filter file's number that is no number is damage, refused whole as a
// number out of its range is; it is read as 0 instead, and the condition
// goes to the first column.
TEST_F(HostileStoreTest, AFilterFileNumberThatIsNoNumberRefusesTheFile) {
    Grid->Filter()->Add(2, u"kept", foNONE);
    for (const char* Line : {"COLUMN=2x", "COLUMN=abc", "OPERATION=one", "METHOD=-", "TYPE=$$"}) {
        WriteFileBytes(Folder / u"filter.ini",
                       std::string("[FILTER]\r\nCOUNT=1\r\n[ITEM0]\r\nCONDITION=new\r\n") + Line + "\r\n");
        Grid->LoadFilter(Folder / u"filter.ini");
        ASSERT_EQ(Grid->Filter()->Count(), 1);
        EXPECT_EQ(Utf8(Grid->Filter()->Items(0)->Condition()), "kept") << Line << " was read as 0";
        Grid->Filter()->Clear();
        Grid->Filter()->Add(2, u"kept", foNONE);
    }
}

} // namespace
