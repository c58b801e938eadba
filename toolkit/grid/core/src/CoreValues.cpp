// Cells read and written as integers, numbers, dates and times, and the
// values of form controls inside a cell's markup.

#include "grid/GridUnit.h"
#include "grid/SortKey.h"
#include "grid/ZirOvararIzazCore.h"
#include "gridbase/MarkupControls.h"
#include "gridbase/MarkupText.h"
#include "gridbase/RarEvad.h"
#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/FormatSettings.h"
#include "rtl/MathUtils.h"
#include "rtl/StringUtils.h"

#include <cmath>

namespace {

const char16_t* const NoInteger = u"Cell does not contain integer value";
const char16_t* const NoFloat = u"Cell does not contain a float value";

bool CountsAsZero(const String& Text) {
    return Text.empty() || Text == u"-";
}

// A number in "." notation with an optional exponent and no thousands
// separators, as the platform's conversion reads it.
bool ParsePlainFloat(const String& Text, Double& Value) {
    return TryStrToFloat(Text, Value, TFormatSettings::Invariant());
}

Integer ParseIntegerText(const String& Text, bool AllowFraction) {
    if (CountsAsZero(Text)) return 0;
    const bool HasSeparator = Text.find(GridDecimalSeparator()) != String::npos ||
                              Text.find(GridThousandSeparator()) != String::npos;
    if (AllowFraction && HasSeparator) {
        Double Value = 0;
        if (!ParsePlainFloat(Text, Value) || !std::isfinite(Value) || std::fabs(Value) > 2147483647.0)
            throw EKelGridError(NoInteger);
        return Integer(Round(Value));
    }
    Integer Value = 0;
    if (!TryStrToInt(Text, Value)) throw EKelGridError(NoInteger);
    return Value;
}

// A displayed number read as a double, or a throw when it holds none.
Double ParseFloatText(const String& Text) {
    Double Value = 0;
    if (!ReadDisplayedNumber(Text, Value)) throw EKelGridError(NoFloat);
    return Value;
}

} // namespace

bool ReadDisplayedNumber(const String& Text, Double& Value) {
    Value = 0;
    const String Trimmed = Trim(Text);
    if (CountsAsZero(Trimmed)) return true;
    const String Normal = NormalizeNumberText(Trimmed);
    return !CountsAsZero(Normal) && ParsePlainFloat(Normal, Value);
}

TGridItem* TZirOvararIzazCore::HiddenEntryOf(Integer RealRow) const {
    if (NumHiddenRows() == 0) return nullptr;
    const Integer Pos = FHiddenRows->LowerBound(RealRow);
    if (Pos == NumHiddenRows()) return nullptr;
    TGridItem* Entry = HiddenItem(Pos);
    return Entry->Idx() == RealRow ? Entry : nullptr;
}

String TZirOvararIzazCore::AllCells(Integer ACol, Integer ARow) {
    if (ACol < 0 || ARow < 0) return String();
    if (TGridItem* Entry = HiddenEntryOf(ARow)) {
        // A hidden row's cell reads as a displayed one's would: empty past
        // the grid's columns, its text as shown inside them. A read leaves
        // the stored texts as they are.
        if (ACol >= TotalColCount()) return String();
        String Value = ParkedOwnText(Entry, ACol);
        GetDisplText(ACol, ARow, Value);
        return Value;
    }
    return Cells(ACol, DisplRowIndex(ARow));
}

String TZirOvararIzazCore::ParkedOwnText(const TGridItem* Entry, Integer ACol) {
    const TStrings* Items = Entry->Items();
    if (ACol < 0 || ACol >= Items->Count()) return String();
    // A cell that stood in for its merge's first cell keeps the merge's text
    // with the row, to show it again when the row comes back; the row shows
    // no merge while hidden, so the cell reads as its own text.
    if (auto* P = dynamic_cast<TCellProperties*>(Items->Objects(ACol)); P && P->HoldsOwnText()) {
        String Own = P->ReleaseOwnText();
        P->HoldOwnText(Own);
        return Own;
    }
    return Items->Strings(ACol);
}

String TZirOvararIzazCore::ParkedCellText(Integer ACol, Integer ARow) const {
    const TGridItem* Entry = HiddenEntryOf(ARow);
    if (!Entry || ACol < 0 || ACol >= Entry->Items()->Count()) return String();
    return Entry->Items()->Strings(ACol);
}

void TZirOvararIzazCore::SetAllCells(Integer ACol, Integer ARow, const String& Value) {
    if (ACol < 0 || ARow < 0) return;
    if (TGridItem* Entry = HiddenEntryOf(ARow)) {
        // Only the grid's columns are written, as on a displayed row.
        if (ACol >= TotalColCount()) return;
        TStrings* Items = Entry->Items();
        while (Items->Count() <= ACol) Items->Add(String());
        WriteParkedCell(Entry, ACol, Value);
        return;
    }
    SetCells(ACol, DisplRowIndex(ARow), Value);
    if (RealToDisplColumn(ACol) != ACol) RepaintCell(RealToDisplColumn(ACol), DisplRowIndex(ARow));
}

void TZirOvararIzazCore::WriteParkedCell(TGridItem* Entry, Integer ACol, const String& Value) {
    TStrings* Items = Entry->Items();
    // The row shows no merge while hidden: what a program writes there is
    // the cell's own text. A first cell holding its own text aside under
    // the merge's (in place of a first cell that went, or standing in)
    // keeps the merge's text and holds the new one aside instead.
    auto* Record = dynamic_cast<TCellProperties*>(Items->Objects(ACol));
    if (Record && Record->HoldsOwnText() && Record->MergeTag() != 0 && Record->MergeFirst()) {
        Record->HoldOwnText(Value);
        return;
    }
    Items->SetStrings(ACol, Value);
    // Were a held text kept, the merge laid again or taken apart when the
    // row comes back would give it back over this one.
    if (Record && Record->HoldsOwnText()) (void)Record->ReleaseOwnText();
    // A merge's own first cell holds the merge's text: a displayed cell
    // standing in for it shows the new one, which it hands back when the
    // row comes back.
    if (Record && Record->MergeTag() != 0 && Record->MergeFirst() && !Record->StandsIn())
        ShowTextInStandIn(Record->MergeTag(), Value);
}

void TZirOvararIzazCore::ShowTextInStandIn(Integer Tag, const String& Value) {
    if (!FStoodInMerges.count(Tag)) return;
    // A stand-in hidden in its turn keeps the merge's text too, and hands it
    // back to the first cell when the two meet again: it follows the new
    // text as a displayed one does.
    const auto StandsIn = [](const TCellProperties& P, Integer) { return P.StandsIn(); };
    if (AnyHiddenCellOfMerge(Tag, StandsIn))
        for (Integer i = 0; i < NumHiddenRows(); ++i) {
            TGridItemCells* Items = HiddenItem(i)->Items();
            for (Integer c = 0; c < Items->Count(); ++c)
                if (const auto* P = static_cast<const TCellProperties*>(Items->Objects(c));
                    P && P->MergeTag() == Tag && P->StandsIn())
                    Items->SetStrings(c, Value);
        }
    for (Integer r = 0; r < RowCount(); ++r)
        for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(r)); c < Stored; ++c)
            if (const TCellProperties* P = RecordOf(c, r); P && P->MergeTag() == Tag && P->StandsIn()) {
                TStringGrid::SetCells(c, r, Value);
                RepaintCell(c, r);
                return;
            }
}

String TZirOvararIzazCore::GetCellsEx(Integer ACol, Integer ARow) {
    return AllCells(ACol, ARow);
}

TCellProperties* TZirOvararIzazCore::GetRealObject(Integer ACol, Integer ARow) {
    if (TGridItem* Entry = HiddenEntryOf(ARow)) {
        TStrings* Items = Entry->Items();
        return ACol >= 0 && ACol < Items->Count() ? dynamic_cast<TCellProperties*>(Items->Objects(ACol)) : nullptr;
    }
    return RecordOf(ACol, DisplRowIndex(ARow));
}

String TZirOvararIzazCore::StrippedCells(Integer ACol, Integer ARow) {
    return MarkupToPlainText(Cells(ACol, ARow));
}

Integer TZirOvararIzazCore::Ints(Integer ACol, Integer ARow) {
    return ParseIntegerText(Trim(StrippedCells(ACol, ARow)), true);
}

void TZirOvararIzazCore::SetInts(Integer ACol, Integer ARow, Integer Value) {
    SetCells(ACol, ARow, IntToStr(Value));
    if (FNumHidden > 0) RepaintCell(RealToDisplColumn(ACol), ARow);
}

Integer TZirOvararIzazCore::AllInts(Integer ACol, Integer ARow) {
    return ParseIntegerText(Trim(AllCells(ACol, ARow)), false);
}

void TZirOvararIzazCore::SetAllInts(Integer ACol, Integer ARow, Integer Value) {
    SetAllCells(ACol, ARow, IntToStr(Value));
}

Double TZirOvararIzazCore::Floats(Integer ACol, Integer ARow) {
    return ParseFloatText(MarkupToPlainText(Cells(ACol, ARow)));
}

void TZirOvararIzazCore::SetFloats(Integer ACol, Integer ARow, Double Value) {
    SetCells(ACol, ARow, Format(FFloatFormat, {Value}));
}

Double TZirOvararIzazCore::AllFloats(Integer ACol, Integer ARow) {
    return ParseFloatText(AllCells(ACol, ARow));
}

void TZirOvararIzazCore::SetAllFloats(Integer ACol, Integer ARow, Double Value) {
    SetAllCells(ACol, ARow, Format(FFloatFormat, {Value}));
}

TDateTime TZirOvararIzazCore::Dates(Integer ACol, Integer ARow) {
    return StrToDate(Cells(ACol, ARow));
}

void TZirOvararIzazCore::SetDates(Integer ACol, Integer ARow, TDateTime Value) {
    if (Value > 0 || std::isnan(Value) || FShowNullDates)
        SetCells(ACol, ARow, FormatDateTime(GridShortDateFormat(), Value));
    else
        SetCells(ACol, ARow, String());
}

TDateTime TZirOvararIzazCore::Times(Integer ACol, Integer ARow) {
    return StrToTime(Cells(ACol, ARow));
}

void TZirOvararIzazCore::SetTimes(Integer ACol, Integer ARow, TDateTime Value) {
    SetCells(ACol, ARow, FormatDateTime(GridLongTimeFormat(), Value));
}

TDateTime TZirOvararIzazCore::DateTimes(Integer ACol, Integer ARow) {
    TDateTime Value = 0;
    const String Text = Cells(ACol, ARow);
    if (Text.empty() || !TryStrToDateTime(Text, Value)) return 0;
    return Value;
}

void TZirOvararIzazCore::SetDateTimes(Integer ACol, Integer ARow, TDateTime Value) {
    if (Value > 0 || std::isnan(Value) || FShowNullDates)
        SetCells(ACol, ARow, FormatDateTime(GridShortDateFormat() + u" " + GridShortTimeFormat(), Value));
    else
        SetCells(ACol, ARow, String());
}

String TZirOvararIzazCore::ControlValues(Integer ACol, Integer ARow, const String& ID) {
    String Value;
    if (!GetMarkupControlValue(Cells(ACol, ARow), ID, Value)) return String();
    return Value;
}

void TZirOvararIzazCore::SetControlValues(Integer ACol, Integer ARow, const String& ID, const String& Value) {
    String Text = Cells(ACol, ARow);
    if (SetMarkupControlValue(Text, ID, Value)) SetCells(ACol, ARow, Text);
}

void TZirOvararIzazCore::DoGetFloatFormat(Integer ACol, Integer ARow, String& AFloatFormat) {
    AFloatFormat = FFloatFormat;
    if (!OnGetFloatFormat) return;
    bool IsFloat = false;
    String Format;
    OnGetFloatFormat(this, ACol, ARow, IsFloat, Format);
    if (IsFloat) AFloatFormat = Format;
}
