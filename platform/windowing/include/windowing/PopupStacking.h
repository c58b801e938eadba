#pragma once
// Where a program's pop-ups stand among the desktop's windows. A pop-up
// that serves a form (a drop-down list, a balloon tip, a frame around a
// cell, buttons over a row) belongs to that form: owned by the form's
// window, the desktop keeps it directly above the form, so another
// program's window raised over the form covers the pop-up as well, and the
// form raised again brings it back. Kept top-most, it still stands in front
// of the program's other windows while the program stacks them itself.
// A pop-up that belongs to no form (a hint, a pop-up menu, a drag's
// picture) stacks the same way with the form it serves: the one the user
// works in (see FormToStackWith). A form the program made stay-on-top is no
// pop-up: it stays above every window.

#include "windowing/Window.h"

// Makes `popup` belong to the form `anyWindowOfForm` sits in (the form's
// own window, or any control of it); nothing when it does already. Called
// when the pop-up shows: the control may have moved to another form since,
// or the form's window may have been made anew.
void KeepPopupWithForm(winapi::HWND popup, winapi::HWND anyWindowOfForm);

// The form `popup` stands with in the desktop's stack: its owner; for a
// pop-up that belongs to no form, the program's active form when the pop-up
// lies over it, else the front form of the program under the pop-up, else
// the active form. Asked each time the pop-up or a form is stacked: the
// user may have gone to another form since. Null: no form of the program
// is shown (the pop-up stays above every window).
winapi::HWND FormToStackWith(winapi::HWND popup);
