// What the grid answers itself among its window's notifications: a date
// picker's change, the balloon tool tip's request for the text of the cell
// under the mouse with its show and pop notices, and the dialog code.

#include "grid/ZirOvararIzazInput.h"

#include "grid/BalloonText.h"

#include "gridbase/MarkupText.h"
#include "rtl/DateTime.h"
#include "vcl/DateTimePicker.h"
#include "vcl/RichEdit.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/ToolTips.h"

using namespace winapi;

namespace {

// The icon a balloon starts with; IsBalloon replaces it when it answers for the cell.
constexpr Integer InformationIcon = 1;

// A picker's value: 0 when it reports no date.
TDateTime ValueOf(const SYSTEMTIME& St) {
    if (St.wYear == 0 || St.wMonth == 0 || St.wDay == 0) return 0;
    TDateTime Date = 0, Time = 0;
    if (!TryEncodeDate(St.wYear, St.wMonth, St.wDay, Date)) return 0;
    // An invalid time does not cost the date: hour 25 on a valid day yields that day at midnight.
    if (!TryEncodeTime(St.wHour, St.wMinute, St.wSecond, St.wMilliseconds, Time)) Time = 0;
    // TDateTime counts days, with the time as a fraction, so 18:00 adds 0.75.
    return Date + Time;
}

} // namespace

void TZirOvararIzazInput::HandleWMNotify(TMessage& Message) {
    auto* Header = reinterpret_cast<NMHDR*>(Message.LParam);
    if (!Header) {
        TZirOvararIzazCore::WndProc(Message);
        return;
    }
    if (Header->code == DTN_DATETIMECHANGE) {
        if (OnDateTimeChange) {
            const auto* Change = reinterpret_cast<NMDATETIMECHANGE*>(Message.LParam);
            // The event names the grid's current cell, since the notification itself carries no
            // cell, and it runs before the inherited handling.
            OnDateTimeChange(this, Col(), Row(), ValueOf(Change->st));
        }
        TZirOvararIzazCore::WndProc(Message);
        return;
    }
    if (Header->code == TTN_SHOW || Header->code == TTN_POP) return;
    if (Header->code != TTN_NEEDTEXTW) {
        TZirOvararIzazCore::WndProc(Message);
        return;
    }
    if (!Balloon()->Enable()) return;
    auto* Info = reinterpret_cast<NMTTDISPINFOW*>(Message.LParam);
    TPoint Mouse;
    // The request brings no mouse position, so the cursor is read in screen coordinates and
    // converted to the client ones MouseToCell works in.
    GetCursorPos(Mouse);
    Mouse = ScreenToClient(Mouse);
    Integer C = -1, R = -1;
    MouseToCell(Mouse.X, Mouse.Y, C, R);
    if (C >= 0 && R >= 0) {
        const TPoint Base = BaseCell(C, R);
        C = Base.X;
        R = Base.Y;
    }
    // While the floating footer shows, the last row counts as no cell: with 10 rows, row 9 turns
    // both indexes into -1.
    if (FloatingFooter()->Visible() && R == RowCount() - 1) C = R = -1;
    const bool HasCell = C >= 0 && R >= 0;
    const Integer Real = HasCell ? RealColIndex(C) : -1;
    String Text = HasCell ? BalloonCellText(C, R) : String();
    Integer Icon = InformationIcon;
    String Title = u" ";
    // This drops only the default title and text; IsBalloon and OnCellBalloon below still run.
    if (!Balloon()->ShowCell()) {
        Title.clear();
        Text.clear();
    }
    if (HasCell) {
        String CellTitle, CellText;
        TBalloonIcon CellIcon = biNone;
        if (IsBalloon(C, R, CellTitle, CellText, CellIcon)) {
            Title = CellTitle;
            Text = CellText;
            Icon = Integer(CellIcon);
        }
    }
    // The handler is called even when no cell was hit, and then gets -1 for both column and row.
    if (OnCellBalloon) OnCellBalloon(this, Real, R, Title, Text, Icon);
    FLastBalloonCell = TPoint{C, R};
    // Info keeps only a pointer, so the text lives in a member that outlasts this call; the next
    // request overwrites it.
    FToolTipBuffer = CleanBalloonText(Text);
    Info->lpszText = FToolTipBuffer.data();
    ShowBalloonTitle(Header->hwndFrom, *Balloon(), Icon, std::move(Title));
}

String TZirOvararIzazInput::BalloonCellText(Integer ACol, Integer ARow) {
    const String Stored = GridCells(ACol, ARow);
    if (Stored.rfind(u"{\\rtf", 0) == 0) {
        // Rich text shows as the rich-edit control reads it.
        if (TRichEdit* Rich = RichEdit()) {
            CellToRich(ACol, ARow, Rich);
            return Rich->Text();
        }
        return Stored;
    }
    // Only a closing tag marks the text as markup: "<b>x</b>" is converted, while "a<br>b" is
    // returned unchanged.
    if (Stored.find(u"</") != String::npos) return MarkupToPlainText(Stored);
    return Stored;
}

void TZirOvararIzazInput::HandleWMGetDlgCode(TMessage& Message) {
    // The inherited handler must run first, because the lines below add and remove bits in the
    // result it leaves.
    TZirOvararIzazCore::WndProc(Message);
    if (Navigation()->Settings().AutoGotoWhenSorted || !Options().Contains(goEditing))
        Message.Result |= DLGC_WANTCHARS;
    // Ctrl+Tab leaves the grid for the next control.
    if (Options().Contains(goTabs) && GetKeyState(VK_CONTROL) < 0) Message.Result &= ~LRESULT(DLGC_WANTTAB);
}
