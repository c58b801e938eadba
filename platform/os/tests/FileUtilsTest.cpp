/*
 * Runs the file and folder helpers on real entries in a temporary folder that each test makes for
 * itself, covering deletion, copying, renaming, ages, searches and the standard folders. Links,
 * modes and times are set up with plain system calls, so the helpers meet states they did not
 * create themselves. The tests of the standard folders steer the code through environment
 * variables, which belong to the whole process and not to one test.
 */
#include "os/FileUtils.h"

#include "os/FilePath.h"
#include "os/Folders.h"
#include "os/OSError.h"
#include "rtltesting/TestFiles.h"

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

TEST(DeleteDirectory, RemovesANestedTreeWithoutFollowingALinkOutOfIt) {
    TTempFolder temp;
    const String outside = temp / u"outside/";
    ASSERT_TRUE(ForceDirectories(outside + u"deep"));
    WriteFileBytes(outside + u"keep.txt", "keep");
    const String tree = temp / u"tree/";
    ASSERT_TRUE(ForceDirectories(tree + u"a/b/.hidden"));
    WriteFileBytes(tree + u"a/b/file.txt", "x");
    WriteFileBytes(tree + u"a/b/.hidden/f", "x");
    // The link leads out of the tree. A delete that followed it would empty the outside folder,
    // which the checks on keep.txt and deep would show.
    ASSERT_EQ(symlink(Utf8(outside).c_str(), Utf8(tree + u"a/link").c_str()), 0);
    // Removing a file needs write permission on its folder, not on the file, so a read-only file
    // must not stop the delete.
    chmod(Utf8(tree + u"a/b/file.txt").c_str(), 0444);

    EXPECT_TRUE(DeleteDirectory(tree));
    EXPECT_FALSE(DirectoryExists(tree));
    EXPECT_EQ(ReadFileBytes(outside + u"keep.txt"), "keep");
    EXPECT_TRUE(DirectoryExists(outside + u"deep"));
    // The tree is gone by now, and deleting a missing folder answers false.
    EXPECT_FALSE(DeleteDirectory(tree));
}

TEST(DeleteDirectory, ALinkGivenAsTheFolderIsRemovedItself) {
    TTempFolder temp;
    ASSERT_TRUE(ForceDirectories(temp / u"target/sub"));
    ASSERT_EQ(symlink(temp.Native(u"target").c_str(), temp.Native(u"link").c_str()), 0);
    EXPECT_TRUE(DeleteDirectory(temp / u"link"));
    EXPECT_TRUE(DirectoryExists(temp / u"target/sub"));
    // The target still exists, so a link left behind would still resolve to a folder.
    EXPECT_FALSE(FileExists(temp / u"link") || DirectoryExists(temp / u"link"));
}

TEST(Files, CreateCopyRenameAndDelete) {
    TTempFolder temp;
    EXPECT_TRUE(ForceDirectories(temp / u"a/b/c/"));
    EXPECT_TRUE(DirectoryExists(temp / u"a/b/c"));
    EXPECT_FALSE(FileExists(temp / u"a/b/c"));
    EXPECT_FALSE(ForceDirectories(u""));
    EXPECT_FALSE(CreateDir(temp / u"x/y")); // one level only

    const String source = temp / u"a/source.inp";
    WriteFileBytes(source, "line 1\r\nline 2\r\n");
    EXPECT_TRUE(FileExists(source));
    EXPECT_TRUE(CopyFile(source, temp / u"a/copy.inp", true));
    EXPECT_EQ(ReadFileBytes(temp / u"a/copy.inp"), "line 1\r\nline 2\r\n");
    // FileAge counts in steps of two seconds, so the two ages are compared no finer than that.
    EXPECT_EQ(FileAge(temp / u"a/copy.inp"), FileAge(source));
    WriteFileBytes(temp / u"a/copy.inp", "changed");
    // With true as the last argument an existing target makes the copy fail and keeps its content;
    // with false it is replaced.
    EXPECT_FALSE(CopyFile(source, temp / u"a/copy.inp", true));
    EXPECT_EQ(ReadFileBytes(temp / u"a/copy.inp"), "changed");
    EXPECT_TRUE(CopyFile(source, temp / u"a/copy.inp", false));
    EXPECT_EQ(ReadFileBytes(temp / u"a/copy.inp"), "line 1\r\nline 2\r\n");
    EXPECT_FALSE(CopyFile(temp / u"missing", temp / u"a/other", false));

    EXPECT_FALSE(RenameFile(source, temp / u"a/copy.inp")); // never replaces
    EXPECT_TRUE(RenameFile(source, temp / u"a/renamed.inp"));
    EXPECT_FALSE(FileExists(source));
    EXPECT_TRUE(DeleteFile(temp / u"a/renamed.inp"));
    EXPECT_FALSE(DeleteFile(temp / u"a/renamed.inp"));
    EXPECT_FALSE(DeleteFile(temp / u"a/b")); // a folder is not a file
    EXPECT_FALSE(RemoveDir(temp / u"a/b"));  // not empty
    // The folder c is empty and can go; b could not, because c was still in it.
    EXPECT_TRUE(RemoveDir(temp / u"a/b/c"));
}

TEST(Files, FileAgeIsLocalTimeInTwoSecondSteps) {
    TTempFolder temp;
    const String name = temp / u"f";
    WriteFileBytes(name, "x");
    // tm_year counts from 1900 and tm_mon from 0, so 1 is February. A tm_isdst of -1 lets mktime
    // find out whether summer time applies.
    struct tm local {};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 1;
    local.tm_mday = 29;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 31;
    local.tm_isdst = -1;
    // utimensat takes the access time first and the modification time second; both are set to the
    // same moment.
    const timespec times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Utf8(name).c_str(), times, 0), 0);

    const Integer age = FileAge(name);
    // Packed from the top: years since 1980 (2024 gives 44) from bit 25, month from bit 21, day
    // from bit 16, hour from bit 11, minute from bit 5, and the halved seconds in the lowest five
    // bits. 31 seconds become 15, which reads back as 30.
    EXPECT_EQ(age, (44 << 25) | (2 << 21) | (29 << 16) | (13 << 11) | (45 << 5) | 15);
    // 2024-02-29 is day 45351 after 1899-12-30.
    EXPECT_DOUBLE_EQ(FileDateToDateTime(age), 45351 + (13 * 3600 + 45 * 60 + 30) / 86400.0);
    // This overload does not go through the packed form and keeps the odd second, 31 where the
    // other gives 30.
    TDateTime exact = 0;
    ASSERT_TRUE(FileAge(name, exact));
    EXPECT_DOUBLE_EQ(exact, 45351 + (13 * 3600 + 45 * 60 + 31) / 86400.0);
    EXPECT_EQ(FileAge(temp / u"missing"), -1);
    EXPECT_FALSE(FileAge(temp / u"missing", exact));
}

TEST(Files, FindListsMatchingEntriesWithTheirAttributes) {
    TTempFolder temp;
    WriteFileBytes(temp / u"a.inp", "12345");
    WriteFileBytes(temp / u"b.out", "");
    WriteFileBytes(temp / u"noext", "");
    WriteFileBytes(temp / u".hidden", "");
    ASSERT_TRUE(CreateDir(temp / u"sub"));

    // Runs one whole search: a result of 0 means rec holds an entry, anything else ends the loop,
    // and FindClose ends the search. The set makes the comparison independent of the order in
    // which the entries are found.
    auto list = [&](const String& pattern, Integer attr) {
        std::set<String> names;
        TSearchRec rec;
        for (Integer found = FindFirst(temp.Path() + pattern, attr, rec); found == 0; found = FindNext(rec))
            names.insert(rec.Name);
        FindClose(rec);
        return names;
    };
    // With no attributes asked for, the hidden file, the folder and the two dot entries are left
    // out. "*.*" also matches "noext", which has no dot.
    EXPECT_EQ(list(u"*.*", 0), (std::set<String>{u"a.inp", u"b.out", u"noext"}));
    EXPECT_EQ(list(u"*.*", faAnyFile),
              (std::set<String>{u".", u"..", u".hidden", u"a.inp", u"b.out", u"noext", u"sub"}));
    EXPECT_EQ(list(u"?.inp", faAnyFile), (std::set<String>{u"a.inp"}));

    TSearchRec rec;
    // A name without wildcards finds just that entry, so the next step already fails.
    ASSERT_EQ(FindFirst(temp / u"a.inp", 0, rec), 0);
    EXPECT_EQ(rec.Size, 5);
    EXPECT_EQ(rec.Attr & faDirectory, 0);
    EXPECT_NE(FindNext(rec), 0);
    FindClose(rec);
    ASSERT_EQ(FindFirst(temp / u"sub", faDirectory, rec), 0);
    EXPECT_EQ(rec.Attr, faDirectory);
    FindClose(rec);
    EXPECT_NE(FindFirst(temp / u"*.xyz", faAnyFile, rec), 0);
    EXPECT_NE(FindFirst(temp / u"missing/*.*", faAnyFile, rec), 0);
}

TEST(Folders, StandardFoldersEndInADelimiter) {
    TTempFolder temp;
    setenv("TMPDIR", temp.Native().c_str(), 1);
    EXPECT_EQ(os::TempFolder(), temp.Path());
    const String file = os::CreateTempFile(String(), u"vnd");
    EXPECT_TRUE(file.starts_with(temp.Path() + u"vnd"));
    EXPECT_TRUE(FileExists(file));
    // The same prefix must give a second name, since the first file still exists.
    EXPECT_NE(os::CreateTempFile(String(), u"vnd"), file);

    EXPECT_TRUE(os::ProgramFolder().ends_with(u"/"));
    // Looks for the test program beside itself, so this check depends on the program's file name.
    EXPECT_TRUE(FileExists(os::ProgramFolder() + u"platform_os_tests"));

    const String home = temp / u"home/";
    ASSERT_TRUE(ForceDirectories(home + u".config"));
    ASSERT_TRUE(ForceDirectories(home + u"Dokumente"));
    // HOME is set without its trailing delimiter, so DocumentsFolder has to add the one expected
    // below.
    setenv("HOME", Utf8(ExcludeTrailingPathDelimiter(home)).c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    // With no user-dirs.dirs file yet, the home folder itself is the answer.
    EXPECT_EQ(os::DocumentsFolder(), home);
    WriteFileBytes(home + u".config/user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(os::DocumentsFolder(), home + u"Dokumente/");
}

// The user's runtime folder: $XDG_RUNTIME_DIR only when it is the user's
// own, else the per-user folder below the temporary folder, which is used
// only when no one else can enter or own it.
TEST(Folders, TheRuntimeFolderIsTheUsersOwn) {
    TTempFolder temp;
    setenv("TMPDIR", temp.Native().c_str(), 1);
    // The user's id is part of the name, so users who share one temporary folder get different
    // folders.
    const String fallback = temp.Path() + u"vnd-" + FromUtf8(std::to_string(getuid())) + u"/";
    const String own = temp / u"own/", open = temp / u"open/", link = temp / u"link";
    ASSERT_EQ(mkdir(Utf8(own).c_str(), 0700), 0);
    ASSERT_EQ(mkdir(Utf8(open).c_str(), 0777), 0);
    // The umask may take bits away from the mode given to mkdir; chmod sets 0777 whatever the
    // umask is.
    ASSERT_EQ(chmod(Utf8(open).c_str(), 0777), 0);
    ASSERT_EQ(symlink(Utf8(own).c_str(), Utf8(link).c_str()), 0);
    const struct {
        std::optional<std::string> runtime; // none: unset
        String folder;
    } cases[] = {
        {std::nullopt, fallback},
        {"", fallback},
        {temp.Native() /* mkdtemp's 0700 */, temp.Path() + u"vnd/"},
        {"own", fallback}, // relative
        {Utf8(own), own + u"vnd/"},
        {Utf8(link), link + u"/vnd/"},
        {Utf8(open), fallback},
        {"/nonexistent-runtime", fallback},
    };
    // The first case creates the fallback folder and later ones meet it again, so an existing
    // folder with the right mode must be accepted too.
    for (const auto& Case : cases) {
        SCOPED_TRACE(Case.runtime.value_or("(unset)"));
        if (Case.runtime)
            setenv("XDG_RUNTIME_DIR", Case.runtime->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(os::UserRuntimeFolder(u"vnd"), Case.folder);
        struct stat info {};
        // lstat does not follow a link at the end of a name, but a trailing delimiter would make
        // it do so. It is cut off, so that S_ISDIR holds only for a real folder.
        ASSERT_EQ(lstat(Utf8(ExcludeTrailingPathDelimiter(Case.folder)).c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }

    // A folder in its place that others can enter, or a link, is refused.
    unsetenv("XDG_RUNTIME_DIR");
    ASSERT_EQ(chmod(Utf8(fallback).c_str(), 0755), 0);
    EXPECT_THROW(os::UserRuntimeFolder(u"vnd"), EOSError);
    // The folder has to go before a link can take its name; rmdir succeeds only if it is empty.
    ASSERT_EQ(rmdir(Utf8(fallback).c_str()), 0);
    ASSERT_EQ(symlink(Utf8(own).c_str(), Utf8(ExcludeTrailingPathDelimiter(fallback)).c_str()), 0);
    EXPECT_THROW(os::UserRuntimeFolder(u"vnd"), EOSError);
    unsetenv("TMPDIR");
}
