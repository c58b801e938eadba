// A cell's text alignment and the room its text needs with the cell's font,
// shared by painting, printing, exporting, auto-sizing and hints; and the
// small measures of rows and columns the printer and exporters use.

#include "grid/ZirOvararIzaz.h"

#include "PlainTextLines.h"
#include "graphics/Canvas.h"
#include "graphics/GdiText.h"
#include "gridbase/MarkupRenderer.h"
#include "gridbase/RarEvad.h"
#include "rtl/MathUtils.h"
#include "rtl/StringUtils.h"
#include "vcl/RichEdit.h"

#include <algorithm>
#include <cmath>

namespace {

// Works out how a cell's text is aligned and how much space it takes, in pixels for the drawn text
// and in lines or characters for the row and column measures. CalcCellTextSizeEx does the main
// work, and two thin wrappers bring their arguments into its order. It picks the text and its
// kind, puts the cell's font on the grid's canvas, narrows the cell to the room for text and then
// measures markup, rich text or plain text in its own way. The canvas font and the shared rich
// edit are changed on the way and not put back.
constexpr Integer UnboundedEdge = 65535;
// Width kept free for a button. An SB request takes it as it is, while always-visible buttons
// scale it: at a DPI scale of 2 they take 34.
constexpr Integer ButtonRoom = 17;

// The range test depends on the order of TEditorType: a drop-down editor type added outside
// edTrackbarDropDown to edKelGridDropDown would not be recognised.
bool IsDropDownEditor(TEditorType E) {
    return E == edComboEdit || E == edComboList || E == edEditBtn || (E >= edTrackbarDropDown && E <= edKelGridDropDown);
}

} // namespace

// Starts from the grid's defaults, lets either the number test or the cell's own properties change
// them, and gives DoGetAlignment the last word.
void TZirOvararIzaz::ResolveAlignment(Integer ACol, Integer ARow, TAlignment& HAlign, TVAlignment& VAlign) {
    HAlign = DefaultAlignment();
    VAlign = VAlignment();
    String Text = Cells(ACol, ARow);
    const bool Formula = !Text.empty() && Text[0] == u'=';
    // With AutoNumAlign on, the cell's own alignment is not looked at, even for text; what is not
    // a number keeps the grid's default.
    if (AutoNumAlign()) {
        if (!Text.empty()) {
            // Recognises a formula by a leading equals sign, or by a bar, a backslash, any one
            // character and then an equals sign. The size test keeps Text[3] within the string.
            if (Formula || (Text.size() > 3 && Text[0] == u'|' && Text[1] == u'\\' && Text[3] == u'='))
                Text = GetRawCellText(ACol, ARow);
            Text = Trim(Text);
            const TValueKind Kind = Text.empty() ? vkText : DetectValueKind(Text);
            if (Kind == vkInteger || Kind == vkFloat || Kind == vkScientific) HAlign = taRightJustify;
        }
    } else if (!Formula) {
        // Reached only with AutoNumAlign off and no leading equals sign, so formulas keep the
        // defaults. A cell without a record does so too.
        if (const TCellProperties* Props = RecordOf(ACol, ARow)) {
            HAlign = Props->Alignment();
            VAlign = Props->VAlignment();
        }
    }
    DoGetAlignment(ACol, ARow, HAlign, VAlign);
}

TSize TZirOvararIzaz::GetCellTextSize(Integer ACol, Integer ARow, bool VS, bool SB) {
    return CalcCellTextSizeEx(ACol, RealToDisplColumn(ACol), ARow, false, VS, SB);
}

// Here the display column comes first and the real one second, the reverse of CalcCellTextSizeEx,
// so the two are swapped in the call.
TSize TZirOvararIzaz::CalcCellTextSize(Integer ACol, Integer RealCol, Integer ARow, bool ForWidth, bool WordWrap) {
    return CalcCellTextSizeEx(RealCol, ACol, ARow, ForWidth, WordWrap, false);
}

// ACol is the real column and finds the content; DisplayCol is the column on screen and finds the
// rectangle and font. VS chooses between DrawText, which can wrap in the cell's width, and adding
// up lines that do not wrap. Unbounded lifts the limit on width.
TSize TZirOvararIzaz::CalcCellTextSizeEx(Integer ACol, Integer DisplayCol, Integer ARow, bool Unbounded, bool VS,
                                         bool SB) {
    TCanvas* C = Canvas();
    const bool EditingThis = EditorMode() && Col() == DisplayCol && Row() == ARow;

    // The text: the editor's while this cell is edited.
    String Text;
    if (EditingThis)
        Text = InplaceEditor() ? InplaceEditor()->Text() : GetFormattedCell(ACol, ARow);
    else
        Text = GetFormattedCell(ACol, ARow);
    const TCellTextKind Kind = GetCellTextKind(Text, EnableHTML());

    // The font.
    TGridDrawState State;
    GetFontProperties(DisplayCol, ACol, ARow, State, C->Font(), C->Brush(), false);
    // Fixed cells are measured in bold if the active-cell font is bold, so the size also suffices
    // once the header is shown as active.
    if ((ARow < FixedRows() || DisplayCol < FixedCols()) && ActiveCellShow() &&
        ActiveCellFont()->Style().Contains(fsBold)) {
        TFontStyles S = C->Font()->Style();
        S.Include(fsBold);
        C->Font()->SetStyle(S);
    }
    if (ZoomFactor() != 0) {
        // The zoom is added to the font size: 8 with a zoom of 2 gives 10, and 8 with a zoom of -8
        // would give 0 and is raised to 1.
        const Integer Size = C->Font()->Size() + ZoomFactor();
        C->Font()->SetSize(Size == 0 ? 1 : Size);
    }
    if (Kind == ctFormula) Text = GetRawCellText(ACol, ARow);

    // The room the text has.
    TRect R = CellRect(DisplayCol, ARow);
    const TPoint XY = XYOffset();
    // With an offset of 2 by 2, the left and top edges move in by 3, the right edge by 3 and the
    // bottom by 2, so a cell 64 wide leaves 58 for text.
    R.Left += XY.X + 1;
    R.Top += XY.Y + 1;
    if (!XYOffsetTopLeftOnly()) {
        R.Right -= XY.X + 1;
        R.Bottom -= XY.Y;
    }
    if (SB) R.Right -= ButtonRoom;
    TControlLook* CL = ControlLook();
    if (CL->DropDownAlwaysVisible() || CL->SpinButtonsAlwaysVisible()) {
        TEditorType E = DefaultEditor();
        DoGetEditorType(ACol, ARow, E);
        if ((CL->DropDownAlwaysVisible() && IsDropDownEditor(E)) ||
            (CL->SpinButtonsAlwaysVisible() && (E == edSpinEdit || E == edFloatSpinEdit)))
            R.Right -= Integer(Round(ButtonRoom * Double(DPIScale())));
    }

    // Markup.
    if (Kind == ctHTML) {
        if (Unbounded) R.Right = UnboundedEdge;
        // Height is open for markup even when the width is limited, so that wrapped text is
        // measured to its end. This branch returns early; VS and rotation play no part in it.
        R.Bottom = UnboundedEdge;
        TMarkupDrawParams P;
        P.Canvas = C;
        P.Text = Text;
        P.Rect = R;
        P.Images = GetCellImageList(ACol, ARow);
        P.PictureContainer = PictureContainer();
        P.PictureCache = PictureCache();
        P.OwnerWindow = HandleAllocated() ? Handle() : nullptr;
        P.MeasureOnly = true;
        P.AnchorColor = URLColor();
        P.ImageScale = DPIScale();
        P.ControlScale = DPIScale();
        P.StretchImages = !EnhTextSize();
        P.BiDiMode = Byte(BiDiMode());
        TMarkupDrawResult Result;
        DrawMarkupOnCanvas(P, Result);
        return TSize(Result.Width + 2, Result.Height + 2);
    }

    // Rich text is measured as its plain text in the rich text's font.
    if (Kind == ctRTF) {
        // The content loaded here is needed again near the end, where the rich edit is asked for
        // its size, so nothing in between may reload it.
        TRichEdit* Rich = RichEdit();
        Rich->Clear();
        Rich->SetWordWrap(false);
        CellToRich(ACol, ARow, Rich);
        C->Font()->SetName(Rich->SelAttributes()->Name());
        C->Font()->SetSize(Rich->SelAttributes()->Size());
        C->Font()->SetStyle(Rich->SelAttributes()->Style());
        Text = Rich->Text();
    }

    Integer Angle = 0;
    const bool Rotated = IsRotated(ACol, ARow, Angle);

    TSize Size(0, 0);
    if (VS) {
        // DrawText does not count an empty last line. While editing, a letter after the final line
        // break makes it count, so there is already room for the line the user has just begun.
        if (EditingThis && !Text.empty() && Text.back() == u'\n') Text += u"w";
        if (Unbounded) R.Right = UnboundedEdge;
        if (URLShow() && !URLFull()) StripURLScheme(Text);
        if (!Text.empty()) {
            // DT_CALCRECT draws nothing but adjusts R, from which the width is read afterwards.
            // DT_NOPREFIX makes an ampersand count as a character instead of an underline mark.
            const Cardinal Flags = DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL |
                                   (Rotated ? DT_SINGLELINE : DT_WORDBREAK);
            Size.cy = winapi::DrawText(C->Handle(), Text, R, Flags);
            Size.cx = R.Right - R.Left;
        }
    } else if (!Text.empty()) {
        String Rest = Text;
        Integer Lines = 0;
        while (!Rest.empty()) {
            String Line;
            if (Multilinecells()) {
                // Takes the first line off Rest, which is what brings the loop to its end. Without
                // Multilinecells the whole text counts as one line.
                TakeFirstLine(Rest, true, Line);
            } else {
                Line = Rest;
                Rest.clear();
            }
            if (Kind == ctPlain && URLShow() && !URLFull()) StripURLScheme(Line);
            Size.cx = std::max(Size.cx, C->TextWidth(Line));
            ++Lines;
        }
        // Each line has the same height whatever its letters: three lines at a text height of 13
        // give 39.
        Size.cy = Lines * C->TextHeight(u"gh");
    }

    if (Rotated) {
        const Double A = Angle * M_PI / 180.0;
        const Double S = std::sin(A), Co = std::cos(A);
        const Double W = Size.cx, H = Size.cy;
        const Integer NW = std::abs(std::abs(Integer(Trunc(H * S))) - std::abs(Integer(Trunc(W * Co)))) + 12;
        const Integer NH = std::abs(std::abs(Integer(Trunc(H * Co))) - std::abs(Integer(Trunc(W * S)))) + 12;
        Size = TSize(NW, NH);
    }

    // Rich text needs at least what the rich edit asks for its content.
    if (Kind == ctRTF) {
        TRichEdit* Rich = RichEdit();
        Rich->SetBounds(0, 0, Unbounded ? R.Right - R.Left : 1024, R.Bottom - R.Top);
        Rich->SetWordWrap(true);
        Rich->SetWordWrap(false);
        Rich->SetWordWrap(WordWrap());
        const TSize Content = Rich->ContentSize();
        // A wrapping rich edit asks for its whole client width, which says
        // nothing of the text's own width.
        if (!Rich->WordWrap()) Size.cx = std::max(Size.cx, Content.cx);
        // The larger height wins: with 13 measured and a content height of 20, the result is 24.
        Size.cy = std::max(Size.cy, Content.cy + 4);
    }
    return Size;
}

// Never less than 1, even for a grid without columns. The loop runs over display columns and
// RealColIndex finds the cell behind each.
Integer TZirOvararIzaz::MaxLinesInRow(Integer ARow) {
    if (ColCount() == 0 || !Multilinecells()) return 1;
    Integer Most = 1;
    for (Integer c = 0; c < ColCount(); ++c)
        Most = std::max(Most, CountTextLines(Cells(RealColIndex(c), ARow), true));
    return Most;
}

// Counts with PlainTextLength, not in pixels, and gives 0 if there are no rows. Fixed rows are
// included, as r starts at 0.
Integer TZirOvararIzaz::MaxColumnTextLength(Integer ACol) {
    Integer Longest = 0;
    for (Integer r = 0; r < RowCount(); ++r) {
        String Text;
        SaveCell(ACol, r, Text);
        // Measured as the ASCII export lays the text out.
        const std::vector<String> Lines = PlainTextLines(Text);
        for (const String& Line : Lines) {
            Longest = std::max(Longest, PlainTextLength(Line));
            // Without Multilinecells only the first line of each cell counts.
            if (!Multilinecells()) break;
        }
    }
    return Longest;
}
