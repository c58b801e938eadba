#pragma once
// Requests to an X server that it answers with an error (Xlib's header is
// kept out of the tests' own sources: its names clash with the library's).

#include <string>

// Maps a window that does not exist (BadWindow) and waits for the answer;
// false when the display cannot be opened.
bool MapAVanishedWindow(const std::string& Display);
// Asks the name of an atom that does not exist (BadAtom) and waits for the answer.
bool NameAnUnknownAtom(const std::string& Display);

// Puts in an X error handler that counts the errors that reach it (those
// that handlers put in later pass on to it); RecordedXErrors answers the count.
void RecordXErrors();
int RecordedXErrors();

// Plays a window manager's part on a display with none: announces one on the
// root window (_NET_SUPPORTING_WM_CHECK), and sets the state a manager keeps
// of a client (WM_STATE, iconic or normal). `Window` a decimal id.
bool AnnounceAWindowManager(const std::string& Display);
bool SetManagedState(const std::string& Display, const std::string& Window, bool Iconic);

// Watches the requests programs send a window manager to make a window an
// icon (WM_CHANGE_STATE to the root window) from now on; IconifyRequests
// answers how many came since, and the watch ends with StopWatchingIconifyRequests.
bool WatchIconifyRequests(const std::string& Display);
int IconifyRequests();
void StopWatchingIconifyRequests();
