#pragma once
// The thread of the program's windows, where an end at once runs the keeps
// (see EndSignals.h).

// Marks the calling thread as that thread. WatchEndSignals marks its caller;
// the SDL2 backend marks the thread that makes it, since Xlib may find the
// display lost before the program's loop watches the end signals.
void MarkTheWindowsThread();
