// Cell hints, the balloon tool tip's window, the floating picture of a
// selection, the data binder's side and the small services around them.

#include "grid/BalloonText.h"
#include "grid/GridUnit.h"
#include "grid/HTMLHintWindow.h"
#include "grid/ZirOvararIzazInput.h"
#include "gridbase/BaseGrid.h"
#include "gridbase/LayeredWindows.h"
#include "gridbase/RarEvad.h"
#include "vcl/ControlMessages.h"
#include "vcl/Forms.h"
#include "vcl/Image.h"
#include "windowing/MessageQueue.h"
#include "windowing/ToolTips.h"

#include <algorithm>

using namespace winapi;

// ---- Balloon tool tip -----------------------------------------------------------------

void TZirOvararIzazInput::BalloonSettingsChanged(TObject*) {
    // While properties are still being read in, nothing is built: Loaded() makes the tip once the
    // settings are complete.
    if (IsLoading()) return;
    if (Balloon()->Enable())
        BalloonInit();
    else
        BalloonDone();
}

// The Init flag makes this run once per tip, so the settings change and Loaded() can both call it
// without making a second one. The tip's window has to come first, because the tool and the delays
// are sent to the handle it leaves in FHToolTip.
void TZirOvararIzazInput::BalloonInit() {
    // The tip belongs to the grid's window: without one, the window's
    // creation makes it.
    if (Balloon()->Init() || !HandleAllocated()) return;
    Balloon()->SetInit(true);
    BalloonCreateWindow();
    BalloonAddTool(TTI_ERROR, u"KelGrid", u"ToolTipText");
    BalloonInitSettings(FHToolTip);
}

// The flag is cleared even when there was no tip to destroy, so that the next BalloonInit() builds
// a new one instead of returning early.
void TZirOvararIzazInput::BalloonDone() {
    if (FHToolTip) BalloonDestroyWindow();
    Balloon()->SetInit(false);
}

void TZirOvararIzazInput::BalloonCreateWindow() {
    FHToolTip = CreateBalloonToolTip(Handle());
}

void TZirOvararIzazInput::BalloonDestroyWindow() {
    // The grid's window takes its owned tip with it when it goes first.
    if (IsWindow(FHToolTip)) DestroyWindow(FHToolTip);
    // A handle left here would let a later BalloonDone() act on a number that the system may have
    // given to another window.
    FHToolTip = nullptr;
}

void TZirOvararIzazInput::BalloonAddTool(Integer Icon, const String&, const String& Title) {
    if (HandleAllocated()) AddBalloonTool(FHToolTip, Handle(), ClientRect(), Icon, Title);
}

void TZirOvararIzazInput::BalloonInitSettings(HWND HToolTip) {
    const TBalloonSettings* B = Balloon();
    const std::pair<UINT, Integer> Delays[] = {
        {TTDT_INITIAL, B->InitialDelay()}, {TTDT_RESHOW, B->ReshowDelay()}, {TTDT_AUTOPOP, B->AutoHideDelay()}};
    // -1 leaves the system's delay.
    for (const auto& [Kind, Delay] : Delays)
        if (Delay != -1) SendMessage(HToolTip, TTM_SETDELAYTIME, Kind, LPARAM(Delay));
    // The setting counts transparency while the window wants opacity, hence the subtraction: 55
    // gives an alpha of 200. At 0 the window is not made layered at all.
    if (B->Transparency() != 0) SetWindowTransparency(HToolTip, 0, Byte(255 - B->Transparency()), Rect(0, 0, 100, 100));
}

void TZirOvararIzazInput::SetWindowTransparency(HWND Wnd, Integer ColorKey, Byte Alpha, const TRect&) {
    if (!Wnd) return;
    // The layered style must be on before the attributes are set, because the system refuses them
    // for a window without it. Other extended styles are kept by adding the bit to those already
    // there. With LWA_ALPHA alone the colour key has no effect.
    SetWindowLong(Wnd, GWL_EXSTYLE, GetWindowLong(Wnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    // The constant alpha is all: a layered update of a window whose
    // attributes were just set is refused, so none is asked for.
    CallSetLayeredWindowAttributes(Wnd, TColor(ColorKey), Alpha, LWA_ALPHA);
}

// The inherited call destroys the grid's window and the owned tip with it, so BalloonDone() mostly
// has the stale handle and the flag to clear. After that a recreated window can get a new tip.
void TZirOvararIzazInput::DestroyWnd() {
    TZirOvararIzazCore::DestroyWnd();
    if (!IsDesigning()) BalloonDone();
}

void TZirOvararIzazInput::Loaded() {
    TZirOvararIzazCore::Loaded();
    // If the window does not exist yet, BalloonInit() returns without setting its flag, which
    // leaves a later call free to do the work.
    if (Balloon()->Enable()) BalloonInit();
}

// ---- Floating picture of a selection ----------------------------------------------------

TForm* TZirOvararIzazInput::SelectionToForm(const TGridRect& ARect) {
    // The whole grid is painted into one bitmap and the range is cut out of it, so the picture
    // shows the cells just as the grid draws them.
    TBitmap Whole;
    Whole.SetSize(Width(), Height());
    PaintTo(Whole.Canvas()->Handle(), 0, 0);

    TRect First = GetVirtualCellRect(ARect.Left, ARect.Top);
    TRect Last = GetVirtualCellRect(ARect.Right, ARect.Bottom);
    // The range may run backwards in either direction. From column 3, row 1 to column 1, row 4,
    // the full swap puts the columns in order but leaves First on row 4. The second test then
    // swaps only the vertical edges, so the columns stay sorted.
    if (Last.Left < First.Left) std::swap(First, Last);
    if (Last.Bottom < First.Bottom) {
        std::swap(First.Top, Last.Top);
        std::swap(First.Bottom, Last.Bottom);
    }
    // Both ends included.
    const Integer W = Last.Right - First.Left + 1;
    const Integer H = Last.Bottom - First.Top + 1;
    TBitmap Picture;
    Picture.SetSize(W, H);
    // Source and target are both W by H, so nothing is stretched; the source starts one pixel
    // inside the first cell's corner.
    Picture.Canvas()->CopyRect(Rect(0, 0, W, H), Whole.Canvas(),
                               Rect(First.Left + 1, First.Top + 1, First.Left + 1 + W, First.Top + 1 + H));
    TCanvas* C = Picture.Canvas();
    C->Pen()->SetColor(GridFixedLineColor());
    if (ARect.Left == 0 && FixedCols() > 0 && Options().Contains(goFixedHorzLine)) {
        C->MoveTo(0, 0);
        C->LineTo(0, H);
    }
    if (ARect.Top == 0 && FixedRows() > 0 && Options().Contains(goFixedVertLine)) {
        C->MoveTo(0, 0);
        C->LineTo(W, 0);
    }

    // The grid owns the form and the form owns the image, so freeing the form takes the image
    // along.
    auto* Form = CreateNew<TNoActiveForm>(this);
    Form->SetBorderStyle(bsNone);
    Form->SetClientWidth(W);
    Form->SetClientHeight(H);
    Form->SetFormStyle(fsStayOnTop);
    auto* Image = Create<TImage>(Form);
    Image->SetParent(Form);
    Image->SetAlign(alClient);
    Image->Picture()->Assign(&Picture);
    Form->SetAlphaBlend(true);
    Form->SetAlphaBlendValue(192);
    // The form is neither placed nor shown here; that is left to the caller. The blend value of
    // 192 out of 255 makes it about three quarters opaque.
    return Form;
}

void TZirOvararIzazInput::OleColumnDragStart(Integer ACol, Integer AIndex, TCustomListBox* AList) {
    FOleDragCol = ACol;
    FOleDragIndex = AIndex;
    FOleDragList = AList;
}

// ---- Data binder ------------------------------------------------------------------------

void TZirOvararIzazInput::BinderSetColumnCount(Integer Count) {
    // The binder counts data columns only, and the fixed ones on both sides are added: 5 data
    // columns with one fixed column on the left make 6.
    SetColCount(Count + FixedCols() + FixedRightCols());
}

void TZirOvararIzazInput::BinderSetRowCount(Integer Count) {
    SetRowCount(Count + FixedRows() + FixedFooters());
}

void TZirOvararIzazInput::BinderClear() {
    // Clearing is skipped during destruction, when the binder may still call in.
    if (!IsDestroying()) Clear();
}

Integer TZirOvararIzazInput::BinderGetRowCount() {
    return RowCount() - FixedRows() - FixedFooters();
}

void TZirOvararIzazInput::BinderSetCell(Integer ACol, Integer ARow, const String& Value) {
    // Binder coordinates start at the first normal cell: with one fixed column and one fixed row,
    // its cell 0, 0 is the grid's cell 1, 1.
    SetCells(ACol + FixedCols(), ARow + FixedRows(), Value);
}

void TZirOvararIzazInput::BinderSetHeader(Integer ACol, const String& Value) {
    // The header text goes to row 0 however many fixed rows there are.
    SetCells(ACol + FixedCols(), 0, Value);
}

// ---- Cell hints -------------------------------------------------------------------------

void TZirOvararIzazInput::HandleCMHintShow(TMessage& Message) {
    auto* Info = reinterpret_cast<THintInfo*>(Message.LParam);
    if (Info) BuildCellHint(Info->HintStr, *Info);
    // A result of 0 lets the application show the hint. HintStr is a part of the same record and
    // is changed in place.
    Message.Result = 0;
}

// The sources are tried in rising order of priority and each may replace the text and position of
// the one before: comment, link, cell text, text too large for its cell, and last the
// application's own handler. Positions and rectangles use the displayed column, contents the real
// one.
void TZirOvararIzazInput::BuildCellHint(String& HintStr, THintInfo& Info) {
    const TPoint Cursor = Info.CursorPos;
    Integer ACol = -1, ARow = -1;
    MouseToCell(Cursor.X, Cursor.Y, ACol, ARow);
    if (ControlLook()->HintMaxWidth() > 0) Info.HintMaxWidth = ControlLook()->HintMaxWidth();
    HintFontName() = Font()->Name();

    // Outside the cells the handler is asked with -1, -1, and the position and window class stay
    // as the application set them.
    if (ACol < 0 || ARow < 0) {
        String Wide;
        DoGetCellHint(-1, -1, Wide, HintStr);
        Info.HintColor = HintColor();
        return;
    }

    Integer BaseCol = ACol, BaseRow = ARow;
    ResolveBaseCell(ACol, ARow, BaseCol, BaseRow);
    ACol = BaseCol;
    ARow = BaseRow;
    FLastHintCell = TPoint(ACol, ARow);
    const TRect R = CellRect(ACol, ARow);
    // The application asks again once the cursor leaves this rectangle, which gives each cell its
    // own hint.
    Info.CursorRect = R;
    const Integer RealCol = RealColIndex(ACol);
    TPoint Pos;

    // A comment shows at the cell's top right, any other hint below the cursor.
    if (IsComment(RealCol, ARow, HintStr))
        Pos = TPoint(R.Right, R.Top);
    else
        Pos = TPoint(Cursor.X, R.Bottom + 6);

    const String Text = GridCells(RealCol, ARow);
    const TCellTextKind Kind = GetCellTextKind(Text, EnableHTML());
    if (Kind == ctHTML && AnchorHint()) {
        String Anchor, CtrlID, CtrlType, CtrlValue, Title;
        if (AnchorAt(ACol, ARow, Cursor.X, Cursor.Y, Anchor, CtrlID, CtrlType, CtrlValue, &Title)) {
            // The link's title is preferred to its target. The hint is placed by the cursor, since
            // one cell can hold several links.
            String AnchorText = Title.empty() ? Anchor : Title;
            if (OnAnchorHint) OnAnchorHint(this, ARow, RealCol, AnchorText);
            FLastAnchorHint = AnchorText;
            HintStr = AnchorText;
            Pos = TPoint(Cursor.X + 8, Cursor.Y - 16);
        }
    }

    const bool FixedCell = ACol < FixedCols() || ARow < FixedRows() || ACol >= ColCount() - FixedRightCols() ||
                           ARow >= RowCount() - FixedFooters();
    if (HintShowCells() && !FixedCell) {
        Pos.Y = R.Top;
        if (Kind == ctWideText)
            HintStr = DecodeWideCellText(Text);
        else
            HintStr = HTMLHint() ? Text : GetStrippedCell(RealCol, ARow);
    }

    if (HintShowLargeText()) {
        // The enhanced size would distort the comparison with the cell, so it is off for the
        // measurement and put back right after.
        const bool Enhanced = EnhTextSize();
        SetEnhTextSize(false);
        const TSize Size = CalcCellTextSize(ACol, RealCol, ARow, true, false);
        SetEnhTextSize(Enhanced);
        // One direction is enough: a text of 120 by 16 in a cell of 80 by 20 is too wide and gets
        // the hint.
        if (Size.cx > R.Width() || Size.cy > R.Height()) {
            if (HintShowLargeTextPos() == hpCell) Pos = TPoint(R.Left, R.Top);
            // Only HTML text with HTMLHint off loses its tags; any other text is shown as stored.
            if (Kind == ctWideText || HTMLHint() || Kind != ctHTML)
                HintStr = Text;
            else
                HintStr = GetStrippedCell(RealCol, ARow);
        }
    }

    // The floating footer's row is the footer's, not a cell's.
    if (!(FloatingFooter()->Visible() && ARow == RowCount() - 1)) {
        String Wide;
        DoGetCellHint(ACol, ARow, Wide, HintStr);
    }

    // The kind is taken from the final text, after the handler has had its chance to change it,
    // and not from the cell's.
    const TCellTextKind HintKind = GetCellTextKind(HintStr, true);
    if ((HintKind == ctHTML || HintKind == ctWideText) && UseInternalHintClass()) {
        Info.HintWindowClass = [] { return Create<THTMLHintWindow>(Application); };
        Info.HintData = static_cast<TObject*>(this);
    }
    // Up to here the position is in the grid's client coordinates, while the hint record wants
    // screen coordinates.
    Info.HintPos = ClientToScreen(Pos);
    Info.HintColor = HintColor();
}

// ---- The application's hint window class ----

namespace {
// One flag for the whole program, shared by all grids.
bool GUseHTMLHints = false;
} // namespace

bool TZirOvararIzazInput::UseHTMLHints() {
    return GUseHTMLHints;
}

// This changes the hint window of the whole application, not only the grid's. Switching it off
// sets the plain THintWindow, not a class that was there before. Without an application object
// only the flag is kept.
void TZirOvararIzazInput::SetUseHTMLHints(bool Value) {
    GUseHTMLHints = Value;
    if (!Application) return;
    if (Value)
        Application->HintWindowClass = []() -> TCustomHintWindow* { return Create<THTMLHintWindow>(nullptr); };
    else
        Application->HintWindowClass = []() -> TCustomHintWindow* { return Create<THintWindow>(nullptr); };
}
