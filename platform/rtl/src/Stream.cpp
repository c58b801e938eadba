/*
 * Supplies the streams and the operations they share. TStream builds whole-buffer transfers, size
 * and copying on Read, Write and Seek, which its descendants implement over a byte vector or a
 * POSIX file handle. Read and Write may report fewer bytes than asked; ReadBuffer and WriteBuffer
 * turn that into an exception. The string stream adds conversion through an encoding to the memory
 * stream, and the memory stream uses a file stream to load and save files.
 */
#include "rtl/Stream.h"

#include "FileIO.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// ---------------------------------------------------------------- TStream

void TStream::ReadBuffer(void* Buffer, Int64 Count) {
    if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError(u"Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, Int64 Count) {
    if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError(u"Stream write error");
}

Int64 TStream::Size() {
    // Measures by seeking to the end, then returns to the saved position.
    const Int64 Current = Seek(0, soCurrent);
    const Int64 End = Seek(0, soEnd);
    Seek(Current, soBeginning);
    return End;
}

Int64 TStream::CopyFrom(TStream& Source, Int64 Count) {
    // A count of zero means the whole source from its start; another count copies from the
    // source's current position.
    if (Count == 0) {
        Source.SetPosition(0);
        Count = Source.Size();
    }
    constexpr Int64 kChunk = 1 << 20;
    std::vector<Byte> Buffer(static_cast<size_t>(std::min(std::max<Int64>(Count, 0), kChunk)));
    for (Int64 Left = Count; Left > 0;) {
        // At most 1 MiB passes through the buffer at a time: 2,500,000 bytes go as 1,048,576 twice
        // and then 402,848.
        const Int64 Part = std::min(Left, kChunk);
        Source.ReadBuffer(Buffer.data(), Part);
        WriteBuffer(Buffer.data(), Part);
        Left -= Part;
    }
    return Count;
}

// ---------------------------------------------------------- TMemoryStream

Int64 TMemoryStream::Read(void* Buffer, Int64 Count) {
    // Seek accepts positions outside the data, so a position past the end is caught here and reads
    // nothing.
    const Int64 Available = Size() - FPosition;
    if (FPosition < 0 || Count <= 0 || Available <= 0) return 0;
    const Int64 Done = std::min(Count, Available);
    std::memcpy(Buffer, FData.data() + FPosition, static_cast<size_t>(Done));
    FPosition += Done;
    return Done;
}

Int64 TMemoryStream::Write(const void* Buffer, Int64 Count) {
    if (FPosition < 0 || Count <= 0) return 0;
    const Int64 End = FPosition + Count;
    // Writing past the end fills the gap with zeros: with 4 bytes held and the position at 10,
    // writing 2 bytes gives a size of 12.
    if (End > Size()) FData.resize(static_cast<size_t>(End));
    std::memcpy(FData.data() + FPosition, Buffer, static_cast<size_t>(Count));
    FPosition = End;
    return Count;
}

Int64 TMemoryStream::Seek(Int64 Offset, TSeekOrigin Origin) {
    switch (Origin) {
    case soBeginning:
        FPosition = Offset;
        break;
    case soCurrent:
        FPosition += Offset;
        break;
    case soEnd:
        FPosition = Size() + Offset;
        break;
    }
    return FPosition;
}

void TMemoryStream::SetSize(Int64 NewSize) {
    FData.resize(static_cast<size_t>(std::max<Int64>(NewSize, 0)));
    // A cut that leaves the position behind the new end pulls it back to that end.
    if (FPosition > Size()) FPosition = Size();
}

void TMemoryStream::Clear() {
    FData.clear();
    FData.shrink_to_fit();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream) {
    Stream.SetPosition(0);
    const Int64 Count = Stream.Size();
    // Read into a separate buffer first, so a failing source leaves the present contents and
    // position as they were.
    TBytes Data(static_cast<size_t>(Count));
    Stream.ReadBuffer(Data.data(), Count);
    FData = std::move(Data);
    FPosition = 0;
}

void TMemoryStream::LoadFromFile(const String& FileName) {
    TFileStream File(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(File);
}

void TMemoryStream::SaveToStream(TStream& Stream) {
    // Writes everything from the first byte, whatever the current position is.
    Stream.WriteBuffer(FData.data(), Size());
}

void TMemoryStream::SaveToFile(const String& FileName) {
    TFileStream File(FileName, fmCreate);
    SaveToStream(File);
}

// ---------------------------------------------------------- TStringStream

TStringStream::TStringStream(const String& AString, const TEncoding& AEncoding) : FEncoding(&AEncoding) {
    const std::string Bytes = AEncoding.GetBytes(AString);
    FData.assign(Bytes.begin(), Bytes.end());
}

String TStringStream::DataString() const {
    return FEncoding->GetString(std::string_view(reinterpret_cast<const char*>(FData.data()), FData.size()));
}

// Count is in bytes, not characters, and is limited to what is left, so a multi-byte character can
// be cut at the end.
String TStringStream::ReadString(Int64 Count) {
    std::string Bytes(
        static_cast<size_t>(std::clamp<Int64>(Count, 0, std::max<Int64>(Size() - FPosition, 0))), '\0');
    Bytes.resize(static_cast<size_t>(Read(Bytes.data(), static_cast<Int64>(Bytes.size()))));
    return FEncoding->GetString(Bytes);
}

void TStringStream::WriteString(const String& AString) {
    const std::string Bytes = FEncoding->GetBytes(AString);
    WriteBuffer(Bytes.data(), static_cast<Int64>(Bytes.size()));
}

// ------------------------------------------------------------ TFileStream

TFileStream::TFileStream(const String& FileName, Word Mode) : FFileName(FileName) {
    const std::string Path = Utf8(FileName);
    // All bits of fmCreate must be present, so a mode that shares only some of them is not taken
    // for it.
    if ((Mode & fmCreate) == fmCreate) {
        FHandle = ::open(Path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (FHandle < 0) throw EFCreateError(detail::CreateErrorText(FileName, errno));
        return;
    }
    int Access = O_RDONLY;
    if ((Mode & 3) == fmOpenWrite) Access = O_WRONLY;
    if ((Mode & 3) == fmOpenReadWrite) Access = O_RDWR;
    // A file opened for reading must be a regular file: a named pipe without
    // a writer would block the open, and a pipe, socket or device has no end
    // a reader could rely on. The open itself does not wait (O_NONBLOCK),
    // and the check is made on what was opened, not on the name.
    const bool ReadOnly = Access == O_RDONLY;
    FHandle = ::open(Path.c_str(), Access | O_CLOEXEC | (ReadOnly ? O_NONBLOCK : 0));
    // Saved at once, since the calls that follow may change errno.
    int Error = errno;
    struct stat Info {};
    if (FHandle >= 0) {
        bool NotRegular = false;
        if (::fstat(FHandle, &Info) != 0) Error = errno;
        // A folder opens for reading on Linux but is no file to stream.
        else if (S_ISDIR(Info.st_mode))
            Error = EISDIR;
        else if (ReadOnly && !S_ISREG(Info.st_mode))
            NotRegular = true;
        else if (!ReadOnly || ::fcntl(FHandle, F_SETFL, ::fcntl(FHandle, F_GETFL) & ~O_NONBLOCK) == 0)
            return;
        else
            Error = errno;
        ::close(FHandle);
        // A constructor that throws gets no destructor call, so the handle is closed here before
        // either error is raised.
        FHandle = -1;
        if (NotRegular)
            throw EFOpenError(u"Cannot open file \"" + FileName + u"\". It is not a regular file");
    }
    if (FHandle < 0) throw EFOpenError(detail::OpenErrorText(FileName, Error));
}

TFileStream::~TFileStream() {
    if (FHandle >= 0) ::close(FHandle);
}

// Repeats until Count bytes have arrived, the file ends or an error occurs, as one system call may
// deliver less. Calls interrupted by a signal are retried. An error is not thrown but shows as a
// short count.
Int64 TFileStream::Read(void* Buffer, Int64 Count) {
    Int64 Done = 0;
    auto* Out = static_cast<Byte*>(Buffer);
    while (Done < Count) {
        const ssize_t Part = ::read(FHandle, Out + Done, static_cast<size_t>(Count - Done));
        if (Part < 0 && errno == EINTR) continue;
        if (Part <= 0) break;
        Done += Part;
    }
    return Done;
}

Int64 TFileStream::Write(const void* Buffer, Int64 Count) {
    Int64 Done = 0;
    const auto* In = static_cast<const Byte*>(Buffer);
    while (Done < Count) {
        const ssize_t Part = ::write(FHandle, In + Done, static_cast<size_t>(Count - Done));
        if (Part < 0 && errno == EINTR) continue;
        // Leaves errno from a failed call in place; TReplacingFileStream::Write uses it for its
        // message.
        if (Part <= 0) break;
        Done += Part;
    }
    return Done;
}

Int64 TFileStream::Seek(Int64 Offset, TSeekOrigin Origin) {
    const int Whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
    return ::lseek(FHandle, Offset, Whence);
}

void TFileStream::SetSize(Int64 NewSize) {
    const Int64 Current = Position();
    if (::ftruncate(FHandle, NewSize) != 0) throw EStreamError(detail::SystemErrorText(errno));
    // Truncating does not move the file offset, so an offset beyond the new end is brought back;
    // otherwise the next write would leave a gap.
    if (Current > NewSize) Seek(NewSize, soBeginning);
}

// Returns up to Most + 1 bytes, so a result longer than Most tells the caller that the source
// exceeds the bound. Most must not be negative.
std::string ReadAtMost(TStream& Stream, Int64 Most) {
    // Room for what is left now and one byte more; a source that grows
    // meanwhile is read on, to one byte past the bound.
    const Int64 Left = std::clamp<Int64>(Stream.Size() - Stream.Position(), 0, Most);
    std::string Bytes(size_t(Left + 1), '\0');
    Int64 Done = 0;
    for (;;) {
        Done += Stream.Read(Bytes.data() + Done, Int64(Bytes.size()) - Done);
        // A read that leaves room in the buffer is taken as the end. With Most at 100 and 30 bytes
        // left, the buffer holds 31; if all 31 fill up, it grows to 62 and then to 101, where
        // reading stops.
        if (Done < Int64(Bytes.size()) || Done > Most) break;
        Bytes.resize(size_t(std::min<Int64>(Most + 1, Int64(Bytes.size()) * 2)));
    }
    Bytes.resize(size_t(Done));
    return Bytes;
}
