#pragma once
// The text a balloon tool tip over a grid cell shows: Tabs before the last
// character become blanks, leading line breaks and Tabs go, and a text of
// more than 2,048 characters keeps its first 2,045 (from the first kept
// one) followed by "...".

#include "rtl/Types.h"

String CleanBalloonText(String Text);
