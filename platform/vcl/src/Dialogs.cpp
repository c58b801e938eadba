// Message boxes: the dialog form (icon, wrapped text, buttons), the ways in
// (MessageDlg, ShowMessage, MessageBox) and the scripted answers of tests.

#include "ControlGlobals.h"
#include "graphics/GdiText.h"
#include "rtl/StringUtils.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "windowing/Backend.h"

#include <algorithm>
#include <iostream>

using namespace winapi;

namespace {

// Pixel measures for the form that CreateMessageDialog lays out. MaxTextWidth limits a single
// paragraph; text with its own line breaks may go wider.
constexpr Integer Margin = 16;
constexpr Integer IconSize = 32;
constexpr Integer IconGap = 12;
constexpr Integer MaxTextWidth = 400;
constexpr Integer ButtonWidth = 75;
constexpr Integer ButtonHeight = 25;
constexpr Integer ButtonGap = 6;
// Room beside the caption in a title bar: the window manager's icon, close
// button and padding, and a title font that may be wider than the box's.
constexpr Integer TitleBarAllowance = 96;

// Holds the one installed handler, empty until SetMessageBoxHandler fills it. Being a local static
// it is built on first use, and the reference lets the setter replace it in place.
TMessageBoxHandler& MessageBoxHandler() {
    static TMessageBoxHandler Handler;
    return Handler;
}

// Kept apart from the handler because it works differently: a handler answers instead of a dialog,
// while a driver is handed the real dialog once that is shown.
TMessageDialogDriver& MessageDialogDriver() {
    static TMessageDialogDriver Driver;
    return Driver;
}

// Component names of the buttons, by which code holding the form can find them. The array is
// indexed by TMsgDlgBtn, so its order must follow the enum from mbYes to mbClose, as must the
// tables in ModalResultOf and ButtonCaption.
const char16_t* const ButtonNames[] = {u"Yes",   u"No",  u"OK",      u"Cancel",   u"Abort", u"Retry",
                                       u"Ignore", u"All", u"NoToAll", u"YesToAll", u"Help",  u"Close"};

// The picture of the message's kind, drawn with the canvas: a red disc with
// a cross (error), a yellow triangle with "!" (warning), a blue disc with
// "i" (information) or "?" (confirmation).
class TMessageIcon : public TGraphicControl {
public:
    TMessageIcon(TComponent* AOwner, TMsgDlgType Type) : TGraphicControl(AOwner), FType(Type) {
        SetName(u"Image");
        SetBounds(0, 0, IconSize, IconSize);
    }

protected:
    // Draws the shape first and the mark over it, both sized from IconSize. Types other than
    // warning, error and information get the "?"; mtCustom doesn't reach this, as
    // CreateMessageDialog makes no icon for it.
    void Paint() override {
        TCanvas* C = Canvas();
        C->Pen()->SetColor(clBlack);
        C->Font()->SetStyle(TFontStyles{fsBold});
        // A negative height asks for the size of the characters themselves, without the font's
        // internal leading: 22 pixels within the 32 of the icon.
        C->Font()->SetHeight(-22);
        String Mark;
        if (FType == mtWarning) {
            C->Brush()->SetColor(clYellow);
            // With IconSize 32 the corners are (16,1), (31,30) and (0,30).
            C->Polygon({{IconSize / 2, 1}, {IconSize - 1, IconSize - 2}, {0, IconSize - 2}});
            C->Font()->SetColor(clBlack);
            Mark = u"!";
        } else {
            C->Brush()->SetColor(FType == mtError ? clRed : clBlue);
            C->Ellipse(0, 0, IconSize, IconSize);
            C->Font()->SetColor(clWhite);
            Mark = FType == mtError ? u"X" : FType == mtInformation ? u"i" : u"?";
        }
        // Without a clear brush the text would fill its background with the shape's colour, or
        // beyond the shape's edge.
        C->Brush()->SetStyle(bsClear);
        // Starting at 2 instead of 0 moves the vertical centre from 16 to 17, so the mark sits
        // slightly low.
        TRect R = Rect(0, 2, IconSize, IconSize);
        C->TextRect(R, Mark, TTextFormat{tfCenter, tfVerticalCenter, tfSingleLine});
    }

private:
    TMsgDlgType FType;
};

// Title for a dialog whose caller gives none. A custom type takes the application's title, or an
// empty string while there is no Application.
String DialogCaption(TMsgDlgType Type) {
    switch (Type) {
    case mtWarning:
        return u"Warning";
    case mtError:
        return u"Error";
    case mtInformation:
        return u"Information";
    case mtConfirmation:
        return u"Confirmation";
    default:
        return Application ? Application->Title() : String();
    }
}

// The MessageBox flags a script sees for a request: the button set (when
// it is one of the standard ones) and the icon.
UINT BoxTypeOf(const TMessageBoxRequest& Request) {
    // Collected into a set so that the order of the buttons doesn't matter: Retry, Cancel and
    // Cancel, Retry both give MB_RETRYCANCEL. A combination that matches none of the sets below is
    // reported as MB_OK.
    TMsgDlgButtons Set;
    for (TMsgDlgBtn B : Request.Buttons)
        Set.Include(B);
    UINT Type = MB_OK;
    if (Set == mbOKCancel)
        Type = MB_OKCANCEL;
    else if (Set == mbAbortRetryIgnore)
        Type = MB_ABORTRETRYIGNORE;
    else if (Set == mbYesNoCancel)
        Type = MB_YESNOCANCEL;
    else if (Set == mbYesNo)
        Type = MB_YESNO;
    else if (Set == TMsgDlgButtons{mbRetry, mbCancel})
        Type = MB_RETRYCANCEL;
    switch (Request.DlgType) {
    case mtWarning:
        Type |= MB_ICONWARNING;
        break;
    case mtError:
        Type |= MB_ICONERROR;
        break;
    case mtInformation:
        Type |= MB_ICONINFORMATION;
        break;
    case mtConfirmation:
        Type |= MB_ICONQUESTION;
        break;
    default:
        break;
    }
    // Index 0 needs no flag, since the first button is the default when none is given.
    if (Request.DefaultIndex == 1) Type |= MB_DEFBUTTON2;
    if (Request.DefaultIndex == 2) Type |= MB_DEFBUTTON3;
    return Type;
}

bool HasDisplay() {
    return Backend().Name() != u"headless";
}

// Turns the arguments of MessageDlg into a request: buttons in a fixed order, a default, and the
// button that stands for closing the box. Position and owner are left to the caller.
TMessageBoxRequest DialogRequest(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
    TMessageBoxRequest Request;
    Request.Text = Msg;
    Request.DlgType = DlgType;
    Request.Caption = DialogCaption(DlgType);
    // Walks the enum, so buttons appear in enum order whatever order the caller listed them in:
    // {mbCancel, mbOK} becomes OK, Cancel.
    for (Integer B = mbYes; B <= mbClose; ++B)
        if (Buttons.Contains(TMsgDlgBtn(B))) Request.Buttons.push_back(TMsgDlgBtn(B));
    // An empty set would leave a box that nothing could answer, and the default index 0 would
    // point at no button.
    if (Request.Buttons.empty()) Request.Buttons.push_back(mbOK);
    auto IndexOf = [&](TMsgDlgBtn B) -> Integer {
        auto Found = std::find(Request.Buttons.begin(), Request.Buttons.end(), B);
        return Found == Request.Buttons.end() ? -1 : Integer(Found - Request.Buttons.begin());
    };
    // OK is preferred, then Yes, then whichever button comes first. Yes, No, Cancel gives 0;
    // Abort, Retry, Ignore has neither OK nor Yes and also gives 0.
    Request.DefaultIndex = IndexOf(mbOK) >= 0 ? IndexOf(mbOK) : IndexOf(mbYes) >= 0 ? IndexOf(mbYes) : 0;
    // Cancel is preferred, then No, then OK. Yes, No gives 1, so closing the box answers No;
    // Abort, Retry, Ignore gives -1, which makes CreateMessageDialog refuse to close by the frame.
    Request.CancelIndex = IndexOf(mbCancel) >= 0 ? IndexOf(mbCancel)
                          : IndexOf(mbNo) >= 0 ? IndexOf(mbNo)
                                               : IndexOf(mbOK);
    // A lone button is the only possible answer, so closing the box counts as pressing it, even
    // for one such as Close that the search above doesn't look for.
    if (Request.Buttons.size() == 1) Request.CancelIndex = 0;
    return Request;
}

} // namespace

// Looks the result up by the enum's value, so Button must lie between mbYes and mbClose; the index
// isn't checked.
TModalResult ModalResultOf(TMsgDlgBtn Button) {
    static const TModalResult Results[] = {mrYes,   mrNo,  mrOk,      mrCancel,   mrAbort, mrRetry,
                                           mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrHelp,  mrClose};
    return Results[Button];
}

// The "&" marks the letter that works as the keyboard shortcut. Indexed by the enum like
// ModalResultOf, with the same range expected.
String ButtonCaption(TMsgDlgBtn Button) {
    static const char16_t* const Captions[] = {u"&Yes",    u"&No",  u"OK",         u"Cancel",
                                               u"&Abort",  u"&Retry", u"&Ignore",  u"&All",
                                               u"N&o to All", u"Yes to &All", u"&Help", u"&Close"};
    return Captions[Button];
}

// Builds the form without showing it: measures the text, sizes the form from that, places the
// buttons and sets the closing rules. The caller owns the returned form and must free it; on an
// exception it is freed here. Request.Buttons must not be empty.
TForm* CreateMessageDialog(const TMessageBoxRequest& Request) {
    TForm* Dialog = CreateNew<TForm>(Application);
    try {
        Dialog->SetName(u"MessageDialog");
        Dialog->SetBorderStyle(bsDialog);
        Dialog->SetBorderIcons(TBorderIcons{biSystemMenu});
        Dialog->SetCaption(Request.Caption);
        Dialog->SetAutoScroll(false);
        Dialog->SetKeyPreview(true);

        bool HasIcon = Request.DlgType != mtCustom;
        // With an icon the text starts at 16 + 32 + 12 = 60, without one at 16.
        Integer TextLeft = Margin + (HasIcon ? IconSize + IconGap : 0);
        TCanvas& Measure = *Dialog->Canvas();
        // Text has to be measured in the form's own font, or the label's rectangle wouldn't fit
        // what it later shows.
        Measure.Font()->Assign(Dialog->Font());
        // One paragraph wraps at the widest a box grows to; a message with
        // line breaks of its own keeps them: the box grows to its widest line
        // (within the screen) before any line wraps.
        Integer WrapWidth = MaxTextWidth;
        if (Request.Text.find_first_of(u"\r\n") != String::npos) {
            TRect OwnLines = Rect(0, 0, 0, 0);
            Measure.TextRect(OwnLines, Request.Text, TTextFormat{tfCalcRect});
            const Integer Room = Screen ? Screen->WorkAreaRect().Width() - TextLeft - 2 * Margin : MaxTextWidth;
            WrapWidth = std::max(MaxTextWidth, std::min(OwnLines.Width(), Room));
        }
        TRect TextRect = Rect(0, 0, WrapWidth, 0);
        // tfCalcRect draws nothing and resizes the rectangle to the wrapped text, whose width and
        // height then drive the rest of the layout.
        Measure.TextRect(TextRect, Request.Text, TTextFormat{tfCalcRect, tfWordBreak});
        Measure.Handle(); // keep the measuring context until the form goes
        const Integer CaptionWidth = Measure.TextWidth(Request.Caption) + TitleBarAllowance;
        if (HasIcon) {
            auto* Icon = new TMessageIcon(Dialog, Request.DlgType);
            Icon->SetBounds(Margin, Margin, IconSize, IconSize);
            Icon->SetParent(Dialog);
        }
        auto* Message = Create<TLabel>(Dialog);
        Message->SetName(u"Message");
        // Otherwise an "&" in the message would be taken as a shortcut mark instead of being
        // shown.
        Message->SetShowAccelChar(false);
        Message->SetWordWrap(true);
        // The label must keep the rectangle measured above rather than size itself again when its
        // caption is set.
        Message->SetAutoSize(false);
        Message->SetBounds(TextLeft, Margin, TextRect.Width(), TextRect.Height());
        Message->SetCaption(Request.Text);
        Message->SetParent(Dialog);

        Integer ButtonCount = Integer(Request.Buttons.size());
        Integer ButtonsWidth = ButtonCount * ButtonWidth + (ButtonCount - 1) * ButtonGap;
        // The widest of text, button row and caption decides. Text 400 wide with an icon needs 60
        // + 400 + 16 = 476; three buttons need 237 + 32 = 269, so the width is 476 unless the
        // caption needs more.
        Integer ClientWidth =
            std::max({TextLeft + TextRect.Width() + Margin, ButtonsWidth + 2 * Margin, CaptionWidth});
        // Text shorter than the icon still leaves room for it: 20 high beside an icon counts as
        // 32, which puts the buttons at 64 and makes the client area 64 + 25 + 12 = 101 high.
        Integer BodyHeight = std::max(HasIcon ? IconSize : 0, TextRect.Height());
        Integer ButtonTop = Margin + BodyHeight + Margin;
        Dialog->SetClientWidth(ClientWidth);
        Dialog->SetClientHeight(ButtonTop + ButtonHeight + 12);

        // Centres the row: width 476 and three buttons taking 237 start at 119, then 200 and 281.
        Integer X = (ClientWidth - ButtonsWidth) / 2;
        for (Integer I = 0; I < ButtonCount; ++I) {
            TMsgDlgBtn Kind = Request.Buttons[size_t(I)];
            auto* Button = Create<TButton>(Dialog);
            Button->SetName(ButtonNames[Kind]);
            Button->SetCaption(ButtonCaption(Kind));
            Button->SetModalResult(ModalResultOf(Kind));
            Button->SetBounds(X, ButtonTop, ButtonWidth, ButtonHeight);
            Button->SetTabStop(true);
            Button->SetParent(Dialog);
            Button->SetDefault(I == Request.DefaultIndex);
            Button->SetCancel(I == Request.CancelIndex);
            if (I == Request.DefaultIndex) Dialog->SetActiveControl(Button);
            X += ButtonWidth + ButtonGap;
        }
        // A box without a cancel button is closed only by its buttons.
        bool Closable = Request.CancelIndex >= 0;
        TModalResult CancelResult =
            Closable ? ModalResultOf(Request.Buttons[size_t(Request.CancelIndex)]) : mrNone;
        // Closing by the frame arrives as mrCancel. Without a cancel index no button is meant to
        // give that result, so it is refused, while the buttons' own results pass.
        Dialog->OnCloseQuery = [Dialog, Closable](TObject*, bool& CanClose) {
            if (!Closable && Dialog->ModalResult() == mrCancel) CanClose = false;
        };
        Dialog->OnClose = [Dialog, CancelResult](TObject*, TCloseAction&) {
            // Closed by its frame or Alt+F4: the cancel button's answer.
            if (Dialog->ModalResult() == mrCancel && CancelResult != mrNone) Dialog->SetModalResult(CancelResult);
        };

        // Both coordinates must be given; one negative value is enough to centre the box.
        // MessageDlg passes -1, -1 for this.
        if (Request.X >= 0 && Request.Y >= 0) {
            Dialog->SetPosition(poDesigned);
            Dialog->SetLeft(Request.X);
            Dialog->SetTop(Request.Y);
        } else {
            Dialog->SetPosition(poScreenCenter);
        }
        if (Request.Owner) Dialog->SetParentWindow(Request.Owner);
    } catch (...) {
        Free(Dialog);
        throw;
    }
    return Dialog;
}

// Common end of MessageDlgPos and winapi::MessageBox. An installed handler answers first, then the
// case without a display, and only then is a dialog built, run and freed. A handler's return value
// becomes the result as it is.
TModalResult ShowMessageBox(const TMessageBoxRequest& Request) {
    if (MessageBoxHandler())
        return MessageBoxHandler()(Request.Owner, Request.Text, Request.Caption, BoxTypeOf(Request));
    // A driver can press the buttons itself, so with one installed the dialog is run even on the
    // headless backend.
    if (!HasDisplay() && !MessageDialogDriver()) {
        // A box with nothing to decide still tells what it says; one that
        // asks a question cannot be answered without someone to ask.
        if (Request.Buttons.size() == 1) {
            std::cerr << Utf8(Request.Caption) << ": " << Utf8(Request.Text) << std::endl;
            return ModalResultOf(Request.Buttons.front());
        }
        throw EMessageBoxUnavailable(u"No display to ask: " + Request.Caption + u": " + Request.Text);
    }
    TForm* Dialog = CreateMessageDialog(Request);
    TModalResult Result = mrCancel;
    try {
        // ShowModal doesn't return until the box is answered, so the driver has to be called from
        // inside it, when the form is shown.
        if (MessageDialogDriver()) Dialog->OnShow = [Dialog](TObject*) { MessageDialogDriver()(Dialog); };
        Result = Dialog->ShowModal();
    } catch (...) {
        Free(Dialog);
        throw;
    }
    Free(Dialog);
    return Result;
}

// Hands back the previous driver so that the caller can restore it afterwards. An empty driver
// switches driving off.
TMessageDialogDriver SetMessageDialogDriver(TMessageDialogDriver Driver) {
    TMessageDialogDriver Old = std::move(MessageDialogDriver());
    MessageDialogDriver() = std::move(Driver);
    return Old;
}

TModalResult MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx) {
    return MessageDlgPos(Msg, DlgType, Buttons, HelpCtx, -1, -1);
}

// HelpCtx is accepted but has no effect.
TModalResult MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer /*HelpCtx*/,
                           Integer X, Integer Y) {
    TMessageBoxRequest Request = DialogRequest(Msg, DlgType, Buttons);
    Request.X = X;
    Request.Y = Y;
    // The active form becomes the owner only if its window already exists; otherwise Owner stays
    // as the request has it.
    if (Screen && Screen->ActiveCustomForm() && Screen->ActiveCustomForm()->HandleAllocated())
        Request.Owner = Screen->ActiveCustomForm()->Handle();
    return ShowMessageBox(Request);
}

void ShowMessage(const String& Msg) {
    MessageDlg(Msg, mtCustom, TMsgDlgButtons{mbOK}, 0);
}

// The handler is asked here, before the translation, so that it sees Type exactly as passed. By
// way of ShowMessageBox it would get flags rebuilt by BoxTypeOf, which carry only buttons, icon
// and default.
Integer winapi::MessageBox(HWND Owner, const String& Text, const String& Caption, UINT Type) {
    if (MessageBoxHandler()) return MessageBoxHandler()(Owner, Text, Caption, Type);
    TMessageBoxRequest Request;
    Request.Owner = Owner;
    Request.Text = Text;
    Request.Caption = Caption;
    // The icon is a value held in these four bits, not separate flags, so it is masked out and
    // compared whole. The button set is read the same way from the lowest four.
    switch (Type & 0xF0) {
    case MB_ICONERROR:
        Request.DlgType = mtError;
        break;
    case MB_ICONQUESTION:
        Request.DlgType = mtConfirmation;
        break;
    case MB_ICONWARNING:
        Request.DlgType = mtWarning;
        break;
    case MB_ICONINFORMATION:
        Request.DlgType = mtInformation;
        break;
    default:
        Request.DlgType = mtCustom;
        break;
    }
    switch (Type & 0xF) {
    case MB_OKCANCEL:
        Request.Buttons = {mbOK, mbCancel};
        Request.CancelIndex = 1;
        break;
    // This set has no Cancel, so CancelIndex keeps the request's initial value. The same goes for
    // Yes, No below, where DialogRequest would have chosen No.
    case MB_ABORTRETRYIGNORE:
        Request.Buttons = {mbAbort, mbRetry, mbIgnore};
        break;
    case MB_YESNOCANCEL:
        Request.Buttons = {mbYes, mbNo, mbCancel};
        Request.CancelIndex = 2;
        break;
    case MB_YESNO:
        Request.Buttons = {mbYes, mbNo};
        break;
    case MB_RETRYCANCEL:
        Request.Buttons = {mbRetry, mbCancel};
        Request.CancelIndex = 1;
        break;
    default:
        Request.Buttons = {mbOK};
        Request.CancelIndex = 0;
        break;
    }
    // The clamp keeps the default within the buttons present: MB_DEFBUTTON3 on OK, Cancel gives
    // min(2, 1) = 1, the Cancel button.
    Integer Default = (Type & MB_DEFBUTTON3) ? 2 : (Type & MB_DEFBUTTON2) ? 1 : 0;
    Request.DefaultIndex = std::min(Default, Integer(Request.Buttons.size()) - 1);
    return ShowMessageBox(Request);
}

// While a handler is set no dialog is built and no driver is called. The previous one is returned
// for restoring, and an empty one brings the dialogs back.
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler Handler) {
    TMessageBoxHandler Old = std::move(MessageBoxHandler());
    MessageBoxHandler() = std::move(Handler);
    return Old;
}
