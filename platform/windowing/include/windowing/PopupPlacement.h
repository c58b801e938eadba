#pragma once
// Where a pop-up goes on the screen: a tip or hint shown at a point, a
// list or calendar dropped down from a control, stays whole on the monitor
// it is shown on (as the desktop's own pop-ups do), however close to an
// edge, or past one, its point or control stands.

#include "graphics/Rect.h"

#include <functional>

// The area a pop-up shown at `point` lies in: the work area of the monitor
// nearest the point.
TRect PopupArea(TPoint point);

// `rect` moved as little as possible to lie in `area`; when it is larger
// than the area, its left or top edge stays at the area's.
TRect MovedInto(const TRect& rect, const TRect& area);

// The top-left corner of a pop-up of `size` dropped down from the screen
// rectangle `anchor`: right below it, or right above it when the area has
// no room below and room above; when neither side has room, on the side
// with more room, moved up or down over the anchor so it lies whole in the
// area. Always moved sideways into the area.
TPoint DropDownCorner(const TRect& anchor, TSize size);

// The bounds of a pop-up dropped down from the screen rectangle `anchor`,
// its side and height decided together: right below the anchor when
// `size` fits there, else right above it when it fits there, else on the
// side with more room and as high as that room. `fitHeight`, when given,
// then settles the height (a list rounds it to whole rows); one that comes
// out higher than the room is asked again with less. Whatever the height,
// the pop-up touches the anchor on its side, and it is moved sideways into
// the area.
TRect DropDownBounds(const TRect& anchor, TSize size, const std::function<Integer(Integer)>& fitHeight = {});

// The most room a pop-up dropped down from the screen rectangle `anchor`
// has: the height of the area below it or above it, whichever is larger.
Integer DropDownRoom(const TRect& anchor);
