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
    const Integer roomBelow = area.Bottom - anchor.Bottom;
    const Integer roomAbove = anchor.Top - area.Top;
    const bool above = size.cy > roomBelow && (size.cy <= roomAbove || roomAbove > roomBelow);
    const Integer top = above ? anchor.Top - size.cy : anchor.Bottom;
    const TRect placed = MovedInto(TRect(anchor.Left, top, anchor.Left + size.cx, top + size.cy), area);
    return {placed.Left, placed.Top};
}

Integer DropDownRoom(const TRect& anchor) {
    const TRect area = PopupArea({anchor.Left, anchor.Top});
    return std::max({area.Bottom - anchor.Bottom, anchor.Top - area.Top, 0});
}
