/*
 * Gives each test a new application and message box handler, and takes both away again with the
 * forms the test left open. The log controls push lines of the form "Name:Event" into a log that
 * the test passes in by reference, so that log must outlive them. Their WndProc asks MessageName
 * which messages count, logs those and then hands the message on, which keeps the order of the log
 * the order of events.
 */
#include "VclTestSupport.h"

#include "rtl/Encoding.h"
#include "vcl/ControlMessages.h"

using namespace winapi;

std::string Narrow(const String& Text) {
    return Utf8(Text);
}

// An empty result means "do not log" to both WndProc overrides. Adding a message here therefore
// adds entries to the log of each control that receives it, which can upset tests that compare
// whole logs.
std::string MessageName(UINT Msg) {
    switch (Msg) {
    case CM_ENTER:
        return "CM_ENTER";
    case CM_EXIT:
        return "CM_EXIT";
    case CM_ENABLEDCHANGED:
        return "CM_ENABLEDCHANGED";
    case CM_VISIBLECHANGED:
        return "CM_VISIBLECHANGED";
    case CM_FONTCHANGED:
        return "CM_FONTCHANGED";
    case CM_PARENTFONTCHANGED:
        return "CM_PARENTFONTCHANGED";
    case CM_COLORCHANGED:
        return "CM_COLORCHANGED";
    case CM_PARENTCOLORCHANGED:
        return "CM_PARENTCOLORCHANGED";
    case CM_TEXTCHANGED:
        return "CM_TEXTCHANGED";
    case CM_MOUSEENTER:
        return "CM_MOUSEENTER";
    case CM_MOUSELEAVE:
        return "CM_MOUSELEAVE";
    case CM_SHOWHINTCHANGED:
        return "CM_SHOWHINTCHANGED";
    case CM_CURSORCHANGED:
        return "CM_CURSORCHANGED";
    case CM_STYLECHANGED:
        return "CM_STYLECHANGED";
    case WM_SETFOCUS:
        return "WM_SETFOCUS";
    case WM_KILLFOCUS:
        return "WM_KILLFOCUS";
    case WM_KEYDOWN:
        return "WM_KEYDOWN";
    case WM_CHAR:
        return "WM_CHAR";
    case WM_KEYUP:
        return "WM_KEYUP";
    case WM_CREATE:
        return "WM_CREATE";
    case WM_DESTROY:
        return "WM_DESTROY";
    case WM_NCDESTROY:
        return "WM_NCDESTROY";
    default:
        return std::string();
    }
}

void VclTest::SetUp() {
    headless::Start();
    Free(Application);
    Application = Create<TApplication>(nullptr);
    // Answers OK to each box at once, so a test never waits for a user. The lambda holds the
    // fixture's address, which is why TearDown must remove it.
    SetMessageBoxHandler([this](HWND, const String& Text, const String& Caption, UINT) {
        Boxes.push_back(Caption + u"|" + Text);
        return IDOK;
    });
}

void VclTest::TearDown() {
    // Whatever a test left open goes with it.
    while (Screen->CustomFormCount() > 0)
        Free(Screen->CustomForms(0));
    // Open forms go before the application does. The new one keeps the global pointer valid
    // between tests, and the next SetUp frees it.
    Free(Application);
    Application = Create<TApplication>(nullptr);
    SetMessageBoxHandler(nullptr);
}

TForm* VclTest::NewForm(const String& Name) {
    // The form has no owner, so it lives until the test frees it or TearDown finds it in the
    // Screen's list.
    auto* Form = Create<TForm>(nullptr);
    Form->SetName(Name);
    Form->SetBounds(100, 100, 400, 300);
    return Form;
}

// ---- TLogControl ----

TLogControl::TLogControl(TComponent* AOwner, TLog& ALog, const String& AName, TWinControl* AParent,
                         TRect ABounds)
    : TCustomControl(AOwner), FLog(ALog) {
    // The name comes first and the parent last, so messages set off by joining the parent are
    // logged under the right name.
    SetName(AName);
    SetBoundsRect(ABounds);
    SetTabStop(true);
    SetParent(AParent);
}

void TLogControl::WndProc(TMessage& Message) {
    std::string Name = MessageName(Message.Msg);
    bool Key = Message.Msg == WM_KEYDOWN || Message.Msg == WM_CHAR || Message.Msg == WM_KEYUP;
    // Logged before the inherited handler runs, so messages sent while this one is handled appear
    // after it.
    if (!Name.empty() && (!Key || LogKeys)) FLog.push_back(Narrow(this->Name()) + ":" + Name);
    // Answered from DialogCode alone, without the inherited handler, so a test decides which keys
    // the control claims from dialog navigation.
    if (Message.Msg == WM_GETDLGCODE) {
        Message.Result = DialogCode;
        return;
    }
    TCustomControl::WndProc(Message);
}

void TLogControl::Paint() {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

void TLogControl::DoEnter() {
    FLog.push_back(Narrow(Name()) + ":OnEnter");
    TCustomControl::DoEnter();
}

void TLogControl::DoExit() {
    FLog.push_back(Narrow(Name()) + ":OnExit");
    TCustomControl::DoExit();
}

// ---- TLogGraphic ----

TLogGraphic::TLogGraphic(TComponent* AOwner, TLog& ALog, const String& AName, TWinControl* AParent,
                         TRect ABounds)
    : TGraphicControl(AOwner), FLog(ALog) {
    SetName(AName);
    SetBoundsRect(ABounds);
    SetParent(AParent);
}

void TLogGraphic::WndProc(TMessage& Message) {
    std::string Name = MessageName(Message.Msg);
    if (!Name.empty()) FLog.push_back(Narrow(this->Name()) + ":" + Name);
    TGraphicControl::WndProc(Message);
}

void TLogGraphic::Paint() {
    ++PaintCount;
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

// Fontconfig keeps its configuration until the process ends, by design.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its unmangled name and reads one pattern per line.
    return "leak:libfontconfig.so\n";
}
