// The workbook stream of a legacy workbook (.xls: BIFF5 or BIFF8 records
// inside a compound document, opened with libgsf) and the walk over its
// records, every length checked against the stream. Any damage throws the
// general exception "Incorrect Excel file".

#pragma once

#include "rtl/Types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace detail {

[[noreturn]] void IncorrectXlsFile();

// The workbook stream ("Workbook", or "Book" of BIFF5) of the compound
// document, whole.
std::vector<uint8_t> ReadXlsWorkbookStream(const std::string& FileName);

// A record's data followed by that of the CONTINUE records after it; Starts
// holds where each continuation begins in Data.
struct TXlsContinued {
    std::vector<uint8_t> Data;
    std::vector<size_t> Starts;
};

// Walks the records of a stream from a position: type, data and length.
class TXlsRecords {
public:
    TXlsRecords(const std::vector<uint8_t>& Bytes, size_t At) : FBytes(Bytes), FAt(At) {}
    // The next record; false at the stream's end. A record whose length
    // passes the stream's end is damage.
    bool Next();
    uint16_t Type() const { return FType; }
    // Where the record after the current one starts.
    size_t Position() const { return FAt; }
    size_t Length() const { return FLength; }
    // The current record's data, checked against its length.
    uint8_t Byte(size_t Offset) const { return FBytes[Checked(Offset, 1)]; }
    uint16_t Word(size_t Offset) const;
    uint32_t Long(size_t Offset) const;
    double Double(size_t Offset) const;
    // The current record with the CONTINUE records that follow it (they are
    // passed over by the walk).
    TXlsContinued Continued();

private:
    size_t Checked(size_t Offset, size_t Size) const;
    const std::vector<uint8_t>& FBytes;
    size_t FAt;
    size_t FData = 0;
    uint16_t FType = 0;
    size_t FLength = 0;
};

} // namespace detail
