// The workbook stream of a legacy workbook, read from its compound document
// with libgsf, and the walk over its records.

#include "XlsRecords.h"

#include "rtl/Exception.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <strings.h>

namespace detail {

namespace {

// Loads the whole workbook stream into memory, then steps through it as records: a two-byte type,
// a two-byte length and the data, low byte first. The sizes the file declares are checked before
// libgsf opens it. The walk keeps only a reference to the bytes, so the vector must outlive it.
// Next makes a record current; until it first succeeds the length is zero and reading data throws.
constexpr uint16_t rtContinue = 0x003C;

struct TUnref {
    void operator()(void* Object) const { g_object_unref(Object); }
};
template <class T> using TGObject = std::unique_ptr<T, TUnref>;

// The sizes a compound document's header and root entry declare (its
// allocation tables and its mini stream) are checked against the file's
// size: a reader allocates for them before it reads anything.
void CheckDeclaredSizes(const std::string& FileName) {
    std::ifstream File(FileName, std::ios::binary);
    std::vector<uint8_t> Header(512);
    if (!File.read(reinterpret_cast<char*>(Header.data()), 512)) IncorrectXlsFile();
    File.seekg(0, std::ios::end);
    const uint64_t FileSize = uint64_t(File.tellg());
    auto U16 = [&](size_t At) { return uint64_t(Header[At] | Header[At + 1] << 8); };
    // Works in 64 bits, so shifting a count by up to 12 or adding one to it cannot wrap.
    auto U32 = [&](size_t At) { return U16(At) | U16(At + 2) << 16; };
    const uint64_t Shift = U16(0x1E);
    if (Shift != 9 && Shift != 12) IncorrectXlsFile();
    // Sectors of the allocation table, the mini allocation table and the
    // extra allocation-table index.
    for (size_t Count : {0x2C, 0x40, 0x48})
        if (U32(Count) << Shift > FileSize) IncorrectXlsFile();
    // The header takes up the first sector, so sector n starts at (n + 1) << Shift: sector 2 of
    // 512 bytes is at 1536.
    const uint64_t Root = (U32(0x30) + 1) << Shift;
    uint8_t Entry[8] = {};
    if (Root + 128 > FileSize || !File.seekg(std::streamoff(Root + 0x78)) ||
        !File.read(reinterpret_cast<char*>(Entry), 8))
        IncorrectXlsFile();
    uint64_t MiniStreamSize = 0;
    // With 512-byte sectors only the low four bytes of the size field count.
    for (int i = (Shift == 9 ? 3 : 7); i >= 0; --i) MiniStreamSize = MiniStreamSize << 8 | Entry[i];
    if (MiniStreamSize > FileSize) IncorrectXlsFile();
}

} // namespace

void IncorrectXlsFile() { throw Exception(u"Incorrect Excel file"); }

std::vector<uint8_t> ReadXlsWorkbookStream(const std::string& FileName) {
    CheckDeclaredSizes(FileName);
    GError* Error = nullptr;
    TGObject<GsfInput> File(gsf_input_stdio_new(FileName.c_str(), &Error));
    // GLib expects a null error pointer on entry, so it is cleared before the next open reuses it.
    if (Error) g_error_free(Error), Error = nullptr;
    if (!File) IncorrectXlsFile();
    TGObject<GsfInfile> Document(gsf_infile_msole_new(File.get(), &Error));
    if (Error) g_error_free(Error);
    if (!Document) IncorrectXlsFile();
    // Names are the outer loop, so "Workbook" wins over "Book" whatever their order in the
    // document.
    for (const char* Name : {"Workbook", "Book"})
        for (int i = 0; i < gsf_infile_num_children(Document.get()); ++i) {
            const char* Child = gsf_infile_name_by_index(Document.get(), i);
            if (!Child || strcasecmp(Child, Name) != 0) continue;
            TGObject<GsfInput> Stream(gsf_infile_child_by_index(Document.get(), i));
            if (!Stream) IncorrectXlsFile();
            const gsf_off_t Size = gsf_input_size(Stream.get());
            // Checked before the vector is allocated, so a false size cannot ask for more memory
            // than the file's own length.
            if (Size < 0 || Size > gsf_input_size(File.get())) IncorrectXlsFile();
            std::vector<uint8_t> Bytes(static_cast<size_t>(Size));
            if (Size > 0 && !gsf_input_read(Stream.get(), size_t(Size), Bytes.data())) IncorrectXlsFile();
            return Bytes;
        }
    IncorrectXlsFile();
}

bool TXlsRecords::Next() {
    // One to three leftover bytes cannot hold a header and end the walk without an error.
    if (FAt + 4 > FBytes.size()) return false;
    FType = uint16_t(FBytes[FAt] | FBytes[FAt + 1] << 8);
    FLength = size_t(FBytes[FAt + 2] | FBytes[FAt + 3] << 8);
    FData = FAt + 4;
    if (FData + FLength > FBytes.size()) IncorrectXlsFile();
    FAt = FData + FLength;
    return true;
}

size_t TXlsRecords::Checked(size_t Offset, size_t Size) const {
    // Testing Offset first keeps the subtraction from wrapping. In a record of 6 bytes, offset 4
    // with size 2 passes, while offset 5 leaves one byte and throws.
    if (Offset > FLength || Size > FLength - Offset) IncorrectXlsFile();
    return FData + Offset;
}

uint16_t TXlsRecords::Word(size_t Offset) const {
    const size_t At = Checked(Offset, 2);
    return uint16_t(FBytes[At] | FBytes[At + 1] << 8);
}

uint32_t TXlsRecords::Long(size_t Offset) const {
    return uint32_t(Word(Offset)) | uint32_t(Word(Offset + 2)) << 16;
}

double TXlsRecords::Double(size_t Offset) const {
    const size_t At = Checked(Offset, 8);
    uint64_t Bits = 0;
    // Starts from the highest byte, so the result does not depend on the host's byte order.
    for (int i = 7; i >= 0; --i) Bits = Bits << 8 | FBytes[At + size_t(i)];
    double Value = 0;
    std::memcpy(&Value, &Bits, sizeof Value);
    return Value;
}

// Afterwards the last CONTINUE taken in is the current record, so Type, Length and the data
// readers describe that one. Data of 10 bytes continued by 4 and 6 gives 20 bytes with Starts 10
// and 14.
TXlsContinued TXlsRecords::Continued() {
    TXlsContinued Out;
    Out.Data.assign(FBytes.begin() + std::ptrdiff_t(FData), FBytes.begin() + std::ptrdiff_t(FData + FLength));
    // Each CONTINUE record right after is taken in and passed over.
    while (FAt + 4 <= FBytes.size() && (FBytes[FAt] | FBytes[FAt + 1] << 8) == rtContinue) {
        // The loop has already seen a full header, so this cannot return false, but it still
        // throws if the length passes the stream's end.
        Next();
        Out.Starts.push_back(Out.Data.size());
        Out.Data.insert(Out.Data.end(), FBytes.begin() + std::ptrdiff_t(FData),
                        FBytes.begin() + std::ptrdiff_t(FData + FLength));
    }
    return Out;
}

} // namespace detail
