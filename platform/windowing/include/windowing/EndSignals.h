#pragma once
// SIGTERM and SIGINT asking a program with windows to end: once watched,
// each of them posts the thread message EndRequestMessage() to the GUI
// thread, whose message loop ends the program the way closing its main
// window does (the windows' close questions asked, nothing dropped).

#include "windowing/Messages.h"

// The registered thread message an end signal posts.
winapi::UINT EndRequestMessage();
// Catches SIGTERM and SIGINT from now on (once for the process; later
// calls do nothing).
void WatchEndSignals();
