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

namespace {

struct TDropSide {
    bool Above;
    Integer Room; // the height the area has on that side
};

// Below when the height fits there, else above when it fits there, else the
// side with more room.
TDropSide DropSide(const TRect& anchor, const TRect& area, Integer height) {
    const Integer roomBelow = std::max(area.Bottom - anchor.Bottom, 0);
    const Integer roomAbove = std::max(anchor.Top - area.Top, 0);
    const bool above = height > roomBelow && (height <= roomAbove || roomAbove > roomBelow);
    return {above, above ? roomAbove : roomBelow};
}

} // namespace

TPoint DropDownCorner(const TRect& anchor, TSize size) {
    const TRect area = PopupArea({anchor.Left, anchor.Top});
    const TDropSide side = DropSide(anchor, area, size.cy);
    const Integer top = side.Above ? anchor.Top - size.cy : anchor.Bottom;
    const TRect placed = MovedInto(TRect(anchor.Left, top, anchor.Left + size.cx, top + size.cy), area);
    return {placed.Left, placed.Top};
}

TRect DropDownBounds(const TRect& anchor, TSize size, const std::function<Integer(Integer)>& fitHeight) {
    const TRect area = PopupArea({anchor.Left, anchor.Top});
    const auto fit = [&](Integer height) { return fitHeight ? fitHeight(height) : height; };
    Integer height = fit(size.cy);
    const TDropSide side = DropSide(anchor, area, height);
    // A fitted height may come out a little above what it was asked (a frame
    // added to whole rows): ask with less until it keeps to the room.
    for (Integer asked = side.Room; height > side.Room && asked > 0; --asked) {
        height = fit(asked);
        if (height > side.Room) asked -= height - side.Room - 1;
    }
    height = std::clamp(height, 0, side.Room);
    const Integer top = side.Above ? anchor.Top - height : anchor.Bottom;
    const Integer left = MovedInto(TRect(anchor.Left, top, anchor.Left + size.cx, top + height), area).Left;
    return TRect(left, top, left + size.cx, top + height);
}

Integer DropDownRoom(const TRect& anchor) {
    const TRect area = PopupArea({anchor.Left, anchor.Top});
    return std::max({area.Bottom - anchor.Bottom, anchor.Top - area.Top, 0});
}
