// The records of a legacy workbook's sheets read from its workbook stream
// (BIFF5 and BIFF8 inside a compound document, opened with libgsf).

#include "XlsRecords.h"

#include "rtl/Encoding.h"
#include "rtl/Exception.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <strings.h>
#include <vector>

namespace detail {

namespace {

[[noreturn]] void Incorrect() { throw Exception(u"Incorrect Excel file"); }

// A declared extent beyond the cells is let pass up to this many cells (a
// writer may count formatted but empty cells); larger ones are not trusted.
constexpr uint64_t MaxUnfilledArea = 65536;
// All sheets together never declare more cells than two full sheets of the
// format: the reader allocates for each declared cell.
constexpr uint64_t MaxDeclaredArea = 2ull * 65536 * 256;

enum : uint16_t {
    rtFormula = 0x0006,
    rtEof = 0x000A,
    rtBoundSheet = 0x0085,
    rtMulRk = 0x00BD,
    rtMulBlank = 0x00BE,
    rtLabelSst = 0x00FD,
    rtRString = 0x00D6,
    rtDimension = 0x0200,
    rtBlank = 0x0201,
    rtNumber = 0x0203,
    rtLabel = 0x0204,
    rtBoolErr = 0x0205,
    rtRk = 0x027E,
    rtBof = 0x0809,
};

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
    if (!File.read(reinterpret_cast<char*>(Header.data()), 512)) Incorrect();
    File.seekg(0, std::ios::end);
    const uint64_t FileSize = uint64_t(File.tellg());
    auto U16 = [&](size_t At) { return uint64_t(Header[At] | Header[At + 1] << 8); };
    auto U32 = [&](size_t At) { return U16(At) | U16(At + 2) << 16; };
    const uint64_t Shift = U16(0x1E);
    if (Shift != 9 && Shift != 12) Incorrect();
    // Sectors of the allocation table, the mini allocation table and the
    // extra allocation-table index.
    for (size_t Count : {0x2C, 0x40, 0x48})
        if (U32(Count) << Shift > FileSize) Incorrect();
    const uint64_t Root = (U32(0x30) + 1) << Shift;
    uint8_t Entry[8] = {};
    if (Root + 128 > FileSize || !File.seekg(std::streamoff(Root + 0x78)) ||
        !File.read(reinterpret_cast<char*>(Entry), 8))
        Incorrect();
    uint64_t MiniStreamSize = 0;
    for (int i = (Shift == 9 ? 3 : 7); i >= 0; --i) MiniStreamSize = MiniStreamSize << 8 | Entry[i];
    if (MiniStreamSize > FileSize) Incorrect();
}

// The workbook stream ("Workbook", or "Book" of BIFF5) of the compound document.
std::vector<uint8_t> WorkbookStream(const std::string& FileName) {
    CheckDeclaredSizes(FileName);
    GError* Error = nullptr;
    TGObject<GsfInput> File(gsf_input_stdio_new(FileName.c_str(), &Error));
    if (Error) g_error_free(Error), Error = nullptr;
    if (!File) Incorrect();
    TGObject<GsfInfile> Document(gsf_infile_msole_new(File.get(), &Error));
    if (Error) g_error_free(Error);
    if (!Document) Incorrect();
    for (const char* Name : {"Workbook", "Book"})
        for (int i = 0; i < gsf_infile_num_children(Document.get()); ++i) {
            const char* Child = gsf_infile_name_by_index(Document.get(), i);
            if (!Child || strcasecmp(Child, Name) != 0) continue;
            TGObject<GsfInput> Stream(gsf_infile_child_by_index(Document.get(), i));
            if (!Stream) Incorrect();
            const gsf_off_t Size = gsf_input_size(Stream.get());
            if (Size < 0 || Size > gsf_input_size(File.get())) Incorrect();
            std::vector<uint8_t> Bytes(static_cast<size_t>(Size));
            if (Size > 0 && !gsf_input_read(Stream.get(), size_t(Size), Bytes.data())) Incorrect();
            return Bytes;
        }
    Incorrect();
}

// Walks the records of a stream: type, data and length, within bounds.
class TRecords {
public:
    TRecords(const std::vector<uint8_t>& Bytes, size_t At) : FBytes(Bytes), FAt(At) {}
    bool Next() {
        if (FAt + 4 > FBytes.size()) return false;
        FType = U16(FAt);
        FLength = U16(FAt + 2);
        FData = FAt + 4;
        if (FData + FLength > FBytes.size()) Incorrect();
        FAt = FData + FLength;
        return true;
    }
    uint16_t Type() const { return FType; }
    size_t Length() const { return FLength; }
    uint16_t U16(size_t At) const { return uint16_t(FBytes[At] | FBytes[At + 1] << 8); }
    uint32_t U32(size_t At) const { return uint32_t(U16(At)) | uint32_t(U16(At + 2)) << 16; }
    // Data of the current record, checked against its length.
    uint8_t Byte(size_t Offset) const { return FBytes[Checked(Offset, 1)]; }
    uint16_t Word(size_t Offset) const { return U16(Checked(Offset, 2)); }
    uint32_t Long(size_t Offset) const { return U32(Checked(Offset, 4)); }

private:
    size_t Checked(size_t Offset, size_t Size) const {
        if (Offset + Size > FLength) Incorrect();
        return FData + Offset;
    }
    const std::vector<uint8_t>& FBytes;
    size_t FAt;
    size_t FData = 0;
    uint16_t FType = 0;
    size_t FLength = 0;
};

struct TSheetEntry {
    std::string Name;
    uint32_t Position = 0;
    bool HoldsCells = false; // a worksheet or a macro sheet (not a chart or a module)
};

// The sheets the globals list, with their names in UTF-8.
std::vector<TSheetEntry> SheetEntries(const std::vector<uint8_t>& Bytes, bool& Biff8) {
    TRecords R(Bytes, 0);
    if (!R.Next() || R.Type() != rtBof) Incorrect();
    Biff8 = R.Word(0) >= 0x0600;
    std::vector<TSheetEntry> Sheets;
    while (R.Next() && R.Type() != rtEof) {
        if (R.Type() != rtBoundSheet) continue;
        TSheetEntry Sheet;
        Sheet.Position = R.Long(0);
        Sheet.HoldsCells = R.Byte(5) <= 1;
        const size_t Count = R.Byte(6);
        String Name;
        if (Biff8) {
            const bool Wide = R.Byte(7) & 1;
            for (size_t i = 0; i < Count; ++i) Name += Char(Wide ? R.Word(8 + 2 * i) : R.Byte(8 + i));
        } else {
            AnsiString Ansi;
            for (size_t i = 0; i < Count; ++i) Ansi += char(R.Byte(7 + i));
            Name = FromAnsi(Ansi);
        }
        Sheet.Name = Utf8(Name);
        Sheets.push_back(std::move(Sheet));
    }
    return Sheets;
}

// One sheet's cells; checks its dimension record against them and adds its
// declared area to Declared.
TXlsSheetRecords SheetRecords(const std::vector<uint8_t>& Bytes, const TSheetEntry& Sheet, bool Biff8,
                              uint64_t& Declared) {
    TXlsSheetRecords Records;
    TRecords R(Bytes, Sheet.Position);
    if (!R.Next() || R.Type() != rtBof) Incorrect();
    int Depth = 1; // charts inside a sheet bring their own BOF .. EOF
    bool HasDimension = false;
    uint64_t DeclaredRows = 0, DeclaredCols = 0, Rows = 0, Cols = 0;
    auto Reach = [&](uint64_t Row, uint64_t LastCol) {
        Rows = std::max(Rows, Row + 1);
        Cols = std::max(Cols, LastCol + 1);
    };
    while (Depth > 0 && R.Next()) {
        const uint16_t Type = R.Type();
        if (Type == rtBof) {
            ++Depth;
            continue;
        }
        if (Type == rtEof) {
            --Depth;
            continue;
        }
        if (Depth != 1) continue;
        switch (Type) {
        case rtDimension:
            HasDimension = true;
            DeclaredRows = Biff8 ? R.Long(4) : R.Word(2);
            DeclaredCols = Biff8 ? R.Word(10) : R.Word(6);
            break;
        case rtBoolErr: {
            TXlsBoolErrCell Cell;
            Cell.Value = R.Byte(6) != 0;
            Cell.Error = R.Byte(7) != 0;
            Records.BoolErrCells[uint64_t(R.Word(0)) << 16 | R.Word(2)] = Cell;
            Reach(R.Word(0), R.Word(2));
            break;
        }
        case rtFormula:
            // A result that is no number is marked by 0xFFFF in the value's
            // last two bytes; its first byte tells the kind: 1 a truth
            // value, 2 an error.
            if (R.Word(12) == 0xFFFF && (R.Byte(6) == 1 || R.Byte(6) == 2)) {
                TXlsBoolErrCell Cell;
                Cell.Error = R.Byte(6) == 2;
                Cell.Value = R.Byte(8) != 0;
                Records.BoolErrCells[uint64_t(R.Word(0)) << 16 | R.Word(2)] = Cell;
            }
            Reach(R.Word(0), R.Word(2));
            break;
        case rtLabelSst:
        case rtRString:
        case rtBlank:
        case rtNumber:
        case rtLabel:
        case rtRk: Reach(R.Word(0), R.Word(2)); break;
        case rtMulRk:
        case rtMulBlank: {
            if (R.Length() < 6) Incorrect();
            const uint16_t First = R.Word(2), Last = R.Word(R.Length() - 2);
            if (Last < First) Incorrect();
            Reach(R.Word(0), Last);
            break;
        }
        default: break;
        }
    }
    if (Depth > 0) Incorrect(); // the stream ended inside the sheet
    if (HasDimension) {
        const uint64_t Area = DeclaredRows * DeclaredCols;
        if (DeclaredRows < Rows || DeclaredCols < Cols) Incorrect();
        if ((DeclaredRows > Rows || DeclaredCols > Cols) && Area > MaxUnfilledArea) Incorrect();
        Declared += Area;
    }
    return Records;
}

} // namespace

std::map<std::string, TXlsSheetRecords> ReadXlsRecords(const std::string& FileName) {
    const std::vector<uint8_t> Bytes = WorkbookStream(FileName);
    bool Biff8 = true;
    std::map<std::string, TXlsSheetRecords> Sheets;
    uint64_t Declared = 0;
    for (const TSheetEntry& Sheet : SheetEntries(Bytes, Biff8)) {
        if (!Sheet.HoldsCells) continue;
        if (Sheet.Position >= Bytes.size()) Incorrect();
        Sheets[Sheet.Name] = SheetRecords(Bytes, Sheet, Biff8, Declared);
        if (Declared > MaxDeclaredArea) Incorrect();
    }
    return Sheets;
}

} // namespace detail
