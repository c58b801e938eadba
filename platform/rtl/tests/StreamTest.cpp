/*
 * Exercises the stream classes in memory and on disk, and the helpers that store typed values in a
 * stream. The tests write through one stream and then compare raw bytes, either with Contents or
 * by reading the file again, so position, size and byte layout are all pinned down. File tests
 * work in a TTempFolder and close a stream by leaving its scope before they look at the result.
 * The replacing-file tests also count the folder's entries, which reveals a temporary file left
 * behind.
 */
#include "rtl/Stream.h"

#include "rtl/Exception.h"
#include "rtl/IniFile.h"
#include "rtl/ReplacingFileStream.h"
#include "rtl/StreamData.h"
#include "rtltesting/ExceptionMessage.h"
#include "rtltesting/TestFiles.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Copies the whole buffer whatever the current position is. The explicit length keeps zero bytes,
// at which a plain C string would end.
std::string Contents(TMemoryStream& Stream) {
    return {reinterpret_cast<const char*>(Stream.Memory()), static_cast<size_t>(Stream.Size())};
}

} // namespace

TEST(MemoryStream, ReadsWritesAndSeeksLikeAFile) {
    TMemoryStream Stream;
    Stream.WriteBuffer("abcdef", 6);
    EXPECT_EQ(Stream.Position(), 6);
    // Counted from position 6: 6 - 4 = 2, so four bytes remain to be read.
    EXPECT_EQ(Stream.Seek(-4, soCurrent), 2);
    char Buffer[8] = {};
    EXPECT_EQ(Stream.Read(Buffer, 8), 4); // short read at the end
    // Only four of the eight zeroed bytes were filled, so the text is still terminated for the
    // comparison.
    EXPECT_STREQ(Buffer, "cdef");
    EXPECT_EQ(Stream.Read(Buffer, 1), 0);

    // Writing past the end fills the gap with zero bytes.
    Stream.Seek(2, soEnd);
    // Position 6 + 2 = 8, so this byte lands at offset 8 and the size becomes 9, with offsets 6
    // and 7 as the gap.
    Stream.WriteBuffer("g", 1);
    EXPECT_EQ(Contents(Stream), std::string("abcdef\0\0g", 9));

    // Shrinking pulls the position back to the new end.
    Stream.SetSize(3);
    // The position was 9, past the new size of 3.
    EXPECT_EQ(Stream.Position(), 3);
    EXPECT_EQ(Contents(Stream), "abc");
    Stream.Clear();
    EXPECT_EQ(Stream.Size(), 0);
    EXPECT_EQ(Stream.Position(), 0);
}

TEST(MemoryStream, ShortTransfersRaiseStreamErrors) {
    TMemoryStream Stream;
    Stream.WriteBuffer("ab", 2);
    Stream.SetPosition(0);
    char Buffer[4];
    // Read would return a short count of 2 here; ReadBuffer treats anything less than the full
    // count as an error.
    EXPECT_EQ(MessageOf<EReadError>([&] { Stream.ReadBuffer(Buffer, 3); }), u"Stream read error");
    // Setting a negative position raises nothing by itself; the error comes only from the transfer
    // that follows.
    Stream.SetPosition(-1);
    EXPECT_EQ(MessageOf<EWriteError>([&] { Stream.WriteBuffer("x", 1); }), u"Stream write error");
}

TEST(MemoryStream, CopyFromWholeSourceOrPart) {
    TBytesStream Source(TBytes{'1', '2', '3', '4'});
    Source.SetPosition(3);
    TMemoryStream Target;
    // The source stands at 3, yet four bytes are copied: a count of 0 ignores the position.
    EXPECT_EQ(Target.CopyFrom(Source, 0), 4); // 0: all of it, from the start
    Source.SetPosition(1);
    // A count above 0 copies from the current position: offsets 1 and 2, "23", appended to the
    // "1234" already there.
    EXPECT_EQ(Target.CopyFrom(Source, 2), 2);
    EXPECT_EQ(Contents(Target), "123423");
    // The source now stands at 3 with one byte left, so five cannot be delivered.
    EXPECT_THROW(Target.CopyFrom(Source, 5), EReadError);
}

TEST(StringStream, TextInItsEncoding) {
    TStringStream Ansi(u"5 µg");
    // U+00B5 is the single byte B5 in the ANSI code page but the pair C2 B5 in UTF-8, which is why
    // the two streams differ.
    EXPECT_EQ(Contents(Ansi), "5 \xB5g"); // ANSI by default, no byte-order mark
    TStringStream Utf8Stream(u"µ", TEncoding::UTF8());
    EXPECT_EQ(Contents(Utf8Stream), "\xC2\xB5");
    // Moves to the end first, so that WriteString appends and does not overwrite the existing
    // character.
    Utf8Stream.Seek(0, soEnd);
    Utf8Stream.WriteString(u"g/L");
    EXPECT_EQ(Utf8Stream.DataString(), u"µg/L");
    // Positions count bytes: 2 skips both bytes of the first character. A position of 1 would land
    // in the middle of it.
    Utf8Stream.SetPosition(2);
    EXPECT_EQ(Utf8Stream.ReadString(2), u"g/");
    // Asking for more than is left is no error for ReadString; it returns the rest.
    EXPECT_EQ(Utf8Stream.ReadString(99), u"L");
}

TEST(FileStream, CreatesOpensAndRoundTripsThroughMemory) {
    TTempFolder Folder;
    {
        TFileStream File(Folder / u"data.bin", fmCreate | fmShareExclusive);
        File.WriteBuffer("hello world", 11);
        // Cuts the 11 bytes to 5 and, as in a memory stream, pulls the position back from 11 to 5.
        File.SetSize(5);
        EXPECT_EQ(File.Position(), 5);
    }
    EXPECT_EQ(ReadFileBytes(Folder / u"data.bin"), "hello");

    TMemoryStream Memory;
    Memory.LoadFromFile(Folder / u"data.bin");
    EXPECT_EQ(Contents(Memory), "hello");
    // The seek makes the next write append, wherever loading left the position.
    Memory.Seek(0, soEnd);
    Memory.WriteBuffer("!", 1);
    Memory.SaveToFile(Folder / u"copy.bin");
    EXPECT_EQ(ReadFileBytes(Folder / u"copy.bin"), "hello!");

    // fmCreate empties an existing file; fmOpenReadWrite keeps it.
    {
        TFileStream File(Folder / u"copy.bin", fmOpenReadWrite);
        EXPECT_EQ(File.Size(), 6);
        // Size 6, so one back from the end is offset 5, and the "!" is overwritten without
        // changing the size.
        File.Seek(-1, soEnd);
        File.WriteBuffer("?", 1);
    }
    EXPECT_EQ(ReadFileBytes(Folder / u"copy.bin"), "hello?");
    TFileStream Emptied(Folder / u"copy.bin", fmCreate);
    EXPECT_EQ(Emptied.Size(), 0);
}

TEST(FileStream, FailuresNameTheFileAndTheSystemReason) {
    TTempFolder Folder;
    const String Missing = Folder / u"missing.txt";
    // The mode decides the exception class: opening an existing file reports EFOpenError, while
    // fmCreate below reports EFCreateError.
    EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream(Missing, fmOpenRead); }),
              u"Cannot open file \"" + Missing + u"\". No such file or directory");
    const String NoFolder = Folder / u"no/such/file.txt";
    EXPECT_EQ(MessageOf<EFCreateError>([&] { TFileStream(NoFolder, fmCreate); }),
              u"Cannot create file \"" + NoFolder + u"\". No such file or directory");
    const String Itself = Folder / u"";
    // On Linux, open() accepts a folder for reading, so this refusal needs a check of its own
    // after the open.
    EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream(Itself, fmOpenRead); }),
              u"Cannot open file \"" + Itself + u"\". Is a directory");

    // A file opened for writing only cannot be read.
    WriteFileBytes(Folder / u"w.txt", "abc");
    TFileStream WriteOnly(Folder / u"w.txt", fmOpenWrite);
    char Buffer[3];
    // The descriptor has no read access, so the system call fails and ReadBuffer reports it as a
    // stream read error.
    EXPECT_THROW(WriteOnly.ReadBuffer(Buffer, 3), EReadError);
}

// Opened for reading, only a regular file will do: a named pipe without a
// writer is refused at once (not waited on), as are devices; a link to a
// regular file still reads.
TEST(FileStream, ReadingRefusesWhatIsNoRegularFileWithoutWaiting) {
    TTempFolder Folder;
    const String Pipe = Folder / u"pipe";
    // A plain blocking open() of a pipe for reading waits until a writer appears, so losing the
    // refusal would hang this test, not just fail it.
    ASSERT_EQ(::mkfifo(Utf8(Pipe).c_str(), 0600), 0);
    for (const String& Name : {Pipe, String(u"/dev/zero"), String(u"/dev/null")})
        EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream(Name, fmOpenRead | fmShareDenyWrite); }),
                  u"Cannot open file \"" + Name + u"\". It is not a regular file");
    WriteFileBytes(Folder / u"plain.txt", "abc");
    // The link's target is relative and is resolved from the folder that holds the link, not from
    // the working directory.
    ASSERT_EQ(::symlink("plain.txt", Utf8(Folder / u"link.txt").c_str()), 0);
    TFileStream Linked(Folder / u"link.txt", fmOpenRead);
    char Buffer[4] = {};
    // Asks for one byte more than the file has; the short count of 3 leaves the last zero as
    // terminator.
    EXPECT_EQ(Linked.Read(Buffer, 4), 3);
    EXPECT_STREQ(Buffer, "abc");
}

TEST(ReplacingFileStream, TheOldContentsStayUntilCommitAndAfterAFailure) {
    TTempFolder Folder;
    const String Target = Folder / u"data.csv";
    WriteFileBytes(Target, "old");
    // Sets the mode explicitly, independent of the umask, so the check after Commit can prove that
    // the replacement took it over.
    ASSERT_EQ(::chmod(Folder.Native(u"data.csv").c_str(), 0640), 0);
    {
        TReplacingFileStream Abandoned(Target);
        Abandoned.WriteBuffer("half", 4);
        // The written bytes are kept apart from the target until Commit, so a reader meanwhile
        // sees the old file.
        EXPECT_EQ(ReadFileBytes(Target), "old");
    } // a writer that failed on the way never commits
    EXPECT_EQ(ReadFileBytes(Target), "old");
    // Only the target is left: destroying the uncommitted stream also removed its temporary file.
    EXPECT_EQ(Folder.FileCount(), 1u);

    {
        TReplacingFileStream Replacing(Target);
        Replacing.WriteBuffer("new", 3);
        Replacing.Commit();
    }
    EXPECT_EQ(ReadFileBytes(Target), "new");
    EXPECT_EQ(Folder.FileCount(), 1u);
    struct stat Info {};
    ASSERT_EQ(::stat(Folder.Native(u"data.csv").c_str(), &Info), 0);
    // The mask strips the file type bits from st_mode and leaves the permission bits.
    EXPECT_EQ(Info.st_mode & 07777, 0640u);

    // A new file is made; a folder that is not there is refused by name.
    {
        TReplacingFileStream Fresh(Folder / u"fresh.csv");
        // Committing without any write still creates the file, with zero bytes.
        Fresh.Commit();
    }
    EXPECT_EQ(ReadFileBytes(Folder / u"fresh.csv"), "");
    const String NoFolder = Folder / u"no/such/file.csv";
    // The object needs a name: TReplacingFileStream(NoFolder); would be parsed as declaring a
    // variable called NoFolder, and the path would not be used.
    EXPECT_EQ(MessageOf<EFCreateError>([&] { TReplacingFileStream Refused(NoFolder); }),
              u"Cannot create file \"" + NoFolder + u"\". No such file or directory");
}

// Every way a file's contents are replaced whole (the stream, the one-call
// routine and the INI writer's) treats links, folders and protected files alike.
TEST(ReplacingFileStream, ALinkAFolderAndAProtectedFileAreHandledAsTheUserExpects) {
    // Each route pairs a label for failure messages with a function that replaces the named file's
    // contents, so the same expectations run against all three.
    const std::vector<std::pair<const char*, std::function<void(const String&, std::string_view)>>> Routes = {
        {"stream",
         [](const String& Name, std::string_view Bytes) {
             TReplacingFileStream File(Name);
             File.WriteBuffer(Bytes.data(), Int64(Bytes.size()));
             File.Commit();
         }},
        {"contents", [](const String& Name, std::string_view Bytes) { ReplaceFileContents(Name, Bytes); }},
        {"ini",
         [](const String& Name, std::string_view Bytes) {
             // Stores the bytes as a value under a section and key, so the resulting file holds
             // INI text and not the bare bytes. That is why the checks below only require the
             // contents to differ from "old".
             TMemIniFile Ini(u"");
             Ini.WriteString(u"s", u"k", FromUtf8(std::string(Bytes)));
             Ini.Rename(Name, false);
             Ini.UpdateFile();
         }},
    };
    for (const auto& [Route, Replace] : Routes) {
        SCOPED_TRACE(Route);
        TTempFolder Folder;
        const std::string Real = Folder.Native(u"real.txt"), Link = Folder.Native(u"link.txt");
        WriteFileBytes(Folder / u"real.txt", "old");
        // An unusual mode, which a newly created file is unlikely to get by default.
        ASSERT_EQ(::chmod(Real.c_str(), 0604), 0);
        ASSERT_EQ(::symlink("real.txt", Link.c_str()), 0);

        // Through a link the named file gets the new contents; the link stays.
        Replace(Folder / u"link.txt", "new");
        struct stat Info {};
        // lstat looks at the link itself and stat follows it. Renaming a new file over the link's
        // own name would turn it into a regular file and fail the check.
        ASSERT_EQ(::lstat(Link.c_str(), &Info), 0);
        EXPECT_TRUE(S_ISLNK(Info.st_mode));
        EXPECT_NE(ReadFileBytes(Folder / u"real.txt"), "old");
        ASSERT_EQ(::stat(Real.c_str(), &Info), 0);
        EXPECT_EQ(Info.st_mode & 07777, 0604u);
        // The expected count grows by one with each entry the test makes: file and link here, then
        // the folder, the read-only file and the long name. Any higher number means a leftover
        // temporary file.
        EXPECT_EQ(Folder.FileCount(), 2u);

        // A folder is refused before anything is written.
        ASSERT_EQ(::mkdir(Folder.Native(u"dir").c_str(), 0755), 0);
        EXPECT_EQ(MessageOf<EFCreateError>([&] { Replace(Folder / u"dir", "x"); }),
                  u"Cannot create file \"" + (Folder / u"dir") + u"\". Is a directory");
        EXPECT_EQ(Folder.FileCount(), 3u);

        // A read-only file: refused for a user, as writing it in place was;
        // root replaces it and it keeps its permissions and its owner.
        WriteFileBytes(Folder / u"ro.txt", "old");
        const std::string ReadOnly = Folder.Native(u"ro.txt");
        ASSERT_EQ(::chmod(ReadOnly.c_str(), 0444), 0);
        // Root bypasses permission bits, so the outcome depends on who runs the test. Only root
        // can run the chown below.
        if (::geteuid() == 0) {
            // Ids other than root's own, so a new file that merely kept its creator's ownership
            // would be noticed.
            ASSERT_EQ(::chown(ReadOnly.c_str(), 4321, 4322), 0);
            Replace(Folder / u"ro.txt", "new");
            EXPECT_NE(ReadFileBytes(Folder / u"ro.txt"), "old");
            ASSERT_EQ(::stat(ReadOnly.c_str(), &Info), 0);
            EXPECT_EQ(Info.st_mode & 07777, 0444u);
            EXPECT_EQ(Info.st_uid, 4321u);
            EXPECT_EQ(Info.st_gid, 4322u);
        } else {
            // Renaming over a file needs write permission on the folder only, so the refusal has
            // to come from looking at the file's own permissions.
            EXPECT_EQ(MessageOf<EFCreateError>([&] { Replace(Folder / u"ro.txt", "new"); }),
                      u"Cannot create file \"" + (Folder / u"ro.txt") + u"\". Permission denied");
            EXPECT_EQ(ReadFileBytes(Folder / u"ro.txt"), "old");
        }
        EXPECT_EQ(Folder.FileCount(), 4u);

        // A name as long as a folder allows, in characters of several bytes:
        // the temporary file beside it still fits.
        String Long;
        // Each character takes two bytes in UTF-8: 125 * 2 + 4 = 254, one below the usual Linux
        // limit of 255 for a name. A temporary name made by simply adding a suffix would be too
        // long.
        for (int i = 0; i < 125; ++i)
            Long += u"\u00e9";
        Long += u".txt"; // 254 bytes
        WriteFileBytes(Folder / Long, "old");
        Replace(Folder / Long, "new");
        EXPECT_NE(ReadFileBytes(Folder / Long), "old");
        EXPECT_EQ(Folder.FileCount(), 5u);
    }
}

// Values carry no type tag, so they must be read in the order and with the types they were
// written. The sizes add up to 1+1+2+2+4+4+8+4+8+5+1 = 40 bytes, passed explicitly because the
// data contains zeros. Negative numbers are two's complement: -40000 is 0xFFFF63C0, stored as C0
// 63 FF FF.
TEST(StreamData, WritesLittleEndianValuesAndReadsThemBack) {
    TMemoryStream Stream;
    WriteByte(Stream, 0xAB);
    WriteShortInt(Stream, -2);
    WriteWord(Stream, 0x1234);
    WriteSmallInt(Stream, -2);
    WriteCardinal(Stream, 0x89ABCDEF);
    WriteInteger(Stream, -40000);
    WriteInt64(Stream, 0x0102030405060708);
    WriteSingle(Stream, 1.5f);
    WriteDouble(Stream, -0.1);
    WriteShortString(Stream, "TPF0");
    WriteShortString(Stream, "");
    EXPECT_EQ(Contents(Stream), std::string("\xAB\xFE"
                                            "\x34\x12"
                                            "\xFE\xFF"
                                            "\xEF\xCD\xAB\x89"
                                            "\xC0\x63\xFF\xFF"
                                            "\x08\x07\x06\x05\x04\x03\x02\x01"
                                            "\x00\x00\xC0\x3F"
                                            "\x9A\x99\x99\x99\x99\x99\xB9\xBF"
                                            "\x04TPF0"
                                            "\x00",
                                            40));
    Stream.SetPosition(0);
    EXPECT_EQ(ReadByte(Stream), 0xAB);
    EXPECT_EQ(ReadShortInt(Stream), -2);
    EXPECT_EQ(ReadWord(Stream), 0x1234);
    EXPECT_EQ(ReadSmallInt(Stream), -2);
    EXPECT_EQ(ReadCardinal(Stream), 0x89ABCDEFu);
    EXPECT_EQ(ReadInteger(Stream), -40000);
    EXPECT_EQ(ReadInt64(Stream), 0x0102030405060708);
    EXPECT_EQ(ReadSingle(Stream), 1.5f);
    EXPECT_EQ(ReadDouble(Stream), -0.1);
    EXPECT_EQ(ReadShortString(Stream), "TPF0");
    EXPECT_EQ(ReadShortString(Stream), "");
    // All 40 bytes are consumed, so one more read has nothing to take.
    EXPECT_EQ(MessageOf<EReadError>([&] { ReadWord(Stream); }), u"Stream read error");
}

// The eight mantissa bytes come first, then two bytes with sign and exponent, both little-endian.
// The 64-bit mantissa has room for all 53 bits of a double, so -0.1 returns exactly and can be
// compared without a tolerance.
TEST(StreamData, ExtendedValuesTakeTenBytes) {
    TMemoryStream Stream;
    WriteExtended(Stream, 1.0);
    WriteExtended(Stream, -0.1);
    // 1.0: mantissa 0x8000000000000000, exponent 0x3FFF.
    EXPECT_EQ(Contents(Stream).substr(0, 10), std::string("\0\0\0\0\0\0\0\x80\xFF\x3F", 10));
    EXPECT_EQ(Stream.Size(), 20);
    Stream.SetPosition(0);
    EXPECT_EQ(ReadExtended(Stream), 1.0);
    EXPECT_EQ(ReadExtended(Stream), -0.1);
    EXPECT_THROW(ReadExtended(Stream), EReadError);
}

TEST(StreamData, ShortStringsAreNeverCutShort) {
    TMemoryStream Stream;
    // The length is a single byte, so 255 characters is the maximum: 1 + 255 = 256 bytes in the
    // stream.
    WriteShortString(Stream, std::string(255, 'x'));
    EXPECT_EQ(Stream.Size(), 256);
    EXPECT_THROW(WriteShortString(Stream, std::string(256, 'x')), EWriteError);
    // The refused string added nothing: its length is checked before the length byte is written.
    EXPECT_EQ(Stream.Size(), 256);

    // A length byte that promises more than the stream holds.
    TBytesStream Truncated(TBytes{5, 'a', 'b'});
    EXPECT_THROW(ReadShortString(Truncated), EReadError);
}
