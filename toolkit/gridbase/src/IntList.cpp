/*
 * Stores integers directly in the pointer slots of a TList and builds a list of sort columns on
 * top, with column and direction packed into one integer per entry. SetItems, Add, Delete and
 * Clear finish in Changed(), which passes the list's own FCol and FRow to FOnChange, so one
 * handler can serve many lists. The two binary searches need ascending entries, an order that
 * Insert(Value) keeps but Add and SetItems do not check. The sort list reads and writes entries
 * through Items and SetItems, so flipping a direction also raises the change event. Both classes
 * can be turned into text and read back.
 */
#include "gridbase/IntList.h"

#include "rtl/Convert.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Serial numbers of the lists of the process (GUI thread only).
Integer NextListTag = 0;

// The top bit of an entry marks descending order and the other 31 bits hold the column. Column 3
// descending is 0x80000003, which reads as a negative Integer.
constexpr std::uint32_t DescendingBit = 0x80000000u;
constexpr std::uint32_t ColumnMask = 0x7FFFFFFFu;
constexpr std::uint32_t ColumnTextMask = 0xFFFFu;

// The value itself is the pointer, so nothing is allocated or freed. Going through intptr_t
// extends the sign, and FromItem narrows it back to the same number, negatives included.
void* ToItem(Integer Value) {
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(Value));
}

Integer FromItem(void* Item) {
    return static_cast<Integer>(reinterpret_cast<std::intptr_t>(Item));
}

Integer WithBits(std::uint32_t Bits) {
    return static_cast<Integer>(Bits);
}

std::uint32_t BitsOf(Integer Value) {
    return static_cast<std::uint32_t>(Value);
}

} // namespace

// ------------------------------------------------------------------ TIntList

TIntList::TIntList(Integer Col, Integer Row) : FCol(Col), FRow(Row), FTag(NextListTag++) {}

// Runs after the list has been altered, so a handler sees the new contents.
void TIntList::Changed() {
    if (FOnChange) FOnChange(this, FCol, FRow);
}

Integer TIntList::Items(Integer Index) const {
    return FromItem(TList::Items(Index));
}

void TIntList::SetItems(Integer Index, Integer Value) {
    TList::SetItems(Index, ToItem(Value));
    Changed();
}

Integer TIntList::Add(Integer Value) {
    const Integer Index = TList::Add(ToItem(Value));
    Changed();
    return Index;
}

void TIntList::Delete(Integer Index) {
    TList::Delete(Index);
    Changed();
}

void TIntList::Clear() {
    TList::Clear();
    Changed();
}

void TIntList::Insert(Integer Index, Integer Value) {
    TList::Insert(Index, ToItem(Value));
}

void TIntList::Insert(Integer Value) {
    if (Count() == 0) {
        Add(Value);
        return;
    }
    // Keeps an ascending list ascending; an equal value goes in front of the entry the search hit.
    Insert(SortedPosOf(Value), Value);
}

void TIntList::DeleteValue(Integer Value) {
    const Integer Index = IndexOf(ToItem(Value));
    if (Index >= 0) Delete(Index);
}

bool TIntList::HasValue(Integer Value) const {
    return IndexOf(ToItem(Value)) >= 0;
}

// Binary search, valid only on ascending entries. An empty list starts with Hi at -1 and falls
// straight through to -1.
Integer TIntList::SortedIndexOf(Integer Value) const {
    Integer Lo = 0, Hi = Count() - 1;
    while (Hi >= Lo) {
        const Integer Mid = Lo + (Hi - Lo) / 2;
        const Integer Entry = Items(Mid);
        if (Value < Entry)
            Hi = Mid - 1;
        else if (Entry < Value)
            Lo = Mid + 1;
        else
            return Mid;
    }
    return -1;
}

Integer TIntList::SortedPosOf(Integer Value) const {
    if (Count() == 0) return 0;
    Integer Lo = 0, Hi = Count() - 1, Mid = 0;
    while (Hi >= Lo) {
        Mid = Lo + (Hi - Lo) / 2;
        const Integer Entry = Items(Mid);
        if (Value < Entry)
            Hi = Mid - 1;
        else if (Entry < Value)
            Lo = Mid + 1;
        else
            break;
    }
    // Mid is the last entry probed, so the value belongs directly before or after it. In 10, 20,
    // 30 the value 25 probes 20, then 30, and gives 2; the value 35 ends on 30 too and gives 3.
    return Items(Mid) < Value ? Mid + 1 : Mid;
}

String TIntList::StrValue() const {
    String Result;
    for (Integer i = 0; i < Count(); ++i) {
        if (i > 0) Result += u',';
        Result += IntToStr(Items(i));
    }
    return Result;
}

void TIntList::SetStrValue(const String& Value) {
    const std::unique_ptr<TStringList> Parts(Create<TStringList>());
    Parts->SetCommaText(Value);
    Clear();
    for (Integer i = 0; i < Parts->Count(); ++i)
        Add(StrToInt(Parts->Strings(i)));
}

void TIntList::BeforeDestruction() {
    // Dropped first, so a Changed() reached during destruction calls no handler.
    FOnChange = nullptr;
    TList::BeforeDestruction();
}

// ------------------------------------------------------------ TSortIndexList

void TSortIndexList::AddIndex(Integer ColumnIndex, bool Ascending) {
    Add(Ascending ? ColumnIndex : WithBits(BitsOf(ColumnIndex) | DescendingBit));
}

// Compares columns with the direction bit removed, so a column is found whichever way it sorts.
Integer TSortIndexList::FindIndex(Integer ColumnIndex) const {
    for (Integer i = 0; i < Count(); ++i)
        if (SortColumns(i) == ColumnIndex) return i;
    return -1;
}

void TSortIndexList::ToggleIndex(Integer ColumnIndex) {
    const Integer Index = FindIndex(ColumnIndex);
    if (Index >= 0) SetSortDirections(Index, !SortDirections(Index));
}

Integer TSortIndexList::SortColumns(Integer Index) const {
    return WithBits(BitsOf(Items(Index)) & ColumnMask);
}

void TSortIndexList::SetSortColumns(Integer Index, Integer Value) {
    SetItems(Index, WithBits((BitsOf(Items(Index)) & DescendingBit) | (BitsOf(Value) & ColumnMask)));
}

bool TSortIndexList::SortDirections(Integer Index) const {
    return Items(Index) >= 0;
}

void TSortIndexList::SetSortDirections(Integer Index, bool Value) {
    const std::uint32_t Bits = BitsOf(Items(Index));
    SetItems(Index, WithBits(Value ? Bits & ColumnMask : Bits | DescendingBit));
}

// Columns 3 ascending and 5 descending become "u3;d5".
String TSortIndexList::SaveToString() const {
    String Result;
    for (Integer i = 0; i < Count(); ++i) {
        if (i > 0) Result += u';';
        Result += SortDirections(i) ? u'u' : u'd';
        Result += IntToStr(BitsOf(Items(i)) & ColumnTextMask);
    }
    return Result;
}

void TSortIndexList::LoadFromString(String S) {
    // Every item is read before the list changes: a damaged text is refused
    // whole and leaves the list as it was.
    std::vector<Integer> Entries;
    // Walked once from the front: a long list reads in time proportional
    // to its length.
    size_t Start = 0;
    while (Start < S.size()) {
        size_t End = S.find(u';', Start);
        if (End == String::npos) End = S.size();
        const String Item = S.substr(Start, End - Start);
        Start = End + 1;
        // Empty parts, as from a doubled or trailing semicolon, and lone letters are skipped
        // without an error.
        if (Length(Item) < 2) continue;
        Integer Column = 0, Code = 0;
        // Copy counts from 1, so this reads the text after the direction letter; a nonzero Code
        // means it is not a number.
        Val(Copy(Item, 2), Column, Code);
        // The text form holds a column in 16 bits.
        if (Code != 0 || Column < 0 || Column > Integer(ColumnTextMask))
            throw EConvertError(u"Invalid sort index \"" + Item + u"\"");
        Entries.push_back(Item[0] == u'u' ? Column : WithBits(BitsOf(Column) | DescendingBit));
    }
    Clear();
    for (const Integer Entry : Entries)
        Add(Entry);
}
