#pragma once
// Drawing on a canvas clipped to a rectangle for a while. The clip comes off
// by restoring the context's saved state, which also puts back the pen,
// brush and font the context held before; the canvas is then told to select
// its own again at its next drawing. Without that it would go on believing
// the objects set during the clip were selected, and the next shape in the
// same colour would be drawn with the restored ones (a line in another
// colour where a cell's background should be).

#include "graphics/Canvas.h"
#include "graphics/DeviceContext.h"

class TCanvasClip {
public:
    // Nothing is clipped until Select.
    explicit TCanvasClip(TCanvas* canvas) : FCanvas(canvas) {}
    TCanvasClip(TCanvas* canvas, const TRect& rect) : FCanvas(canvas) { Select(rect); }
    ~TCanvasClip() { Release(); }
    TCanvasClip(const TCanvasClip&) = delete;
    TCanvasClip& operator=(const TCanvasClip&) = delete;

    // Clips the drawing to `rect` (logical units) until Release; a second
    // Select while clipped changes nothing.
    void Select(const TRect& rect) {
        if (FSaved) return;
        FSaved = winapi::SaveDC(FCanvas->Handle());
        winapi::IntersectClipRect(FCanvas->Handle(), rect.Left, rect.Top, rect.Right, rect.Bottom);
    }
    void Release() {
        if (!FSaved) return;
        winapi::RestoreDC(FCanvas->Handle(), FSaved);
        FSaved = 0;
        FCanvas->Refresh();
    }

private:
    TCanvas* FCanvas;
    Integer FSaved = 0;
};
