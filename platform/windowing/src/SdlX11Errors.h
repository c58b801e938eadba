#pragma once
// The SDL2 backend's answer to errors of the X server.

// Xlib's answer to any error the X server reports is to end the program.
// A request about a window that is gone by the time the server reads it
// (SDL's wake-up message to the window its event wait chose, sent from
// another thread while that window is being destroyed; a reply to a
// clipboard requester that has quit) asks nothing of the program, so that
// one error is let pass; every other error goes to the handler that was
// there before (SDL's, then Xlib's). Call each time SDL starts on an X display.
void LetVanishedXWindowsPass();
