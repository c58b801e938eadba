// The edit window: text, caret and selection, keys, mouse, clipboard and the
// edit messages, and its painting.

#include "graphics/DeviceContext.h"
#include "graphics/GdiText.h"
#include "rtl/ClassBuilder.h"
#include "rtl/StringUtils.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "windowing/Clipboard.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/ScrollBar.h"
#include "windowing/ToolTips.h"
#include "windowing/Window.h"

#include <algorithm>
#include <cstring>

using namespace winapi;

// Implements a text edit that lays out, measures, scrolls and paints its own text. Keys, mouse and
// edit messages arrive through WndProc and DefaultHandler and end in Select, which moves the
// selection, or ReplaceSelection, which changes the text. The selection runs between FAnchor and
// FCaret, character indexes into FText that may stand in either order. Layout caches the lines in
// FLines, so whatever alters the text, font or rectangle must clear FLayoutValid before anything
// is measured. Changes to the text go through TextChanged first and NotifyChange after it, so that
// handlers find the layout and scrolling up to date.
const TClassInfo& TCustomEdit::StaticClassInfo() {
    static const TClassInfo Info = 
        TClassBuilder<TCustomEdit, TCustomControl>()
            .Property(u"Caption", &TCustomEdit::Caption, &TCustomEdit::SetCaption)
            .Stored(false)
            .Property(u"Text", &TCustomEdit::Text, &TCustomEdit::SetText)
            .Property(u"ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly)
            .Default(false)
            .Property(u"MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength)
            .Default(0)
            .Property(u"CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase)
            .Default(ecNormal)
            .Property(u"Alignment", &TCustomEdit::Alignment, &TCustomEdit::SetAlignment)
            .Default(taLeftJustify)
            .Property(u"PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar)
            .Default(0)
            .Property(u"OnChange", &TCustomEdit::OnChange, [](TCustomEdit& E, TNotifyEvent V) { E.OnChange = std::move(V); })
            .Build();
    return Info;
}
const TClassInfo& TEdit::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TEdit, TCustomEdit>().Build();
    return Info;
}

namespace {

// Only blanks and line breaks separate words, so punctuation belongs to the word it touches: "a,b"
// is one word. Word moves cross line ends because CR and LF count as blanks.
bool IsWordChar(Char C) {
    return C != u' ' && C != u'\t' && C != u'\r' && C != u'\n';
}

} // namespace

// Text widths in the edit's font, on a memory context of its own so that
// measuring works with or without a window.
class TCustomEdit::TMeasure {
public:
    explicit TMeasure(const TCustomEdit& Edit) : FDC(CreateCompatibleDC(nullptr)) {
        // The font handle stays the property of the edit's font; the previous object is kept
        // because it has to be put back before the context is deleted.
        FOld = SelectObject(FDC, Edit.Font()->Handle());
    }
    ~TMeasure() {
        SelectObject(FDC, FOld);
        DeleteDC(FDC);
    }
    // A copy would delete the same device context a second time.
    TMeasure(const TMeasure&) = delete;
    TMeasure& operator=(const TMeasure&) = delete;

    Integer Width(const String& Text) const {
        if (Text.empty()) return 0;
        TSize Size;
        GetTextExtentPoint32(FDC, Text, Size);
        return Size.cx;
    }
    Integer Height() const {
        TTextMetric Metrics;
        GetTextMetrics(FDC, Metrics);
        return Metrics.tmHeight;
    }

private:
    HDC FDC;
    HGDIOBJ FOld;
};

TCustomEdit::TCustomEdit(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(
        TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight});
    InitAppearance(true, clWindow, true);
    Brush()->SetColor(clWindow);
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetCursor(crIBeam);
}

TCustomEdit::~TCustomEdit() {
    // The tip window may already have gone together with the edit window that owns it, so the
    // handle is tested before use.
    if (FBalloon && IsWindow(FBalloon)) DestroyWindow(FBalloon);
}

void TCustomEdit::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // These styles are fixed when the window is created, which is why the setters for border,
    // alignment and case call RecreateWnd once a handle exists.
    Params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL;
    if (FReadOnly) Params.Style |= ES_READONLY;
    if (!FHideSelection) Params.Style |= ES_NOHIDESEL;
    if (FPasswordChar != 0) Params.Style |= ES_PASSWORD;
    if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
    if (FAlignment == taRightJustify) Params.Style |= ES_RIGHT;
    if (FAlignment == taCenter) Params.Style |= ES_CENTER;
    if (FCharCase == ecUpperCase) Params.Style |= ES_UPPERCASE;
    if (FCharCase == ecLowerCase) Params.Style |= ES_LOWERCASE;
}

void TCustomEdit::CreateWnd() {
    TCustomControl::CreateWnd();
    // The style is read back from the finished window, so that TextAlignment and the scroll bar
    // code follow what was really created and not the properties.
    FEditStyle = DWORD(GetWindowLong(Handle(), GWL_STYLE));
    // A layout made before the window existed may have used another client size.
    FLayoutValid = false;
    UpdateScrollBars();
}

// ---- Properties ----

Integer TCustomEdit::SelStart() const {
    // The caret stands before the anchor after a selection to the left: anchor 7 and caret 3 give
    // start 3 and length 4.
    return std::min(FAnchor, FCaret);
}

Integer TCustomEdit::SelLength() const {
    return std::abs(FCaret - FAnchor);
}

void TCustomEdit::SetSelStart(Integer Value) {
    Select(Value, Value);
}

void TCustomEdit::SetSelLength(Integer Value) {
    Integer Start = SelStart();
    // The anchor goes to the start and the caret to the end; Select cuts a length that runs past
    // the text.
    Select(Start, Start + Value);
}

String TCustomEdit::SelText() const {
    return FText.substr(size_t(SelStart()), size_t(SelLength()));
}

void TCustomEdit::SetSelText(const String& Value) {
    // Not counted as a user's edit: MaxLength and the character case are not applied, no undo step
    // is stored and FModified stays as it was, but the change is still announced.
    ReplaceSelection(Value, false);
}

void TCustomEdit::SelectAll() {
    Select(0, Integer(FText.size()));
}

void TCustomEdit::ClearSelection() {
    if (SelLength() > 0) ReplaceSelection(String(), false);
}

void TCustomEdit::SetReadOnly(bool Value) {
    // Typing, deleting, cutting, pasting and undoing read this flag each time, so the window need
    // not be recreated.
    FReadOnly = Value;
}

void TCustomEdit::SetMaxLength(Integer Value) {
    // Zero means no limit, and a negative value becomes zero. Text that is already longer is left
    // whole, since the limit is applied only when ReplaceSelection inserts for the user.
    FMaxLength = std::max(Value, 0);
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    if (HandleAllocated()) RecreateWnd();
}

void TCustomEdit::SetHideSelection(bool Value) {
    if (FHideSelection == Value) return;
    FHideSelection = Value;
    // Paint reads the property itself, so a repaint is enough and the window is kept.
    Invalidate();
}

void TCustomEdit::SetPasswordChar(Char Value) {
    if (FPasswordChar == Value) return;
    FPasswordChar = Value;
    // Widths are measured on the characters shown, so exchanging them makes the cached widest line
    // wrong as well.
    FLayoutValid = false;
    Invalidate();
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
    if (FCharCase == Value) return;
    FCharCase = Value;
    // Only the case changes: the text is not announced as changed.
    String Converted = ApplyCharCase(FText);
    if (Converted != FText) {
        FText = Converted;
        TextChanged();
    }
    if (HandleAllocated()) RecreateWnd();
}

String TCustomEdit::ApplyCharCase(const String& Value) const {
    if (FCharCase == ecUpperCase) return AnsiUpperCase(Value);
    if (FCharCase == ecLowerCase) return AnsiLowerCase(Value);
    return Value;
}

void TCustomEdit::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    if (HandleAllocated())
        RecreateWnd();
    else
        Invalidate();
}

TAlignment TCustomEdit::TextAlignment() const {
    // Before there is a window the property decides; afterwards the style the window was created
    // with does.
    if (!HandleAllocated()) return FAlignment;
    if (FEditStyle & ES_RIGHT) return taRightJustify;
    if (FEditStyle & ES_CENTER) return taCenter;
    return taLeftJustify;
}

Integer TCustomEdit::AlignShift(const TEditLine& Line) const {
    TAlignment Where = TextAlignment();
    if (Where == taLeftJustify) return 0;
    // With a rectangle 120 wide and text of 50, Room is 120 - 1 - 50 = 69: right alignment shifts
    // by 69, centring by 34. The pixel held back leaves the caret after the last character at 119,
    // still inside the rectangle. Text wider than the room is not shifted and scrolls instead.
    Integer Room = FormatRect().Width() - 1 - TMeasure(*this).Width(DisplayText(Line));
    if (Room <= 0) return 0;
    return Where == taRightJustify ? Room : Room / 2;
}

// ---- Balloon tip ----

bool TCustomEdit::ShowBalloonTip(const EDITBALLOONTIP& Tip) {
    if (!HandleAllocated() || !Tip.pszText) return false;
    // The tip window is created at the first tip and used again. IsWindow finds out whether it was
    // destroyed meanwhile, for instance when the edit's own window was recreated.
    if (!FBalloon || !IsWindow(FBalloon)) {
        FBalloon = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, u"", WS_POPUP | TTS_NOPREFIX | TTS_BALLOON, 0, 0,
                                  0, 0, Handle(), 0, nullptr);
        if (!FBalloon) return false;
        // With a maximum width set, a tooltip breaks long text into several lines.
        SendMessage(FBalloon, TTM_SETMAXTIPWIDTH, 0, 300);
    }
    TOOLINFOW Info;
    Info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    Info.hwnd = Handle();
    // The window and this id together name the tool; HideBalloonTip must fill in the same pair to
    // reach it.
    Info.uId = 1;
    // The structure wants a writable buffer, which the copy supplies.
    String Text = Tip.pszText;
    Info.lpszText = Text.data();
    // Any tool left from an earlier tip is removed first, so that the add below registers the new
    // text.
    SendMessage(FBalloon, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&Info));
    SendMessage(FBalloon, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Info));
    SendMessage(FBalloon, TTM_SETTITLEW, WPARAM(Tip.ttiIcon),
                reinterpret_cast<LPARAM>(Tip.pszTitle ? Tip.pszTitle : u""));
    // The stem points at the caret, from below the line.
    TPoint At = PointFromChar(FCaret);
    At.Y += LineHeight();
    At = ClientToScreen(At);
    SendMessage(FBalloon, TTM_TRACKPOSITION, 0, MAKELPARAM(Word(At.X - 12), Word(At.Y)));
    // The position is set before this call, so the tip comes up in the right place.
    SendMessage(FBalloon, TTM_TRACKACTIVATE, 1, reinterpret_cast<LPARAM>(&Info));
    FBalloonShown = true;
    return true;
}

void TCustomEdit::HideBalloonTip() {
    if (!FBalloonShown) return;
    // The flag is cleared even when the tip window is gone, so that later calls return at once.
    FBalloonShown = false;
    if (!FBalloon || !IsWindow(FBalloon)) return;
    TOOLINFOW Info;
    Info.hwnd = HandleAllocated() ? Handle() : nullptr;
    Info.uId = 1;
    SendMessage(FBalloon, TTM_TRACKACTIVATE, 0, reinterpret_cast<LPARAM>(&Info));
}

// ---- Undo ----

void TCustomEdit::SaveUndo() {
    // Holds a single step: the whole text with its selection, replacing the step stored before.
    FUndoText = FText;
    FUndoAnchor = FAnchor;
    FUndoCaret = FCaret;
    FCanUndo = true;
}

void TCustomEdit::ClearUndo() {
    FCanUndo = false;
    FUndoText.clear();
    // No text position equals -1, so the next typed character cannot join an earlier run.
    FTypedEnd = -1;
}

// Swaps the text with the buffer, so that a second undo redoes.
void TCustomEdit::Undo() {
    if (!FCanUndo || FReadOnly) return;
    // The buffer is copied out first because SaveUndo overwrites it with the current text, which
    // is what makes the next undo a redo.
    String Text = FUndoText;
    Integer Anchor = FUndoAnchor;
    Integer Caret = FUndoCaret;
    SaveUndo();
    FTypedEnd = -1;
    FText = Text;
    // The old indexes may lie beyond the end of the restored text, and TextChanged already uses
    // the caret. Both are therefore zero until Select sets the stored ones.
    FAnchor = FCaret = 0;
    FModified = true;
    TextChanged();
    Select(Anchor, Caret);
    NotifyChange();
}

void TCustomEdit::UserChangeText(const String& Value, Integer Anchor, Integer Caret) {
    FTypedEnd = -1;
    // Replaces the whole text in one undo step. Value is taken as it stands, without the limit,
    // case or read-only checks, which are up to the caller. An equal text only moves the selection
    // and announces nothing.
    if (Value != FText) {
        SaveUndo();
        FText = Value;
        FAnchor = FCaret = 0;
        FModified = true;
        TextChanged();
        Select(Anchor, Caret);
        NotifyChange();
    } else {
        Select(Anchor, Caret);
    }
}

void TCustomEdit::Change() {
    // Reached when WndProc receives CN_COMMAND with EN_CHANGE, which NotifyChange sets off.
    if (OnChange) OnChange(this);
}

// Entering by keyboard selects the whole text of a single-line edit; a
// click places the caret instead.
void TCustomEdit::DoEnter() {
    // The mouse handler sets FSelecting before it asks for the focus, which is how a click is told
    // from a keyboard entry here.
    if (FAutoSelect && !FSelecting && !MultiLine()) SelectAll();
    TCustomControl::DoEnter();
}

// ---- Clipboard ----

void TCustomEdit::CopyToClipboard() {
    // A password never leaves the edit.
    if (FPasswordChar != 0 || SelLength() == 0) return;
    String Text = SelText();
    // One character more than the text, for the closing zero that CF_UNICODETEXT requires.
    HGLOBAL Block = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * sizeof(Char));
    if (!Block) return;
    std::memcpy(GlobalLock(Block), Text.c_str(), (Text.size() + 1) * sizeof(Char));
    GlobalUnlock(Block);
    if (!OpenClipboard(HandleAllocated() ? Handle() : nullptr)) {
        // The block still belongs to this method as long as the clipboard has not taken it.
        GlobalFree(Block);
        return;
    }
    EmptyClipboard();
    // From here on the clipboard owns the block, so it is not freed.
    SetClipboardData(CF_UNICODETEXT, Block);
    CloseClipboard();
}

void TCustomEdit::CutToClipboard() {
    // The password test is needed here as well as in CopyToClipboard: without it nothing would be
    // copied, yet the selection would still be deleted.
    if (FPasswordChar != 0 || FReadOnly || SelLength() == 0) return;
    CopyToClipboard();
    ReplaceSelection(String(), true);
}

void TCustomEdit::PasteFromClipboard() {
    if (FReadOnly) return;
    String Text = ClipboardText();
    // A single-line edit takes the first line only.
    if (!MultiLine()) Text = Text.substr(0, Text.find_first_of(u"\r\n"));
    // Text is empty when the clipboard could not be opened, holds no Unicode text or begins with a
    // line break in a single-line edit. The selection is then kept, not replaced by nothing.
    if (!Text.empty()) ReplaceSelection(Text, true);
}

String TCustomEdit::ClipboardText() {
    if (!OpenClipboard(HandleAllocated() ? Handle() : nullptr)) return String();
    String Text;
    if (HGLOBAL Block = GetClipboardData(CF_UNICODETEXT)) {
        const Char* Data = static_cast<const Char*>(GlobalLock(Block));
        // The block can be larger than its text, so the search for the closing zero runs up to the
        // block's size and no further. The block remains the clipboard's and is only unlocked.
        size_t Count = GlobalSize(Block) / sizeof(Char);
        Text.assign(Data, std::find(Data, Data + Count, Char(0)));
        GlobalUnlock(Block);
    }
    CloseClipboard();
    return Text;
}

// ---- Editing ----

void TCustomEdit::Select(Integer Anchor, Integer Caret) {
    // Every index is accepted: those outside the text are moved to its nearest end, so callers
    // such as HandleKey may pass FCaret - 1 at the start or FCaret + 1 at the end.
    Integer Length = Integer(FText.size());
    Anchor = std::clamp(Anchor, 0, Length);
    Caret = std::clamp(Caret, 0, Length);
    // The caret never stands inside a CR LF pair.
    auto OutOfBreak = [&](Integer I) {
        // In "ab\r\ncd" index 3 lies between the two characters of the break and becomes 2.
        return I > 0 && I < Length && FText[size_t(I - 1)] == u'\r' && FText[size_t(I)] == u'\n' ? I - 1 : I;
    };
    Anchor = OutOfBreak(Anchor);
    Caret = OutOfBreak(Caret);
    // Forgets the column for vertical moves, even when the selection turns out to be unchanged.
    FCaretX = -1;
    if (Anchor == FAnchor && Caret == FCaret) return;
    FAnchor = Anchor;
    FCaret = Caret;
    ScrollCaret();
    Invalidate();
}

void TCustomEdit::MoveCaret(Integer Caret, bool Extend) {
    // Select forgets the remembered column, so it is saved and put back; a run of Up and Down keys
    // depends on that.
    Integer KeepX = FCaretX;
    Select(Extend ? FAnchor : Caret, Caret);
    FCaretX = KeepX;
}

// Puts Value in place of the selection, cut to MaxLength when the user
// types or pastes; the caret follows the new text.
void TCustomEdit::ReplaceSelection(const String& Value, bool ByUser, bool Typed) {
    String Insert = ByUser ? ApplyCharCase(Value) : Value;
    Integer Start = SelStart();
    Integer Removed = SelLength();
    if (ByUser && FMaxLength > 0) {
        // With a limit of 10, a text of 8 and 3 characters selected, Room is 10 - (8 - 3) = 5, so
        // a paste of 7 is cut to 5. Text already over the limit gives 0, not a negative size.
        Integer Room = std::max(FMaxLength - (Integer(FText.size()) - Removed), 0);
        if (Integer(Insert.size()) > Room) Insert.resize(size_t(Room));
    }
    // Backspace at the start and Delete at the end arrive here with nothing to do; they must not
    // store an undo step or announce a change.
    if (Removed == 0 && Insert.empty()) return;
    // A typed character that continues the run before it joins its undo step.
    bool ContinuesRun = Typed && Removed == 0 && FTypedEnd == Start && FCanUndo;
    // The step has to be stored while FText is still the old text. Typing "abc" into an empty edit
    // stores it at "a" only, because "b" and "c" start where FTypedEnd left off, so one undo
    // removes all three.
    if (ByUser && !ContinuesRun) SaveUndo();
    FText.replace(size_t(Start), size_t(Removed), Insert);
    // Any replacement that is not typed ends the run. A character typed at another place starts a
    // new step too, as its start differs from this value.
    FTypedEnd = Typed ? Start + Integer(Insert.size()) : -1;
    FAnchor = FCaret = Start + Integer(Insert.size());
    FCaretX = -1;
    if (ByUser) FModified = true;
    TextChanged();
    NotifyChange();
}

void TCustomEdit::TextChanged() {
    // This comes first: the calls below ask Layout for the lines and would otherwise get those of
    // the old text.
    FLayoutValid = false;
    UpdateScrollBars();
    ScrollCaret();
    Invalidate();
}

Word TCustomEdit::ChangeNotifyCode() const {
    return EN_CHANGE;
}

// EN_CHANGE goes to the parent, which reflects it back as CN_COMMAND.
void TCustomEdit::NotifyChange() {
    // Without a parent window the edit sends itself CN_COMMAND, the message a parent would have
    // reflected, so OnChange is raised before the window exists too.
    WPARAM Code = MAKEWPARAM(0, ChangeNotifyCode());
    if (HandleAllocated() && Parent() && Parent()->HandleAllocated())
        SendMessage(Parent()->Handle(), WM_COMMAND, Code, HandleToLParam(Handle()));
    else
        Perform(CN_COMMAND, Code, HandleAllocated() ? HandleToLParam(Handle()) : 0);
}

Integer TCustomEdit::WordStart(Integer Index) const {
    // Blanks before the index are passed first, then the word. In "one two" index 6 goes to 4, and
    // index 4 goes to 0.
    while (Index > 0 && !IsWordChar(FText[size_t(Index - 1)]))
        --Index;
    while (Index > 0 && IsWordChar(FText[size_t(Index - 1)]))
        --Index;
    return Index;
}

Integer TCustomEdit::WordEnd(Integer Index) const {
    Integer Length = Integer(FText.size());
    // Goes past the rest of the word and the blanks after it, to the start of the next word: in
    // "one two" index 1 goes to 4. Ctrl+Delete therefore removes the blanks too.
    while (Index < Length && IsWordChar(FText[size_t(Index)]))
        ++Index;
    while (Index < Length && !IsWordChar(FText[size_t(Index)]))
        ++Index;
    return Index;
}

// The keys an edit moves and deletes with; false for keys it leaves alone.
bool TCustomEdit::HandleKey(Word Key, TShiftState Shift) {
    bool Extend = Shift.Contains(ssShift);
    bool Ctrl = Shift.Contains(ssCtrl);
    Integer Length = Integer(FText.size());
    TPoint Point = CaretPoint();
    // A reference to the cached lines, valid until the layout is rebuilt; the cases below use it
    // before they change anything.
    const auto& Lines = Layout();
    auto LineEnd = [&](Integer Line) { return Lines[size_t(Line)].Start + Lines[size_t(Line)].Length; };
    switch (Key) {
    case VK_LEFT:
        // Without Shift a selection collapses to its left end and the caret goes no further; the
        // Right key does the same at the other end.
        if (!Extend && SelLength() > 0)
            Select(SelStart(), SelStart());
        else if (Ctrl)
            MoveCaret(WordStart(FCaret), Extend);
        else if (FCaret > 1 && FText[size_t(FCaret - 1)] == u'\n' && FText[size_t(FCaret - 2)] == u'\r')
            MoveCaret(FCaret - 2, Extend);
        else
            MoveCaret(FCaret - 1, Extend);
        return true;
    case VK_RIGHT:
        if (!Extend && SelLength() > 0)
            Select(SelStart() + SelLength(), SelStart() + SelLength());
        else if (Ctrl)
            MoveCaret(WordEnd(FCaret), Extend);
        else if (FCaret + 1 < Length && FText[size_t(FCaret)] == u'\r' && FText[size_t(FCaret + 1)] == u'\n')
            MoveCaret(FCaret + 2, Extend);
        else
            MoveCaret(FCaret + 1, Extend);
        return true;
    case VK_HOME:
        MoveCaret(Ctrl ? 0 : Lines[size_t(Point.Y)].Start, Extend);
        return true;
    case VK_END:
        MoveCaret(Ctrl ? Length : LineEnd(Point.Y), Extend);
        return true;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        // Returning false lets DefaultHandler pass the key on to the base class.
        if (!MultiLine()) return false;
        // A page is one line less than is visible, so that a line of the old page stays in view:
        // with 10 visible lines the step is 9.
        Integer Step = Key == VK_UP || Key == VK_DOWN ? 1 : std::max(VisibleLineCount() - 1, 1);
        Integer Target = Point.Y + (Key == VK_UP || Key == VK_PRIOR ? -Step : Step);
        Target = std::clamp(Target, 0, Integer(Lines.size()) - 1);
        // The x coordinate is taken at the first vertical move and kept for the following ones, so
        // that the caret returns to its column after crossing a shorter line.
        if (FCaretX < 0) FCaretX = PointFromChar(FCaret).X;
        MoveCaret(CharFromX(Target, FCaretX), Extend);
        return true;
    }
    case VK_DELETE:
        if (Extend) {
            CutToClipboard();
        } else if (!FReadOnly) {
            // With nothing selected, the anchor is set behind the text to delete, which turns the
            // key into the removal of a selection. A CR LF pair goes as one.
            if (SelLength() == 0) {
                Integer Next = FCaret + 1;
                if (Next < Length && FText[size_t(FCaret)] == u'\r' && FText[size_t(Next)] == u'\n') ++Next;
                if (Ctrl) Next = WordEnd(FCaret);
                // At the end of the text Next is one too far; cut to Length it equals the caret,
                // and ReplaceSelection finds nothing to remove.
                FAnchor = std::min(Next, Length);
            }
            ReplaceSelection(String(), true);
        }
        return true;
    case VK_INSERT:
        if (Ctrl)
            CopyToClipboard();
        else if (Extend)
            PasteFromClipboard();
        return true;
    default:
        return false;
    }
}

void TCustomEdit::HandleChar(Char C) {
    switch (C) {
    case 1: // Ctrl+A
        SelectAll();
        return;
    case 3: // Ctrl+C
        CopyToClipboard();
        return;
    case 22: // Ctrl+V
        PasteFromClipboard();
        return;
    case 24: // Ctrl+X
        CutToClipboard();
        return;
    case 26: // Ctrl+Z
        Undo();
        return;
    case 8: // Backspace
        if (FReadOnly) return;
        // In "ab\r\ncd" with the caret at 4, Previous is 3, the LF, and steps back to 2, so both
        // characters of the break are removed.
        if (SelLength() == 0 && FCaret > 0) {
            Integer Previous = FCaret - 1;
            if (Previous > 0 && FText[size_t(Previous)] == u'\n' && FText[size_t(Previous - 1)] == u'\r')
                --Previous;
            FAnchor = Previous;
        }
        ReplaceSelection(String(), true);
        return;
    case 13:
        // Enter stores the pair CR LF, which Layout, Select and the arrow keys treat as one break.
        if (MultiLine() && !FReadOnly) ReplaceSelection(u"\r\n", true);
        return;
    case 9:
        if (MultiLine() && !FReadOnly) ReplaceSelection(u"\t", true);
        return;
    default:
        // Other control codes and 127 are dropped here. Only this call passes Typed, so only plain
        // characters join into one undo step.
        if (C >= 32 && C != 127 && !FReadOnly) ReplaceSelection(String(1, C), true, true);
        return;
    }
}

// ---- Layout ----

TRect TCustomEdit::FormatRect() const {
    // A rectangle set by EM_SETRECT replaces the default, which is the client area less one pixel
    // at the left and right.
    if (FHasFormatRect) return FFormatRect;
    TRect Rect = ClientRect();
    Rect.Left += 1;
    Rect.Right -= 1;
    return Rect;
}

Integer TCustomEdit::LineHeight() const {
    // At least 1, because VisibleLineCount and CharFromPoint divide by it.
    return std::max(TMeasure(*this).Height(), 1);
}

String TCustomEdit::DisplayText(const TEditLine& Line) const {
    // One password character stands for each real one, so indexes in the shown string and in FText
    // still match.
    if (FPasswordChar != 0) return String(size_t(Line.Length), FPasswordChar);
    return FText.substr(size_t(Line.Start), size_t(Line.Length));
}

// The lines on the screen: one for a single-line edit; for a multi-line
// one, the text between line breaks, broken after the last space that fits
// when the lines wrap.
const std::vector<TCustomEdit::TEditLine>& TCustomEdit::Layout() const {
    // The result holds at least one line, even for empty text, so callers may take the first or
    // last line without a test.
    if (FLayoutValid) return FLines;
    FLines.clear();
    // Marks the widest line as unmeasured; WidestLineWidth measures it again when it is next
    // needed.
    FWidestLine = -1;
    Integer Length = Integer(FText.size());
    if (!MultiLine()) {
        FLines.push_back({0, Length});
        FLayoutValid = true;
        return FLines;
    }
    TMeasure Measure(*this);
    Integer Width = FormatRect().Width();
    Integer Start = 0;
    while (true) {
        Integer End = Start;
        while (End < Length && FText[size_t(End)] != u'\r' && FText[size_t(End)] != u'\n')
            ++End;
        Integer LineStart = Start;
        while (WrapLines() && Width > 0 && LineStart < End &&
               Measure.Width(FText.substr(size_t(LineStart), size_t(End - LineStart))) > Width) {
            // The longest piece that fits, ending after a space where there is one.
            Integer Fit = LineStart + 1;
            while (Fit < End &&
                   Measure.Width(FText.substr(size_t(LineStart), size_t(Fit + 1 - LineStart))) <= Width)
                ++Fit;
            // If 5 characters of "aaa bbb" fit, Fit is 5 and Break goes back to 4, just behind the
            // space: the lines are "aaa " and "bbb". A word with no space before it is split at
            // Fit.
            Integer Break = Fit;
            while (Break > LineStart && FText[size_t(Break - 1)] != u' ')
                --Break;
            if (Break == LineStart) Break = Fit;
            FLines.push_back({LineStart, Break - LineStart});
            LineStart = Break;
        }
        FLines.push_back({LineStart, End - LineStart});
        // Text that ends in a line break has gone round once more and added an empty last line, on
        // which the caret can stand.
        if (End >= Length) break;
        // CR LF counts as one break of two characters; a lone CR or LF is a break as well.
        Start = End +
                (FText[size_t(End)] == u'\r' && End + 1 < Length && FText[size_t(End + 1)] == u'\n' ? 2 : 1);
    }
    FLayoutValid = true;
    return FLines;
}

Integer TCustomEdit::LineOfChar(Integer Index) const {
    const auto& Lines = Layout();
    for (size_t I = 1; I < Lines.size(); ++I)
        if (Lines[I].Start > Index) return Integer(I - 1);
    return Integer(Lines.size()) - 1;
}

TPoint TCustomEdit::CaretPoint() const {
    // Counts in characters and lines, not pixels: X is the offset in the line and Y the line, both
    // from zero.
    Integer Line = LineOfChar(FCaret);
    return {FCaret - Layout()[size_t(Line)].Start, Line};
}

void TCustomEdit::SetCaretPoint(TPoint Value) {
    const auto& Lines = Layout();
    Integer Line = std::clamp(Value.Y, 0, Integer(Lines.size()) - 1);
    Integer Index = Lines[size_t(Line)].Start + std::clamp(Value.X, 0, Lines[size_t(Line)].Length);
    Select(Index, Index);
}

Integer TCustomEdit::VisibleLineCount() const {
    // Only lines that fit whole are counted: a height of 50 with lines of 16 gives 3. The minimum
    // of 1 keeps paging and scrolling moving in a very low rectangle.
    return std::max(FormatRect().Height() / LineHeight(), 1);
}

void TCustomEdit::SetTopLine(Integer Value) {
    // The last page stays full: 20 lines with 5 visible allow a top line of at most 15. Callers
    // rely on this clamp and pass values outside the range.
    Integer Last = std::max(Integer(Layout().size()) - VisibleLineCount(), 0);
    Value = std::clamp(Value, 0, Last);
    if (Value == FTopLine) return;
    FTopLine = Value;
    if (HandleAllocated() && (FEditStyle & WS_VSCROLL)) SetScrollPos(Handle(), SB_VERT, FTopLine, true);
    Invalidate();
}

void TCustomEdit::UpdateScrollBars() {
    if (!HandleAllocated() || !(FEditStyle & WS_VSCROLL)) return;
    SCROLLINFO Info;
    Info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    // The range ends at the last line's index. A scroll bar stops at maximum - page + 1, so 20
    // lines with 5 visible give 19 - 5 + 1 = 15, the same limit as in SetTopLine.
    Info.nMax = Integer(Layout().size()) - 1;
    Info.nPage = UINT(VisibleLineCount());
    Info.nPos = FTopLine;
    SetScrollInfo(Handle(), SB_VERT, Info, true);
}

// The top left of a character in client coordinates.
TPoint TCustomEdit::PointFromChar(Integer Index) const {
    const auto& Lines = Layout();
    Integer Line = LineOfChar(Index);
    TEditLine Piece = Lines[size_t(Line)];
    // Piece is a copy cut down to the text before Index, whose width gives the x position. The
    // alignment is still worked out from the whole line. An index inside the line break counts as
    // the line's end.
    Piece.Length = std::min(Index - Piece.Start, Piece.Length);
    TRect Rect = FormatRect();
    return {Rect.Left - FScrollX + AlignShift(Lines[size_t(Line)]) + TMeasure(*this).Width(DisplayText(Piece)),
            Rect.Top + (Line - FTopLine) * LineHeight()};
}

Integer TCustomEdit::WidestLineWidth() const {
    // Layout has to run before the test, since a rebuild is what resets FWidestLine.
    const auto& Lines = Layout();
    if (FWidestLine < 0) {
        TMeasure Measure(*this);
        FWidestLine = 0;
        for (const TEditLine& Line : Lines)
            FWidestLine = std::max(FWidestLine, Measure.Width(DisplayText(Line)));
    }
    return FWidestLine;
}

// The character boundary in Line nearest to the client x coordinate X.
Integer TCustomEdit::CharFromX(Integer Line, Integer X) const {
    const TEditLine& Piece = Layout()[size_t(Line)];
    String Shown = DisplayText(Piece);
    TMeasure Measure(*this);
    // Takes off the same margin, scroll and alignment that PointFromChar adds, leaving the
    // distance from the line's first character.
    Integer Offset = X - (FormatRect().Left - FScrollX + AlignShift(Piece));
    Integer Previous = 0;
    for (Integer I = 1; I <= Piece.Length; ++I) {
        Integer Right = Measure.Width(Shown.substr(0, size_t(I)));
        // The middle of a character decides. With characters 10 wide, offset 4 is below (0 + 10 +
        // 1) / 2 = 5 and gives boundary 0, while offset 5 gives boundary 1.
        if (Offset < (Previous + Right + 1) / 2) return Piece.Start + I - 1;
        Previous = Right;
    }
    return Piece.Start + Piece.Length;
}

Integer TCustomEdit::CharFromPoint(TPoint Point) const {
    Integer Line = FTopLine + (Point.Y - FormatRect().Top) / LineHeight();
    // Division rounds toward zero, so a point 5 pixels above the rectangle would count as the top
    // line. Naming the line above lets a drag beyond the top scroll upward.
    if (Point.Y < FormatRect().Top) Line = FTopLine - 1;
    Line = std::clamp(Line, 0, Integer(Layout().size()) - 1);
    return CharFromX(Line, Point.X);
}

// Scrolls so that the caret is inside the formatting rectangle, and never
// further than shows the widest line's end at its right edge: a scroll made
// for a narrower rectangle gives way as soon as the text fits the current one.
void TCustomEdit::ScrollCaret() {
    if (MultiLine()) {
        Integer Line = LineOfChar(FCaret);
        if (Line < FTopLine)
            SetTopLine(Line);
        else if (Line >= FTopLine + VisibleLineCount())
            SetTopLine(Line - VisibleLineCount() + 1);
    }
    // Wrapped lines are broken to the rectangle's width, so there is no sideways scroll.
    if (MultiLine() && WrapLines()) {
        FScrollX = 0;
        return;
    }
    TRect Rect = FormatRect();
    // PointFromChar has taken FScrollX off; adding it back gives the caret's place in the
    // unscrolled line.
    Integer X = PointFromChar(FCaret).X + FScrollX - Rect.Left;
    Integer Width = std::max(Rect.Width() - 1, 0);
    // The caret is brought in with a quarter of the width to spare, so that not every further
    // character scrolls. With Width 100 and X 130 the scroll becomes 130 - 100 + 25 = 55 and the
    // caret shows at 75.
    if (X - FScrollX > Width)
        FScrollX = X - Width + Width / 4;
    else if (X < FScrollX)
        FScrollX = std::max(X - Width / 4, 0);
    // If the widest line is 140, the scroll of 55 from above is cut to 140 - 100 = 40, and the
    // caret shows at 90.
    FScrollX = std::clamp(FScrollX, 0, std::max(WidestLineWidth() - Width, 0));
}

void TCustomEdit::HandleScroll(WPARAM Code) {
    // The steps are not checked here, as SetTopLine keeps each result in range.
    switch (LOWORD(Code)) {
    case SB_LINEUP:
        SetTopLine(FTopLine - 1);
        break;
    case SB_LINEDOWN:
        SetTopLine(FTopLine + 1);
        break;
    case SB_PAGEUP:
        SetTopLine(FTopLine - VisibleLineCount());
        break;
    case SB_PAGEDOWN:
        SetTopLine(FTopLine + VisibleLineCount());
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        SetTopLine(HIWORD(Code));
        break;
    case SB_TOP:
        SetTopLine(0);
        break;
    case SB_BOTTOM:
        SetTopLine(Integer(Layout().size()));
        break;
    default:
        break;
    }
}

// ---- Painting ----

void TCustomEdit::Paint() {
    TCanvas* C = Canvas();
    TRect Client = ClientRect();
    C->Brush()->SetColor(Color());
    C->FillRect(Client);
    C->Font()->Assign(Font());
    TRect Rect = FormatRect();
    HDC DC = C->Handle();
    // The clipping, text colour and background mode set below last until RestoreDC.
    Integer Saved = SaveDC(DC);
    IntersectClipRect(DC, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    // The selection is shown without the focus only when FHideSelection is off, which is why a
    // focus change repaints.
    bool ShowSelection = SelLength() > 0 && (Focused() || !FHideSelection);
    Integer SelFrom = SelStart();
    Integer SelTo = SelFrom + SelLength();
    TColor TextColor = Enabled() ? Font()->Color() : clGrayText;
    const auto& Lines = Layout();
    Integer Height = LineHeight();
    SetBkMode(DC, TRANSPARENT);
    for (Integer Line = FTopLine; Line < Integer(Lines.size()); ++Line) {
        Integer Y = Rect.Top + (Line - FTopLine) * Height;
        if (Y >= Rect.Bottom) break;
        const TEditLine& Piece = Lines[size_t(Line)];
        String Shown = DisplayText(Piece);
        Integer X = Rect.Left - FScrollX + AlignShift(Piece);
        SetTextColor(DC, TextColor);
        // The whole line is drawn in the normal colour first; the selected part is then painted
        // over it.
        TextOut(DC, X, Y, Shown);
        // The selection is cut to this line: for a line starting at 10 with length 5, a selection
        // from 12 to 20 gives From 2 and To 5. A line outside the selection gets equal values and
        // is skipped.
        Integer From = std::clamp(SelFrom - Piece.Start, 0, Piece.Length);
        Integer To = std::clamp(SelTo - Piece.Start, 0, Piece.Length);
        if (ShowSelection && From < To) {
            Integer Left = X + C->TextWidth(Shown.substr(0, size_t(From)));
            Integer Right = X + C->TextWidth(Shown.substr(0, size_t(To)));
            C->Brush()->SetColor(clHighlight);
            C->FillRect({Left, Y, Right, Y + Height});
            SetBkMode(DC, TRANSPARENT);
            SetTextColor(DC, clHighlightText);
            TextOut(DC, Left, Y, Shown.substr(size_t(From), size_t(To - From)));
        }
    }
    RestoreDC(DC, Saved);
    // The caret: a line of the text's height, drawn while the edit has the focus.
    if (Focused()) {
        TPoint At = PointFromChar(FCaret);
        // The clipping has ended by now, so this test keeps a caret that is scrolled out of view
        // from being drawn.
        if (PtInRect(Rect, At)) {
            C->Pen()->SetColor(Font()->Color());
            C->MoveTo(At.X, At.Y);
            C->LineTo(At.X, At.Y + Height);
        }
    }
}

// ---- Messages ----

void TCustomEdit::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // The arrows and characters would otherwise go to dialog navigation; DLGC_HASSETSEL says
        // that the edit understands EM_SETSEL. A multi-line edit also asks for Enter and Tab.
        Message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        if (MultiLine()) Message.Result |= DLGC_WANTALLKEYS;
        return;
    case WM_SETTEXT:
        // The base class handles the new text first; the resets below then apply to the text it
        // leaves.
        TCustomControl::WndProc(Message);
        // New text: caret at the start, nothing selected, not modified.
        FAnchor = FCaret = 0;
        FScrollX = 0;
        FTopLine = 0;
        FModified = false;
        ClearUndo();
        TextChanged();
        NotifyChange();
        return;
    case CN_COMMAND:
        if (HIWORD(Message.WParam) == EN_CHANGE) Change();
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (Message.Msg == WM_KILLFOCUS) HideBalloonTip();
        TCustomControl::WndProc(Message);
        // Both the caret and a hidden selection are drawn according to the focus.
        Invalidate();
        return;
    case WM_SIZE:
    case CM_FONTCHANGED:
        TCustomControl::WndProc(Message);
        // The text is the same but its widths, wrapping and visible lines are not, so it is laid
        // out again without announcing a change.
        TextChanged();
        return;
    default:
        TCustomControl::WndProc(Message);
        return;
    }
}

// The edit window's own procedure: what the control classes leave to it.
void TCustomEdit::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
    case WM_KEYDOWN:
        // Keys that HandleKey refuses go on to the base class at the end of this method.
        if (HandleKey(Word(Message.WParam), KeyDataToShiftState(Message.LParam))) return;
        break;
    case WM_CHAR:
        HideBalloonTip();
        HandleChar(Char(Message.WParam));
        return;
    case EM_SHOWBALLOONTIP:
        Message.Result = Message.LParam && ShowBalloonTip(*reinterpret_cast<const EDITBALLOONTIP*>(Message.LParam));
        return;
    case EM_HIDEBALLOONTIP:
        // Reads the flag before HideBalloonTip clears it, so the result tells whether a tip was
        // showing.
        Message.Result = FBalloonShown;
        HideBalloonTip();
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        TPoint Point{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        // Set before SetFocus, because DoEnter would otherwise select the whole text on a click.
        FSelecting = true;
        if (CanFocus() && !Focused()) SetFocus();
        Integer Index = CharFromPoint(Point);
        if (Message.Msg == WM_LBUTTONDBLCLK) {
            // Extends both ways over word characters only, without the blanks that WordEnd would
            // include. In "one two" a double click at index 3 selects "one".
            Integer Start = Index;
            while (Start > 0 && IsWordChar(FText[size_t(Start - 1)]))
                --Start;
            Integer End = Index;
            while (End < Integer(FText.size()) && IsWordChar(FText[size_t(End)]))
                ++End;
            Select(Start, End);
            // Ends the drag at once, so that moving the mouse before the button is released does
            // not alter the selected word.
            FSelecting = false;
        } else {
            MoveCaret(Index, (Message.WParam & MK_SHIFT) != 0);
        }
        return;
    }
    case WM_MOUSEMOVE:
        if (FSelecting)
            MoveCaret(CharFromPoint({GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)}), true);
        return;
    case WM_LBUTTONUP:
        FSelecting = false;
        return;
    case WM_VSCROLL:
        HandleScroll(Message.WParam);
        return;
    case WM_COPY:
        CopyToClipboard();
        return;
    case WM_CUT:
        CutToClipboard();
        return;
    case WM_PASTE:
        PasteFromClipboard();
        return;
    case WM_UNDO:
        // Taken before the undo, which itself stores a new step and sets the flag.
        Message.Result = FCanUndo;
        Undo();
        return;
    case WM_SYSKEYDOWN:
        // Alt+Backspace undoes, as Ctrl+Z does.
        if (Message.WParam == VK_BACK) {
            Undo();
            return;
        }
        break;
    case WM_CLEAR:
        if (!FReadOnly) ClearSelection();
        return;
    default:
        // Everything in this range ends in HandleEditMessage and does not reach the base class,
        // even a message it has no case for.
        if (Message.Msg >= EM_GETSEL && Message.Msg <= EM_CHARFROMPOS) {
            HandleEditMessage(Message);
            return;
        }
        break;
    }
    TCustomControl::DefaultHandler(Message);
}

void TCustomEdit::HandleEditMessage(TMessage& Message) {
    Integer Length = Integer(FText.size());
    switch (Message.Msg) {
    case EM_GETSEL: {
        DWORD Start = DWORD(SelStart());
        DWORD End = DWORD(SelStart() + SelLength());
        // Either pointer may be null. The packed result has only 16 bits for each end, so a
        // selection from 2 to 70000 returns 2 and 65535, while the pointers receive the full
        // values.
        if (Message.WParam) *reinterpret_cast<DWORD*>(Message.WParam) = Start;
        if (Message.LParam) *reinterpret_cast<DWORD*>(Message.LParam) = End;
        Message.Result =
            LRESULT(MAKELONG(Word(std::min<DWORD>(Start, 0xFFFF)), Word(std::min<DWORD>(End, 0xFFFF))));
        return;
    }
    case EM_SETSEL: {
        Integer Start = Integer(NativeInt(Message.WParam));
        Integer End = Integer(NativeInt(Message.LParam));
        // A negative start drops the selection and leaves the caret where it is. A negative end
        // stands for the end of the text, so 0 and -1 select everything.
        if (Start < 0) {
            Select(FCaret, FCaret);
            return;
        }
        if (End < 0) End = Length;
        Select(Start, End);
        return;
    }
    case EM_GETRECT:
        if (Message.LParam) *reinterpret_cast<TRect*>(Message.LParam) = FormatRect();
        return;
    case EM_SETRECT:
    case EM_SETRECTNP:
        // A null pointer returns the edit to the rectangle derived from its client area.
        FHasFormatRect = Message.LParam != 0;
        if (FHasFormatRect) FFormatRect = *reinterpret_cast<const TRect*>(Message.LParam);
        // Wrapping depends on the rectangle's width, so the lines must be rebuilt before
        // ScrollCaret uses them.
        FLayoutValid = false;
        ScrollCaret();
        if (Message.Msg == EM_SETRECT) Invalidate();
        return;
    case EM_SCROLLCARET:
        ScrollCaret();
        Invalidate();
        return;
    case EM_GETMODIFY:
        Message.Result = FModified;
        return;
    case EM_SETMODIFY:
        FModified = Message.WParam != 0;
        return;
    case EM_GETLINECOUNT:
        Message.Result = LRESULT(Layout().size());
        return;
    case EM_LINEINDEX: {
        Integer Line = Integer(NativeInt(Message.WParam));
        // A negative number asks for the line with the caret; a number past the last line returns
        // -1.
        if (Line < 0) Line = LineOfChar(FCaret);
        Message.Result = Line < Integer(Layout().size()) ? Layout()[size_t(Line)].Start : -1;
        return;
    }
    case EM_LINELENGTH: {
        Integer Index = Integer(NativeInt(Message.WParam));
        // WParam is the index of a character, not a line number; the result is the length of the
        // line containing it, without the break.
        Message.Result = Layout()[size_t(LineOfChar(std::clamp(Index, 0, Length)))].Length;
        return;
    }
    case EM_LINEFROMCHAR: {
        Integer Index = Integer(NativeInt(Message.WParam));
        Message.Result = LineOfChar(Index < 0 ? FCaret : std::min(Index, Length));
        return;
    }
    case EM_REPLACESEL:
        // WParam non-zero: the replacement can be undone.
        if (Message.WParam && Message.LParam) SaveUndo();
        // LParam must point to a String object here, not to a bare character buffer.
        if (Message.LParam) ReplaceSelection(*reinterpret_cast<const String*>(Message.LParam), false);
        return;
    case EM_CANUNDO:
        Message.Result = FCanUndo;
        return;
    case EM_UNDO:
        Message.Result = FCanUndo;
        Undo();
        return;
    case EM_EMPTYUNDOBUFFER:
        ClearUndo();
        return;
    case EM_LIMITTEXT:
        SetMaxLength(Integer(Message.WParam));
        return;
    case EM_GETLIMITTEXT:
        // Zero is stored for no limit, so a large number is reported in its place.
        Message.Result = FMaxLength > 0 ? FMaxLength : 0x7FFFFFFE;
        return;
    case EM_SETPASSWORDCHAR:
        SetPasswordChar(Char(Message.WParam));
        return;
    case EM_SETREADONLY:
        SetReadOnly(Message.WParam != 0);
        Message.Result = 1;
        return;
    case EM_POSFROMCHAR: {
        Integer Index = Integer(NativeInt(Message.WParam));
        // An index equal to Length is valid and gives the point behind the last character.
        if (Index < 0 || Index > Length) {
            Message.Result = -1;
            return;
        }
        TPoint At = PointFromChar(Index);
        Message.Result = LRESULT(MAKELONG(Word(At.X), Word(At.Y)));
        return;
    }
    case EM_CHARFROMPOS: {
        TPoint Point{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        Integer Index = CharFromPoint(Point);
        // The character index goes into the low word and its line into the high word.
        Message.Result = LRESULT(MAKELONG(Word(Index), Word(LineOfChar(Index))));
        return;
    }
    default:
        return;
    }
}
