#pragma once
// Whether the default backend was given a display (DISPLAY or
// WAYLAND_DISPLAY set) that it could not use, and went headless instead.

#include "rtl/Types.h"

// SDL's reason, or empty when the default backend used the display it was
// given (or was given none, or was forced).
String DisplayFailure();
