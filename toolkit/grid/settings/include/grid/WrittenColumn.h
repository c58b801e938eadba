#pragma once
// TWrittenColumn: a setting that names a column, and counts every write
// made to it. The grid follows such a setting through column edits and
// names a hidden column again once it is shown; a write of the program's
// in between, even of the value it already had, is the program's choice
// and ends that.

#include "rtl/Types.h"

#include <cstdint>

class TWrittenColumn {
public:
    constexpr explicit TWrittenColumn(Integer Value) : FValue(Value) {}
    TWrittenColumn(const TWrittenColumn&) = default;
    // Taking another setting's value is a write of this one.
    TWrittenColumn& operator=(const TWrittenColumn& Other) { return *this = Other.FValue; }
    TWrittenColumn& operator=(Integer Value) {
        FValue = Value;
        ++FWrites;
        return *this;
    }
    operator Integer() const { return FValue; }
    // How often the setting was written; any other count means a write.
    uint64_t Writes() const { return FWrites; }

private:
    Integer FValue;
    uint64_t FWrites = 0;
};
