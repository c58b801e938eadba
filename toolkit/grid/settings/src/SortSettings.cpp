/*
 * Keeps a grid's sort settings, repaints what a change affects, and turns the sort state into a
 * short text and back. The grid is reached through FOwner, which may be null; the object then
 * still holds its values but repaints and sorts nothing. A sort is described either by one column
 * with a direction or by the owner's index list, and FIndexShow selects which of the two
 * SaveToString writes. LoadFromString restores the state first and asks the owner to sort last, so
 * that the sort sees the new values.
 */
#include "grid/SortSettings.h"

#include "grid/GridError.h"
#include "gridbase/IntList.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"

const TClassInfo& TSortSettings::StaticClassInfo() {
    using C = TSortSettings;
    // The colour properties pass TypeInfo_TColor so that they are registered as colours. Column
    // defaults to -1, the value Remove sets for no sorted column.
    static const TClassInfo Info =
        TClassBuilder<C, TPersistent>()
            .Property(u"AutoSortForGrouping", &C::AutoSortForGrouping, &C::SetAutoSortForGrouping)
            .Default(true)
            .Property(u"AutoColumnMerge", &C::AutoColumnMerge, &C::SetAutoColumnMerge)
            .Default(false)
            .Property(u"DefaultFormat", &C::DefaultFormat, &C::SetDefaultFormat)
            .Default(ssAutomatic)
            .Property(u"Column", &C::Column, &C::SetColumn)
            .Default(-1)
            .Property(u"Show", &C::Show, &C::SetShow)
            .Default(false)
            .Property(u"IndexShow", &C::IndexShow, &C::SetIndexShow)
            .Default(false)
            .Property(u"IndexColor", TypeInfo_TColor(), &C::IndexColor, &C::SetIndexColor)
            .Default(TColor(0x0000FFFF))
            .Property(u"IndexSortKey", &C::IndexSortKey, &C::SetIndexSortKey)
            .Default(ikShift)
            .Property(u"Full", &C::Full, &C::SetFull)
            .Default(true)
            .Property(u"SingleColumn", &C::SingleColumn, &C::SetSingleColumn)
            .Default(false)
            .Property(u"IgnoreBlanks", &C::IgnoreBlanks, &C::SetIgnoreBlanks)
            .Default(false)
            .Property(u"BlankPos", &C::BlankPos, &C::SetBlankPos)
            .Default(blFirst)
            .Property(u"AutoFormat", &C::AutoFormat, &C::SetAutoFormat)
            .Default(true)
            .Property(u"Direction", &C::Direction, &C::SetDirection)
            .Default(sdAscending)
            .Property(u"UpGlyph", &C::UpGlyph, &C::SetUpGlyph)
            .Property(u"DownGlyph", &C::DownGlyph, &C::SetDownGlyph)
            .Property(u"IgnoreCase", &C::IgnoreCase, &C::SetIgnoreCase)
            .Default(false)
            .Property(u"IndexUpGlyph", &C::IndexUpGlyph, &C::SetIndexUpGlyph)
            .Property(u"IndexDownGlyph", &C::IndexDownGlyph, &C::SetIndexDownGlyph)
            .Property(u"InitSortDirection", &C::InitSortDirection, &C::SetInitSortDirection)
            .Default(sdAscending)
            .Property(u"FixedCols", &C::FixedCols, &C::SetFixedCols)
            .Default(false)
            .Property(u"NormalCellsOnly", &C::NormalCellsOnly, &C::SetNormalCellsOnly)
            .Default(false)
            .Property(u"Row", &C::Row, &C::SetRow)
            .Default(0)
            .Property(u"UndoSort", &C::UndoSort, &C::SetUndoSort)
            .Default(false)
            .Property(u"SortOnVirtualCells", &C::SortOnVirtualCells, &C::SetSortOnVirtualCells)
            .Default(true)
            .Property(u"HeaderColor", TypeInfo_TColor(), &C::HeaderColor, &C::SetHeaderColor)
            .Default(TColor(clNone))
            .Property(u"HeaderColorTo", TypeInfo_TColor(), &C::HeaderColorTo, &C::SetHeaderColorTo)
            .Default(TColor(clNone))
            .Property(u"HeaderMirrorColor", TypeInfo_TColor(), &C::HeaderMirrorColor, &C::SetHeaderMirrorColor)
            .Default(TColor(clNone))
            .Property(u"HeaderMirrorColorTo", TypeInfo_TColor(), &C::HeaderMirrorColorTo, &C::SetHeaderMirrorColorTo)
            .Default(TColor(clNone))
            .Build();
    return Info;
}

// The four bitmaps are created here because the glyph setters and Assign use them without a null
// test.
TSortSettings::TSortSettings(IGridSettingsOwner* AOwner)
    : FOwner(AOwner), FUpGlyph(std::make_unique<TBitmap>()), FDownGlyph(std::make_unique<TBitmap>()),
      FIndexUpGlyph(std::make_unique<TBitmap>()), FIndexDownGlyph(std::make_unique<TBitmap>()) {}

TSortSettings::~TSortSettings() = default;

TPersistent* TSortSettings::GetOwner() const {
    return FOwner ? FOwner->GridObject() : nullptr;
}

void TSortSettings::SetShow(bool Value) {
    if (FShow == Value) return;
    FShow = Value;
    // Repaints the whole grid, while a new column or header colour repaints a single row.
    if (FOwner) FOwner->Repaint();
}

void TSortSettings::SetColumn(Integer Value) {
    if (FColumn == Value) return;
    FColumn = Value;
    // The row repainted is the one in FRow; a negative FRow names no row, so nothing is drawn. The
    // data is not sorted here: LoadFromString calls SortOnColumn itself afterwards.
    if (FOwner && FRow >= 0) FOwner->RepaintRow(FRow);
}

// Field refers to the colour member to change, so the comparison and the repaint need writing once
// for several colours.
void TSortSettings::SetHeaderColour(TColor& Field, TColor Value) {
    if (Field == Value) return;
    Field = Value;
    // The header row is asked for at each change, not stored. Without a handler it counts as -1,
    // and the colour is kept without a repaint.
    const Integer HeaderRow = OnHeaderRow ? OnHeaderRow() : -1;
    if (FOwner && HeaderRow >= 0) FOwner->RepaintRow(HeaderRow);
}

void TSortSettings::SetUpGlyph(const TBitmap* Value) {
    // The glyph setters copy into the bitmap this object owns and do not keep the pointer passed
    // in.
    FUpGlyph->Assign(Value);
}
void TSortSettings::SetDownGlyph(const TBitmap* Value) {
    FDownGlyph->Assign(Value);
}
void TSortSettings::SetIndexUpGlyph(const TBitmap* Value) {
    FIndexUpGlyph->Assign(Value);
}
void TSortSettings::SetIndexDownGlyph(const TBitmap* Value) {
    FIndexDownGlyph->Assign(Value);
}

void TSortSettings::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TSortSettings*>(Source);
    if (!Other) return;
    // The fields are written directly, so copying neither repaints nor sorts, and FRow skips the
    // test in SetRow. FOwner is not copied: the settings stay with their own grid.
    FShow = Other->FShow;
    FIndexShow = Other->FIndexShow;
    FFull = Other->FFull;
    FSingleColumn = Other->FSingleColumn;
    FIgnoreBlanks = Other->FIgnoreBlanks;
    FBlankPos = Other->FBlankPos;
    FAutoFormat = Other->FAutoFormat;
    FDirection = Other->FDirection;
    FUpGlyph->Assign(Other->FUpGlyph.get());
    FDownGlyph->Assign(Other->FDownGlyph.get());
    FIndexUpGlyph->Assign(Other->FIndexUpGlyph.get());
    FIndexDownGlyph->Assign(Other->FIndexDownGlyph.get());
    FNormalCellsOnly = Other->FNormalCellsOnly;
    FFixedCols = Other->FFixedCols;
    FColumn = Other->FColumn;
    FRow = Other->FRow;
    FAutoColumnMerge = Other->FAutoColumnMerge;
    FIndexColor = Other->FIndexColor;
    FInitSortDirection = Other->FInitSortDirection;
    FUndoSort = Other->FUndoSort;
    FAutoSortForGrouping = Other->FAutoSortForGrouping;
    FHeaderColor = Other->FHeaderColor;
    FHeaderColorTo = Other->FHeaderColorTo;
    FHeaderMirrorColor = Other->FHeaderMirrorColor;
    FHeaderMirrorColorTo = Other->FHeaderMirrorColorTo;
    FIndexSortKey = Other->FIndexSortKey;
    FDefaultFormat = Other->FDefaultFormat;
}

void TSortSettings::SetRow(Integer Value) {
    // The limit applies only with an owner that is not loading; otherwise -1 switches it off, so a
    // row set during loading is not tested against the number of fixed rows. With 2 fixed rows, 0
    // and 1 pass and 2 raises; with none, 0 raises too. Negative values pass.
    const Integer Fixed = FOwner && !FOwner->IsLoading() ? FOwner->SortFixedRows() : -1;
    if (Fixed >= 0 && Value >= Fixed) throw EKelGridError(u"Sort row should be smaller than number of fixed rows");
    FRow = Value;
}

void TSortSettings::Remove() {
    // Done before the owner test, so the column is cleared without a grid as well.
    SetColumn(-1);
    if (!FOwner) return;
    if (TSortIndexList* Indexes = FOwner->SortIndexList()) Indexes->Clear();
    const Integer Fixed = FOwner->SortFixedRows();
    // Repaints the last fixed row, row 1 when there are 2. SetColumn repaints just FRow, and
    // nothing if the column was already -1, though clearing the index list may have changed what
    // the header shows.
    if (Fixed > 0) FOwner->RepaintRow(Fixed - 1);
}

// Writes "i;" and the index list, or a direction letter and the column: ascending on column 3
// gives "u3", descending with no column "d-1". Without an index list the text is "i;" alone, which
// LoadFromString accepts.
String TSortSettings::SaveToString() const {
    if (FIndexShow) {
        const TSortIndexList* Indexes = FOwner ? FOwner->SortIndexList() : nullptr;
        return u"i;" + (Indexes ? Indexes->SaveToString() : String());
    }
    return (FDirection == sdAscending ? u"u" : u"d") + IntToStr(FColumn);
}

void TSortSettings::LoadFromString(const String& Value) {
    // An empty text means nothing was saved, and the present settings stay.
    if (Value.empty()) return;
    if (Value.size() >= 2 && Value.find(u"i;") != String::npos) {
        const String Rest = Value.substr(2);
        TSortIndexList* Indexes = FOwner ? FOwner->SortIndexList() : nullptr;
        // A damaged index list is refused before anything changes.
        if (!Rest.empty() && Indexes) Indexes->LoadFromString(Rest);
        SetShow(true);
        FIndexShow = true;
        // Indexes is non-null only when FOwner is, so the owner needs no further test. With "i;"
        // alone the index display is switched on but nothing is sorted.
        if (!Rest.empty() && Indexes) FOwner->SortOnIndexes();
        return;
    }
    SetShow(true);
    // A direction letter and at least one digit are needed, so a single character is refused.
    if (Value.size() < 2) throw EKelGridError(u"Invalid sort settings specifier");
    FIndexShow = false;
    // Traced for "d2": there is no u, so the direction is descending, and the text after the first
    // character gives column 2.
    FDirection = Value.find(u'u') != String::npos ? sdAscending : sdDescending;
    Integer NewColumn = 0;
    // If no number follows the letter, the column stays as it was and no sort is started.
    if (!TryStrToInt(Value.substr(1), NewColumn)) return;
    SetColumn(NewColumn);
    // Called even when SetColumn found the column unchanged, since the direction may be new.
    if (FOwner) FOwner->SortOnColumn();
}
