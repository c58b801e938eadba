// The print and preview entry points: a count of the pages (on a canvas
// that measures as the printed pages do), OnPrintStart,
// then the drawing run on the printer's PDF document or on the caller's
// canvas, bracketed by the export notifications; and the drawing of one
// page on any canvas.

#include "grid/ZirOvararIzaz.h"
#include "graphics/DeviceContext.h"
#include "graphics/Printer.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace {

// Puts a canvas into the metric mapping and gives its mapping back when it
// goes, also when drawing raises.
class TMetricMapping {
public:
    explicit TMetricMapping(TCanvas* Canvas)
        : FCanvas(Canvas), FMode(winapi::GetMapMode(Canvas->Handle())) {
        winapi::SetMapMode(Canvas->Handle(), MM_LOMETRIC);
    }
    ~TMetricMapping() { Restore(); }
    void Restore() {
        if (FCanvas) winapi::SetMapMode(FCanvas->Handle(), FMode);
        FCanvas = nullptr;
    }
    TMetricMapping(const TMetricMapping&) = delete;
    TMetricMapping& operator=(const TMetricMapping&) = delete;

private:
    TCanvas* FCanvas;
    Integer FMode;
};

// A canvas that measures as the printer's pages do: a page of the printer's
// size at its resolution, drawn into a surface that is never kept. Pages are
// counted on it, so the count and the row heights it leaves in the cache are
// those of the pages that print.
class TPrinterMeasure {
public:
    explicit TPrinterMeasure(TPrinter& Pr) : FCanvas(std::make_unique<TCanvas>()) {
        cairo_rectangle_t Extents{0, 0, double(Pr.PageWidth()), double(Pr.PageHeight())};
        cairo_surface_t* Surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &Extents);
        FDC = std::make_unique<TDeviceContext>(Surface, TDeviceTechnology::Printer, Pr.PixelsPerInch(),
                                               TSize{Pr.PageWidth(), Pr.PageHeight()});
        cairo_surface_destroy(Surface); // the context keeps its own reference
        FCanvas->SetHandle(FDC.get());
    }
    ~TPrinterMeasure() { FCanvas->SetHandle(nullptr); }
    TPrinterMeasure(const TPrinterMeasure&) = delete;
    TPrinterMeasure& operator=(const TPrinterMeasure&) = delete;
    TCanvas* Canvas() const { return FCanvas.get(); }
    // Lines drawn on the page from now on are wide enough to cover at least
    // one pixel of Target on Canvas, where PaintInto shows the page scaled
    // down: a one-pixel line of the page would fall between its pixels.
    void KeepLinesVisibleIn(TCanvas* Canvas, const TRect& Target) const {
        const cairo_matrix_t ToSurface = Canvas->Handle()->Transform();
        const double Width = std::abs(Target.Width() * ToSurface.xx);
        const double Height = std::abs(Target.Height() * ToSurface.yy);
        if (Width <= 0 || Height <= 0) return;
        const TSize Page = FDC->DeviceSize();
        FDC->SetThinnestLine(Integer(std::ceil(std::max(Page.cx / Width, Page.cy / Height))));
    }
    // Paints what was drawn on the page, scaled to fill Target (the
    // caller's logical units) on Canvas, clipped to it.
    void PaintInto(TCanvas* Canvas, const TRect& Target) const {
        if (Target.Width() <= 0 || Target.Height() <= 0) return;
        auto* DC = Canvas->Handle();
        cairo_t* Cr = DC->Context();
        const cairo_matrix_t ToSurface = DC->Transform();
        const TSize Page = FDC->DeviceSize();
        cairo_save(Cr);
        cairo_transform(Cr, &ToSurface);
        cairo_rectangle(Cr, Target.Left, Target.Top, Target.Width(), Target.Height());
        cairo_clip(Cr);
        cairo_translate(Cr, Target.Left, Target.Top);
        cairo_scale(Cr, double(Target.Width()) / Page.cx, double(Target.Height()) / Page.cy);
        cairo_set_source_surface(Cr, FDC->Surface(), 0, 0);
        cairo_paint(Cr);
        cairo_restore(Cr);
    }

private:
    std::unique_ptr<TCanvas> FCanvas;
    std::unique_ptr<TDeviceContext> FDC;
};

} // namespace

void TZirOvararIzaz::NewPrintSheet() { Printer()->NewPage(); }

void TZirOvararIzaz::PrintGridRect(const TGridRect& Range, bool SelectedOnly) {
    const TPrintSettings* S = PrintSettings();
    ExportNotification(esExportStart, -1);
    FPrintRect = Range;
    TPrinter* Pr = Printer();
    const bool WasPrinting = Pr->Printing();
    Pr->SetTitle(S->JobName());
    Integer Count = CountPrinterPages(ppsCountPrint, SelectedOnly, INT_MAX);
    FPrintPageFrom = 1;
    FPrintPageTo = Count;
    FPrintPageNum = Count;
    if (OnPrintStart) {
        OnPrintStart(this, Count, FPrintPageFrom, FPrintPageTo);
        if (FPrintPageFrom == 0 || FPrintPageTo == 0 || FPrintPageTo < FPrintPageFrom) return;
    }
    if (!WasPrinting) Pr->BeginDoc();
    try {
        TCanvas* Cv = Pr->Canvas();
        TMetricMapping Mapping(Cv);
        Cv->Brush()->SetColor(clWhite);
        Cv->Brush()->SetStyle(bsSolid);
        Cv->Pen()->SetColor(clWhite);
        Cv->FillRect(TRect(PrevRect.Left, -PrevRect.Top, PrevRect.Right, -PrevRect.Bottom));
        FPrintPageNum = FPrintPageTo;
        // Without a count the pages show no total.
        PrintPages(Cv, ppsPrint, FFastPrint ? -1 : Count, SelectedOnly);
    } catch (...) {
        // No half-written document is left.
        if (!WasPrinting && Pr->Printing()) Pr->Abort();
        throw;
    }
    if (!WasPrinting) Pr->EndDoc();
    ExportNotification(esExportDone, -1);
}

void TZirOvararIzaz::PreviewGridRect(TCanvas* Canvas, const TRect& Displayrect, bool SelectedOnly,
                                     const TGridRect& Range) {
    ExportNotification(esExportStart, -1);
    struct TDone {
        TZirOvararIzaz* G;
        ~TDone() {
            G->ExportNotification(esExportDone, -1);
            G->FIsPrintPreview = false;
        }
    } Done{this};
    FPrintRect = Range;
    // The preview is a picture of the printed page: laid out and drawn with
    // the printer's own metrics, then scaled into the rectangle, so that its
    // page breaks and its clipping above the footer are those of the print.
    const Integer Count = CountPrinterPages(ppsCountPreview, SelectedOnly, 1);
    if (!FFastPrint) FPrintPageNum = Count;
    FIsPrintPreview = true;
    Integer From = 1, To = Count;
    if (OnPrintStart) OnPrintStart(this, Count, From, To);
    if (From > 0 && To > 0 && To >= From) {
        TPrinterMeasure Page(*Printer());
        Page.KeepLinesVisibleIn(Canvas, Displayrect);
        {
            TMetricMapping Mapping(Page.Canvas());
            PrintPages(Page.Canvas(), ppsPreview, Count, SelectedOnly);
        }
        Page.PaintInto(Canvas, Displayrect);
    }
}

Integer TZirOvararIzaz::CountPrinterPages(TPrintPass Pass, bool SelectedOnly, Integer Unknown) {
    const TPrintSettings* S = PrintSettings();
    TPrinter* Pr = Printer();
    if (!Pr->Printing() && !S->UseDefaultOrientation()) Pr->SetOrientation(S->Orientation());
    const Double PPI = Pr->PixelsPerInch();
    PrevRect = TRect(0, 0, Integer(std::nearbyint(254 / PPI * Pr->PageWidth())),
                     Integer(std::nearbyint(254 / PPI * Pr->PageHeight())));
    // The heights kept are those of this count only: a print laid out
    // before (other settings, other rows) must not lend its heights.
    FUseCacheRowHeights = false;
    FCacheRowHeights.clear();
    if (FFastPrint) return Unknown;
    TPrinterMeasure Measure(*Pr);
    TMetricMapping Mapping(Measure.Canvas());
    const Integer Count = PrintPages(Measure.Canvas(), Pass, -1, SelectedOnly);
    Mapping.Restore();
    FUseCacheRowHeights = true;
    return Count;
}

void TZirOvararIzaz::PrintDrawRect(TCanvas* Canvas, const TRect& DrawRect, const TGridRect& Gridrect) {
    FPrintRect = Gridrect;
    PrevRect = DrawRect;
    FPrintPageFrom = FPrintPageTo = FPrintPageNum = 1;
    // No count came before: every row is measured as it is now.
    FUseCacheRowHeights = false;
    TMetricMapping Mapping(Canvas);
    PrintPages(Canvas, ppsPrint, 1, false);
}

namespace {
TGridRect WholeGrid(Integer ColCount, Integer RowCount) {
    TGridRect R{};
    R.Left = 0;
    R.Top = 0;
    R.Right = ColCount - 1;
    R.Bottom = RowCount - 1;
    return R;
}
} // namespace

void TZirOvararIzaz::Print() { PrintGridRect(WholeGrid(ColCount(), RowCount()), false); }
void TZirOvararIzaz::PrintRect(const TGridRect& Gridrect) { PrintGridRect(Gridrect, false); }
void TZirOvararIzaz::PrintSelection() { PrintGridRect(Selection(), false); }
void TZirOvararIzaz::PrintSelectedRows() { PrintGridRect(WholeGrid(ColCount(), RowCount()), true); }
void TZirOvararIzaz::PrintSelectedCols() { PrintSelectedRows(); }

void TZirOvararIzaz::PrintPreview(TCanvas* Canvas, const TRect& Displayrect) {
    PreviewGridRect(Canvas, Displayrect, false, WholeGrid(ColCount(), RowCount()));
}
void TZirOvararIzaz::PrintPreviewRect(TCanvas* Canvas, const TRect& Displayrect, const TGridRect& Gridrect) {
    PreviewGridRect(Canvas, Displayrect, false, Gridrect);
}
void TZirOvararIzaz::PrintPreviewSelection(TCanvas* Canvas, const TRect& Displayrect) {
    PreviewGridRect(Canvas, Displayrect, false, Selection());
}
void TZirOvararIzaz::PrintPreviewSelectedRows(TCanvas* Canvas, const TRect& Displayrect) {
    PreviewGridRect(Canvas, Displayrect, true, WholeGrid(ColCount(), RowCount()));
}
void TZirOvararIzaz::PrintPreviewSelectedCols(TCanvas* Canvas, const TRect& Displayrect) {
    PrintPreviewSelectedRows(Canvas, Displayrect);
}
void TZirOvararIzaz::PrintDraw(TCanvas* Canvas, const TRect& DrawRect) {
    PrintDrawRect(Canvas, DrawRect, WholeGrid(ColCount(), RowCount()));
}

void TZirOvararIzaz::SavePrintSettings(const String& Key, const String& Section) {
    PrintSettings()->SaveToIni(Key, Section);
}

void TZirOvararIzaz::LoadPrintSettings(const String& Key, const String& Section) {
    PrintSettings()->LoadFromIni(Key, Section);
}
