#pragma once
// The balloon tool tip of a grid window (the grid itself or its floating
// footer): the tip window, the tool that covers the window, the text
// cleaning and the look of the title and colours, shared by both windows.

#include "rtl/Types.h"
#include "windowing/Messages.h"

class TBalloonSettings;

// The text a balloon shows: Tabs before the last character become blanks,
// leading line breaks and Tabs go, and a text of more than 2,048 characters
// keeps its first 2,045 (from the first kept one) followed by "...".
String CleanBalloonText(String Text);

// Makes the top-most balloon tip window owned by Owner (none when Owner is
// null); null when the window cannot be made.
winapi::HWND CreateBalloonToolTip(winapi::HWND Owner);

// Registers Window's client area with the tip, its text asked for when shown,
// and sets the tip's title (cut to 255 characters) with Icon (0 to 3, else 0).
void AddBalloonTool(winapi::HWND ToolTip, winapi::HWND Window, const TRect& Client, Integer Icon,
                    const String& Title);

// Gives the tip shown now its width, the settings' colours and the title with
// its icon; a title of more than 100 characters keeps 97 and "...".
void ShowBalloonTitle(winapi::HWND Tip, const TBalloonSettings& Settings, Integer Icon, String Title);
