// The cells of a legacy workbook read from the records of its workbook
// stream.

#include "XlsCells.h"

#include "XlsRecords.h"

#include "rtl/Encoding.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iconv.h>
#include <limits>
#include <string>

namespace detail {

namespace {

enum : uint16_t {
    rtFormula = 0x0006,
    rtEof = 0x000A,
    rtDateMode = 0x0022,
    rtWindow1 = 0x003D,
    rtCodePage = 0x0042,
    rtBoundSheet = 0x0085,
    rtMulRk = 0x00BD,
    rtMulBlank = 0x00BE,
    rtRString = 0x00D6,
    rtXf = 0x00E0,
    rtSst = 0x00FC,
    rtLabelSst = 0x00FD,
    rtDimension = 0x0200,
    rtBlank = 0x0201,
    rtNumber = 0x0203,
    rtLabel = 0x0204,
    rtBoolErr = 0x0205,
    rtString = 0x0207,
    rtRk = 0x027E,
    rtFormat = 0x041E,
    rtBof = 0x0809,
};

// No workbook has sheets wider than this.
constexpr uint32_t MaxColumns = 16384;
// A declared extent beyond the cells is let pass up to this many cells (a
// writer may count formatted but empty cells); larger ones are not trusted.
constexpr uint64_t MaxUnfilledArea = 65536;

// BIFF5's 8-bit texts in the workbook's code page.
class TCodePageText {
public:
    explicit TCodePageText(uint16_t CodePage) {
        // Windows-1252, its Macintosh twin number and plain ASCII need no
        // converter; a code page the system does not know is read as
        // Windows-1252 too.
        if (CodePage == 1252 || CodePage == 32769 || CodePage == 367) return;
        const std::string Name =
            CodePage == 10000 || CodePage == 32768 ? "MACINTOSH" : "CP" + std::to_string(CodePage);
        FConvert = iconv_open("UTF-16LE", Name.c_str());
    }
    ~TCodePageText() {
        if (FConvert != iconv_t(-1)) iconv_close(FConvert);
    }
    TCodePageText(const TCodePageText&) = delete;
    TCodePageText& operator=(const TCodePageText&) = delete;

    String operator()(std::string_view Bytes) const {
        if (FConvert == iconv_t(-1)) return FromAnsi(Bytes);
        iconv(FConvert, nullptr, nullptr, nullptr, nullptr);
        String Out;
        std::string In(Bytes);
        char* InAt = In.data();
        size_t InLeft = In.size();
        char16_t Buffer[256];
        while (InLeft > 0) {
            char* OutAt = reinterpret_cast<char*>(Buffer);
            size_t OutLeft = sizeof Buffer;
            const size_t Rc = iconv(FConvert, &InAt, &InLeft, &OutAt, &OutLeft);
            Out.append(Buffer, size_t(reinterpret_cast<char16_t*>(OutAt) - Buffer));
            if (Rc == size_t(-1) && errno != E2BIG) {
                // A byte the code page does not define, or a cut-off sequence.
                Out += u'\uFFFD';
                ++InAt, --InLeft;
            }
        }
        return Out;
    }

private:
    iconv_t FConvert = iconv_t(-1);
};

// Reads the strings of a record with its continuations.
class TStringReader {
public:
    TStringReader(const TXlsContinued& Record, size_t At) : FRecord(Record), FAt(At) {
        if (At > Record.Data.size()) IncorrectXlsFile();
    }
    bool AtEnd() const { return FAt >= FRecord.Data.size(); }
    uint8_t Byte() {
        if (AtEnd()) IncorrectXlsFile();
        return FRecord.Data[FAt++];
    }
    uint16_t Word() {
        const uint16_t Low = Byte();
        return uint16_t(Low | Byte() << 8);
    }
    uint32_t Long() {
        const uint32_t Low = Word();
        return Low | uint32_t(Word()) << 16;
    }
    void Skip(uint64_t Count) {
        if (Count > FRecord.Data.size() - FAt) IncorrectXlsFile();
        FAt += size_t(Count);
    }
    std::string_view Bytes(size_t Count) {
        const size_t At = FAt;
        Skip(Count);
        return {reinterpret_cast<const char*>(FRecord.Data.data()) + At, Count};
    }

    // A BIFF8 string appended to Out: its character count, its flags (the
    // characters' width, rich-text runs, a phonetic block: both passed
    // over) and its characters. A continuation that starts inside the
    // characters begins with a flags byte of its own telling their width
    // from there on.
    void UnicodeString(String& Out) {
        const size_t Count = Word();
        const uint8_t Flags = Byte();
        const size_t Runs = Flags & 0x08 ? Word() : 0;
        const uint32_t Phonetic = Flags & 0x04 ? Long() : 0;
        Chars(Count, Flags & 0x01, Out);
        Skip(4 * uint64_t(Runs));
        Skip(Phonetic);
    }

private:
    void Chars(size_t Count, bool Wide, String& Out) {
        const std::vector<size_t>& Starts = FRecord.Starts;
        while (Count > 0) {
            while (FNext < Starts.size() && Starts[FNext] < FAt) ++FNext;
            if (FNext < Starts.size() && Starts[FNext] == FAt) {
                Wide = Byte() & 0x01;
                ++FNext;
            }
            const size_t End = FNext < Starts.size() ? Starts[FNext] : FRecord.Data.size();
            if (End < FAt) IncorrectXlsFile(); // an empty continuation at the flags byte
            const size_t Take = std::min(Count, (End - FAt) / (Wide ? 2 : 1));
            if (Take == 0) IncorrectXlsFile(); // the stream ends, or a character is cut in two
            const uint8_t* At = FRecord.Data.data() + FAt;
            for (size_t i = 0; i < Take; ++i) Out += Wide ? Char(At[2 * i] | At[2 * i + 1] << 8) : Char(At[i]);
            FAt += Take * (Wide ? 2 : 1);
            Count -= Take;
        }
    }

    const TXlsContinued& FRecord;
    size_t FAt;
    size_t FNext = 0; // the first continuation not yet passed
};

// A cell's text: BIFF8 a string with flags, BIFF5 a count and 8-bit text.
String CellString(bool Biff8, const TCodePageText& Ansi, const TXlsContinued& Record, size_t At) {
    TStringReader Reader(Record, At);
    String Text;
    if (Biff8) {
        Reader.UnicodeString(Text);
        return Text;
    }
    const size_t Count = Reader.Word();
    return Ansi(Reader.Bytes(Count));
}

void ReadSharedStrings(const TXlsContinued& Record, TXlsBook& Book) {
    TStringReader Reader(Record, 0);
    Reader.Skip(4); // the count of the cells that refer to them
    // The count is not trusted: the strings end where the record does.
    const uint32_t Count = Reader.Long();
    for (uint32_t i = 0; i < Count && !Reader.AtEnd(); ++i) {
        Reader.UnicodeString(Book.SharedChars);
        if (Book.SharedChars.size() > std::numeric_limits<uint32_t>::max()) IncorrectXlsFile();
        Book.SharedEnds.push_back(uint32_t(Book.SharedChars.size()));
    }
}

// A number stored in 30 bits: an integer or the high half of a double,
// divided by 100 when its flag says so.
double RkNumber(uint32_t Rk) {
    double Value = 0;
    if (Rk & 0x02) {
        Value = double(int32_t(Rk) >> 2);
    } else {
        const uint64_t Bits = uint64_t(Rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&Value, &Bits, sizeof Value);
    }
    return Rk & 0x01 ? Value / 100 : Value;
}

bool IsCellRecord(uint16_t Type) {
    switch (Type) {
    case rtFormula:
    case rtMulRk:
    case rtMulBlank:
    case rtRString:
    case rtLabelSst:
    case rtBlank:
    case rtNumber:
    case rtLabel:
    case rtBoolErr:
    case rtRk: return true;
    default: return false;
    }
}

} // namespace

TXlsBook ReadXlsBook(std::vector<uint8_t> Stream) {
    TXlsBook Book;
    Book.Stream = std::move(Stream);
    TXlsRecords R(Book.Stream, 0);
    if (!R.Next() || R.Type() != rtBof) IncorrectXlsFile();
    Book.Biff8 = R.Word(0) >= 0x0600;
    bool HasWindow = false;
    // BIFF5's names and formats wait for the code page.
    std::vector<std::string> AnsiNames;
    std::vector<std::pair<uint16_t, std::string>> AnsiFormats;
    while (R.Next() && R.Type() != rtEof) {
        switch (R.Type()) {
        case rtBoundSheet: {
            TXlsSheetEntry Sheet;
            Sheet.Position = R.Long(0);
            Sheet.HoldsCells = R.Byte(5) <= 1;
            const size_t Count = R.Byte(6);
            if (Book.Biff8) {
                const bool Wide = R.Byte(7) & 1;
                for (size_t i = 0; i < Count; ++i) Sheet.Name += Char(Wide ? R.Word(8 + 2 * i) : R.Byte(8 + i));
            } else {
                std::string& Name = AnsiNames.emplace_back();
                for (size_t i = 0; i < Count; ++i) Name += char(R.Byte(7 + i));
            }
            Book.Sheets.push_back(std::move(Sheet));
            break;
        }
        case rtCodePage: Book.CodePage = R.Word(0); break;
        case rtDateMode: Book.Date1904 = R.Word(0) != 0; break;
        case rtWindow1:
            if (!HasWindow) Book.ActiveSheet = R.Word(10);
            HasWindow = true;
            break;
        case rtXf: Book.XfFormats.push_back(R.Word(2)); break;
        case rtFormat:
            if (Book.Biff8) {
                const uint16_t Id = R.Word(0);
                Book.FormatCodes[Id] = CellString(true, TCodePageText(1252), R.Continued(), 2);
            } else {
                std::string Code;
                for (size_t i = 0, Count = R.Byte(2); i < Count; ++i) Code += char(R.Byte(3 + i));
                AnsiFormats.emplace_back(R.Word(0), std::move(Code));
            }
            break;
        case rtSst:
            if (Book.Biff8) ReadSharedStrings(R.Continued(), Book);
            break;
        default: break;
        }
    }
    if (!Book.Biff8) {
        const TCodePageText Ansi(Book.CodePage);
        for (size_t i = 0; i < AnsiNames.size(); ++i) Book.Sheets[i].Name = Ansi(AnsiNames[i]);
        for (const auto& [Id, Code] : AnsiFormats) Book.FormatCodes[Id] = Ansi(Code);
    }
    return Book;
}

size_t ReadXlsSheet(const TXlsBook& Book, size_t Index, const std::function<void(TXlsCell&)>& Emit) {
    const TXlsSheetEntry& Sheet = Book.Sheets.at(Index);
    if (!Sheet.HoldsCells) return Sheet.Position;
    const TCodePageText Ansi(Book.Biff8 ? 1252 : Book.CodePage);
    if (Sheet.Position >= Book.Stream.size()) IncorrectXlsFile();
    TXlsRecords R(Book.Stream, Sheet.Position);
    if (!R.Next() || R.Type() != rtBof) IncorrectXlsFile();
    int Depth = 1; // charts inside a sheet bring their own BOF .. EOF
    bool HasDimension = false;
    uint64_t DeclaredRows = 0, DeclaredCols = 0, Rows = 0, Cols = 0;
    TXlsCell Cell;
    bool AwaitsString = false; // a formula whose text result follows in a STRING record
    // The cell at Row and Col, with the format and the kind of value it holds.
    auto Place = [&](uint32_t Row, uint32_t Col, uint16_t Xf, TXlsValue Kind) {
        if (Col >= MaxColumns) IncorrectXlsFile();
        Rows = std::max(Rows, uint64_t(Row) + 1);
        Cols = std::max(Cols, uint64_t(Col) + 1);
        Cell.Row = Row;
        Cell.Col = Col;
        Cell.Xf = Xf;
        Cell.Kind = Kind;
        Cell.Text.clear();
    };
    auto EmitNumber = [&](double Number) {
        if (!std::isfinite(Number)) IncorrectXlsFile();
        Cell.Number = Number;
        Emit(Cell);
    };
    while (Depth > 0 && R.Next()) {
        const uint16_t Type = R.Type();
        if (AwaitsString && (Type == rtBof || Type == rtEof || IsCellRecord(Type))) IncorrectXlsFile();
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
            DeclaredRows = Book.Biff8 ? R.Long(4) : R.Word(2);
            DeclaredCols = Book.Biff8 ? R.Word(10) : R.Word(6);
            break;
        case rtNumber:
            Place(R.Word(0), R.Word(2), R.Word(4), TXlsValue::Number);
            EmitNumber(R.Double(6));
            break;
        case rtRk:
            Place(R.Word(0), R.Word(2), R.Word(4), TXlsValue::Number);
            EmitNumber(RkNumber(R.Long(6)));
            break;
        case rtMulRk: {
            // Row, first column, a format and a number per cell, last column.
            if (R.Length() < 12 || (R.Length() - 6) % 6 != 0) IncorrectXlsFile();
            const uint32_t First = R.Word(2), Count = uint32_t(R.Length() - 6) / 6;
            if (R.Word(R.Length() - 2) != First + Count - 1) IncorrectXlsFile();
            for (uint32_t i = 0; i < Count; ++i) {
                Place(R.Word(0), First + i, R.Word(4 + 6 * i), TXlsValue::Number);
                EmitNumber(RkNumber(R.Long(6 + 6 * i)));
            }
            break;
        }
        case rtLabelSst: {
            Place(R.Word(0), R.Word(2), R.Word(4), TXlsValue::Text);
            const uint32_t Shared = R.Long(6);
            if (Shared >= Book.SharedEnds.size()) IncorrectXlsFile();
            const uint32_t Start = Shared == 0 ? 0 : Book.SharedEnds[Shared - 1];
            Cell.Text.assign(Book.SharedChars, Start, Book.SharedEnds[Shared] - Start);
            Emit(Cell);
            break;
        }
        case rtLabel:
        case rtRString:
            Place(R.Word(0), R.Word(2), R.Word(4), TXlsValue::Text);
            Cell.Text = CellString(Book.Biff8, Ansi, R.Continued(), 6);
            Emit(Cell);
            break;
        case rtBoolErr:
            Place(R.Word(0), R.Word(2), R.Word(4), R.Byte(7) ? TXlsValue::Error : TXlsValue::Truth);
            Cell.Truth = R.Byte(6) != 0;
            Emit(Cell);
            break;
        case rtFormula:
            // A result that is no number is marked by 0xFFFF in the value's
            // last two bytes; its first byte tells the kind: 0 a text in the
            // STRING record that follows, 1 a truth value, 2 an error, 3 an
            // empty text.
            if (R.Word(12) != 0xFFFF) {
                Place(R.Word(0), R.Word(2), R.Word(4), TXlsValue::Number);
                EmitNumber(R.Double(6));
                break;
            }
            switch (R.Byte(6)) {
            case 0:
                Place(R.Word(0), R.Word(2), R.Word(4), TXlsValue::Text);
                AwaitsString = true;
                break;
            case 1:
                Place(R.Word(0), R.Word(2), R.Word(4), TXlsValue::Truth);
                Cell.Truth = R.Byte(8) != 0;
                Emit(Cell);
                break;
            case 2:
                Place(R.Word(0), R.Word(2), R.Word(4), TXlsValue::Error);
                Emit(Cell);
                break;
            case 3:
                Place(R.Word(0), R.Word(2), R.Word(4), TXlsValue::Text);
                Emit(Cell);
                break;
            default: IncorrectXlsFile();
            }
            break;
        case rtString:
            if (!AwaitsString) IncorrectXlsFile();
            Cell.Text = CellString(Book.Biff8, Ansi, R.Continued(), 0);
            AwaitsString = false;
            Emit(Cell);
            break;
        case rtBlank: Place(R.Word(0), R.Word(2), 0, TXlsValue::Number); break;
        case rtMulBlank: {
            // Row, first column, a format per cell, last column.
            if (R.Length() < 8 || R.Length() % 2 != 0) IncorrectXlsFile();
            const uint32_t First = R.Word(2), Count = uint32_t(R.Length() - 6) / 2;
            if (R.Word(R.Length() - 2) != First + Count - 1) IncorrectXlsFile();
            Place(R.Word(0), First + Count - 1, 0, TXlsValue::Number);
            break;
        }
        default: break;
        }
    }
    if (Depth > 0) IncorrectXlsFile(); // the stream ended inside the sheet
    if (HasDimension) {
        if (DeclaredRows < Rows || DeclaredCols < Cols) IncorrectXlsFile();
        if ((DeclaredRows > Rows || DeclaredCols > Cols) && DeclaredRows * DeclaredCols > MaxUnfilledArea)
            IncorrectXlsFile();
    }
    return R.Position();
}

void CheckXlsSheets(const TXlsBook& Book) {
    std::vector<size_t> Order;
    for (size_t i = 0; i < Book.Sheets.size(); ++i)
        if (Book.Sheets[i].HoldsCells) Order.push_back(i);
    std::sort(Order.begin(), Order.end(),
              [&](size_t A, size_t B) { return Book.Sheets[A].Position < Book.Sheets[B].Position; });
    size_t End = 0;
    for (const size_t Index : Order) {
        if (Book.Sheets[Index].Position < End) IncorrectXlsFile();
        End = ReadXlsSheet(Book, Index, [](TXlsCell&) {});
    }
}

} // namespace detail
