#include "windowing/PopupPlacement.h"

#include "windowing/Window.h"

#include <algorithm>

using namespace winapi;

TRect PopupArea(TPoint point) {
    MONITORINFO info;
    if (GetMonitorInfo(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), info)) return info.rcWork;
    return TRect(0, 0, 1920, 1080);
}

TRect MovedInto(const TRect& rect, const TRect& area) {
    const Integer left = std::max(std::min(rect.Left, area.Right - rect.Width()), area.Left);
    const Integer top = std::max(std::min(rect.Top, area.Bottom - rect.Height()), area.Top);
    return TRect(left, top, left + rect.Width(), top + rect.Height());
}

TPoint DropDownCorner(const TRect& anchor, TSize size) {
    const TRect area = PopupArea({anchor.Left, anchor.Top});
    Integer top = anchor.Bottom;
    if (top + size.cy > area.Bottom && anchor.Top - size.cy >= area.Top) top = anchor.Top - size.cy;
    const TRect placed = MovedInto(TRect(anchor.Left, top, anchor.Left + size.cx, top + size.cy), area);
    return {placed.Left, top};
}

Integer DropDownRoom(const TRect& anchor) {
    const TRect area = PopupArea({anchor.Left, anchor.Top});
    return std::max({area.Bottom - anchor.Bottom, anchor.Top - area.Top, 0});
}
