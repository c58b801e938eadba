// The balloon tool tip routines the grid and its floating footer share.

#include "grid/BalloonText.h"

#include "grid/BalloonSettings.h"
#include "graphics/Colors.h"
#include "windowing/MessageQueue.h"
#include "windowing/ToolTips.h"
#include "windowing/Window.h"

using namespace winapi;

namespace {

// Prepares text for balloon tool tips, creates the tool tip window and fills it. A window from
// CreateBalloonToolTip can be given a tool by AddBalloonTool, whose text is asked for at display
// time, or a title, width and colours by ShowBalloonTitle. Nothing is kept between calls, so the
// caller holds the handle, and a null handle makes both of those routines return without effect.
constexpr Integer BalloonTextLimit = 2048;
constexpr Integer BalloonTextKept = 2045;
constexpr Integer BalloonTitleLimit = 100;
constexpr Integer BalloonTitleKept = 97;
constexpr size_t ToolTitleLimit = 255;
constexpr Integer BalloonTipWidth = 300;

} // namespace

String CleanBalloonText(String Text) {
    for (size_t i = 0; i + 1 < Text.size(); ++i)
        if (Text[i] == u'\t') Text[i] = u' ';
    size_t Skip = 0;
    while (Skip < Text.size() && (Text[Skip] == u'\r' || Text[Skip] == u'\n' || Text[Skip] == u'\t')) ++Skip;
    // A text of 2049 characters with nothing to skip is cut to 2045 and gets three dots, which
    // makes 2048 again.
    if (Integer(Text.size()) > BalloonTextLimit) return Text.substr(Skip, BalloonTextKept) + u"...";
    return Text.substr(Skip);
}

HWND CreateBalloonToolTip(HWND Owner) {
    HWND Tip = CreateWindowEx(0, TOOLTIPS_CLASS, String(), WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON, 0, 0,
                              0, 0, Owner);
    // Only the z-order changes: the flags keep position and size, and the tip does not take
    // activation from the window in use.
    if (Tip) SetWindowPos(Tip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return Tip;
}

void AddBalloonTool(HWND ToolTip, HWND Window, const TRect& Client, Integer Icon, const String& Title) {
    if (!ToolTip || !Window) return;
    TOOLINFOW Tool;
    Tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    Tool.hwnd = Window;
    Tool.uId = reinterpret_cast<NativeUInt>(Window);
    Tool.rect = Client;
    // With the callback value the tool tip sends a notification to Tool.hwnd for the text each
    // time it needs it, so no string has to outlive this call.
    Tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessage(ToolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Tool));
    // An icon outside 0 to 3 falls back to 0, which shows none; 4 and -1 both become 0.
    if (Icon < 0 || Icon > 3) Icon = 0;
    const String Cut = Title.substr(0, ToolTitleLimit);
    SendMessage(ToolTip, TTM_SETTITLEW, WPARAM(Icon), reinterpret_cast<LPARAM>(Cut.c_str()));
}

void ShowBalloonTitle(HWND Tip, const TBalloonSettings& Settings, Integer Icon, String Title) {
    if (!Tip) return;
    if (Integer(Title.size()) > BalloonTitleLimit) Title = Title.substr(0, BalloonTitleKept) + u"...";
    // Setting a maximum width is what lets a tool tip break its text over several lines.
    SendMessage(Tip, TTM_SETMAXTIPWIDTH, 0, BalloonTipWidth);
    if (Settings.TextColor() != clNone)
        SendMessage(Tip, TTM_SETTIPTEXTCOLOR, WPARAM(ColorToRGB(Settings.TextColor())), 0);
    if (Settings.BackgroundColor() != clNone)
        SendMessage(Tip, TTM_SETTIPBKCOLOR, WPARAM(ColorToRGB(Settings.BackgroundColor())), 0);
    SendMessage(Tip, TTM_SETTITLEW, WPARAM(Icon), reinterpret_cast<LPARAM>(Title.c_str()));
}
