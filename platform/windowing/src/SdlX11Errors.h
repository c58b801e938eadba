#pragma once
// The SDL2 backend's answer to errors of the X server.

// Xlib's answer to any error the X server reports is to end the program.
// A request about a window that is gone by the time the server reads it
// (SDL's wake-up message, sent on a connection of its own to a window that
// the main connection has destroyed meanwhile; a reply to a clipboard
// requester that has quit) asks nothing of the program, so that one error
// is let pass; every other error goes to the handler that was there before
// (Xlib's). Call each time before SDL starts: SDL then keeps this handler
// behind its own and puts it back when it ends, so it still answers the
// errors SDL's connections report while they close.
void LetVanishedXWindowsPass();

// A lost connection to the X server (the server ended, the session logged
// out) cannot be survived: Xlib ends the process when the handler returns.
// Xlib's own handler calls exit(), which runs the static destructors while
// other threads still work; this one ends the program as its session's end
// (EndForTheSession: what the program and its components keep, then the
// abrupt end) with status 1, after one line on standard error. A
// connection of its own, watched by a thread, also notices the server's end
// and asks for the session's end as an end signal does, which then ends at
// once for every program. Call before SDL
// starts, as above.
void EndWhenTheDisplayIsLost();

// The backend no longer uses the display: its watch ends (the display may
// now go without ending the program). Called as the backend ends; the next
// EndWhenTheDisplayIsLost watches the display then set.
void StopWatchingTheDisplay();
