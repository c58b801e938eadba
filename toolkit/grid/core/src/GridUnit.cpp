/*
 * Holds the state that all grids of the process share in one module record and hands it out
 * through free functions. Start-up and shut-down are counted: the first start installs the message
 * hook, registers the streaming classes, clipboard format and window messages and fills the link
 * prefixes; the last shut-down removes the hook and empties the prefixes and the hint font name.
 * Between them the hook tells the noted focus and hover grids of window position changes.
 * Questions to the platform go through a set of answers that callers can replace.
 */
#include "grid/GridUnit.h"

#include "grid/GridSettingsClasses.h"
#include "grid/ZirOvararIzazCore.h"
#include "rtl/FormatSettings.h"
#include "rtl/TextCompare.h"
#include "windowing/Clipboard.h"
#include "windowing/MessageQueue.h"
#include "windowing/SystemMetrics.h"
#include "windowing/Window.h"

using namespace winapi;

namespace {

struct TGridModule {
    Integer StartCount = 0;
    TZirOvararIzazCore* ActiveFocusGrid = nullptr;
    TZirOvararIzazCore* HoverButtonsGrid = nullptr;
    HHOOK Hook = nullptr;
    bool DatePickerAvailable = false;
    UINT ClipboardFormat = 0;
    UINT Messages[6] = {};
    TCursor LinkCursor = crDefault;
    std::vector<String> LinkPrefixes;
    String HintFontName;
    std::vector<const TClassInfo*> StreamingClasses;
    TGridPlatformAnswers Answers;
};

// Built on first use, so code that runs before start-up can already leave classes or answers here.
TGridModule& Module() {
    static TGridModule Instance;
    return Instance;
}

// comctl32.dll version 6.16, the library of the platform's common controls.
constexpr Integer ComCtlVersion = (6 << 16) | 16;

TGridPlatformAnswers DefaultAnswers() {
    TGridPlatformAnswers Answers;
    Answers.FileVersionMS = [](const String& FileName) {
        return SameText(FileName, u"comctl32.dll") ? ComCtlVersion : -1;
    };
    // Lines keeps its 3 when the system call fails to fill it.
    Answers.WheelScrollLines = [] {
        UINT Lines = 3;
        SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
        return Integer(Lines);
    };
    return Answers;
}

void RegisterStreamingClasses() {
    RegisterGridSettingsClasses();
    // Names already registered are passed over, so the whole list can be walked again after each
    // addition.
    for (const TClassInfo* Class : Module().StreamingClasses)
        if (!GetClass(Class->Name)) RegisterClass(*Class);
}

// A negative code is only passed on, as the hook contract demands. The focus window is updated
// both before and after a position change, the hover buttons only once it is done.
LRESULT FocusWindowHookProc(Integer Code, WPARAM wParam, LPARAM lParam) {
    const auto* Message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (Code >= 0 && Message && (Message->message == WM_WINDOWPOSCHANGING || Message->message == WM_WINDOWPOSCHANGED)) {
        if (TZirOvararIzazCore* Grid = Module().ActiveFocusGrid) Grid->UpdateFocusWindow();
        if (Message->message == WM_WINDOWPOSCHANGED)
            if (TZirOvararIzazCore* Grid = Module().HoverButtonsGrid) Grid->FollowHoverButtons();
    }
    return CallNextHookEx(Module().Hook, Code, wParam, lParam);
}

} // namespace

void GridModuleStartUp() {
    TGridModule& M = Module();
    // Only the call that finds 0 goes on; a second start just raises the count to 2.
    if (M.StartCount++ > 0) return;
    // Answers set before start-up are kept. They must be in place before the version question
    // below.
    if (!M.Answers.FileVersionMS) M.Answers = DefaultAnswers();
    // OLE needs no start-up on this platform.
    M.ActiveFocusGrid = nullptr;
    M.HoverButtonsGrid = nullptr;
    InstallFocusWindowHook();
    RegisterStreamingClasses();
    // The default answer, (6 << 16) | 16 = 393232, passes; the -1 of an unknown version fails.
    M.DatePickerAvailable = GetFileVersionMS(u"comctl32.dll") > 262213;
    M.ClipboardFormat = RegisterClipboardFormat(u"TZirOvararIzaz Cells");
    // The order must match the indexes the WM_ functions below read, such as 0 for GridEditDone.
    const char16_t* Names[6] = {u"GridEditDone", u"GridEditShow", u"GridEditInvalid",
                                u"GridEditProp", u"DTPShiftFocus", u"FilterEditUpdate"};
    for (Integer i = 0; i < 6; ++i) M.Messages[i] = RegisterWindowMessage(Names[i]);
    M.LinkPrefixes = {u"file://", u"http://", u"https://", u"ftp://", u"ftps://", u"nntp://", u"mailto:"};
}

void GridModuleShutDown() {
    TGridModule& M = Module();
    // A shut-down without a start leaves the count at 0 instead of taking it below.
    if (M.StartCount == 0 || --M.StartCount > 0) return;
    RemoveFocusWindowHook();
    M.LinkPrefixes.clear();
    M.HintFontName.clear();
}

bool GridModuleStarted() {
    return Module().StartCount > 0;
}

// Before start-up the classes are only listed, and start-up registers them. The pointers are kept,
// so the class infos must outlive the module's use of them.
void AddGridStreamingClasses(std::initializer_list<const TClassInfo*> Classes) {
    for (const TClassInfo* Class : Classes) Module().StreamingClasses.push_back(Class);
    if (GridModuleStarted()) RegisterStreamingClasses();
}

TZirOvararIzazCore* ActiveFocusGrid() {
    return Module().ActiveFocusGrid;
}
// The hook calls through this plain pointer, so it must be changed or set to null before the grid
// is destroyed.
void SetActiveFocusGrid(TZirOvararIzazCore* Grid) {
    Module().ActiveFocusGrid = Grid;
}
TZirOvararIzazCore* HoverButtonsGrid() {
    return Module().HoverButtonsGrid;
}
void SetHoverButtonsGrid(TZirOvararIzazCore* Grid) {
    Module().HoverButtonsGrid = Grid;
}
bool ComCtlDatePickerAvailable() {
    return Module().DatePickerAvailable;
}
UINT GridCellsClipboardFormat() {
    return Module().ClipboardFormat;
}
UINT WM_GRIDEDITDONE() {
    return Module().Messages[0];
}
UINT WM_GRIDEDITSHOW() {
    return Module().Messages[1];
}
UINT WM_GRIDEDITINVALID() {
    return Module().Messages[2];
}
UINT WM_GRIDEDITPROP() {
    return Module().Messages[3];
}
UINT WM_DTPSHIFTFOCUS() {
    return Module().Messages[4];
}
UINT WM_FILTEREDITUPDATE() {
    return Module().Messages[5];
}
TCursor LinkCursor() {
    return Module().LinkCursor;
}
void SetLinkCursor(TCursor Value) {
    Module().LinkCursor = Value;
}
const std::vector<String>& LinkPrefixes() {
    return Module().LinkPrefixes;
}
String& HintFontName() {
    return Module().HintFontName;
}

void InstallFocusWindowHook() {
    // A second hook would overwrite the handle needed to remove the first.
    if (!Module().Hook) Module().Hook = SetWindowsHookEx(WH_CALLWNDPROC, FocusWindowHookProc);
}

void RemoveFocusWindowHook() {
    if (!Module().Hook) return;
    UnhookWindowsHookEx(Module().Hook);
    Module().Hook = nullptr;
}

bool FocusWindowHookInstalled() {
    return Module().Hook != nullptr;
}

HINSTANCE& GridResourceInstance() {
    static HINSTANCE Instance = &TResourceModule::Program();
    return Instance;
}

TGridPlatformAnswers& GridPlatformAnswers() {
    TGridPlatformAnswers& A = Module().Answers;
    // An empty version answer replaces the whole set with the defaults, the wheel answer included.
    if (!A.FileVersionMS) A = DefaultAnswers();
    return A;
}

void ResetGridPlatformAnswers() {
    Module().Answers = DefaultAnswers();
}

Char GridTimeSeparator() {
    return FormatSettings.TimeSeparator;
}
Char GridDateSeparator() {
    return FormatSettings.DateSeparator;
}
Char GridThousandSeparator() {
    return FormatSettings.ThousandSeparator;
}
Char GridDecimalSeparator() {
    return FormatSettings.DecimalSeparator;
}
String GridShortDateFormat() {
    return FormatSettings.ShortDateFormat;
}
String GridShortTimeFormat() {
    return FormatSettings.ShortTimeFormat;
}
String GridLongTimeFormat() {
    return FormatSettings.LongTimeFormat;
}
String GridCurrencyString() {
    return FormatSettings.CurrencyString;
}

// Digit runs compare as numbers: "a2" comes before "a10".
Integer NaturalCompareText(const String& S1, const String& S2) {
    return StrCmpLogicalW(S1, S2);
}

Integer GetFileVersionMS(const String& FileName) {
    const Integer Version = GridPlatformAnswers().FileVersionMS(FileName);
    // Zero and every negative answer become -1, so callers have one value for unknown.
    return Version > 0 ? Version : -1;
}

void SetTransparentExStyle(HWND Window) {
    SetWindowLong(Window, GWL_EXSTYLE, GetWindowLong(Window, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
}

TGridRect MakeGridRect(Integer Left, Integer Top, Integer Right, Integer Bottom) {
    TGridRect R;
    R.Left = Left;
    R.Top = Top;
    R.Right = Right;
    R.Bottom = Bottom;
    return R;
}
