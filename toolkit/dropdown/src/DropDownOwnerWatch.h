#pragma once
// Watches the windows an open pop-up belongs to: its drop-down edit and every
// window the edit sits in. When one of them is hidden, disabled, moved,
// sized, minimised or destroyed, the edit is sent (posted) a request to
// close its pop-up, as the owner's change leaves the pop-up detached. A
// pop-up that never takes the activation (a date picker's calendar) is
// given too: a press on any window but the edit and the pop-up then asks
// the same, as no deactivation tells of it.

#include "rtl/Types.h"
#include "windowing/Messages.h"

namespace dropdown_detail {

// The message posted to the edit; WParam carries the opening number given
// to WatchOwnerWhileOpen.
winapi::UINT OwnerChangedMessage();
void WatchOwnerWhileOpen(winapi::HWND Edit, Cardinal Opening, winapi::HWND InactivePopup = nullptr);
void StopWatchingOwner(winapi::HWND Edit);

} // namespace dropdown_detail
