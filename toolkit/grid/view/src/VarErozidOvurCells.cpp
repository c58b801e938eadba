// The column grid's per-cell answers: look, colours, borders, alignment,
// editor kind and settings, editability, fixed and password cells, check
// values, virtual check boxes and buttons, float and sort formats, filter
// lists and size limits, each from the cell's column item before the string
// grid's own answer runs.

#include "grid/VarErozidOvur.h"
#include "grid/EditLink.h"
#include "grid/GridCombo.h"
#include "grid/GridPickerEditors.h"

#include "gridbase/RarEvad.h"
#include "kel/KelStyle.h"
#include "rtl/Format.h"

#include <algorithm>
#include <cstdint>

namespace {

// In this file clNone stands for "nothing set", so callers skip such a colour and keep the one
// already chosen.
bool Has(TColor C) { return C != clNone; }

// The text before the first "=" of a filter line (all of it without one),
// and the text after it.
String FilterDisplay(const String& Line) {
    const auto At = Line.find(u'=');
    return At == String::npos ? Line : Line.substr(0, At);
}
String FilterCondition(const String& Line) {
    // Splitting at the first "=" lets a condition hold its own: "Over=>=5" is cut at index 4,
    // giving "Over" to show and ">=5" as the condition. A line without "=" serves as both.
    const auto At = Line.find(u'=');
    return At == String::npos ? Line : Line.substr(At + 1);
}

// A column's link becomes the grid's current one. An open editor keeps its
// link (painting asks every cell's editor kind, and the link in use must
// still store its value). The grid forgets the free notification of the
// link it lets go, yet columns may still hold that link: its going must
// still reach the grid.
void UseColumnEditLink(TVarErozidOvur& Grid, TEditLink* Link) {
    if (Grid.EditMode()) return;
    // The old link has to be read before the switch, since afterwards EditLink() no longer returns
    // it. The request is then renewed only if there was a link and it really changed.
    TEditLink* Previous = Grid.EditLink();
    Grid.SetEditLink(Link);
    if (Previous && Previous != Link) Previous->FreeNotification(&Grid);
}

} // namespace

// Only the left and top edges are tested here, so right-hand fixed columns and footer rows still
// count as normal cells. Use IsBodyCell where those must be left out.
bool TVarErozidOvur::IsNormalCell(Integer ACol, Integer ARow) const {
    return ACol >= FixedCols() && ARow >= FixedRows();
}

// The column limit adds the hidden columns to ColCount(), so ACol must be counted with them. With
// ColCount() 10, two hidden and one fixed right column the limit is 11: column 10 is in the body,
// column 11 is not.
bool TVarErozidOvur::IsBodyCell(Integer ACol, Integer ARow) const {
    return IsNormalCell(ACol, ARow) && ACol < ColCount() + NumHiddenColumns() - FixedRightCols() &&
           ARow < RowCount() - FixedFooters();
}

// A column without a format, or a cell without a column item, falls back to the grid's format.
// GetFormattedCell does not use this fallback; it starts from the column's own format alone.
String TVarErozidOvur::ColumnFloatFormat(Integer ACol) const {
    const TGridColumnItem* Item = ColumnItem(ACol);
    return Item && !Item->FloatFormat().empty() ? Item->FloatFormat() : FloatFormat();
}

// ---- Look on the screen ----

void TVarErozidOvur::GetCellLook(Integer ACol, Integer ARow, TFont* AFont, TBrush* ABrush, TColor& ColorTo,
                                 TColor& MirrorColor, TColor& MirrorColorTo, TAlignment& HAlign,
                                 TVAlignment& VAlign, bool& WordWrap, TCellGradientDirection& GradientDirection) {
    const TGridColumnItem* Item = ColumnItem(ACol);
    // The base answers only for a column without an item. For the others everything is worked out
    // below, and MirrorColor and MirrorColorTo keep the values the caller passed in.
    if (!Item) {
        TZirOvararIzaz::GetCellLook(ACol, ARow, AFont, ABrush, ColorTo, MirrorColor, MirrorColorTo, HAlign, VAlign,
                                    WordWrap, GradientDirection);
        return;
    }
    AFont->Assign(Item->Font());
    ABrush->SetColor(Item->Color());
    ColorTo = clNone;
    HAlign = ARow < FixedRows() ? Item->HeaderAlignment() : Item->Alignment();
    VAlign = VAlignment();
    WordWrap = TZirOvararIzaz::WordWrap();
    GradientDirection = GradientVertical;
    // This comes after the column's colour has been set, so that a fixed cell ends with no brush
    // colour of its own.
    if (IsFixed(ACol, ARow)) {
        ABrush->SetColor(clNone);
        ColorTo = clNone;
        if (VCLStylesActive(TStyleServicesState{}, IsDesigning()) && StyleElements().Contains(seFont))
            AFont->SetColor(clNone);
    }
    // Bands are handled last and so replace both the column's colour and the value set for fixed
    // cells.
    if (Bands()->Active() && Item->ShowBands()) {
        ABrush->SetColor(clNone);
        ColorTo = clNone;
        const Integer Total = Bands()->PrimaryLength() + Bands()->SecondaryLength();
        // The test on Total also keeps the remainder from dividing by zero. With one fixed row,
        // primary length 2 and secondary length 1, Total is 3: row 3 gives (3 - 1) % 3 = 2 and
        // takes the secondary colour, row 4 gives 0 and starts the primary band again.
        if (Total > 0)
            ABrush->SetColor((ARow - FixedRows()) % Total < Bands()->PrimaryLength() ? Bands()->PrimaryColor()
                                                                                      : Bands()->SecondaryColor());
    }
}

void TVarErozidOvur::DoGetCellColor(Integer ACol, Integer ARow, TGridDrawState AState, TBrush* ABrush,
                                    TFont* AFont) {
    const TGridColumnItem* Item = ColumnItem(ACol);
    // There is no lower row limit, so header rows come in here too and NormalRow tells them apart.
    // Left and right fixed columns and footers go straight to the base with the brush and font
    // they arrived with.
    if (Item && ACol >= FixedCols() && ACol < ColCount() + NumHiddenColumns() - FixedRightCols() &&
        ARow < RowCount() - FixedFooters()) {
        const bool NormalRow = ARow >= FixedRows();
        // A fixed column takes the grid's fixed colour in its header as well. Otherwise the brush
        // stays as it arrived for header rows, for active bands, and where a VCL style paints the
        // client area.
        if (Item->Fixed())
            ABrush->SetColor(FixedColor());
        else if (!(Item->ShowBands() && Bands()->Active()) && NormalRow &&
                 !(UsesVCLStyles() && Item->StyleElements().Contains(seClient)))
            ABrush->SetColor(Item->Color());
        // Assign overwrites the whole font, colour included, so the incoming colour is saved
        // first. It is put back for header rows and where styles control the font colour.
        const TColor FontColor = AFont->Color();
        AFont->Assign(NormalRow ? Item->Font() : Item->HeaderFont());
        if (!NormalRow || (UsesVCLStyles() && StyleElements().Contains(seFont) &&
                           Item->StyleElements().Contains(seFont)))
            AFont->SetColor(FontColor);
        // The cell's record is applied after the column's values and after the font colour is
        // restored, so a colour set in it wins over both. Colours left at clNone change nothing.
        if (const TCellProperties* Props = RecordOf(ACol, ARow)) {
            if (Has(Props->BrushColor())) ABrush->SetColor(Props->BrushColor());
            if (Has(Props->FontColor())) AFont->SetColor(Props->FontColor());
        }
    }
    TZirOvararIzaz::DoGetCellColor(ACol, ARow, AState, ABrush, AFont);
}

void TVarErozidOvur::DoGetAlignment(Integer ACol, Integer ARow, TAlignment& HAlign, TVAlignment& VAlign) {
    if (const TGridColumnItem* Item = ColumnItem(ACol)) {
        HAlign = ARow < FixedRows() ? Item->HeaderAlignment() : Item->Alignment();
        // Where a cell has a record, its alignment replaces the column's, in header rows too.
        // VAlign passes through to the base untouched.
        if (const TCellProperties* Props = RecordOf(ACol, ARow)) HAlign = Props->Alignment();
    }
    TZirOvararIzaz::DoGetAlignment(ACol, ARow, HAlign, VAlign);
}

void TVarErozidOvur::DoGetCellBorder(Integer ACol, Integer ARow, TPen* APen, TCellBorders& Borders) {
    // Header rows and left fixed columns skip this block, so the base receives their pen and
    // borders just as the caller set them.
    if (const TGridColumnItem* Item = ColumnItem(ACol); Item && IsNormalCell(ACol, ARow)) {
        Borders = Item->Borders();
        APen->Assign(Item->BorderPen());
    }
    TZirOvararIzaz::DoGetCellBorder(ACol, ARow, APen, Borders);
}

// ---- Printing ----

void TVarErozidOvur::DoGetCellPrintColor(Integer ACol, Integer ARow, TGridDrawState AState, TBrush* ABrush,
                                         TFont* AFont) {
    if (const TGridColumnItem* Item = ColumnItem(ACol)) {
        // Unlike IsNormalCell, this covers all four sides: headers, left and right fixed columns,
        // and footers. Those cells get the print settings' fixed font and keep their brush.
        const bool FixedArea = ARow < FixedRows() || ACol < FixedCols() ||
                               ACol >= ColCount() + NumHiddenColumns() - FixedRightCols() ||
                               ARow >= RowCount() - FixedFooters();
        if (FixedArea) {
            AFont->Assign(PrintSettings()->FixedFont());
        } else {
            const TCellProperties* Props = RecordOf(ACol, ARow);
            // The order decides the colour: a fixed column ignores the record's brush, and printed
            // bands leave the brush as it came in. Bands that are active but not set to print do
            // not count, so the print colour applies then.
            if (Item->Fixed())
                ABrush->SetColor(FixedColor());
            else if (!(Item->ShowBands() && Bands()->Active() && Bands()->Print())) {
                ABrush->SetColor(Item->PrintColor());
                if (Props && Has(Props->BrushColor())) ABrush->SetColor(Props->BrushColor());
            }
            // The record's font details are laid over a custom column print font only. Without
            // one, the print settings' font is used as it is and the record's font has no say.
            if (Item->PrintFontCustom()) {
                AFont->Assign(Item->PrintFont());
                if (Props) {
                    if (Has(Props->FontColor())) AFont->SetColor(Props->FontColor());
                    // An empty style, a size of 0 and an empty name each mean "not set", so that
                    // part of the column's print font stays.
                    if (!Props->FontStyle().Empty()) AFont->SetStyle(Props->FontStyle());
                    if (Props->FontSize() != 0) AFont->SetHeight(Props->FontSize()); // the record holds a height
                    if (!Props->FontName().empty()) AFont->SetName(Props->FontName());
                }
            } else {
                AFont->Assign(PrintSettings()->Font());
            }
        }
    }
    TZirOvararIzaz::DoGetCellPrintColor(ACol, ARow, AState, ABrush, AFont);
}

void TVarErozidOvur::DoGetCellPrintBorder(Integer ACol, Integer ARow, TPen* APen, TCellBorders& Borders) {
    // Without custom print borders the column adds nothing, and its screen borders are not used in
    // their place.
    if (const TGridColumnItem* Item = ColumnItem(ACol); Item && IsNormalCell(ACol, ARow) && Item->PrintBorderCustom()) {
        Borders = Item->PrintBorders();
        APen->Assign(Item->PrintBorderPen());
    }
    TZirOvararIzaz::DoGetCellPrintBorder(ACol, ARow, APen, Borders);
}

// ---- Editing ----

void TVarErozidOvur::DoGetEditorType(Integer ACol, Integer ARow, TEditorType& AEditor) {
    // The column's float format is the column's own: it is read where the
    // column's cells are shown and edited (ColumnFloatFormat), and the
    // grid's FloatFormat stays as the application set it.
    if (const TGridColumnItem* Item = ColumnItem(ACol); Item && IsNormalCell(ACol, ARow)) {
        AEditor = Item->Editor();
        // The column's edit link (or none) becomes the grid's, once the
        // grid has made its editors.
        if (!ComponentState().Contains(csDesigning) && Combobox()) UseColumnEditLink(*this, Item->EditLink());
    }
    TZirOvararIzaz::DoGetEditorType(ACol, ARow, AEditor);
}

void TVarErozidOvur::DoGetEditorProp(Integer ACol, Integer ARow, TObject* AEditLink) {
    const TGridColumnItem* Item = ColumnItem(ACol);
    if (Item && IsNormalCell(ACol, ARow)) {
        // The editors are loaded before the base runs, so whatever the base does next already
        // finds this column's list, limits and caption in them.
        if (!ComponentState().Contains(csDesigning)) ApplyColumnEditorSettings(*Item);
        // Only a link that exists is set here. Clearing the grid's link for a column without one
        // is left to DoGetEditorType, which also passes on a null link.
        if (Item->EditLink()) UseColumnEditLink(*this, Item->EditLink());
        ControlLook()->SetDropDownCount(Item->DropDownCount());
    }
    TZirOvararIzaz::DoGetEditorProp(ACol, ARow, AEditLink);
}

void TVarErozidOvur::ApplyColumnEditorSettings(const TGridColumnItem& Item) {
    // Only editors the grid has made are touched; a combo column fills the
    // combo's list, any other column empties it.
    const TEditorType Kind = Item.Editor();
    // One combo serves the whole grid, so a list left from the column edited before has to be
    // emptied or it would stay in the control.
    if (TGridCombo* Combo = Combobox()) {
        if (Kind == edComboEdit || Kind == edComboList) {
            Combo->Items()->Assign(Item.ComboItems());
            Combo->SetDropDownCount(Item.DropDownCount());
        } else {
            Combo->Items()->Clear();
        }
    }
    // The four spin kinds share a single control, so limits and step are written again for each
    // column. A null Spin means it has not been made yet and is skipped.
    if (TGridSpin* Spin = MadeSpinEdit();
        Spin && (Kind == edSpinEdit || Kind == edFloatSpinEdit || Kind == edTimeSpinEdit || Kind == edDateSpinEdit)) {
        Spin->SetMinValue(Item.SpinMin());
        Spin->SetMaxValue(Item.SpinMax());
        Spin->SetIncrement(Item.SpinStep());
    }
    if (TGridEditBtn* Button = MadeBtnEdit(); Button && (Kind == edEditBtn || Kind == edMaskEditBtn)) {
        Button->SetButtonWidth(Item.ButtonWidth());
        Button->SetButtonCaption(Item.ButtonCaption());
    }
}

String TVarErozidOvur::ResolveEditMask(Integer ACol, Integer ARow) {
    String Mask;
    // ACol is a displayed position here and is turned into the item's index by RealColIndex. The
    // range check comes first, so a position beyond the collection is never mapped.
    if (ACol >= FixedCols() && ACol < FColumnCollection->Count())
        if (const TGridColumnItem* Item = ColumnItem(RealColIndex(ACol))) Mask = Item->EditMask();
    const String Own = TZirOvararIzaz::ResolveEditMask(ACol, ARow);
    // The base's mask wins if it has one, and the column's mask only fills the gap. In
    // ResolveEditLimit it is the other way round.
    return Own.empty() ? Mask : Own;
}

Integer TVarErozidOvur::ResolveEditLimit() {
    Integer Limit = TZirOvararIzaz::ResolveEditLimit();
    // The limit follows the grid's current column, as no cell is passed in. A column item's
    // EditLength replaces the base's limit whatever its value, 0 included.
    if (Col() >= FixedCols() && Col() < FColumnCollection->Count())
        if (const TGridColumnItem* Item = ColumnItem(RealColIndex(Col()))) Limit = Item->EditLength();
    return Limit;
}

void TVarErozidOvur::DoCanEdit(Integer ACol, Integer ARow, bool& CanEdit) {
    const TGridColumnItem* Item = ColumnItem(ACol);
    // The answer starts at false, so a cell without an item, a header cell, or any cell during
    // loading stays uneditable unless a later step allows it.
    CanEdit = false;
    if (!IsLoading() && Item && IsNormalCell(ACol, ARow)) CanEdit = !Item->ReadOnly() && !Item->Fixed();
    // A header cell was refused just above. One with a check box is allowed again when the
    // check-all action is on, as long as the column is not read-only.
    if (ARow < FixedRows() && MouseActions()->CheckAllCheck() && Item && HasCheckBox(ACol, ARow))
        CanEdit = !Item->ReadOnly();
    Integer BC = ACol, BR = ARow;
    // Cells outside the grid keep their own coordinates; the others are replaced by those of their
    // base cell. The record below and DoCanEditCell then work on that cell, while the column's
    // flags were taken from ACol.
    if (InGrid(ACol, ARow)) {
        const TPoint Base = BaseCell(ACol, ARow);
        BC = Base.X;
        BR = Base.Y;
    }
    // A record can only take editing away: it is looked at while CanEdit is still true and cannot
    // turn a refusal around. DoCanEditCell runs after it in either case.
    if (CanEdit && HasCellProperties(BC, BR)) CanEdit = !CellProperties(BC, BR)->ReadOnly();
    DoCanEditCell(BC, BR, CanEdit);
}

void TVarErozidOvur::DoIsPasswordCell(Integer ACol, Integer ARow, bool& IsPassword) {
    if (const TGridColumnItem* Item = ColumnItem(ACol)) IsPassword = Item->Password();
    TZirOvararIzaz::DoIsPasswordCell(ACol, ARow, IsPassword);
}

bool TVarErozidOvur::DoHasComboBox(Integer ACol, Integer ARow, TEditorType AEditor) {
    (void)AEditor;
    bool Has = false;
    if (const TGridColumnItem* Item = ColumnItem(ACol); Item && IsNormalCell(ACol, ARow))
        Has = Item->Editor() == edComboEdit || Item->Editor() == edComboList;
    // The handler runs for every cell, including those without an item, and starts from the
    // column's answer. Whatever it leaves in Has is returned; the AEditor passed in plays no part.
    if (OnHasComboBox) OnHasComboBox(this, ACol, ARow, Has);
    return Has;
}

void TVarErozidOvur::DoIsFixedCell(Integer ACol, Integer ARow, bool& IsFixed) {
    // The column is mapped through RealColIndex for the item lookup, while the normal-cell test
    // and the base call use ACol as given.
    if (const TGridColumnItem* Item = ColumnItem(RealColIndex(ACol)); Item && IsNormalCell(ACol, ARow))
        IsFixed = Item->Fixed();
    TZirOvararIzaz::DoIsFixedCell(ACol, ARow, IsFixed);
}

// ---- Check boxes and buttons ----

TCellType TVarErozidOvur::GetCellType(Integer ACol, Integer ARow) {
    // The string grid's type is that of the cell's own object; the shared
    // virtual one this grid hands out does not count.
    if (ACol < 0 || ARow < 0) return ctEmpty;
    // The base is named explicitly because a plain call would reach this class's override, which
    // may return the shared graphic with a virtual type already set in it.
    const TCellGraphic* Own = TZirOvararIzaz::GetCellGraphic(ACol, ARow);
    const TCellType Type = Own ? Own->CellType() : ctEmpty;
    const TGridColumnItem* Item = ColumnItem(ACol);
    // The column's check box type is reported only where the cell has no graphic type of its own,
    // so a cell's own object always comes first.
    if (Type == ctEmpty && Item && IsBodyCell(ACol, ARow) && Item->Editor() == edDataCheckBox) return ctDataCheckBox;
    return Type;
}

TCellGraphic* TVarErozidOvur::GetCellGraphic(Integer ACol, Integer ARow) {
    TCellGraphic* Graphic = TZirOvararIzaz::GetCellGraphic(ACol, ARow);
    const TGridColumnItem* Item = ColumnItem(ACol);
    // A graphic stored in the cell wins over the column's editor. The shared object is used only
    // in body cells, and not while the grid is being destroyed or before that object exists.
    if (Graphic || !Item || !FCellGraphic || IsDestroying() || !IsBodyCell(ACol, ARow)) return Graphic;
    if (Item->Editor() == edDataCheckBox) {
        // The same object is rewritten for each virtual cell, so its contents hold only until the
        // next call. A caller must finish with one cell before asking for another.
        FCellGraphic->SetCellType(ctVirtCheckBox);
    } else if (Item->Editor() == edButton) {
        FCellGraphic->SetCellType(ctVirtButton);
        // Width in the low 16 bits, height in the high 16 bits, each kept
        // within its 16 bits.
        const auto Side = [](Integer V) { return uint32_t(std::clamp<Integer>(V, 0, 0xFFFF)); };
        // A button 60 wide and 18 high gives 18 * 65536 + 60 = 1179708. Clamping first keeps a
        // negative or too large width from spilling into the height's bits.
        FCellGraphic->SetCellIndex(Integer(Side(Item->ButtonHeight()) << 16 | Side(Item->ButtonWidth())));
        FCellGraphic->SetCellText(Item->ButtonCaption());
    } else {
        return Graphic;
    }
    FCellGraphic->SetCellTransparent(ControlLook()->ControlStyle() == ZirOvararIzaz::csFlat);
    // The grid still owns this object, so the caller must not delete it or store it as the cell's
    // own.
    return FCellGraphic.get();
}

String TVarErozidOvur::DoGetCheckTrue(Integer ACol, Integer ARow) {
    String Value = TZirOvararIzaz::DoGetCheckTrue(ACol, ARow);
    // The column's value replaces the base's in body cells, even when it is empty. Headers, fixed
    // columns and footers keep the base's answer.
    if (const TGridColumnItem* Item = ColumnItem(ACol); Item && IsBodyCell(ACol, ARow)) Value = Item->CheckTrue();
    return Value;
}

String TVarErozidOvur::DoGetCheckFalse(Integer ACol, Integer ARow) {
    String Value = TZirOvararIzaz::DoGetCheckFalse(ACol, ARow);
    if (const TGridColumnItem* Item = ColumnItem(ACol); Item && IsBodyCell(ACol, ARow)) Value = Item->CheckFalse();
    return Value;
}

// ---- Numbers and sorting ----

void TVarErozidOvur::DoGetFloatFormat(Integer ACol, Integer ARow, String& AFloatFormat) {
    (void)ARow;
    AFloatFormat = ColumnFloatFormat(ACol);
}

String TVarErozidOvur::GetFormattedCell(Integer ACol, Integer ARow) {
    const TGridColumnItem* Item = ColumnItem(ACol);
    if (!Item) return TZirOvararIzaz::GetFormattedCell(ACol, ARow);
    const String Text = Cells(ACol, ARow);
    // The grid-wide format is left out on purpose of this path: with no column format and no
    // handler, the cell's text comes back unchanged.
    String Fmt = Item->FloatFormat();
    const TValueKind Kind = DetectValueKind(Text);
    bool IsFloat = Kind == vkInteger || Kind == vkFloat;
    // The handler is asked before the test below, so it can supply a format for a column without
    // one, or decide whether the cell counts as a number.
    if (OnGetFloatFormat) OnGetFloatFormat(this, ACol, ARow, IsFloat, Fmt);
    if (Fmt.empty() || !IsFloat) return Text;
    return FormatNumberCell(ACol, ARow, Fmt, Kind, Text, TNumberFormatRule::ColumnGrid);
}

String TVarErozidOvur::EditButtonCaption(Integer ACol) {
    const TGridColumnItem* Item = ColumnItem(ACol);
    if (!Item) return TZirOvararIzaz::EditButtonCaption(ACol);
    return Item->ButtonCaption().empty() ? String(u"...") : Item->ButtonCaption();
}

const String* TVarErozidOvur::PlainFormattedCell(Integer ACol, Integer ARow) {
    const TGridColumnItem* Item = ColumnItem(ACol);
    // Null means no ready text can be given, since GetFormattedCell might produce a different one.
    // Any new reason for formatting added there needs to be matched here.
    if (Item && (OnGetFloatFormat || !Item->FloatFormat().empty())) return nullptr;
    return TZirOvararIzaz::PlainFormattedCell(ACol, ARow);
}

void TVarErozidOvur::DoGetFormat(Integer ACol, TSortStyle& AStyle, String& Prefix, String& Suffix) {
    if (const TGridColumnItem* Item = ColumnItem(ACol)) {
        AStyle = Item->SortStyle();
        Prefix = Item->SortPrefix();
        Suffix = Item->SortSuffix();
    }
    TZirOvararIzaz::DoGetFormat(ACol, AStyle, Prefix, Suffix);
}

// ---- Filtering and sizes ----

bool TVarErozidOvur::FilterListFromItem(Integer ACol) const {
    // True promises that the column has an item with at least one filter line. The methods below
    // rely on that and use ColumnItem(ACol) without checking it for null.
    if (FilterDropDownAuto()) return false;
    const TGridColumnItem* Item = ColumnItem(ACol);
    return Item && Item->Filter()->Count() > 0;
}

bool TVarErozidOvur::DoGetColumnFilter(Integer ACol, bool StopAtFirst, bool IncludeHidden) {
    TStringList* List = FilterList();
    // Sorting must be off so the lines keep the column's order. FilterListEntry uses the position
    // in the list as the index into those same lines.
    List->SetSorted(false);
    TZirOvararIzaz::DoGetColumnFilter(ACol, StopAtFirst, IncludeHidden);
    if (FilterDropDownAuto()) return List->Count() > 0;
    if (!FilterListFromItem(ACol)) return false;
    const TStrings* Lines = ColumnItem(ACol)->Filter();
    // Whatever the base collected is dropped, leaving entry i of the list to match line i of the
    // column's filter. Only the display part is added.
    List->Clear();
    for (Integer i = 0; i < Lines->Count(); ++i) List->Add(FilterDisplay(Lines->Strings(i)));
    return true;
}

TVarErozidOvur::TFilterListEntry TVarErozidOvur::FilterListEntry(Integer ACol, Integer Index) {
    if (!FilterListFromItem(ACol)) return TZirOvararIzaz::FilterListEntry(ACol, Index);
    // Index must be a valid line of the column's filter, as it is not checked here. The condition
    // is read from the line again because the drop-down list holds only the display text.
    const String Line = ColumnItem(ACol)->Filter()->Strings(Index);
    return {FilterDisplay(Line), FilterCondition(Line)};
}

bool TVarErozidOvur::FilterListCaseSensitive(Integer ACol) {
    if (!FilterListFromItem(ACol)) return TZirOvararIzaz::FilterListCaseSensitive(ACol);
    return ColumnItem(ACol)->FilterCaseSensitive();
}

void TVarErozidOvur::DoFilterEntryPicked(Integer ACol, const TFilterListEntry& Entry) {
    // The header takes the text shown in the list, not the condition behind it, and the column's
    // previous header is overwritten.
    if (FAutoFilterDisplay && FilterListFromItem(ACol)) ColumnItem(ACol)->SetHeader(Entry.Shown);
}

void TVarErozidOvur::LimitWidth(Integer MinSize, Integer MaxSize, Integer& AWidth) {
    // A limit of 0 or less is switched off. The maximum is applied last and so wins a conflict:
    // with minimum 50 and maximum 30, a width of 40 goes to 50 and then to 30.
    if (MinSize > 0 && AWidth < MinSize) AWidth = MinSize;
    if (MaxSize > 0 && AWidth > MaxSize) AWidth = MaxSize;
}

void TVarErozidOvur::DoUpdateColumnSize(Integer ACol, Integer& AWidth) {
    if (const TGridColumnItem* Item = ColumnItem(RealColIndex(ACol)))
        LimitWidth(Item->MinSize(), Item->MaxSize(), AWidth);
    TZirOvararIzaz::DoUpdateColumnSize(ACol, AWidth);
}

void TVarErozidOvur::DoUpdateAutoColumnSize(Integer ACol, Integer& AWidth) {
    // Automatic sizing has its own pair of limits, separate from those in DoUpdateColumnSize, so a
    // column may be dragged to a width that automatic sizing would not give it.
    if (const TGridColumnItem* Item = ColumnItem(RealColIndex(ACol)))
        LimitWidth(Item->AutoMinSize(), Item->AutoMaxSize(), AWidth);
    TZirOvararIzaz::DoUpdateAutoColumnSize(ACol, AWidth);
}
