/*
 * Checks TRegistry against the hive files in the fixture's folder, one text file for each root
 * key. What it writes is read back through the same object, through another one, from a forked
 * process or as the bytes of the file; hives written by hand go the opposite way. Forked children
 * answer through their exit code, which Succeeded or the test itself collects. Expected failures
 * come in two forms, a false answer or an ERegistryException, whose exact message is often part of
 * the check.
 */
#include "os/Registry.h"

#include "RegistryTestSupport.h"
#include "rtl/StringList.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs body in a child process and answers whether it ended normally with 0.
template <class F>
pid_t Fork(F body) {
    pid_t pid = fork();
    // The child never returns to the test: it ends here with 0 if body answered true, and with 1
    // if it answered false or threw. _exit also skips the exit handlers and buffered output
    // inherited from the parent. The parent gets the pid at once and has to wait for it.
    if (pid == 0) {
        int code = 1;
        try {
            code = body() ? 0 : 1;
        } catch (...) {
        }
        _exit(code);
    }
    return pid;
}

// Blocks until the child has ended; death by a signal counts as failure, just like a code other
// than 0. A child can be collected only once, so this is called once for each pid.
bool Succeeded(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

using Registry = RegistryFixture;

TEST_F(Registry, ValuesSurviveAReopenAndAreWrittenAtOnce) {
    {
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.OpenKey(u"SOFTWARE\\Brennhoven\\VANDREL142", true));
        reg.WriteString(u"travo_db", u"/srv/travo/\"db\"\\x.fdb");
        reg.WriteInteger(u"Col0", -64);
        reg.WriteBool(u"Flag", true);
        reg.WriteString(u"Note", u"two\r\nlines µ");
    }
    // Each level of the path has its own section, parents first, and the values keep the order
    // they were written in. Quotes, backslashes and line ends are escaped, text is UTF-8, and an
    // integer is eight hex digits in two's complement, so -64 is ffffffc0.
    EXPECT_EQ(ReadFileBytes(Hives() / u"HKEY_CURRENT_USER.reg"),
              "; HKEY_CURRENT_USER\n"
              "[SOFTWARE]\n"
              "[SOFTWARE\\Brennhoven]\n"
              "[SOFTWARE\\Brennhoven\\VANDREL142]\n"
              "\"travo_db\"=\"/srv/travo/\\\"db\\\"\\\\x.fdb\"\n"
              "\"Col0\"=dword:ffffffc0\n"
              "\"Flag\"=dword:00000001\n"
              "\"Note\"=\"two\\r\\nlines \xC2\xB5\"\n");

    // Another process reads what this one wrote.
    EXPECT_TRUE(Succeeded(Fork([] {
        TRegistry reg;
        // The leading backslash starts the path at the root; the key and value names differ from
        // the written ones in case only.
        return reg.OpenKeyReadOnly(u"\\Software\\brennhoven\\vandrel142") &&
               reg.ReadString(u"TRAVO_DB") == u"/srv/travo/\"db\"\\x.fdb" &&
               reg.ReadInteger(u"col0") == -64 && reg.ReadBool(u"Flag") &&
               reg.ReadString(u"Note") == u"two\r\nlines µ";
    })));
}

TEST_F(Registry, NamesCompareCaseInsensitivelyAndKeepTheirCase) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"Software\\Microsoft\\Office\\16.0\\Common", true));
    reg.WriteInteger(u"UI Theme", 3);
    // This is the same value as "UI Theme": the 3 becomes 4 and the first spelling stays.
    reg.WriteInteger(u"ui theme", 4);
    EXPECT_EQ(reg.ValueNames(), std::vector<String>{u"UI Theme"});
    EXPECT_EQ(reg.ReadInteger(u"UI THEME"), 4);
    reg.WriteString(u"Größe", u"1");
    // Case is ignored beyond ASCII too: "ö" matches "Ö".
    EXPECT_EQ(reg.ReadString(u"GRÖßE"), u"1");
    // Paths without a leading backslash are taken from the open key, so it is closed to start from
    // the root again.
    reg.CloseKey();
    EXPECT_TRUE(reg.KeyExists(u"SOFTWARE\\MICROSOFT\\office\\16.0\\common"));
    EXPECT_TRUE(reg.OpenKey(u"software\\microsoft", false));
    EXPECT_TRUE(reg.OpenKey(u"OFFICE", true)); // relative to the open key
    // The path shows the spelling used to open the key, "OFFICE", not the stored "Office".
    EXPECT_EQ(reg.CurrentPath(), u"software\\microsoft\\OFFICE");
    EXPECT_TRUE(reg.CreateKey(u"12.0"));
    EXPECT_TRUE(reg.CreateKey(u"Alpha"));
    TStringList names;
    // The old entry must vanish, so GetKeyNames replaces the content of the list. The key 16.0 was
    // created first and still comes after 12.0: the names arrive in sorted order.
    names.Add(u"old");
    reg.GetKeyNames(&names);
    EXPECT_EQ(names.CommaText(), u"12.0,16.0,Alpha");
    EXPECT_TRUE(reg.HasSubKeys());
}

TEST_F(Registry, MissingKeysValuesAndTypes) {
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKey(u"Software\\Nothing", false));
    EXPECT_FALSE(reg.OpenKeyReadOnly(u"Software\\Nothing"));
    EXPECT_EQ(reg.CurrentKey(), 0u);
    // The failed opens above must not have created anything, not even the first level of the path.
    EXPECT_FALSE(reg.KeyExists(u"Software"));
    ASSERT_TRUE(reg.OpenKey(u"Software\\Brennhoven\\VORN", true));
    EXPECT_FALSE(reg.ValueExists(u"vorn_dll"));
    EXPECT_EQ(reg.GetDataType(u"vorn_dll"), rdUnknown);
    // A missing string reads as empty, while a missing integer throws, as the first case below
    // shows.
    EXPECT_EQ(reg.ReadString(u"vorn_dll"), u"");
    reg.WriteString(u"Theme", u"3");
    reg.WriteInteger(u"Count", 7);
    EXPECT_EQ(reg.GetDataType(u"Theme"), rdString);
    EXPECT_EQ(reg.GetDataType(u"Count"), rdInteger);

    struct Case {
        std::function<void()> call;
        String message;
    };
    // Nothing is converted between types: the text "3" is not read as an integer, nor the integer
    // 7 as text.
    const Case cases[] = {
        {[&] { reg.ReadInteger(u"vorn_dll"); }, u"Failed to get data for 'vorn_dll'"},
        {[&] { reg.ReadInteger(u"Theme"); }, u"Invalid data type for 'Theme'"},
        {[&] { reg.ReadString(u"Count"); }, u"Invalid data type for 'Count'"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // ADD_FAILURE records the miss and goes on, so the remaining cases still run; FAIL
            // would leave the test.
            ADD_FAILURE() << "no exception for " << Utf8(c.message);
        } catch (const ERegistryException& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_TRUE(reg.DeleteValue(u"THEME"));
    EXPECT_FALSE(reg.DeleteValue(u"Theme"));
    TStringList names;
    reg.GetValueNames(&names);
    EXPECT_EQ(names.CommaText(), u"Count");
}

TEST_F(Registry, ReadOnlyKeysRefuseWrites) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"Software\\A", true));
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKeyReadOnly(u"Software\\A"));
    try {
        reg.WriteString(u"x", u"y");
        FAIL();
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), u"Failed to set data for 'x'");
    }
    // Deleting answers false on a read-only key, where writing throws.
    EXPECT_FALSE(reg.DeleteValue(u"x"));
    reg.CloseKey();
    EXPECT_THROW(reg.WriteInteger(u"x", 1), ERegistryException); // no key open

    // The access given to the constructor wins over the request to create: the open fails and
    // leaves no key behind.
    TRegistry reader(KEY_READ);
    EXPECT_FALSE(reader.OpenKey(u"Software\\B", true));
    EXPECT_FALSE(reader.KeyExists(u"Software\\B"));
}

TEST_F(Registry, DeleteKeyRemovesTheSubtreeAndLaterWritesToItFail) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"Software\\Brennhoven\\VANDREL142\\Grid", true));
    reg.WriteInteger(u"Col0", 1);
    TRegistry other;
    // The deleted key lies two levels above the one that reg still has open. The whole subtree
    // goes, while the parent "Software" stays.
    EXPECT_TRUE(other.DeleteKey(u"software\\brennhoven"));
    EXPECT_FALSE(other.DeleteKey(u"software\\brennhoven"));
    EXPECT_TRUE(other.KeyExists(u"Software"));
    EXPECT_FALSE(other.KeyExists(u"Software\\Brennhoven\\VANDREL142"));
    // The key open in reg no longer exists. The write throws instead of bringing the deleted path
    // back, and a query just answers false.
    EXPECT_THROW(reg.WriteInteger(u"Col0", 2), ERegistryException);
    EXPECT_FALSE(reg.ValueExists(u"Col0"));
}

TEST_F(Registry, TheTwoRootsAreSeparateFiles) {
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey(u"SOFTWARE\\Brennhoven\\VORN", true));
    reg.WriteString(u"vorn_dll", u"/opt/vorn/libvorn.so");
    reg.SetRootKey(HKEY_CURRENT_USER);
    // Changing the root closes the open key, so no later call can reach into the other hive by
    // mistake.
    EXPECT_EQ(reg.CurrentKey(), 0u);
    EXPECT_FALSE(reg.KeyExists(u"SOFTWARE\\Brennhoven\\VORN"));
    EXPECT_EQ(RegistryHiveFileName(HKEY_LOCAL_MACHINE), Hives() / u"HKEY_LOCAL_MACHINE.reg");
}

// A hive edited by hand may end its lines in "\r\n", "\n" or a "\r" alone (or a
// mix); every line is read, line numbers count each of them, and a write keeps
// every value the file held.
TEST_F(Registry, HiveFilesWrittenByHandAreReadWhateverTheirLineEnds) {
    for (const std::string end : {"\r\n", "\n", "\r", "mixed"}) {
        SCOPED_TRACE(end);
        const char* mixed[] = {"\r\n", "\r", "\n", "\r"};
        int line = 0;
        // In the mixed round each call takes the next of the four line ends and starts over after
        // the last; in the other rounds it gives the same one each time.
        auto eol = [&] { return end == "mixed" ? std::string(mixed[line++ % 4]) : end; };
        std::string text = "; written by hand" + eol() + eol() + "[Software\\X\\Y]" + eol();
        text += "\"a\"=\"1\"" + eol() + "@=dword:0000000A" + eol() + "[Software\\Other]" + eol();
        text += "\"Kept\"=dword:00000007" + eol();
        WriteFileBytes(Hives() / u"HKEY_CURRENT_USER.reg", text);
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKeyReadOnly(u"Software\\X\\Y"));
        EXPECT_EQ(reg.ReadString(u"a"), u"1");
        // "@" in the file stands for the value with the empty name, and the hex digits 0000000A
        // are 10.
        EXPECT_EQ(reg.ReadInteger(u""), 10);
        EXPECT_TRUE(reg.KeyExists(u"\\Software\\X"));

        // Creating a key makes the store write out a hive that it had only read so far. "Kept"
        // lies in a section this write does not touch and has to survive it.
        ASSERT_TRUE(reg.OpenKey(u"\\Software\\Widths", true));
        reg.WriteInteger(u"w", 5);
        ASSERT_TRUE(reg.OpenKeyReadOnly(u"\\Software\\Other"));
        EXPECT_EQ(reg.ReadInteger(u"Kept"), 7);

        line = 0;
        WriteFileBytes(Hives() / u"HKEY_CURRENT_USER.reg", "[Software]" + eol() + "\"a\"=\"1\"" + eol() + "\"b\"=" + eol());
        try {
            TRegistry().OpenKeyReadOnly(u"Software");
            ADD_FAILURE() << "a damaged third line was read";
        } catch (const ERegistryException& e) {
            EXPECT_EQ(e.Message(),
                      u"The registry file \"" + Hives() / u"HKEY_CURRENT_USER.reg" + u"\" is damaged at line 3.");
        }
        ASSERT_EQ(std::remove(Hives().Native(u"HKEY_CURRENT_USER.reg").c_str()), 0);
    }
}

TEST_F(Registry, ADamagedHiveIsReportedNotOverwritten) {
    // The string on the second line never closes, hence the line number in the message.
    const std::string damaged = "[Software]\n\"a\"=\"unterminated\n";
    WriteFileBytes(Hives() / u"HKEY_CURRENT_USER.reg", damaged);
    TRegistry reg;
    try {
        reg.OpenKey(u"Software", true);
        FAIL();
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(),
                  u"The registry file \"" + Hives() / u"HKEY_CURRENT_USER.reg" + u"\" is damaged at line 2.");
    }
    // A write must fail as well, because it would replace the file; the bytes are compared to show
    // that nothing was lost.
    EXPECT_THROW(reg.CreateKey(u"Other"), ERegistryException);
    EXPECT_EQ(ReadFileBytes(Hives() / u"HKEY_CURRENT_USER.reg"), damaged);
}

// A hive that is no regular file is refused at once, by every reader and
// writer: a pipe would wait for a writer for ever, a device never ends.
TEST_F(Registry, AHiveThatIsNoRegularFileIsRefusedWithoutWaiting) {
    // Each Make puts something other than a regular file at the hive's path. The lambdas capture
    // nothing, so they convert to plain function pointers.
    const struct {
        const char* Kind;
        bool (*Make)(const std::string& Path);
    } Cases[] = {
        {"a pipe", [](const std::string& Path) { return mkfifo(Path.c_str(), 0600) == 0; }},
        {"a link to /dev/zero", [](const std::string& Path) { return symlink("/dev/zero", Path.c_str()) == 0; }},
        {"a folder", [](const std::string& Path) { return mkdir(Path.c_str(), 0700) == 0; }},
        {"a socket",
         [](const std::string& Path) {
             const int Socket = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un Address{};
             Address.sun_family = AF_UNIX;
             // The address has a fixed size. The path must leave room for a closing zero, which is
             // there already because Address starts out all zero.
             if (Socket < 0 || Path.size() >= sizeof Address.sun_path) return false;
             Path.copy(Address.sun_path, Path.size());
             const bool Bound = bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address) == 0;
             // Closing the socket leaves its entry in the folder, and that entry is what the
             // registry meets.
             close(Socket);
             return Bound;
         }},
    };
    const String Hive = Hives() / u"HKEY_CURRENT_USER.reg";
    const String Refusal = u"The registry file \"" + Hive + u"\" is not a regular file.";
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Kind);
        ASSERT_TRUE(C.Make(Hives().Native(u"HKEY_CURRENT_USER.reg")));
        TRegistry reg;
        try {
            // This is the reading side; CreateKey below is the writing side. Both must refuse with
            // the same message.
            reg.OpenKey(u"Software", false);
            ADD_FAILURE() << "read";
        } catch (const ERegistryException& e) {
            EXPECT_EQ(e.Message(), Refusal);
        }
        try {
            reg.CreateKey(u"Software\\Other");
            ADD_FAILURE() << "written";
        } catch (const ERegistryException& e) {
            EXPECT_EQ(e.Message(), Refusal);
        }
        const std::string Path = Hives().Native(u"HKEY_CURRENT_USER.reg");
        // std::remove takes away an empty folder as well as a file, and for a link the link
        // itself, not /dev/zero.
        ASSERT_EQ(std::remove(Path.c_str()), 0);
    }
}

// A hive past the store's bound is refused before it is read (a sparse
// gigabyte here), and no write makes a hive the store would refuse: the
// write is refused and the hive stays as it was.
TEST_F(Registry, AHivePastTheBoundIsRefusedUnreadAndNeverWritten) {
    const String Hive = Hives() / u"HKEY_CURRENT_USER.reg";
    {
        const int File = open(Hives().Native(u"HKEY_CURRENT_USER.reg").c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(File, 0);
        // Sets the length to 1 << 30 = 1073741824 bytes, the number in the message, without
        // writing any data.
        ASSERT_EQ(ftruncate(File, off_t(1) << 30), 0);
        close(File);
    }
    try {
        TRegistry().OpenKey(u"Software", false);
        ADD_FAILURE();
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), u"The registry file \"" + Hive +
                                   u"\" is too large (1073741824 bytes; at most 33554432).");
    }

    ASSERT_EQ(std::remove(Hives().Native(u"HKEY_CURRENT_USER.reg").c_str()), 0);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"Software\\Big", true));
    reg.WriteString(u"kept", u"yes");
    const std::string Before = ReadFileBytes(Hive);
    try {
        // The value alone has 32 * 1024 * 1024 = 33554432 characters of one byte each, exactly the
        // bound, so the section lines and the name push the hive past it. The checks leave the
        // reported size open and compare only the text around it.
        reg.WriteString(u"v", String(32 * 1024 * 1024, u'x'));
        ADD_FAILURE();
    } catch (const ERegistryException& e) {
        EXPECT_TRUE(e.Message().starts_with(u"The registry file \"" + Hive + u"\" would be too large ("))
            << Utf8(e.Message());
        EXPECT_TRUE(e.Message().ends_with(u" bytes; at most 33554432).")) << Utf8(e.Message());
    }
    EXPECT_EQ(ReadFileBytes(Hive), Before);
    // The hive can still be opened by a new object after the refused write.
    EXPECT_EQ(TRegistry().OpenKey(u"Software\\Big", false), true);
}

TEST_F(Registry, ConcurrentWritersFromTwoProcessesLoseNothing) {
    constexpr int kWrites = 60;
    // Builds the body of one child. The TRegistry is made inside it, so each process opens the key
    // for itself after the fork.
    auto writer = [](const char16_t* prefix) {
        return [prefix] {
            TRegistry reg;
            if (!reg.OpenKey(u"Software\\Shared", true)) return false;
            for (int i = 0; i < kWrites; ++i)
                reg.WriteInteger(prefix + FromUtf8(std::to_string(i)), i);
            return true;
        };
    };
    // Both children are started before either is waited for, so that their writes can overlap.
    pid_t a = Fork(writer(u"a"));
    pid_t b = Fork(writer(u"b"));
    ASSERT_TRUE(Succeeded(a));
    ASSERT_TRUE(Succeeded(b));
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(u"Software\\Shared"));
    // Both writers change the same file. One that wrote back an old copy would drop values of the
    // other, and fewer than 2 * 60 = 120 names would be left.
    EXPECT_EQ(reg.ValueNames().size(), 2u * kWrites);
    EXPECT_EQ(reg.ReadInteger(u"a59") + reg.ReadInteger(u"b59"), 118);
}

TEST_F(Registry, AReaderNeverSeesAHalfWrittenHive) {
    // Each write replaces a large value by one of equal length; a reader that
    // saw a partly written file would read a damaged hive or a short value.
    const String big(20000, u'x');
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(u"Software\\Big", true));
        reg.WriteString(u"v", big);
    }
    pid_t writer = Fork([&] {
        TRegistry reg;
        if (!reg.OpenKey(u"Software\\Big", false)) return false;
        // The letter changes with every write but the length does not, so the reader can tell a
        // mix of two versions from a whole one.
        for (int i = 0; i < 150; ++i)
            reg.WriteString(u"v", String(20000, i % 2 ? u'y' : u'x'));
        return true;
    });
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(u"Software\\Big"));
    int reads = 0, status = 0;
    // With WNOHANG, waitpid answers 0 while the writer runs, so the reads go on until it ends. The
    // call that ends the loop also collects the child, which is why its status is checked here and
    // not through Succeeded.
    for (; waitpid(writer, &status, WNOHANG) == 0; ++reads) {
        const String value = reg.ReadString(u"v");
        ASSERT_EQ(value.size(), 20000u);
        // All characters must equal the first; a value with both letters would come from two
        // different writes.
        ASSERT_EQ(value.find_first_not_of(value.front()), String::npos);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Without a single read during the writes the test would have shown nothing.
    EXPECT_GT(reads, 0);
}
