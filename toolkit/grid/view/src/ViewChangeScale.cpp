// The grid's reaction to a change of scale, the conversion of a cell's text
// to a number with a located error, and the tool-bar pop-up it may hold.

#include "grid/ZirOvararIzaz.h"

#include "grid/GridError.h"
#include "gridbase/ControlScale.h"
#include "gridbase/RarEvad.h"
#include "rtl/Convert.h"
#include "rtl/MathUtils.h"
#include "rtl/StringUtils.h"
#include "rtl/ClassBuilder.h"

#include <vector>

// Follows the pointer with one pop-up tool bar, rescales the sizes the grid holds, and parses cell
// text as it is displayed. The grid does not own the pop-up: the setter registers for its free
// notification and Notification clears the pointer when it goes, so the follow and leave methods
// need only test for null. A scale change reads the sizes first, lets the inherited step run, and
// then writes them back multiplied by M / D.
const TClassInfo& TKelGridPopup::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelGridPopup, TComponent>().Build();
    return Info;
}

void TZirOvararIzaz::SetPopupToolBar(TKelGridPopup* Value) {
    if (FPopupToolBar == Value) return;
    // The old pop-up is released before the pointer moves on, or its end would still be reported
    // to this grid.
    if (FPopupToolBar) FPopupToolBar->RemoveFreeNotification(this);
    FPopupToolBar = Value;
    if (Value) Value->FreeNotification(this);
}

void TZirOvararIzaz::PopupToolBarFollow(Integer ACol, Integer ARow) {
    TKelGridPopup* P = FPopupToolBar;
    if (!P || PopupToolBarMode() == tbNone || IsDesigning()) return;
    const bool OverCell = ACol >= 0 && ARow >= 0;
    const TPoint Cell(ACol, ARow);
    auto ShowAt = [&] {
        P->SetGrid(this);
        P->SetCell(Cell);
        const TRect R = CellRect(ACol, ARow);
        // The pop-up's top edge lies 44 pixels above the cell's: a cell at client y 100 puts it at
        // 56, then converted to screen coordinates.
        P->Show(ClientToScreen(TPoint(R.Left, R.Top - 44)));
    };
    if (PopupToolBarMode() == tbActiveCell) {
        if (!OverCell) return;
        if (ACol == Col() && ARow == Row()) {
            if (!P->Visible()) ShowAt();
        } else if (P->Visible()) {
            P->Hide();
        }
        return;
    }
    // In the hover modes a change of cell takes two calls: the first hides the pop-up, and a later
    // one, still on a cell other than the stored one, shows it there.
    if (Cell == P->Cell()) return;
    if (P->Visible()) {
        P->Hide();
        return;
    }
    const bool Fixed = ACol < FixedCols() || ARow < FixedRows() || IsFixed(ACol, ARow);
    if (OverCell && (PopupToolBarMode() == tbHoverCell || !Fixed)) ShowAt();
}

void TZirOvararIzaz::PopupToolBarLeave() {
    // It stays open during editing and while the mouse is inside it, so that leaving the grid for
    // the pop-up does not close it.
    if (FPopupToolBar && FPopupToolBar->Visible() && !EditMode() && !FPopupToolBar->MouseInPopup())
        FPopupToolBar->Hide();
}

void TZirOvararIzaz::Notification(TComponent* AComponent, TOperation Operation) {
    TZirOvararIzazInput::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupToolBar) FPopupToolBar = nullptr;
}

void TZirOvararIzaz::HandleChangeScale(Integer M, Integer D, bool IsDpiChange) {
    if ((M == 1 && D == 1) || D == 0) {
        TZirOvararIzazInput::ChangeScale(M, D);
        return;
    }
    // Copies taken before the inherited step, so that M / D is applied once to the old sizes
    // whatever that step does to them. At 144 / 96 a width of 64 becomes 96.
    std::vector<Integer> Widths, Heights;
    for (Integer c = 0; c < ColCount(); ++c) Widths.push_back(ColWidths(c));
    for (Integer r = 0; r < RowCount(); ++r) Heights.push_back(RowHeights(r));
    const Integer DefHeight = DefaultRowHeight(), MinHeight = MinRowHeight(), MaxHeight = MaxRowHeight();

    TZirOvararIzazInput::ChangeScale(M, D);

    {
        TColWidthsBatch Batch(*this);
        for (Integer c = 0; c < Integer(Widths.size()) && c < ColCount(); ++c)
            SetColWidths(c, MulDiv(Widths[c], M, D));
    }
    if (IsDpiChange)
        for (Integer c = 0; c < AllColCount(); ++c)
            for (Integer r = 0; r < RowCount(); ++r)
                if (HasCellProperties(c, r))
                    if (TCellProperties* Props = RecordOf(c, r))
                        Props->SetFontSize(MulDiv(Props->FontSize(), M, D));

    // Set before the search panel is updated and the event fires, since the event passes
    // DPIScale() on.
    SetDPIScaleValue(GetControlDPIScale(this));
    if (IsDpiChange && !IsDesigning()) FixedFont()->SetHeight(MulDiv(FixedFont()->Height(), M, D));

    {
        TRowHeightsBatch Batch(*this);
        SetDefaultRowHeight(MulDiv(DefHeight, M, D));
        SetMinRowHeight(MulDiv(MinHeight, M, D));
        SetMaxRowHeight(MulDiv(MaxHeight, M, D));
        // The single heights come after the default and the limits, so that they have the last
        // word.
        for (Integer r = 0; r < Integer(Heights.size()) && r < RowCount(); ++r)
            SetRowHeights(r, MulDiv(Heights[r], M, D));
    }

    if (SearchFooter()->Visible()) UpdateSearchPanel();
    if (OnChangeScale) OnChangeScale(this, DPIScale());
}

Double TZirOvararIzaz::CellToReal(Integer ACol, Integer ARow) {
    const String Text = Cells(ACol, ARow);
    if (Text.empty()) return 0;
    // The displayed number in "." notation: negative in brackets or with a
    // leading "-", leading characters that start no number and thousand
    // separators dropped. Whatever follows the number stays, so that it is
    // reported.
    String T = Trim(Text);
    bool Negative = false;
    if (T.size() >= 2 && T.front() == u'(' && T.back() == u')') {
        Negative = true;
        T = T.substr(1, T.size() - 2);
    }
    const Char Dec = GetDecimalSeparator(), Thousand = GetThousandSeparator();
    size_t Start = 0;
    // A minus anywhere before the number counts, so "EUR -5" reads as -5.
    while (Start < T.size() && !(T[Start] >= u'0' && T[Start] <= u'9') && T[Start] != Dec) {
        if (T[Start] == u'-') Negative = true;
        ++Start;
    }
    String N = Negative ? u"-" : u"";
    for (size_t i = Start; i < T.size(); ++i) {
        // With "," as decimal and "." as thousand separator, "(1.234,50)" becomes "-1234.50".
        // Where both are the same character, it is taken as the decimal one.
        if (T[i] == Thousand && Thousand != Dec) continue;
        N += T[i] == Dec ? u'.' : T[i];
    }
    Double Value = 0;
    Integer Code = 0;
    Val(N, Value, Code);
    if (Code != 0) {
        // The position in the number as read, without the sign added here.
        const Integer Pos = Negative ? Code - 1 : Code;
        throw EKelGridError(u"Error at position: " + IntToStr(Pos) + u" in Cell [" + IntToStr(ACol) + u", " +
                            IntToStr(ARow) + u"].");
    }
    return Value;
}
