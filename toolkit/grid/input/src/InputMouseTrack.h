#pragma once
// What the grid's mouse handling keeps between its calls: the press's
// filter and drop-down state, the hover feedback, the enhanced move's
// picture and arrows, and the cursor it decided.

#include "graphics/Rect.h"
#include "rtl/Types.h"
#include "vcl/Grids.h"

class TArrowWindow;
class TForm;
class TPopupMenu;

struct TGridMouseTrack {
    // The pointer was over the selection's resize handle at the last move.
    bool OverResizeHandle = false;
    // The cell of the last press, and the column whose filter-type glyph it
    // hit (-1: none).
    TPoint PressCell{-1, -1};
    // The selection when the button went down.
    TGridRect PressSelection{-1, -1, -1, -1};
    Integer FilterGlyphCol = -1;
    // A fixed cell's drop-down part is held down.
    bool DropDownPressed = false;
    // The filter-type menu (owned by the grid, made on first use).
    TPopupMenu* FilterTypeMenu = nullptr;
    // The cell whose button lights up, and the row of the hover buttons.
    TPoint HoverButtonCell{-1, -1};
    Integer HoverButtonRow = -1;
    TForm* HoverButtonForm = nullptr;
    // The hover buttons are being put back over their row (their own move
    // brings the window hook back).
    bool FollowingHoverButtons = false;
    // The screen point of the pointer at the grid's last mouse move. A move
    // reported at the same point is the desktop telling where a resting
    // pointer is (the form was restored, moved or sized under it): the
    // pointer did not move, so nothing follows it.
    TPoint LastMovePoint{-100000, -100000};
    // The hot fixed cell of the list-view look.
    TPoint HotFixedCell{-1, -1};
    // The enhanced move: the picture of the moved column or row, the drop
    // arrows by direction (up, down, left, right), and the screen cursor
    // the move replaced (kept once its first step ran).
    TForm* MoveForm = nullptr;
    TArrowWindow* Arrows[4] = {nullptr, nullptr, nullptr, nullptr};
    bool MoveRunning = false;
    SmallInt CursorBeforeMove = 0;
    // The press holds the left column (goRowSelect with KeepHorizScroll)
    // while the button is down.
    bool HoldLeftCol = false;
    // The row selection dragged in the fixed column scrolled up.
    bool ScrolledUp = false;
    // The hand cursor shown over a link, and the cursor it replaced.
    bool HandShown = false;
    SmallInt SavedCursor = 0;
    // The selection of the last move while selecting.
    TGridRect MovedSelection{-1, -1, -1, -1};
};
