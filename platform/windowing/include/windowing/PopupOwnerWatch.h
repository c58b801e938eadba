#pragma once
// Watches the windows an open pop-up belongs to: the control that dropped
// it (an edit, a combo) and every window that control sits in. When one of them is hidden, disabled, moved,
// sized, minimised or destroyed, the control is sent (posted) a request to
// close its pop-up, as the owner's change leaves the pop-up detached. A
// pop-up that never takes the activation (a date picker's calendar, a
// combo's list) is given too: a press on any window but the control and the
// pop-up then asks the same, as no deactivation tells of it.
//
// While watched, the control is also told when the modes end (a press
// outside the program, another program or another of the program's windows
// taking the desktop, the form's title bar dragged): it is sent
// WM_CANCELMODE whether or not it holds the focus, so a pop-up the program
// opened, or one opened while another control kept the focus, closes too.

#include "rtl/Types.h"
#include "windowing/Messages.h"

namespace winapi {

// The message posted to the control; WParam carries the opening number given
// to WatchPopupOwner.
UINT PopupOwnerChangedMessage();
void WatchPopupOwner(HWND Control, Cardinal Opening, HWND InactivePopup = nullptr);
void StopWatchingPopupOwner(HWND Control);

} // namespace winapi
