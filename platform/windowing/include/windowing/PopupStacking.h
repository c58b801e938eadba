#pragma once
// Where a program's pop-ups stand among the desktop's windows. A pop-up
// that serves a form (a drop-down list, a balloon tip, a frame around a
// cell, buttons over a row) belongs to that form: owned by the form's
// window, the desktop keeps it directly above the form, so another
// program's window raised over the form covers the pop-up as well, and the
// form raised again brings it back. Kept top-most, it still stands in front
// of the program's other windows while the program stacks them itself.
// Only a pop-up that serves no form (a drag's picture, which follows the
// pointer over other programs' windows) stays above every window.

#include "windowing/Window.h"

// Makes `popup` belong to the form `anyWindowOfForm` sits in (the form's
// own window, or any control of it); nothing when it does already. Called
// when the pop-up shows: the control may have moved to another form since,
// or the form's window may have been made anew.
void KeepPopupWithForm(winapi::HWND popup, winapi::HWND anyWindowOfForm);
