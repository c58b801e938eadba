// The cells of a legacy workbook (.xls) read from its workbook stream:
// BIFF8 and BIFF5 records (sheets, shared strings, number, text, truth and
// error cells, formulas' cached values, cell formats). Any damage throws the
// general exception "Incorrect Excel file".

#pragma once

#include "rtl/Types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace detail {

struct TXlsSheetEntry {
    String Name;
    uint32_t Position = 0;   // of the sheet's BOF record in the stream
    bool HoldsCells = false; // a worksheet or a macro sheet (not a chart or a module)
};

// What the workbook's globals hold, with the stream the sheets are read from.
struct TXlsBook {
    std::vector<uint8_t> Stream;
    bool Biff8 = true;
    bool Date1904 = false;
    uint16_t CodePage = 1252; // of BIFF5's 8-bit texts
    size_t ActiveSheet = 0; // as the file says; may lie beyond the sheets
    std::vector<TXlsSheetEntry> Sheets;
    std::vector<uint16_t> XfFormats;       // the number format of each cell format, by its index
    std::map<uint16_t, String> FormatCodes; // the workbook's own number formats
    // The shared strings one after another, and where each ends.
    std::u16string SharedChars;
    std::vector<uint32_t> SharedEnds;
};

enum class TXlsValue { Number, Text, Truth, Error };

struct TXlsCell {
    uint32_t Row = 0; // 0-based
    uint32_t Col = 0;
    TXlsValue Kind = TXlsValue::Number;
    uint16_t Xf = 0; // the cell format of a number
    double Number = 0;
    bool Truth = false;
    String Text;
};

// The globals of a workbook stream.
TXlsBook ReadXlsBook(std::vector<uint8_t> Stream);

// Hands every value cell of a sheet to Cell, in the order of the records
// (empty cells are left out); answers where the sheet's records end. The
// sheet's declared extent (its dimension record) is checked against its
// cells: it may not claim fewer rows or columns than they reach, nor more
// over an area of more than 65,536 cells.
size_t ReadXlsSheet(const TXlsBook& Book, size_t Sheet, const std::function<void(TXlsCell&)>& Cell);

// Reads every sheet once and refuses sheets whose records overlap (two
// sheets at one place, or one inside another), so that no part of the
// stream is read twice however many sheets the globals list.
void CheckXlsSheets(const TXlsBook& Book);

} // namespace detail
