// What a legacy workbook (.xls) holds beyond the values FreeXL reads: the
// cells that hold a truth value or an error (FreeXL reports both as
// integers), and whether each sheet's declared extent (its dimension
// record) agrees with the cells it really holds.

#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace detail {

struct TXlsBoolErrCell {
    bool Error = false; // an error value such as #DIV/0!
    bool Value = false; // the truth value when not an error
};

struct TXlsSheetRecords {
    // By 0-based row and column (row << 16 | column).
    std::map<uint64_t, TXlsBoolErrCell> BoolErrCells;
};

// The records of every sheet of the workbook, by the sheet's name (UTF-8).
// Throws the general exception "Incorrect Excel file" when the file is not
// a readable workbook, and when a sheet's dimension record disagrees with
// its cells: it claims fewer rows or columns than the cells reach, or more
// than they reach over an area of more than 65,536 cells, or all sheets
// together claim more cells than two full sheets of the format; so no
// reader allocates for a size the file does not hold.
std::map<std::string, TXlsSheetRecords> ReadXlsRecords(const std::string& FileName);

} // namespace detail
