// The text step of the cell painter: selection colours, the search
// highlight, the text in its kinds (plain, markup, rich text, formula),
// password characters, the cell's scroll offset, the filter button and the
// filter-edit placeholder, the background picture or gradient of the cell,
// the selection rectangle, the sort indicator's place and the wavy
// underline of a marked range; and the rich-text cell drawn through the
// grid's rich edit, for the screen and for paper.

#include "dropdown/KelDropDownRoutines.h"
#include "graphics/CanvasClip.h"
#include "graphics/DeviceContext.h"
#include "graphics/GdiText.h"
#include "graphics/Graphic.h"
#include "graphics/ImageList.h"
#include "grid/CellPainting.h"
#include "grid/SearchPanel.h"
#include "grid/ZirOvararIzaz.h"
#include "gridbase/CellPainting.h"
#include "gridbase/KelCheckBox.h"
#include "gridbase/KelGridButton.h"
#include "gridbase/MarkupRenderer.h"
#include "gridbase/MarkupText.h"
#include "gridbase/RarEvad.h"
#include "rtl/MathUtils.h"
#include "rtl/StringUtils.h"
#include "vcl/RichEdit.h"
#include "windowing/Focus.h"

#include <algorithm>

using namespace winapi;

namespace {

// The longest text handed to the text drawing of one single-line cell.
constexpr size_t MaxSingleLineText = 4096;

// Left is the default, and DT_LEFT is zero, so it adds no bit when DrawCellText joins the flags.
Cardinal HorizontalFlag(TAlignment A) {
    switch (A) {
    case taRightJustify:
        return DT_RIGHT;
    case taCenter:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

// GDI honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE, so the line-by-line
// branch of DrawCellText places its block itself and strips both flags.
Cardinal VerticalFlag(TVAlignment A) {
    switch (A) {
    case vtaCenter:
        return DT_VCENTER;
    case vtaBottom:
        return DT_BOTTOM;
    default:
        return DT_TOP;
    }
}

} // namespace

// Header and footer rows never take part. A search column of -1 stands for all columns between the
// fixed ones, counted as real columns: with 8 shown, 2 hidden and 1 fixed at the right, the last
// one that passes is 8. A named search column is compared directly, without the fixed-column
// bounds.
bool TZirOvararIzaz::SearchHighlightCell(Integer RealCol, Integer ARow) {
    if (ARow < FixedRows() || ARow >= RowCount() - FixedFooters()) return false;
    const Integer SearchCol = SearchFooter()->SearchColumn();
    if (SearchCol != -1) return RealCol == SearchCol;
    return RealCol >= FixedCols() && RealCol < ColCount() + NumHiddenColumns() - FixedRightCols();
}

// C.R stays as it came in, while the local TR shrinks step by step as objects, glyphs and
// indicators take their room, so the order of the steps matters. The result for the caller is
// C.TextWidth, which DrawCellContent hands on to the drawing of the cell object. Cells whose
// object hides the text, markup and rich text each leave early, so whatever must run for all kinds
// belongs before those returns.
void TZirOvararIzaz::DrawCellText(TCellPaintContext& C) {
    TCanvas* Canvas = C.Canvas;
    // A rectangle is selected into this clip only for a scrolled cell; otherwise the caller's clip
    // alone applies.
    TCanvasClip Clip(Canvas);
    const bool HasFocus = HandleAllocated() && GetFocus() == Handle();

    // 1. Selection colours (the plain and disjunct row selections).
    TColor LinkColor = URLColor();
    // With goRowSelect the whole displayed row counts as selected, even in cells whose state lacks
    // gdSelected; fixed columns on both sides stay out.
    const bool InRowSelect = DisplayedRowSelect(C.Row) && Options().Contains(goRowSelect) &&
                             C.Col >= FixedCols() && C.Col < ColCount() - FixedRightCols();
    if ((C.State.Contains(gdSelected) || InRowSelect) && !C.Fixed) {
        // A selection colour of clNone leaves the brush as the cell's look has set it.
        if (IsSelectionVisible()) {
            if (SelectionColor() != clNone) Canvas->Brush()->SetColor(SelectionColor());
            if (SelectionTextColor() != clNone && Enabled() && UseSelectionTextColor())
                Canvas->Font()->SetColor(SelectionTextColor());
            LinkColor = SelectionTextColor();
        }
        // Where the selection is not to be seen, an unfocused grid or a check box cell goes back
        // to the colours DrawCellContent noted before any selection colour was applied.
        if ((!HasFocus || HasCheckBox(C.RealCol, C.Row)) && !IsSelectionVisible()) {
            Canvas->Brush()->SetColor(C.BrushColor);
            Canvas->Font()->SetColor(C.FontColor);
            LinkColor = URLColor();
        }
    }

    // 2. - 4. The text, the search highlight, its kind and the marked range.
    String Text = GetFormattedCell(C.RealCol, C.Row);
    TSearchFooter* SF = SearchFooter();
    // The highlight goes in as markup, so it has to come before the kind is judged: the kind must
    // fit the text with its tags.
    if (SF->Visible() && SearchPanel() && SearchHighlightCell(C.RealCol, C.Row)) {
        const bool Down = SearchPanel()->HighlightButton() && SearchPanel()->HighlightButton()->Down();
        const String Search = SearchPanel()->Edit() ? SearchPanel()->Edit()->Text() : String();
        const bool MatchCase = SearchPanel()->MatchCase() && SearchPanel()->MatchCase()->Checked();
        if ((Down || SF->AlwaysHighLight()) && !Search.empty())
            Text = HighlightInMarkup(Text, Search, u"hi", SF->HighLight() == hFullCell, MatchCase);
    }
    TCellTextKind Kind = GetCellTextKind(Text, EnableHTML());
    // A formula cell shows its raw text, which can itself be of another kind, so the kind is
    // judged a second time.
    if (Kind == ctFormula) {
        Text = GetRawCellText(C.RealCol, C.Row);
        Kind = GetCellTextKind(Text, EnableHTML());
    }
    Integer MarkPos = 0, MarkLen = 0;
    GetMarker(C.RealCol, C.Row, MarkPos, MarkLen);
    // The mask goes in after the kind is known but before links, lines and widths are examined, so
    // those steps work on the masked characters.
    if (QueryPasswordCell(C.RealCol, C.Row)) FillWithChar(Text, PasswordChar());

    // 5. The text rectangle; a scrolled cell moves its content up.
    TRect TR = C.R;
    if (C.Fixed) {
        TR.Left += GridLineWidth();
        TR.Top += GridLineWidth();
    }
    // The clip is taken from the rectangle before it moves; taken afterwards, it would let the
    // scrolled-off lines paint above the cell. The bottom stays, so a 40 pixel high cell scrolled
    // by 15 gets a text rectangle 55 high.
    if (C.ScrollPos > 0) {
        Clip.Select(TR);
        TR.Top -= C.ScrollPos;
    }

    // 6. The filter button of the filter row.
    if (C.FilterButton) {
        TFilterDropDown* FD = FilterDropDown();
        const TBitmap* Glyph = Filter()->HasFilter(C.RealCol) ? FD->GlyphActive() : FD->Glyph();
        // Without a glyph of its own the button takes a strip of 16 pixels, the same room the
        // plain text gives up further down.
        if (!Glyph || Glyph->Empty()) {
            DrawResourceBitmapTransparent(Canvas, FixedColor(), TRect(TR.Right - 16, TR.Top, TR.Right, TR.Bottom),
                                          u"ZOIFILT", 1);
        } else {
            // The pixel format and transparency are changed on a copy, because the glyph belongs
            // to the filter settings and serves every other filter cell too.
            TBitmap Copy;
            Copy.Assign(Glyph);
            if (Copy.PixelFormat() == pf32bit) Copy.SetPixelFormat(pf24bit);
            Copy.SetTransparentMode(tmAuto);
            Copy.SetTransparent(true);
            Canvas->Draw(TR.Right - Glyph->Width(), TR.Top, &Copy);
        }
    }

    // 7. A merged cell that reaches the sort row keeps room for the sort
    // indicator.
    if (SortSettings()->Show() && C.RealCol == SortSettings()->Column() && IsMergedCell(C.RealCol, C.Row) &&
        IsSortIndicatorCell(C.RealCol, C.Row))
        TR.Right -= 12;

    // 8. Disjunct selections: cells outside them take the grid's colours.
    TMouseActions* MA = MouseActions();
    // While a mouse button is held down this step is skipped and the cell keeps the colours it has
    // so far.
    if (!C.Fixed && !IsMouseButtonDown() &&
        ((MA->DisjunctRowSelect() && !DisplayedRowSelect(C.Row)) ||
         (MA->DisjunctColSelect() && !ColSelect(C.Col)))) {
        LinkColor = URLColor();
        Canvas->Brush()->SetColor(Color());
        Canvas->Font()->SetColor(Font()->Color());
        if (DPIScale() > 0) Canvas->Font()->SetHeight(RoundToInt(Canvas->Font()->Height() / DPIScale()));
        // The cell's own colours are asked for after the grid's are set, so that they have the
        // last word.
        DoGetCellColor(C.RealCol, C.Row, C.State, Canvas->Brush(), Canvas->Font());
        Canvas->Font()->SetSize(Canvas->Font()->Size() + ZoomFactor());
    }

    // 9. - 10. The cell's part of the background picture or gradient.
    TBackGround* BG = BackGround();
    const bool FixedState = C.State.Contains(gdFixed);
    // Unless the background covers all cells, a fixed cell needs bcFixed and any other cell
    // bcNormal.
    const bool CellsMatch =
        BG->Cells() == bcAll || (FixedState ? BG->Cells() == bcFixed : BG->Cells() == bcNormal);
    const bool Selected = C.State.Contains(gdSelected);
    const bool SelectionShown = IsSelectionVisible();
    // A cell with a colour of its own keeps it, and a visible selection is not covered by the
    // picture.
    if (BG->Bitmap() && !BG->Bitmap()->Empty() && Colors(C.RealCol, C.Row) == clNone && CellsMatch &&
        !(Selected && SelectionShown)) {
        // Thick grid lines leave a gap at the left and top that the picture has to fill: a line
        // width of 3 grows the rectangle by 2 there, a width of 1 leaves it unchanged.
        const TRect Grown(TR.Left - (GridLineWidth() - 1), TR.Top - (GridLineWidth() - 1), TR.Right, TR.Bottom);
        if (BG->Display() != bdTile)
            DrawBackgroundFixed(Grown, C);
        else
            DrawBackgroundTiled(Grown, C);
    }
    if (BG->Display() == bdGradientHorz || BG->Display() == bdGradientVert) {
        // Cells with a check box, radio button or button take the gradient even when they have a
        // colour of their own.
        const bool Control = C.Object.Graphic && (HasCheckBox(C.RealCol, C.Row) || IsRadio(C.RealCol, C.Row) ||
                                                  HasButton(C.RealCol, C.Row) ||
                                                  C.Object.Graphic->CellType() == ctRadioButton);
        // With goDrawFocusSelected the focused cell counts as selected, so the gradient leaves its
        // selection colour alone as well.
        const bool FocusSelected = C.State.Contains(gdFocused) && Options().Contains(goDrawFocusSelected);
        if ((Colors(C.RealCol, C.Row) == clNone || Control) && CellsMatch &&
            !((Selected || FocusSelected) && SelectionShown))
            DrawBackgroundGradient(TRect(TR.Left - 1, TR.Top - GridLineWidth(), TR.Right,
                                         TR.Bottom + GridLineWidth() - 1),
                                   C);
    }

    // 11. The selection rectangle and its resize handle.
    if (SelectionRectangle() && !C.Fixed) DrawSelectionRectangle(C, TR);

    // 12. A cell whose object hides the text ends here.
    if (!C.Object.TextShown) return;

    // 13. Offsets and the room of the cell object.
    TR.Left += XYOffset().X;
    TR.Top += XYOffset().Y;
    // The horizontal offset applies on both sides unless only the top left is meant: an offset of
    // 3 takes 3 pixels at the left and 3 at the right.
    if (!XYOffsetTopLeftOnly()) TR.Right -= XYOffset().X;
    // Indent gathers the room taken at the left of the text. The sort indicator needs it later,
    // because it is placed from the cell's own rectangle and not from TR.
    Integer Indent = 0;
    if (C.Object.Graphic) {
        const Integer W = C.Object.Width, H = C.Object.Height;
        const TCellHAlign OH = C.Object.HAlign;
        if (OH == haBeforeText) TR.Left += W;
        if (OH == haAfterText) TR.Right -= W;
        // An object at haLeft does not move the text, yet its width still counts for the sort
        // indicator.
        if (OH == haLeft || (OH == haBeforeText && C.HAlign == taLeftJustify)) Indent = W;
        if (C.Object.VAlign == vaAboveText) TR.Top += H;
        if (C.Object.VAlign == vaUnderText) TR.Bottom -= H;
    }
    // Plain rows under a node are indented here. Node rows are not, as DrawCellContent has already
    // given their object a width of level * 12 + 4, which makes 28 at level 2.
    if (C.RealCol == 0 && HasNodes() && !IsNode(C.Row)) TR.Left += GetNodeIndent(C.Row);

    // 14. The filter-edit row: the filter type's glyph and its name as the
    // placeholder of an empty cell.
    String Placeholder;
    const bool FilterEditCell = DoHasFilterEdit(C.RealCol, C.Row);
    if (FilterEditCell) {
        // The value of the filter type is the index into both the glyph list and the type names,
        // so both must keep the order of the enumeration. A type past the end of a list goes
        // without its glyph or name.
        const TFilterType Type = Filter()->HasFilterType(C.RealCol);
        if (TCustomImageList* Glyphs = FilterGlyphs(); Glyphs && Integer(Type) < Glyphs->Count())
            Glyphs->Draw(Canvas, TR.Left, TR.Top, Integer(Type));
        // The room is taken even when no glyph was drawn, so the text of all filter-edit cells
        // starts at the same place; at a scale of 1.5 it is 27 pixels.
        const Integer Room = RoundToInt(18 * DPIScale());
        TR.Left += Room;
        Indent += Room;
        if (Integer(Type) < FilterEdit()->TypeNames()->Count())
            Placeholder = FilterEdit()->TypeNames()->Strings(Integer(Type));
    }

    // Room and drawing are separate answers: Room makes the text give way, Drawn makes this cell
    // paint the indicator.
    const TSortIndicatorPlace SortPlace = SortIndicatorPlace(C.Col, C.RealCol, C.Row);
    const bool SortShown = SortPlace.Room;
    const bool SortDrawn = SortPlace.Drawn;
    // For a rectangle from 10 to 30 this gives 18 for top, 20 for centre and 22 for bottom
    // alignment.
    auto SortY = [&](const TRect& R) {
        if (C.VAlign == vtaCenter) return R.Top + (R.Bottom - R.Top) / 2;
        if (C.VAlign == vtaBottom) return R.Bottom - 8;
        return R.Top + 8;
    };

    // 15. Markup and rich text.
    if (Kind == ctHTML) {
        // All narrowing has to happen before TR is copied into the parameters. With a right edge
        // of 100, a filter button brings it to 82 and the sort room to 72, and the indicator is
        // then drawn at 74, inside the room kept for it.
        TR.Right -= C.FilterButton ? 18 : 0;
        --TR.Left;
        if (SortShown) TR.Right -= 10;
        TMarkupDrawParams P;
        P.Canvas = Canvas;
        P.Text = Text;
        P.Rect = TR;
        P.Images = GetCellImageList(C.RealCol, C.Row);
        P.PictureContainer = PictureContainer();
        P.PictureCache = PictureCache();
        P.OwnerWindow = HandleAllocated() ? Handle() : nullptr;
        P.AnchorColor = LinkColor;
        P.ShadowColor = 0x808080;
        P.HoverOnly = URLUnderlineOnHover();
        P.WordWrap = C.WordWrap;
        P.ControlScale = DPIScale();
        TMarkupDrawResult Result;
        DrawMarkupOnCanvas(P, Result);
        if (SortDrawn) DrawSortIndicator(Canvas, C.RealCol, TR.Right + 2, SortY(TR));
        // The same two pixels are added as for plain text, so the cell object keeps an equal
        // distance from either kind.
        C.TextWidth = Result.Width + 2;
        return;
    }
    if (Kind == ctRTF) {
        Canvas->Pen()->SetColor(Canvas->Brush()->Color());
        // The fill covers the whole cell and not just TR. It is left out for a selected, unfocused
        // cell without a selection colour, whose background stays as painted.
        if (!(Selected && !C.State.Contains(gdFocused) && SelectionColor() == clNone)) Canvas->FillRect(C.R);
        Canvas->Brush()->SetStyle(bsClear);
        DrawRichTextCell(C.RealCol, C.Row, Canvas, TR);
        // DrawCellContent puts back only the brush colour, so the solid style has to return here
        // for the fills that follow.
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Font()->SetColor(clBlack);
        return;
    }

    // 16. Plain text: the sort indicator's room, links and the flags.
    const bool Centred = C.HAlign == taCenter;
    // The indicator of a centred cell stands at the left edge, so the text gives up ten pixels
    // there and its centre moves right by five.
    if (SortShown && Centred) TR.Left += 10;
    const bool IsURL = URLShow() && IsURLText(Text);
    if (IsURL) {
        // Stripping comes before the text is measured, so the width is that of the shortened link.
        if (!URLFull()) StripURLScheme(Text);
        TFontStyles Style = Canvas->Font()->Style();
        Style.Include(fsUnderline);
        Canvas->Font()->SetStyle(Style);
        Canvas->Font()->SetColor(LinkColor);
    }
    Cardinal Flags = DT_EDITCONTROL;
    const Integer Lines = CountTextLines(Text, Multilinecells());
    // A single line that does not wrap is cut at its first line break.
    if (Lines == 1 && !C.WordWrap) {
        String First;
        TakeFirstLine(Text, false, First);
        Text = First;
        Flags |= DT_SINGLELINE;
        if (EnhTextSize()) Flags |= DT_END_ELLIPSIS;
    }
    if (C.WordWrap && !Multilinecells() && EnhTextSize()) Flags |= DT_END_ELLIPSIS;
    // DT_NOPREFIX keeps an ampersand in the data visible instead of turning it into an underline.
    Flags |= DT_EXPANDTABS | DT_NOPREFIX | HorizontalFlag(C.HAlign) | VerticalFlag(C.VAlign);
    // Text of several lines gets DT_SINGLELINE as well when it does not wrap, because the branch
    // below draws each of its lines by a separate call.
    Flags |= C.WordWrap ? (DT_WORDBREAK | DT_EDITCONTROL) : DT_SINGLELINE;
    // The text must not fill its own background, or it would cover the picture or gradient painted
    // before it.
    SetBkMode(Canvas->Handle(), TRANSPARENT);
    if (C.FilterButton) TR.Right -= 16;

    // 17. The text's width, where objects or the sort indicator sit beside it.
    if ((C.Object.Graphic || SortDrawn) && !Text.empty()) {
        // DT_CALCRECT writes the measured size into the rectangle, so a copy is used and TR keeps
        // its room. An empty text is not measured and leaves the width at the zero set by
        // DrawCellContent.
        TRect M = TR;
        DrawText(Canvas->Handle(), Text, M, Flags | DT_CALCRECT);
        C.TextWidth = M.Right - M.Left + 2;
    }

    if (Multilinecells() && Lines > 1) {
        // 18. Line by line.
        TRect GH(0, 0, 1000, 1000);
        // The two letters reach above and below the middle of the line, and with DT_CALCRECT
        // nothing is drawn; the result is the height of a line.
        const Integer LineHeight = DrawText(Canvas->Handle(), u"gh", GH, DT_SINGLELINE | DT_CALCRECT);
        TRect LR = TR;
        // Three lines of 16 pixels in a room of 60 start 6 pixels below its top.
        if (C.VAlign == vtaCenter) LR.Top = TR.Top + (TR.Height() - LineHeight * Lines) / 2;
        if (C.VAlign == vtaBottom) LR.Top = TR.Bottom - LineHeight * Lines;
        // The vertical alignment is already in LR.Top. With the flags left in, each line would be
        // aligned again within the remaining room.
        const Cardinal LineFlags = Flags & ~Cardinal(DT_VCENTER | DT_BOTTOM);
        String Rest = Text;
        for (Integer I = 0; I < Lines; ++I) {
            String Line;
            TakeFirstLine(Rest, true, Line);
            // The top moves by the height actually drawn, so a line that wraps pushes the next
            // ones down instead of being overwritten.
            LR.Top += DrawText(Canvas->Handle(), Line, LR, LineFlags);
        }
    } else {
        // 19. One block, or the placeholder of an empty filter-edit cell.
        const TFontStyles SavedStyle = Canvas->Font()->Style();
        const TColor SavedColor = Canvas->Font()->Color();
        String Shown = Text;
        // The placeholder stands in only for an empty text; it is grey and italic, while a filter
        // the user has entered is upright and black.
        if (Shown.empty() && !Placeholder.empty()) {
            Shown = Placeholder;
            TFontStyles Italic = SavedStyle;
            Italic.Include(fsItalic);
            Canvas->Font()->SetStyle(Italic);
            Canvas->Font()->SetColor(0x808080);
        } else if (FilterEditCell && !Shown.empty()) {
            TFontStyles Upright = SavedStyle;
            Upright.Exclude(fsItalic);
            Canvas->Font()->SetStyle(Upright);
            Canvas->Font()->SetColor(clBlack);
        }
        // The limit applies to single-line drawing only; wrapped text goes out whole.
        if ((Flags & DT_SINGLELINE) && Shown.size() > MaxSingleLineText) Shown.resize(MaxSingleLineText);
        // The added blank leaves room for the slant of the last letter at the right edge. The
        // style is read from the canvas, so an italic placeholder gets it too.
        if (Canvas->Font()->Style().Contains(fsItalic) && C.HAlign == taRightJustify) Shown += u' ';
        if ((Flags & DT_END_ELLIPSIS) && C.HAlign == taLeftJustify && !Trim(Shown).empty() &&
            Canvas->TextWidth(Shown) > TR.Width())
            Shown += u"     ";
        TRect Block = TR;
        DrawText(Canvas->Handle(), Shown, Block, Flags);
        // The canvas font is shared with the later painting steps, so the placeholder's style must
        // not stay in it.
        Canvas->Font()->SetStyle(SavedStyle);
        Canvas->Font()->SetColor(SavedColor);
    }

    // 20. The marked range, the sort indicator's anchor.
    if (MarkLen > 0 && (!C.Object.Graphic || C.Object.Graphic->CellType() == ctEmpty ||
                        C.Object.Graphic->CellType() == ctValue)) {
        TRect HG(0, 0, 1000, 1000);
        const Integer H = DrawText(Canvas->Handle(), u"hg", HG, DT_SINGLELINE | DT_CALCRECT);
        // The positions count in Text, not in Shown, which can carry a placeholder or added
        // blanks.
        DrawWavyUnderline(this, Canvas, Text, TR, H, MarkPos, MarkLen);
    }
    // The indicator starts from the cell's rectangle again, so it keeps its place when the content
    // is scrolled.
    TRect AR = C.R;
    if (C.Fixed) {
        AR.Left += GridLineWidth();
        AR.Top += GridLineWidth();
    }
    if (C.FilterButton) AR.Right -= 16;
    if (SortDrawn) {
        // The text width is cut to what the cell can show and never falls below zero. In a cell
        // from 0 to 100 with an Indent of 20, a text of 90 counts as 64 and puts the left-aligned
        // indicator at 94; a text of 30 puts it at 60.
        const Integer W = std::max(std::min(AR.Right - AR.Left - Indent - 16, C.TextWidth), 0);
        Integer X = AR.Left + 8;
        if (C.HAlign == taLeftJustify) X = AR.Left + W + Indent + 10;
        if (C.HAlign == taRightJustify) X = AR.Right - W - 10;
        DrawSortIndicator(Canvas, C.RealCol, X, SortY(AR));
    }
    // DrawCellContent restores the font's colour but not its style, so the link's underline is
    // taken off here.
    if (IsURL) {
        TFontStyles Style = Canvas->Font()->Style();
        Style.Exclude(fsUnderline);
        Canvas->Font()->SetStyle(Style);
    }
}

// Each cell draws only the parts of the frame that run along its own edges, so the whole rectangle
// comes together as the selected cells are painted. The selection is compared with the displayed
// column, not the real one.
void TZirOvararIzaz::DrawSelectionRectangle(TCellPaintContext& C, const TRect& R) {
    TGridRect Sel = Selection();
    if (C.Col < Sel.Left || C.Col > Sel.Right || C.Row < Sel.Top || C.Row > Sel.Bottom) return;
    TCanvas* Canvas = C.Canvas;
    const bool Lines = Options().Contains(goVertLine) || Options().Contains(goHorzLine);
    // With grid lines the frame is two pixels thick and shifts by one: for a left edge of 10 and a
    // line width of 1 it stands at 10, without grid lines at 9.
    const Integer Cw = Lines ? 1 : 0;
    Canvas->Pen()->SetColor(SelectionRectangleColor());
    Canvas->Pen()->SetWidth(Lines ? 2 : 1);
    const Integer G = GridLineWidth();
    auto Line = [&](Integer X1, Integer Y1, Integer X2, Integer Y2) {
        Canvas->MoveTo(X1, Y1);
        Canvas->LineTo(X2, Y2);
    };
    const bool Left = C.Col == Sel.Left, Right = C.Col == Sel.Right;
    if (Left) Line(R.Left + Cw - G, R.Bottom, R.Left + Cw - G, R.Top - G);
    if (Right) Line(R.Right - 1, R.Bottom, R.Right - 1, R.Top - G);
    // Inner cells draw their piece a little longer at both ends, so that the pieces of
    // neighbouring cells join without a gap; at the outer columns it ends at the side line.
    const Integer X1 = Left ? R.Left - G : R.Left - G - 1;
    const Integer X2 = Right ? R.Right - 1 : R.Right;
    if (C.Row == Sel.Top) Line(X1, R.Top + Cw - G, X2, R.Top + Cw - G);
    if (C.Row == Sel.Bottom) Line(X1, R.Bottom + Cw - 1, X2, R.Bottom + Cw - 1);
    // The handle belongs to the bottom right cell of the selection alone.
    if (SelectionResizer() && Right && C.Row == Sel.Bottom) {
        const Integer S = RoundToInt(4 * DPIScale());
        Canvas->Brush()->SetColor(SelectionRectangleColor());
        Canvas->FillRect(TRect(R.Right - S, R.Bottom - S, R.Right, R.Bottom));
    }
    // DrawCellBorders starts from the canvas pen as it finds it and works out its insets from the
    // pen's width, so the thick pen must not remain.
    Canvas->Pen()->SetWidth(1);
}

// The picture lies once at a fixed place on the canvas and does not scroll. Each cell copies the
// part that falls into it, unscaled: with a picture at 10,10 of 100 by 50, a cell from 80,20 to
// 150,40 receives 80 to 110 from the picture's columns 70 to 100. The caller has made sure there
// is a bitmap.
void TZirOvararIzaz::DrawBackgroundFixed(const TRect& R, TCellPaintContext& C) {
    TBackGround* BG = BackGround();
    const TBitmap* Bmp = BG->Bitmap();
    const TRect Picture(BG->Left(), BG->Top(), BG->Left() + Bmp->Width(), BG->Top() + Bmp->Height());
    TRect Part;
    if (!IntersectRect(Part, Picture, R)) return;
    SetBkMode(C.Canvas->Handle(), TRANSPARENT);
    C.Canvas->CopyRect(Part, const_cast<TBitmap*>(Bmp)->Canvas(),
                       TRect(Part.Left - Picture.Left, Part.Top - Picture.Top, Part.Right - Picture.Left,
                             Part.Bottom - Picture.Top));
}

// The tiles are counted from the first covered cell and not from the window, so the pattern moves
// with the cells when the grid scrolls and runs on from one cell to the next.
void TZirOvararIzaz::DrawBackgroundTiled(const TRect& R, TCellPaintContext& C) {
    TBackGround* BG = BackGround();
    TBitmap* Bmp = BG->Bitmap();
    const Integer PW = Bmp->Width(), PH = Bmp->Height();
    // An empty size would divide by zero below and keep the loops from advancing.
    if (PW <= 0 || PH <= 0) return;
    const bool NormalOnly = BG->Cells() == bcNormal;
    const Integer C0 = NormalOnly ? FixedCols() : 0, R0 = NormalOnly ? FixedRows() : 0;
    // Where the cell lies from the first cell the picture covers, counting
    // each column before it with the width shown at its place (a hidden
    // one with the next shown one's): from the grid's kept sums, so a page
    // far down a long grid walks none of the rows above it.
    const Integer D0 = RealToDisplColumn(C0), D = RealToDisplColumn(C.RealCol);
    Int64 X0 = 0;
    // Equal distances in real and displayed columns mean that none is hidden in between, so the
    // kept sum is right. With one of the first five columns hidden, real column 5 is displayed as
    // 4, and the widths are added one by one.
    if (D - D0 == C.RealCol - C0)
        X0 = ColWidthsSum(D0, D);
    else
        for (Integer I = C0; I < C.RealCol; ++I)
            X0 += ColWidths(RealToDisplColumn(I));
    const Int64 Y0 = RowHeightsSum(R0, C.Row);
    // The first strip starts inside the tile: 200 pixels down with a tile 64 high, it begins at
    // row 8 and is at most 56 high. Later strips start at row 0, which the loop header sets.
    Integer SY = Integer(Y0 % PH);
    for (Integer Y = R.Top - 1; Y < R.Bottom; SY = 0) {
        const Integer H = std::min(PH - SY, R.Bottom - Y);
        // Each strip begins again at the cell's own horizontal place in the tile.
        Integer SX = Integer(X0 % PW);
        for (Integer X = R.Left - 1; X < R.Right; SX = 0) {
            const Integer W = std::min(PW - SX, R.Right - X);
            C.Canvas->CopyRect(TRect(X, Y, X + W, Y + H), Bmp->Canvas(), TRect(SX, SY, SX + W, SY + H));
            X += W;
        }
        Y += H;
    }
}

// The gradient runs over the whole client area and each cell asks for the colours at its own two
// edges, so neighbours meet in the same colour. In a client width of 400, a cell from 100 to 200
// takes the colours at 100 and 200.
void TZirOvararIzaz::DrawBackgroundGradient(const TRect& R, TCellPaintContext& C) {
    TBackGround* BG = BackGround();
    const bool Vertical = BG->Display() == bdGradientVert;
    const Integer Extent = Vertical ? ClientHeight() : ClientWidth();
    const Integer From = Vertical ? R.Top : R.Left, To = Vertical ? R.Bottom : R.Right;
    const TColor Start = BlendColorAt(BG->Color(), BG->ColorTo(), 0, Extent, From);
    const TColor End = BlendColorAt(BG->Color(), BG->ColorTo(), 0, Extent, To);
    C.Canvas->Brush()->SetColor(End);
    C.Canvas->Pen()->SetColor(End);
    TRect Band = R;
    // Without horizontal grid lines nothing else covers the row of pixels below, so the band takes
    // it too.
    if (!Options().Contains(goHorzLine)) ++Band.Bottom;
    DrawBandedGradient(C.Canvas, Start, End, 128, Band, !Vertical);
}

// The grid's one rich edit serves all cells: it is loaded with this cell's content, coloured if
// selected, and told to render itself into the canvas. Its earlier content is replaced on each
// call.
void TZirOvararIzaz::DrawRichTextCell(Integer ACol, Integer ARow, TCanvas* Canvas, const TRect& R) {
    TRichEdit* Rich = RichEdit();
    CellToRich(ACol, ARow, Rich);
    Rich->Brush()->SetStyle(bsClear);
    // Selected text takes the selection's text colour. The selections name
    // displayed columns; ACol is the cell's real column.
    const Integer D = DisplColIndex(ACol);
    const TGridRect Sel = Selection();
    // The current cell keeps its own text colours unless goDrawFocusSelected is set, and in
    // disjunct row mode the ordinary selection does not count at all.
    const bool InSelection = D >= Sel.Left && D <= Sel.Right && ARow >= Sel.Top && ARow <= Sel.Bottom &&
                             (!(D == Col() && ARow == Row()) || Options().Contains(goDrawFocusSelected)) &&
                             !MouseActions()->DisjunctRowSelect();
    const bool InDisjunct = (MouseActions()->DisjunctRowSelect() && DisplayedRowSelect(ARow)) ||
                            (MouseActions()->DisjunctColSelect() && D < ColCount() && ColSelect(D));
    HDC DC = Canvas->Handle();
    // A device context in another mapping mode, as printing can use, shows the text without
    // selection colours.
    if ((InSelection || InDisjunct) && !SelectionRTFKeep() && GetMapMode(DC) == MM_TEXT) {
        Rich->SetSelStart(0);
        Rich->SetSelLength(0xFFFF);
        if (SelectionTextColor() != clNone) Rich->SelAttributes()->SetColor(SelectionTextColor());
    }
    // The fallback to 96 also keeps the divisions below from dividing by zero.
    const Integer DpiX = GetDeviceCaps(DC, LOGPIXELSX) > 0 ? GetDeviceCaps(DC, LOGPIXELSX) : 96;
    const Integer DpiY = GetDeviceCaps(DC, LOGPIXELSY) > 0 ? GetDeviceCaps(DC, LOGPIXELSY) : 96;
    // The offset is given in pixels at 96 dots per inch; 4 of them become 25 on a device with 600.
    const Double OX = XYRTFOffset().X * Double(DpiX) / 96, OY = XYRTFOffset().Y * Double(DpiY) / 96;
    FORMATRANGE Range;
    Range.hdc = DC;
    Range.hdcTarget = DC;
    // The rich edit expects twips, 1440 to the inch: pixel 120 at 96 dots per inch becomes 1800.
    // The offset is a Double, which keeps the division from being cut to whole inches.
    Range.rc.Left = RoundToInt((R.Left + OX) / DpiX * 1440);
    Range.rc.Top = RoundToInt((R.Top + OY) / DpiY * 1440);
    // The offset is taken off twice, once for each side.
    Range.rc.Right = Range.rc.Left + RoundToInt((R.Width() - 2 * OX) / DpiX * 1440);
    Range.rc.Bottom = Range.rc.Top + RoundToInt((R.Height() - 2 * OY) / DpiY * 1440);
    Range.rcPage = Range.rc;
    Range.chrg.cpMin = 0;
    // A maximum of -1 stands for the end of the text.
    Range.chrg.cpMax = -1;
    // The rectangle was worked out in device pixels, so the context is switched to match while
    // rendering and set back afterwards.
    const Integer OldMode = SetMapMode(DC, MM_TEXT);
    Rich->Perform(EM_FORMATRANGE, 1, reinterpret_cast<LPARAM>(&Range));
    // This second call draws nothing; it releases what the control has cached for the device,
    // which must happen before the next cell or another device is formatted.
    Rich->Perform(EM_FORMATRANGE, 0, 0);
    SetMapMode(DC, OldMode);
}
