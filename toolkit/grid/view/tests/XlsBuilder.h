#pragma once
// Legacy workbooks (.xls) built record by record, for the tests of the
// workbook import and the seeds of its fuzz target: BIFF records in a
// workbook stream, the stream put into a compound document with libgsf.

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace xlsbuild {

inline std::string U8(unsigned V) { return std::string(1, char(V & 0xFF)); }
inline std::string U16(unsigned V) { return U8(V) + U8(V >> 8); }
inline std::string U32(uint32_t V) { return U16(V & 0xFFFF) + U16(V >> 16); }
inline std::string F64(double V) {
    std::string Out(8, '\0');
    std::memcpy(Out.data(), &V, 8); // little-endian machines only, as the tests run
    return Out;
}

inline std::string Record(unsigned Type, const std::string& Data) { return U16(Type) + U16(unsigned(Data.size())) + Data; }

// Record types.
enum : unsigned {
    rtFormula = 0x0006, rtEof = 0x000A, rtDateMode = 0x0022, rtContinue = 0x003C, rtWindow1 = 0x003D, rtCodePage = 0x0042,
    rtBoundSheet = 0x0085, rtMulRk = 0x00BD, rtMulBlank = 0x00BE, rtRString = 0x00D6, rtXf = 0x00E0, rtSst = 0x00FC,
    rtLabelSst = 0x00FD, rtDimension = 0x0200, rtBlank = 0x0201, rtNumber = 0x0203, rtLabel = 0x0204, rtBoolErr = 0x0205,
    rtString = 0x0207, rtRk = 0x027E, rtFormat = 0x041E, rtBof = 0x0809,
};

// BIFF8 strings: 8-bit ("compressed") when every character is below 256.
inline std::string Chars8(const std::u16string& Text) {
    std::string Out;
    for (char16_t Ch : Text) Out += char(Ch);
    return Out;
}
inline std::string Chars16(const std::u16string& Text) {
    std::string Out;
    for (char16_t Ch : Text) Out += U16(Ch);
    return Out;
}
inline std::string UnicodeString(const std::u16string& Text, bool Wide) {
    return U16(unsigned(Text.size())) + U8(Wide ? 1 : 0) + (Wide ? Chars16(Text) : Chars8(Text));
}

inline std::string Cell(unsigned Row, unsigned Col, unsigned Xf) { return U16(Row) + U16(Col) + U16(Xf); }

// A number in 30 bits: an integer (Int) or a double's high half, times 100
// when X100.
inline uint32_t RkInt(int32_t Value, bool X100) { return uint32_t(Value) << 2 | 2u | (X100 ? 1u : 0u); }
inline uint32_t RkDouble(double Value, bool X100) {
    uint64_t Bits = 0;
    std::memcpy(&Bits, &Value, 8);
    return (uint32_t(Bits >> 32) & 0xFFFFFFFCu) | (X100 ? 1u : 0u);
}

// A workbook stream: globals (a BOF, the records given, a BOUNDSHEET per
// sheet, EOF) and the sheets (BOF, records, EOF). Biff8 false makes BIFF5.
struct TBook {
    bool Biff8 = true;
    std::string Globals; // records between the BOF and the sheet list
    std::vector<std::pair<std::u16string, std::string>> Sheets; // name (Latin-1 for BIFF5), records

    std::string Stream() const {
        auto BofRecord = [&](unsigned Kind) {
            return Record(rtBof, U16(Biff8 ? 0x0600 : 0x0500) + U16(Kind) + U16(0x0DBB) + U16(0x07CC) +
                                   (Biff8 ? U32(0) + U32(0x0006) : std::string()));
        };
        auto SheetRecord = [&](uint32_t Position, const std::u16string& Name) {
            const std::string Text = Biff8 ? U8(unsigned(Name.size())) + U8(0) + Chars8(Name)
                                           : U8(unsigned(Name.size())) + Chars8(Name);
            return Record(rtBoundSheet, U32(Position) + U16(0) + Text);
        };
        std::string Head = BofRecord(0x0005) + Globals;
        size_t ListSize = 0;
        for (const auto& [Name, Records] : Sheets) ListSize += SheetRecord(0, Name).size();
        uint32_t Position = uint32_t(Head.size() + ListSize + 4);
        std::string List, Body;
        for (const auto& [Name, Records] : Sheets) {
            List += SheetRecord(Position, Name);
            const std::string Sheet = BofRecord(0x0010) + Records + Record(rtEof, "");
            Body += Sheet;
            Position += uint32_t(Sheet.size());
        }
        return Head + List + Record(rtEof, "") + Body;
    }
};

// The bytes of a compound document holding Stream under Name.
inline std::string CompoundDocument(const std::string& Stream, const char* Name = "Workbook") {
    GsfOutput* Memory = gsf_output_memory_new();
    GsfOutfile* Document = gsf_outfile_msole_new(Memory);
    GsfOutput* Child = gsf_outfile_new_child(Document, Name, false);
    const bool Written = gsf_output_write(Child, Stream.size(), reinterpret_cast<const guint8*>(Stream.data()));
    gsf_output_close(Child);
    g_object_unref(Child);
    gsf_output_close(GSF_OUTPUT(Document));
    g_object_unref(Document);
    const guint8* Bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(Memory));
    std::string Out(reinterpret_cast<const char*>(Bytes), size_t(gsf_output_size(Memory)));
    g_object_unref(Memory);
    if (!Written) throw std::runtime_error("compound document not written");
    return Out;
}

} // namespace xlsbuild
