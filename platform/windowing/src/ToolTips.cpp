// The tool-tip window class: tools, delays, text on request, tracking,
// colours, title and balloon drawing.

#include "windowing/ToolTips.h"

#include "WindowSystem.h"
#include "graphics/Colors.h"
#include "graphics/DeviceContext.h"
#include "graphics/GdiDraw.h"
#include "graphics/GdiObjects.h"
#include "graphics/GdiText.h"
#include "rtl/NeverDestroyed.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/Paint.h"
#include "windowing/PopupPlacement.h"
#include "windowing/SystemMetrics.h"
#include "windowing/Timers.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using namespace winapi;

namespace {

// Timers are keyed by window and id together, so the same two numbers serve each tip window
// without clashing.
constexpr NativeUInt InitialTimer = 1;
constexpr NativeUInt AutoPopTimer = 2;
// Delays are in milliseconds. The other defaults derive from this one: 500 gives an auto-pop time
// of 5000 and a reshow time of 100, the same ratios TTDT_AUTOMATIC applies.
constexpr Integer DefaultInitial = 500;
constexpr Integer Margin = 4;
// Measure adds this height to a balloon and Paint takes it off the body again, so both must use
// the same constant.
constexpr Integer StemHeight = 10;
// The stem's point stands this far right of the balloon's left edge, and
// its foot is this wide.
constexpr Integer StemOffset = 12;
constexpr Integer StemFoot = 12;
constexpr size_t MaxTitle = 99;

// One registered tool. Window and Id together identify it (see SameTool); with TTF_IDISHWND in
// Flags, Id is itself a window handle and Rect is not consulted.
struct TTool {
    UINT Flags = 0;
    HWND Window = nullptr;
    NativeUInt Id = 0;
    TRect Rect;
    String Text;
    // True when the text was given as LPSTR_TEXTCALLBACKW; Text then stays empty and ToolText asks
    // Window for it at each showing.
    bool Callback = false;
    LPARAM Param = 0;
};

// Everything one tip window keeps.
struct TTip {
    HWND Self = nullptr;
    std::vector<TTool> Tools;
    bool Active = true;
    Integer Initial = DefaultInitial;
    // Zero leaves the tip up until something else hides it, since Show then starts no auto-pop
    // timer.
    Integer AutoPop = DefaultInitial * 10;
    Integer Reshow = DefaultInitial / 5;
    TColor Back = clInfoBk;
    TColor Fore = clInfoText;
    // Only a value above zero wraps the text; otherwise it is measured and drawn without word
    // breaking.
    Integer MaxWidth = -1;
    UINT Icon = TTI_NONE;
    String Title;
    // The tool under the mouse (or tracked), and the shown text.
    Integer Hot = -1;
    // Says whether the window is up, and so whether TTN_SHOW or TTN_POP is due. Hot may already be
    // set while this is false, during the initial delay.
    bool Shown = false;
    bool Tracking = false;
    TPoint TrackAt;
    String Text;
    // Where a balloon's stem stands: its point's distance from the left
    // edge, and whether it hangs from the bottom (the tip shown above its
    // point, for want of room below).
    Integer StemX = StemOffset;
    bool StemBelow = false;
};

// Never destroyed (as the other tables below): a program's windows may be
// freed at its exit, after the objects of static storage made later than
// the freeing was arranged are gone.
std::map<HWND, std::unique_ptr<TTip>>& Tips() {
    static TNeverDestroyed<std::map<HWND, std::unique_ptr<TTip>>> Map;
    return Map.Get();
}

// The original procedures of subclassed tool windows.
std::map<HWND, WNDPROC>& Subclassed() {
    static TNeverDestroyed<std::map<HWND, WNDPROC>> Map;
    return Map.Get();
}

// Null for a window without a record, which is the case before WM_NCCREATE and after WM_NCDESTROY.
// The pointer is good only until the window's entry is erased, so look it up again after sending
// messages that may destroy the tip.
TTip* TipOf(HWND Window) {
    auto Found = Tips().find(Window);
    return Found == Tips().end() ? nullptr : Found->second.get();
}

bool SameTool(const TTool& Tool, const TOOLINFOW& Info) {
    return Tool.Window == Info.hwnd && Tool.Id == Info.uId;
}

// The tool's area in its window's client coordinates.
TRect ToolArea(const TTool& Tool) {
    if (Tool.Flags & TTF_IDISHWND) {
        TRect Client;
        GetClientRect(reinterpret_cast<HWND>(Tool.Id), Client);
        return Client;
    }
    return Tool.Rect;
}

HWND ToolWindow(const TTool& Tool) {
    return (Tool.Flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(Tool.Id) : Tool.Window;
}

// Makes a new font at each call; the caller deselects and deletes it. The negative height asks GDI
// for a character height of 12 rather than a cell height.
HFONT TipFont(bool Bold) {
    TLogFont Font;
    Font.Height = -12;
    Font.FaceName = u"Segoe UI";
    if (Bold) Font.Weight = FW_BOLD;
    return CreateFontIndirect(Font);
}

// The text of a tool, asked from its window when it gives it on request.
String ToolText(TTip& Tip, const TTool& Tool) {
    if (!Tool.Callback) return Tool.Text;
    NMTTDISPINFOW Info;
    Info.hdr.hwndFrom = Tip.Self;
    Info.hdr.idFrom = Tool.Id;
    Info.hdr.code = TTN_GETDISPINFOW;
    Info.uFlags = Tool.Flags;
    Info.lParam = Tool.Param;
    SendMessage(Tool.Window, WM_NOTIFY, WPARAM(Tool.Id), reinterpret_cast<LPARAM>(&Info));
    // A handler may point lpszText at its own string or write into szText. A pointer still holding
    // the callback marker is no string and must not be read.
    if (Info.lpszText && Info.lpszText != LPSTR_TEXTCALLBACKW) return String(Info.lpszText);
    return String(Info.szText);
}

void Notify(TTip& Tip, const TTool& Tool, UINT Code) {
    NMHDR Header;
    Header.hwndFrom = Tip.Self;
    Header.idFrom = Tool.Id;
    Header.code = Code;
    SendMessage(Tool.Window, WM_NOTIFY, WPARAM(Tool.Id), reinterpret_cast<LPARAM>(&Header));
}

bool Balloon(const TTip& Tip) {
    return (GetWindowLongPtr(Tip.Self, GWL_STYLE) & TTS_BALLOON) != 0;
}

// The size the text and title need, frame and stem included.
TSize Measure(const TTip& Tip) {
    // A memory device context is enough here, because DT_CALCRECT only measures. Fonts, flags and
    // margins must match those in Paint, or the text will not fit the window.
    HDC DC = CreateCompatibleDC(nullptr);
    HFONT Font = TipFont(false);
    HGDIOBJ Old = SelectObject(DC, Font);
    Integer Width = Tip.MaxWidth > 0 ? Tip.MaxWidth : 10000;
    TRect Area{0, 0, Width, 0};
    DrawText(DC, Tip.Text, Area, DT_CALCRECT | DT_NOPREFIX | (Tip.MaxWidth > 0 ? Cardinal(DT_WORDBREAK) : 0u));
    TSize Size{Area.Width(), Area.Height()};
    if (!Tip.Title.empty()) {
        HFONT Bold = TipFont(true);
        SelectObject(DC, Bold);
        TRect Title{0, 0, 10000, 0};
        DrawText(DC, Tip.Title, Title, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
        // The 16-pixel icon plus a gap of 4. With text 100 by 15, a title 80 by 15 and an icon,
        // the width stays max(100, 80 + 20) = 100 and the height becomes 15 + max(15, 16) + 4 =
        // 35.
        Integer IconRoom = Tip.Icon != TTI_NONE ? 20 : 0;
        Size.cx = std::max(Size.cx, Title.Width() + IconRoom);
        Size.cy += std::max(Title.Height(), IconRoom > 0 ? 16 : 0) + Margin;
        SelectObject(DC, Font);
        DeleteObject(Bold);
    }
    SelectObject(DC, Old);
    DeleteObject(Font);
    DeleteDC(DC);
    // Margin plus one pixel of frame on either side, matching the inset of Margin + 1 in Paint: an
    // area of 100 by 35 gives 110 by 45, or 110 by 55 for a balloon.
    Size.cx += 2 * Margin + 2;
    Size.cy += 2 * Margin + 2 + (Balloon(Tip) ? StemHeight : 0);
    return Size;
}

// Both timers go even when nothing is shown, so a tip still waiting out its initial delay is
// cancelled too. Hot is left alone: after an auto-pop the mouse can move within the same tool
// without bringing the tip back. Callers that clear Hot do it afterwards, because TTN_POP needs
// it.
void Hide(TTip& Tip) {
    KillTimer(Tip.Self, AutoPopTimer);
    KillTimer(Tip.Self, InitialTimer);
    if (!Tip.Shown) return;
    // Cleared before any message goes out, so a nested call stops at the check above and TTN_POP
    // is not sent twice.
    Tip.Shown = false;
    ShowWindow(Tip.Self, SW_HIDE);
    if (Tip.Hot >= 0 && Tip.Hot < Integer(Tip.Tools.size())) Notify(Tip, Tip.Tools[size_t(Tip.Hot)], TTN_POP);
}

// Shows the hot tool's tip: below the cursor, or where tracking puts it.
void Show(TTip& Tip) {
    if (Tip.Hot < 0 || Tip.Hot >= Integer(Tip.Tools.size())) return;
    TTool& Tool = Tip.Tools[size_t(Tip.Hot)];
    Tip.Text = ToolText(Tip, Tool);
    if (Tip.Text.empty()) return;
    TSize Size = Measure(Tip);
    // Below its point (the cursor's, then below the cursor), above it when
    // the screen has no room below; moved sideways to lie whole on the
    // screen, a balloon's stem still pointing where it did.
    TPoint At;
    Integer AboveAt = 0;
    if (Tip.Tracking) {
        At = Tip.TrackAt;
        AboveAt = At.Y;
    } else {
        GetCursorPos(At);
        AboveAt = At.Y;
        // Clears the cursor's lower half. With a cursor 32 high at y 1050, the tip starts at 1050
        // + 16 + 4 = 1070.
        At.Y += GetSystemMetrics(SM_CYCURSOR) / 2 + 4;
    }
    const TRect Area = PopupArea(At);
    // Above only if it fits there. With that cursor, a tip 40 high and an area from 0 to 1080,
    // 1070 + 40 passes 1080 and 1050 - 40 = 1010 is inside, so the top becomes 1010.
    Tip.StemBelow = At.Y + Size.cy > Area.Bottom && AboveAt - Size.cy >= Area.Top;
    const Integer Top = Tip.StemBelow ? AboveAt - Size.cy : At.Y;
    const TRect Shown = MovedInto(TRect(At.X, Top, At.X + Size.cx, Top + Size.cy), Area);
    // Makes up for the sideways move. At x 1880 on a screen 1920 wide, a tip 100 wide moves to
    // 1820, so the stem stands at 1880 + 12 - 1820 = 72, within the limits 12 and 100 - 24 = 76.
    Tip.StemX = std::clamp(At.X + StemOffset - Shown.Left, StemOffset,
                           std::max(Integer(Size.cx) - 2 * StemFoot, StemOffset));
    SetWindowPos(Tip.Self, HWND_TOPMOST, Shown.Left, Shown.Top, Size.cx, Size.cy,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(Tip.Self, nullptr, true);
    bool WasShown = Tip.Shown;
    Tip.Shown = true;
    if (!WasShown) Notify(Tip, Tool, TTN_SHOW);
    // SetTimer on an id already running restarts it, so refreshing a visible tip also gives it the
    // full time again.
    if (!Tip.Tracking && Tip.AutoPop > 0) SetTimer(Tip.Self, AutoPopTimer, Cardinal(Tip.AutoPop), nullptr);
}

// The mouse over a subclassed tool window: which tool is hot now.
void MouseOver(TTip& Tip, HWND Window, UINT Message, TPoint Point) {
    if (!Tip.Active || Tip.Tracking) return;
    // A button press or the mouse leaving ends the tip. With Hot back at -1, the next move over
    // the same tool starts the initial delay again.
    if (Message != WM_MOUSEMOVE) {
        Hide(Tip);
        Tip.Hot = -1;
        return;
    }
    Integer Hot = -1;
    for (size_t I = 0; I < Tip.Tools.size(); ++I) {
        const TTool& Tool = Tip.Tools[I];
        if ((Tool.Flags & TTF_SUBCLASS) && ToolWindow(Tool) == Window && PtInRect(ToolArea(Tool), Point)) {
            Hot = Integer(I);
            break;
        }
    }
    if (Hot == Tip.Hot) return;
    Hide(Tip);
    Tip.Hot = Hot;
    if (Hot >= 0) {
        SetTimer(Tip.Self, InitialTimer, Cardinal(std::max(Tip.Initial, 1)), nullptr);
        TRACKMOUSEEVENT Track;
        Track.dwFlags = TME_LEAVE;
        // Without this request no WM_MOUSELEAVE would come, and the tip would stay up after the
        // mouse has left.
        Track.hwndTrack = Window;
        TrackMouseEvent(Track);
    }
}

LRESULT SubclassProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    WNDPROC Original = Subclassed()[Window];
    switch (Message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSELEAVE: {
        TPoint Point{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
        // Handles are copied and looked up again one by one, because a TTN_POP handler may create
        // or destroy tips while the loop runs.
        std::vector<HWND> Windows;
        for (auto& [Handle, Tip] : Tips())
            Windows.push_back(Handle);
        for (HWND Handle : Windows)
            if (TTip* Tip = TipOf(Handle)) MouseOver(*Tip, Window, Message, Point);
        break;
    }
    case WM_NCDESTROY:
        // The window's own procedure is put back and the entry dropped, since a later window may
        // get the same handle value. Original was read beforehand and is still usable.
        SetWindowLongPtr(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Original));
        Subclassed().erase(Window);
        return Original ? CallWindowProc(Original, Window, Message, WParam, LParam) : 0;
    default:
        break;
    }
    return Original ? CallWindowProc(Original, Window, Message, WParam, LParam)
                    : DefWindowProc(Window, Message, WParam, LParam);
}

void Subclass(HWND Window) {
    // A second subclassing would record SubclassProc as its own original and make it call itself
    // without end. One entry serves all tools and tips on the window.
    if (!IsWindow(Window) || Subclassed().count(Window)) return;
    Subclassed()[Window] = reinterpret_cast<WNDPROC>(GetWindowLongPtr(Window, GWLP_WNDPROC));
    SetWindowLongPtr(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
}

// Draws the small round sign of a title icon.
void DrawIcon(HDC DC, UINT Icon, Integer X, Integer Y) {
    TColor Fill = Icon == TTI_INFO ? TColor(0xD77800) : Icon == TTI_WARNING ? TColor(0x00C0FF) : clRed;
    HBRUSH Brush = CreateSolidBrush(Fill);
    HGDIOBJ OldBrush = SelectObject(DC, Brush);
    HGDIOBJ OldPen = SelectObject(DC, GetStockObject(NULL_PEN));
    Ellipse(DC, X, Y, X + 16, Y + 16);
    SelectObject(DC, OldPen);
    SelectObject(DC, OldBrush);
    DeleteObject(Brush);
    // This stays white on return, so Paint sets the text colour after calling DrawIcon.
    SetTextColor(DC, clWhite);
    TRect Sign{X, Y, X + 16, Y + 16};
    DrawText(DC, Icon == TTI_INFO ? u"i" : Icon == TTI_WARNING ? u"!" : u"x", Sign,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void Paint(TTip& Tip) {
    PAINTSTRUCT Paint;
    HDC DC = BeginPaint(Tip.Self, Paint);
    TRect Client;
    GetClientRect(Tip.Self, Client);
    bool IsBalloon = Balloon(Tip);
    // The body leaves out the stem's strip, which lies on the side towards the point.
    TRect Body = Client;
    if (IsBalloon && Tip.StemBelow)
        Body.Bottom -= StemHeight;
    else if (IsBalloon)
        Body.Top += StemHeight;
    HBRUSH Back = CreateSolidBrush(ColorToRGB(Tip.Back));
    HPEN Frame = CreatePen(PS_SOLID, 1, ColorToRGB(clInfoText));
    HGDIOBJ OldBrush = SelectObject(DC, Back);
    HGDIOBJ OldPen = SelectObject(DC, Frame);
    if (IsBalloon) {
        RoundRect(DC, Body.Left, Body.Top, Body.Right, Body.Bottom, 12, 12);
        // The stem points at the tool, up from the body's top or down from
        // its bottom.
        const Integer X = Body.Left + Tip.StemX;
        const Integer Foot = Tip.StemBelow ? Body.Bottom - 2 : Body.Top + 1;
        const Integer Point = Tip.StemBelow ? Client.Bottom - 1 : Client.Top;
        TPoint Stem[3] = {{X, Foot}, {X, Point}, {X + StemFoot, Foot}};
        Polygon(DC, Stem, 3);
    } else {
        Rectangle(DC, Body.Left, Body.Top, Body.Right, Body.Bottom);
    }
    SelectObject(DC, OldPen);
    SelectObject(DC, OldBrush);
    DeleteObject(Frame);
    DeleteObject(Back);
    SetBkMode(DC, TRANSPARENT);
    TRect Text = Body;
    InflateRect(Text, -(Margin + 1), -(Margin + 1));
    if (!Tip.Title.empty()) {
        Integer X = Text.Left;
        if (Tip.Icon != TTI_NONE) {
            DrawIcon(DC, Tip.Icon, X, Text.Top);
            X += 20;
        }
        HFONT Bold = TipFont(true);
        HGDIOBJ Old = SelectObject(DC, Bold);
        SetTextColor(DC, ColorToRGB(Tip.Fore));
        TRect Title{X, Text.Top, Text.Right, Text.Bottom};
        Integer Height = DrawText(DC, Tip.Title, Title, DT_SINGLELINE | DT_NOPREFIX);
        Text.Top += std::max(Height, Tip.Icon != TTI_NONE ? 16 : 0) + Margin;
        SelectObject(DC, Old);
        DeleteObject(Bold);
    }
    HFONT Font = TipFont(false);
    HGDIOBJ Old = SelectObject(DC, Font);
    SetTextColor(DC, ColorToRGB(Tip.Fore));
    DrawText(DC, Tip.Text, Text, DT_NOPREFIX | (Tip.MaxWidth > 0 ? Cardinal(DT_WORDBREAK) : 0u));
    SelectObject(DC, Old);
    DeleteObject(Font);
    EndPaint(Tip.Self, Paint);
}

// A negative value chooses the default; otherwise only the low 16 bits count, so 70000 becomes
// 4464.
Integer DelayOrDefault(LPARAM Value, Integer Default) {
    return Value < 0 ? Default : Integer(LOWORD(WPARAM(Value)));
}

LRESULT ToolTipProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    if (Message == WM_NCCREATE) {
        auto Tip = std::make_unique<TTip>();
        Tip->Self = Window;
        Tips()[Window] = std::move(Tip);
        return DefWindowProc(Window, Message, WParam, LParam);
    }
    TTip* Tip = TipOf(Window);
    if (!Tip) return DefWindowProc(Window, Message, WParam, LParam);
    switch (Message) {
    case TTM_ADDTOOLW: {
        const auto* Info = reinterpret_cast<const TOOLINFOW*>(LParam);
        if (!Info) return 0;
        TTool Tool;
        Tool.Flags = Info->uFlags;
        Tool.Window = Info->hwnd;
        Tool.Id = Info->uId;
        Tool.Rect = Info->rect;
        Tool.Callback = Info->lpszText == LPSTR_TEXTCALLBACKW;
        if (!Tool.Callback && Info->lpszText) Tool.Text = Info->lpszText;
        Tool.Param = Info->lParam;
        // Duplicates are not checked for: adding the same window and id twice keeps two entries.
        // TTM_DELTOOLW then removes only the first, while TTM_UPDATETIPTEXTW changes both.
        Tip->Tools.push_back(Tool);
        if (Tool.Flags & TTF_SUBCLASS) Subclass(ToolWindow(Tool));
        return 1;
    }
    case TTM_DELTOOLW: {
        const auto* Info = reinterpret_cast<const TOOLINFOW*>(LParam);
        if (!Info) return 0;
        for (size_t I = 0; I < Tip->Tools.size(); ++I)
            if (SameTool(Tip->Tools[I], *Info)) {
                if (Integer(I) == Tip->Hot) {
                    Hide(*Tip);
                    Tip->Hot = -1;
                    Tip->Tracking = false;
                } else if (Integer(I) < Tip->Hot) {
                    // Later entries move down by one on erase: with Hot 3 and entry 1 removed, the
                    // same tool is found at 2.
                    --Tip->Hot;
                }
                Tip->Tools.erase(Tip->Tools.begin() + Integer(I));
                break;
            }
        return 0;
    }
    case TTM_UPDATETIPTEXTW: {
        const auto* Info = reinterpret_cast<const TOOLINFOW*>(LParam);
        for (TTool& Tool : Tip->Tools)
            if (Info && SameTool(Tool, *Info)) {
                Tool.Callback = Info->lpszText == LPSTR_TEXTCALLBACKW;
                Tool.Text = Tool.Callback || !Info->lpszText ? String() : String(Info->lpszText);
            }
        if (Tip->Shown) Show(*Tip);
        return 0;
    }
    case TTM_NEWTOOLRECTW: {
        const auto* Info = reinterpret_cast<const TOOLINFOW*>(LParam);
        for (TTool& Tool : Tip->Tools)
            if (Info && SameTool(Tool, *Info)) Tool.Rect = Info->rect;
        return 0;
    }
    case TTM_GETTOOLCOUNT:
        return LRESULT(Tip->Tools.size());
    case TTM_ACTIVATE:
        Tip->Active = WParam != 0;
        if (!Tip->Active) Hide(*Tip);
        return 0;
    case TTM_SETDELAYTIME:
        switch (WParam) {
        case TTDT_AUTOMATIC:
            Tip->Initial = DelayOrDefault(LParam, DefaultInitial);
            Tip->AutoPop = Tip->Initial * 10;
            Tip->Reshow = Tip->Initial / 5;
            break;
        case TTDT_INITIAL:
            Tip->Initial = DelayOrDefault(LParam, DefaultInitial);
            break;
        case TTDT_AUTOPOP:
            Tip->AutoPop = DelayOrDefault(LParam, DefaultInitial * 10);
            break;
        case TTDT_RESHOW:
            Tip->Reshow = DelayOrDefault(LParam, DefaultInitial / 5);
            break;
        default:
            break;
        }
        return 0;
    case TTM_GETDELAYTIME:
        return WParam == TTDT_AUTOPOP ? Tip->AutoPop : WParam == TTDT_RESHOW ? Tip->Reshow : Tip->Initial;
    case TTM_SETTIPBKCOLOR:
        Tip->Back = TColor(WParam);
        InvalidateRect(Window, nullptr, true);
        return 0;
    case TTM_SETTIPTEXTCOLOR:
        Tip->Fore = TColor(WParam);
        InvalidateRect(Window, nullptr, true);
        return 0;
    case TTM_GETTIPBKCOLOR:
        return Tip->Back;
    case TTM_GETTIPTEXTCOLOR:
        return Tip->Fore;
    case TTM_SETMAXTIPWIDTH: {
        Integer Old = Tip->MaxWidth;
        Tip->MaxWidth = Integer(LParam);
        return Old;
    }
    case TTM_GETMAXTIPWIDTH:
        return Tip->MaxWidth;
    case TTM_SETTITLEW: {
        if (WParam > TTI_ERROR) return 0;
        Tip->Icon = UINT(WParam);
        Tip->Title = LParam ? String(reinterpret_cast<const Char*>(LParam)) : String();
        if (Tip->Title.size() > MaxTitle) Tip->Title.resize(MaxTitle);
        if (Tip->Shown) Show(*Tip);
        return 1;
    }
    case TTM_POP:
        Hide(*Tip);
        return 0;
    case TTM_UPDATE:
        if (Tip->Shown) Show(*Tip);
        return 0;
    case TTM_TRACKACTIVATE: {
        const auto* Info = reinterpret_cast<const TOOLINFOW*>(LParam);
        if (!WParam) {
            Hide(*Tip);
            Tip->Tracking = false;
            return 0;
        }
        for (size_t I = 0; Info && I < Tip->Tools.size(); ++I)
            if (SameTool(Tip->Tools[I], *Info)) {
                Tip->Hot = Integer(I);
                // Set before Show, which reads Hot for the tool and Tracking for the position.
                Tip->Tracking = true;
                Show(*Tip);
            }
        return 0;
    }
    case TTM_TRACKPOSITION:
        // Stored even when nothing is tracked, so a program can set the place before activating.
        Tip->TrackAt = {GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
        if (Tip->Shown && Tip->Tracking) Show(*Tip);
        return 0;
    case WM_TIMER:
        if (WParam == InitialTimer) {
            // Timers repeat, so without this Show would run again at each interval.
            KillTimer(Window, InitialTimer);
            Show(*Tip);
        } else if (WParam == AutoPopTimer) {
            Hide(*Tip);
        }
        return 0;
    case WM_PAINT:
        Paint(*Tip);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_NCDESTROY:
        KillTimer(Window, InitialTimer);
        KillTimer(Window, AutoPopTimer);
        // Tip dangles after this line; only Window may be used.
        Tips().erase(Window);
        return DefWindowProc(Window, Message, WParam, LParam);
    default:
        return DefWindowProc(Window, Message, WParam, LParam);
    }
}

} // namespace

namespace winapi {

// Can be called repeatedly: a class already there is left as it is. CreateWindowEx also calls it
// when a tip is made before the class is registered.
void InitCommonControls() {
    WNDCLASS Registered;
    if (GetClassInfo(TOOLTIPS_CLASS, Registered)) return;
    WNDCLASS Class;
    Class.lpfnWndProc = &ToolTipProc;
    Class.lpszClassName = TOOLTIPS_CLASS;
    RegisterClass(Class);
}

} // namespace winapi
