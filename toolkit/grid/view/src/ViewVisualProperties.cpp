// How a cell looks: its font, colours, gradient, alignment and word wrap in
// one order of precedence, the placement of its graphic object, its display
// text and the text the exporters write.

#include "grid/ZirOvararIzaz.h"

#include "graphics/Colors.h"
#include "gridbase/CellPainting.h"
#include "gridbase/MarkupText.h"
#include "gridbase/RarEvad.h"
#include "gridbase/XLSFormat.h"
#include "rtl/Format.h"
#include "rtl/MathUtils.h"
#include "vcl/RichEdit.h"
#include "windowing/Input.h"

#include <algorithm>

namespace {

// Kinds whose record brush marks the cell as coloured by its own settings;
// the other kinds take the record brush as it is, none included.
bool IsTextCellKind(TCellType Kind) {
    // Only these three kinds make GetVisualProperties treat a record's brush as the cell's own
    // colour, which later shields the cell from the fixed-cell colours.
    return Kind == ctNone || Kind == ctRotated || Kind == ctEmpty;
}

} // namespace

// Percent is the share of C1: 100 or more returns C1 as it is, 0 or less returns C2. These tests
// come before the clNone ones, so a full share of clNone stays clNone. In between, clNone counts
// as absent and the other colour is returned unmixed.
TColor BlendColors(TColor C1, TColor C2, Integer Percent) {
    if (Percent >= 100) return C1;
    if (Percent <= 0) return C2;
    if (C1 == clNone) return C2;
    if (C2 == clNone) return C1;
    // System colours are resolved to plain RGB first, because Mix picks single bytes out of the
    // value.
    const TColor R1 = ColorToRGB(C1), R2 = ColorToRGB(C2);
    const Double P = Percent / 100.0;
    // Mixes one byte channel and puts it back at its own place, so the three results can be joined
    // with "|". With Percent 25, A 200 and B 100 it gives 0.25 * 200 + 0.75 * 100 = 125. The cap
    // at 255 keeps a channel from spilling into the next one.
    auto Mix = [&](Integer Shift) {
        const Integer A = (R1 >> Shift) & 0xFF, B = (R2 >> Shift) & 0xFF;
        return std::min(255, RoundToInt(P * A + (1 - P) * B)) << Shift;
    };
    return Mix(0) | Mix(8) | Mix(16);
}

// Factor is the share of the selection colour: 70 keeps 70 percent of SelColor and 30 percent of
// CellColor. With Mixer off, the cell colour and Factor play no part.
TColor MixSelectionColor(TColor SelColor, TColor CellColor, bool Mixer, Integer Factor) {
    return Mixer ? BlendColors(SelColor, CellColor, Factor) : SelColor;
}

// GetKeyState sets the high bit of its result while the key is down, which makes the value
// negative.
bool TZirOvararIzaz::IsMouseButtonDown() {
    return winapi::GetKeyState(winapi::VK_LBUTTON) < 0;
}

// Each step writes over what earlier steps left in ABrush, AFont and the colour arguments, so the
// order of the blocks is the order of precedence. WW and GD are not reset here: without a record
// or a hook that sets them, the caller's values remain, so they must hold something sensible on
// entry. AState goes both ways: gdFixed and gdSelected are added or taken out to match the look
// chosen.
void TZirOvararIzaz::GetVisualProperties(Integer ACol, Integer ARow, TGridDrawState& AState, bool Print,
                                         bool Select, bool Remap, TBrush* ABrush, TColor& AColorTo,
                                         TColor& AMirrorColor, TColor& AMirrorColorTo, TFont* AFont, TAlignment& HA,
                                         TVAlignment& VA, bool& WW, TCellGradientDirection& GD) {
    TPrintSettings* PS = PrintSettings();
    TMouseActions* MA = MouseActions();
    // Tests of position, such as fixed or selected, use the displayed column ACol, while records,
    // texts and hooks use RCol. Mixing the two up goes wrong as soon as the two indexes differ.
    const bool FixedByPos = ACol < FixedCols() || ARow < FixedRows();
    const bool DisplayFont = !Print || PS->UseDisplayFont();

    // Base font.
    if (DisplayFont)
        AssignCellFont(AFont, FixedByPos, true);
    else
        AFont->Assign(FixedByPos && UseFixedFont() ? PS->FixedFont() : PS->Font());

    // Real coordinates.
    const Integer RCol = Remap ? RealColIndex(ACol) : ACol;

    // clNone stands for "no colour chosen yet"; the default-background step below relies on it to
    // see whether the record set a brush.
    ABrush->SetColor(clNone);
    AColorTo = clNone;
    AMirrorColor = clNone;
    AMirrorColorTo = clNone;

    // The cell's own settings.
    bool OwnColor = false;
    // May be null for a cell without a record. The pointer is used again after the colour hook, to
    // decide whether the font height must be put back.
    const TCellProperties* Props = RecordOf(RCol, ARow);
    if (Props) {
        if (IsTextCellKind(GetCellType(RCol, ARow))) {
            // OwnColor is set only for a colour that is really there. It keeps the fixed-cell step
            // from replacing the brush and the font of this cell.
            if (Props->BrushColor() != clNone) {
                ABrush->SetColor(Props->BrushColor());
                OwnColor = true;
            }
        } else {
            // OwnColor stays false here, so in a fixed cell the fixed colour still replaces this
            // brush.
            ABrush->SetColor(Props->BrushColor());
        }
        // Font settings count only when set: clNone, an empty style, size 0 and an empty name
        // leave the base font alone. Word wrap, the second gradient colour and the gradient
        // direction have no such test and are taken from any record.
        if (Props->FontColor() != clNone) AFont->SetColor(Props->FontColor());
        if (!Props->FontStyle().Empty()) AFont->SetStyle(Props->FontStyle());
        if (PS->UseDisplayFont()) {
            if (Props->FontSize() != 0) AFont->SetHeight(Props->FontSize());
            if (!Props->FontName().empty()) AFont->SetName(Props->FontName());
        }
        WW = Props->WordWrap();
        AColorTo = Props->BrushColorTo();
        GD = Props->GradientDirection();
    }
    // A cell that arrives selected gets a vertical gradient whatever its record says; only the
    // gradient hook further down can still change that.
    if (AState.Contains(gdSelected)) GD = GradientVertical;

    // Default background: the grid colour, the bands, the fixed colour.
    const bool OutsideNormal = ACol < FixedCols() || ARow < FixedRows() || ACol >= ColCount() - FixedRightCols() ||
                               ARow >= RowCount() - FixedFooters();
    // Reached without a colour from the record. The grid colour comes first, a band may replace
    // it, and outside the normal cells the fixed colour replaces both.
    if (ABrush->Color() == clNone) {
        ABrush->SetColor(Color());
        TBands* B = Bands();
        if (B->Active() && (!Print || B->Print()) && !OutsideNormal) {
            const Integer Total = B->PrimaryLength() + B->SecondaryLength();
            // An active band setting with both lengths 0 would otherwise divide by zero in the
            // remainder below.
            if (Total > 0) {
                // Bands are counted from the first row below the fixed ones. With one fixed row,
                // primary length 2 and secondary length 1, rows 1 and 2 give remainders 0 and 1
                // and are primary, row 3 gives 2 and is secondary, and row 4 starts over. With VCL
                // styles in use, secondary rows keep the grid colour.
                if ((ARow - FixedRows()) % Total < B->PrimaryLength())
                    ABrush->SetColor(B->PrimaryColor());
                else if (!UsesVCLStyles())
                    ABrush->SetColor(B->SecondaryColor());
            }
        }
        if (OutsideNormal) ABrush->SetColor(FixedColor());
    }

    // Fixed cells.
    const bool CellFixed = IsFixed(ACol, ARow) || FixedByPos;
    // A cell with a colour of its own skips this whole block, so it keeps its font and gets
    // neither the look's gradient nor gdFixed from here.
    if (CellFixed && !OwnColor) {
        ABrush->SetColor(FixedColor());
        if (UseFixedFont()) {
            if (DisplayFont) {
                AFont->Assign(FixedFont());
                // The font height is divided by the DPI scale: a height of -15 at scale 1.25
                // becomes -12. The test for 0 guards the division.
                if (DPIScale() != 0) AFont->SetHeight(RoundToInt(FixedFont()->Height() / Double(DPIScale())));
            } else {
                AFont->Assign(PS->FixedFont());
            }
        }
        AState.Include(gdFixed);
        const TGridLook L = Look();
        // These four looks keep the flat fixed colour; the others take the four DOV gradient
        // colours.
        if (L != glStandard && L != glSoft && L != glClassic && L != glListView) {
            ABrush->SetColor(DOVGradientFrom());
            AColorTo = DOVGradientTo();
            AMirrorColor = DOVGradientMirrorFrom();
            AMirrorColorTo = DOVGradientMirrorTo();
        }
    }

    // The filter-edit row.
    if (ARow == FilterEdit()->Row() && DoHasFilterEdit(RCol, ARow)) {
        // One colour in all four places makes the gradient flat. This comes after the fixed-cell
        // step, so it replaces a look's gradient in that row.
        const TColor C = FilterEdit()->Color();
        ABrush->SetColor(C);
        AColorTo = C;
        AMirrorColor = C;
        AMirrorColorTo = C;
    }

    // Automatic number colours.
    if (AutoColor()->IsActive()) {
        const String Text = Cells(RCol, ARow);
        // An empty cell counts as text without being examined, so blanks keep their colours.
        // Integers and plain floats are coloured, and zero takes the positive setting because only
        // values below 0 are negative.
        const TValueKind Kind = Text.empty() ? vkText : DetectValueKind(Text);
        if (Kind == vkInteger || Kind == vkFloat) {
            const TColorSetting* S =
                Floats(RCol, ARow) < 0 ? AutoColor()->NegativeNumber() : AutoColor()->PositiveNumber();
            if (S->TextColor() != clNone) AFont->SetColor(S->TextColor());
            if (S->BkgColor() != clNone) ABrush->SetColor(S->BkgColor());
        }
    }

    // The colour hook. A cell's own font height stays out of a font that is
    // not the display font, also when the hook applies the cell's settings.
    const Integer HeightBeforeHook = AFont->Height();
    if (Print)
        DoGetCellPrintColor(RCol, ARow, AState, ABrush, AFont);
    else
        DoGetCellColor(RCol, ARow, AState, ABrush, AFont);
    if (Props && Props->FontSize() != 0 && !PS->UseDisplayFont()) AFont->SetHeight(HeightBeforeHook);

    // The handler takes the row before the column. The brush colour goes through a local variable,
    // as it has to be read from the brush and written back to it.
    if (OnGetCellGradient) {
        TColor C = ABrush->Color();
        OnGetCellGradient(this, ARow, RCol, C, AColorTo, AMirrorColor, AMirrorColorTo, GD);
        ABrush->SetColor(C);
    }

    // Taken after the hooks and before any selection colour, so the disjunct cell selection below
    // can give the current cell its unselected look back.
    const TColor UnselBrush = ABrush->Color();
    const TColor UnselFont = AFont->Color();
    const bool Visible = IsSelectionVisible();
    const bool MouseDown = IsMouseButtonDown();

    // Mixing needs a cell colour that differs from the grid's: a cell with the plain grid
    // background gets the pure selection colour. A SelectionTextColor of clNone leaves the font
    // colour as it was.
    auto ApplySelection = [&](bool Mixing) {
        if (!Mixing || ABrush->Color() == Color())
            ABrush->SetColor(SelectionColor());
        else
            ABrush->SetColor(MixSelectionColor(SelectionColor(), ABrush->Color(), SelectionColorMixer(),
                                               SelectionColorMixerFactor()));
        AColorTo = SelectionColorTo();
        AMirrorColor = SelectionMirrorColor();
        AMirrorColorTo = SelectionMirrorColorTo();
        if (SelectionTextColor() != clNone) AFont->SetColor(SelectionTextColor());
    };

    const bool NormalCell = ACol >= FixedCols() && ARow >= FixedRows();
    // Disjunct row selection.
    if (NormalCell && MA->DisjunctRowSelect() && !Print && Select && Visible && !CellFixed) {
        // Holding the button on the current row previews the toggle. A listed row then fails both
        // tests below and is drawn unselected; an unlisted one is drawn selected while AState
        // holds gdSelected.
        const bool DownHere = MouseDown && Row() == ARow;
        const bool InList = DisplayedRowSelect(ARow);
        if ((InList && !DownHere) || (!InList && MouseDown && AState.Contains(gdSelected))) {
            AState = TGridDrawState{gdSelected};
            ApplySelection(true);
        } else {
            AState.Exclude(gdSelected);
        }
    }
    // Disjunct column selection.
    if (NormalCell && MA->DisjunctColSelect() && !Print && Select && Visible && !CellFixed) {
        // The same preview as for rows, but with the pure selection colour, and a cell that is not
        // selected keeps its AState.
        const bool DownHere = MouseDown && Col() == ACol;
        const bool InList = ColSelect(ACol);
        if ((InList && !DownHere) || (!InList && MouseDown && AState.Contains(gdSelected))) {
            AState = TGridDrawState{gdSelected};
            ApplySelection(false);
        }
    }
    // Plain selection.
    if ((Select && !Print && Visible && !CellFixed && IsSelected(ACol, ARow) && !MA->DisjunctRowSelect() &&
         !MA->DisjunctColSelect()) ||
        (AState.Contains(gdSelected) && MouseDown && Visible)) {
        ApplySelection(true);
        AState.Include(gdSelected);
    }
    // Disjunct cell selection.
    if (MA->DisjunctCellSelect() && Visible) {
        if (SelectedCells(ACol, ARow)) {
            ApplySelection(false);
            AState.Include(gdSelected);
        } else if (Col() == ACol && Row() == ARow) {
            // The current cell is not in the selected list, so the brush and font colours saved
            // before the selection steps return.
            AState.Exclude(gdSelected);
            ABrush->SetColor(UnselBrush);
            AFont->SetColor(UnselFont);
        }
    }
    // Disabled rows and a disabled grid.
    if (UseDisabledFont() && ((EnabledRowsInUse() && !RowEnabled(RealRowIndex(ARow))) || !Enabled()))
        AFont->SetColor(DisabledFontColor());
    // Selected rows away from the current row of a disjunct row selection.
    if (IsSelected(ACol, ARow) && Visible && !Print && ARow != Row() && MA->DisjunctRowSelect() &&
        SelectionColorTo() == clNone && ShowFocusedSelectionColor())
        ABrush->SetColor(AdjustColorPercent(ABrush->Color(), -10));

    // Word wrap and alignment come last; the hook is handed the value that the record or the
    // caller gave.
    DoGetWordWrap(RCol, ARow, WW);
    ResolveAlignment(RCol, ARow, HA, VA);
}

// Takes the same route for the font as the display path above, without printing, number colours or
// selection. ACol decides whether the cell is fixed, RCol finds its record. ABrush is not set
// here, only handed to the hook.
void TZirOvararIzaz::GetFontProperties(Integer ACol, Integer RCol, Integer ARow, TGridDrawState& AState,
                                       TFont* AFont, TBrush* ABrush, bool Remap) {
    (void)Remap;
    const bool Fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
    AssignCellFont(AFont, Fixed, true);
    if (const TCellProperties* Props = RecordOf(RCol, ARow)) {
        if (Props->FontColor() != clNone) AFont->SetColor(Props->FontColor());
        if (!Props->FontStyle().Empty()) AFont->SetStyle(Props->FontStyle());
        if (Props->FontSize() != 0) AFont->SetHeight(Props->FontSize());
        if (!Props->FontName().empty()) AFont->SetName(Props->FontName());
    }
    DoGetCellColor(RCol, ARow, AState, ABrush, AFont);
}

TCellGraphicLayout TZirOvararIzaz::GetCellGraphicLayout(Integer ACol, Integer ARow) {
    TCellGraphicLayout L;
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    L.Graphic = G;
    // Without a graphic the layout keeps its defaults; the same holds for the size when a bitmap,
    // icon, image list or picture below is not there.
    if (!G) return L;
    L.HAlign = G->CellHAlign();
    L.VAlign = G->CellVAlign();
    const Double Dpi = DPIScale();
    auto Size = [&](Integer W, Integer H) {
        L.Width = W;
        L.Height = H;
    };
    switch (G->CellType()) {
    case ctBitmap:
        if (const TBitmap* B = G->Bitmap()) Size(B->Width(), B->Height());
        break;
    case ctIcon:
        if (const TIcon* I = G->Icon()) Size(I->Width(), I->Height());
        break;
    case ctImageList:
    case ctDataImage:
        if (TCustomImageList* List = GetCellImageList(ACol, ARow)) {
            Size(List->Width(), List->Height());
            // The text is hidden only when there is an image list to draw from; otherwise it
            // remains the cell's content.
            if (G->CellType() == ctDataImage) L.TextShown = false;
        }
        break;
    case ctCheckBox:
    case ctTriStateCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox: {
        const Integer S = RoundToInt(ControlLook()->CheckSize() * Dpi);
        Size(S, S);
        // Of the five check box kinds, these two leave room for a text beside the box.
        L.TextShown = G->CellType() == ctCheckBox || G->CellType() == ctTriStateCheckBox;
        break;
    }
    case ctRotated:
    case ctRadio:
    case ctProgress:
    case ctRangeIndicator:
    case ctXPProgress:
        L.TextShown = false;
        break;
    case ctImages:
        if (TCustomImageList* List = GetCellImageList(ACol, ARow)) {
            const TIntList* Indexes = G->ImageIndexes();
            // A missing index list counts as no images. Three images from a 16 by 16 list take 48
            // by 16 side by side when CellBoolean is set, and 16 by 48 stacked when it is not.
            const Integer N = Indexes ? Indexes->Count() : 0;
            if (G->CellBoolean())
                Size(N * List->Width(), List->Height());
            else
                Size(List->Width(), N * List->Height());
        }
        break;
    case ctPicture:
    case ctFilePicture: {
        // ACol is turned into the displayed column for the cell's extent, and the offsets are
        // taken off so that the picture is measured against the room left for it.
        const TPoint Extent = CellSize(DisplColIndex(ACol), ARow);
        const TPoint P = G->GetPictureSize(Extent.X - TotalXOffset(), Extent.Y - TotalYOffset());
        Size(P.X, P.Y);
        break;
    }
    case ctButton:
    case ctBitButton:
    case ctVirtButton:
        // CellIndex packs both sizes, width in the low 16 bits and height in the high 16.
        // 0x00190050 is 80 by 25, or 160 by 50 at scale 2. The unsigned cast keeps the shift from
        // copying a set top bit into the height.
        Size(RoundToInt((G->CellIndex() & 0xFFFF) * Dpi), RoundToInt(Integer(uint32_t(G->CellIndex()) >> 16) * Dpi));
        break;
    case ctProgressPie:
        Size(20, 20);
        break;
    case ctInterface:
        // An object that does not implement IInterfacedCell gives null here, and the size stays at
        // its default.
        if (auto* Cell = dynamic_cast<IInterfacedCell*>(G->CellBitmap())) Size(Cell->GetWidth(), Cell->GetHeight());
        break;
    case ctRadioButton:
        Size(ControlLook()->RadioSize() + 4, ControlLook()->RadioSize() + 4);
        break;
    case ctShape: {
        // A square that fits the smaller side, less the vertical offset at both ends: a cell 60
        // wide and 22 high with offset 2 gives 18.
        const Integer S = std::min(ColWidths(DisplColIndex(ACol)), RowHeights(ARow)) - 2 * XYOffset().Y;
        Size(S, S);
        break;
    }
    case ctRating:
        Size(G->CellAngle() * 18, 16);
        L.TextShown = false;
        break;
    case ctDataPicture:
        if (PictureContainer())
            if (const THTMLPicture* P = PictureContainer()->FindPicture(Cells(ACol, ARow))) {
                Size(P->Width(), P->Height());
                L.TextShown = false;
            }
        break;
    default:
        break;
    }
    return L;
}

String TZirOvararIzaz::GetFormattedCell(Integer ACol, Integer ARow) {
    // Without a handler, or for a text that is no number, this exported text is the result.
    String Text = ExportCell(ACol, ARow);
    if (!OnGetFloatFormat) return Text;
    const TValueKind Kind = Text.empty() ? vkText : DetectValueKind(Text);
    bool IsFloat = Kind == vkInteger || Kind == vkFloat || Kind == vkScientific;
    if (!IsFloat) return Text;
    String Fmt = FloatFormat();
    // The handler starts from the grid's own format. Clearing IsFloat or emptying Fmt makes the
    // cell keep its text.
    OnGetFloatFormat(this, ACol, ARow, IsFloat, Fmt);
    if (!IsFloat || Fmt.empty()) return Text;
    return FormatNumberCell(ACol, ARow, Fmt, Kind, Text,
                            FormatType() != ftVCL ? TNumberFormatRule::Spreadsheet
                                                  : TNumberFormatRule::StringGrid);
}

namespace {

// Whether a printf-like format's placeholders convert integers (%d, %u,
// %x); "%%" is a plain percent sign.
bool ConvertsIntegers(const String& Fmt) {
    // Skips width, precision and alignment signs after each "%" and looks at the letter behind
    // them. "%-8d" is an integer format and "%5.2f" is not; in "%%d" the second "%" ends the
    // placeholder, so the "d" is plain text.
    for (size_t i = 0; i < Fmt.size(); ++i) {
        if (Fmt[i] != u'%') continue;
        size_t j = i + 1;
        while (j < Fmt.size() && (Fmt[j] == u'-' || Fmt[j] == u'.' || Fmt[j] == u'*' || Fmt[j] == u':' ||
                                  (Fmt[j] >= u'0' && Fmt[j] <= u'9')))
            ++j;
        if (j >= Fmt.size()) break;
        const Char Conversion = Char(Fmt[j] | 0x20); // lower case
        if (Fmt[j] != u'%' && (Conversion == u'd' || Conversion == u'u' || Conversion == u'x')) return true;
        i = j;
    }
    return false;
}

} // namespace

String TZirOvararIzaz::FormatNumberCell(Integer ACol, Integer ARow, const String& Fmt, TValueKind Kind,
                                        const String& Text, TNumberFormatRule Rule) {
    try {
        if (Rule == TNumberFormatRule::Spreadsheet) return ApplyXLSFormat(Variant(Floats(ACol, ARow)), Fmt);
        const bool IntegerFormat = Rule == TNumberFormatRule::ColumnGrid
                                       ? ConvertsIntegers(Fmt)
                                       : Fmt.find(u'd') != String::npos || Fmt.find(u'x') != String::npos;
        if (IntegerFormat) {
            // An integer format takes integers only: a fraction would be
            // cut off silently.
            if (Kind != vkInteger) return Text;
            return Format(Fmt, {Ints(ACol, ARow)});
        }
        return Format(Fmt, {Floats(ACol, ARow)});
    } catch (const Exception&) {
        // A format that does not fit the value (or a text the typed readers
        // refuse) shows the cell's text.
        return Text;
    }
}

const String* TZirOvararIzaz::PlainFormattedCell(Integer ACol, Integer ARow) {
    // A float-format handler can change the text, so null is returned then and SaveCell goes
    // through GetFormattedCell instead.
    return OnGetFloatFormat ? nullptr : TZirOvararIzazCore::PlainFormattedCell(ACol, ARow);
}

// Builds the exported text in steps that work on one buffer: read, fill in a check box, strip or
// keep markup, then the hook.
void TZirOvararIzaz::SaveCell(Integer ACol, Integer ARow, String& Value) {
    // Value is the text being built: a cell saved as it is stored (no
    // record, nothing that changes its text) is read once into the caller's
    // buffer.
    String& Text = Value;
    // FSaveVirtCells chooses between the text as shown and the text as stored, on the short route
    // and on the full one alike.
    if (const String* Plain = FSaveVirtCells ? PlainFormattedCell(ACol, ARow) : PlainStoredCell(ACol, ARow)) {
        Text.assign(*Plain);
    } else {
        Text = FSaveVirtCells ? GetFormattedCell(ACol, ARow) : GridCells(ACol, ARow);
        // Cells covered by a merge are saved empty unless merged cells are asked for, so the text
        // appears once, at the base cell.
        if (!FSaveMergedCells && !IsBaseCell(ACol, ARow)) Text.clear();
    }
    if (Text.empty()) {
        const TCellType Kind = GetCellType(ACol, ARow);
        TCheckBoxState State = cbUnchecked;
        // A check box without text is saved by its state. Only a tri-state box writes "-" for
        // grayed; a plain one falls through to the false text.
        if ((Kind == ctCheckBox || Kind == ctTriStateCheckBox) && GetCheckBoxState(ACol, ARow, State)) {
            if (Kind == ctTriStateCheckBox && State == cbGrayed)
                Text = u"-";
            else
                Text = State == cbChecked ? DoGetCheckTrue(ACol, ARow) : DoGetCheckFalse(ACol, ARow);
        }
    }
    // Only markup is saved otherwise than shown: HTML needs a "<" and rich
    // text starts with "{", so other texts skip the kind detection.
    const bool MayHoldMarkup = !Text.empty() && (Text[0] == u'{' || Text.find(u'<') != String::npos);
    switch (MayHoldMarkup ? GetCellTextKind(Text, true) : ctPlain) {
    case ctHTML:
        if (!FSaveWithHTML) Text = MarkupToPlainText(Text);
        break;
    case ctRTF:
        if (FSaveWithRTF) {
            // Line breaks in the RTF source carry no text, and without them the cell stays on one
            // line in the export.
            std::erase_if(Text, [](Char C) { return C == u'\r' || C == u'\n'; });
        } else {
            TRichEdit* Rich = RichEdit();
            // The grid's rich edit does the conversion: it is loaded with the cell and read back
            // as plain text, which replaces what it held before.
            CellToRich(ACol, ARow, Rich);
            Text = Rich->Text();
        }
        break;
    default:
        break;
    }
    // Runs last, so the handler sees the text as it would be written; Text refers to the caller's
    // Value.
    if (OnSaveCell) OnSaveCell(this, ACol, ARow, Text);
}
