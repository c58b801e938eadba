/*
 * Records every sheet of a document as a cairo recording surface in device pixels, then replays
 * the recordings into a PDF in EndDoc or onto a bitmap in RenderPage. BeginDoc opens the first
 * sheet, NewPage closes one and opens the next, and EndDoc or Abort ends the run. The open sheet
 * is FPage, and the canvas draws on it through FDC; finished sheets move to FPages, which stays
 * filled after EndDoc until the next BeginDoc.
 */
#include "graphics/Printer.h"

#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/ReplacingFileStream.h"

#include <cairo-pdf.h>
#include <cmath>

namespace {
// A4 in millimetres.
constexpr double PaperWidthMM = 210;
constexpr double PaperHeightMM = 297;

// A4's 210 mm at 600 pixels per inch give 4960.6, rounded to 4961 pixels.
Integer MillimetresToPixels(double mm, Integer pixelsPerInch) { return Integer(std::lround(mm / 25.4 * pixelsPerInch)); }
} // namespace

TPrinter::TPrinter() : FCanvas(std::make_unique<TCanvas>()) {}

TPrinter::~TPrinter() {
    // The canvas lets go of the device context before that is destroyed, and the context goes
    // before the surface it draws on.
    FCanvas->SetHandle(nullptr);
    FDC.reset();
    if (FPage) cairo_surface_destroy(FPage);
    for (cairo_surface_t* page : FPages) cairo_surface_destroy(page);
}

void TPrinter::CheckPrinting(bool printing) const {
    if (printing && !FPrinting) throw EPrinter(u"Printer is not currently printing");
    if (!printing && FPrinting) throw EPrinter(u"Printing in progress");
}

void TPrinter::SetPixelsPerInch(Integer value) {
    CheckPrinting(false);
    // Zero and negative values are ignored without an error; EndDoc and RenderPage divide by this
    // field.
    if (value > 0) FPixelsPerInch = value;
}

void TPrinter::SetOrientation(TPrinterOrientation value) {
    CheckPrinting(false);
    FOrientation = value;
}

Integer TPrinter::PageWidth() const {
    return MillimetresToPixels(FOrientation == poPortrait ? PaperWidthMM : PaperHeightMM, FPixelsPerInch);
}

Integer TPrinter::PageHeight() const {
    return MillimetresToPixels(FOrientation == poPortrait ? PaperHeightMM : PaperWidthMM, FPixelsPerInch);
}

winapi::HDC TPrinter::Handle() {
    CheckPrinting(true);
    return FDC.get();
}

void TPrinter::StartPage() {
    cairo_rectangle_t extents{0, 0, double(PageWidth()), double(PageHeight())};
    FPage = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    // Every sheet starts with a fresh context: default mapping, no clip.
    FDC = std::make_unique<TDeviceContext>(FPage, TDeviceTechnology::Printer, FPixelsPerInch,
                                           TSize{PageWidth(), PageHeight()});
    FCanvas->SetHandle(FDC.get());
}

void TPrinter::FinishPage() {
    FCanvas->SetHandle(nullptr);
    FDC.reset();
    FPages.push_back(FPage);
    FPage = nullptr;
}

void TPrinter::BeginDoc() {
    CheckPrinting(false);
    for (cairo_surface_t* page : FPages) cairo_surface_destroy(page);
    FPages.clear();
    FAborted = false;
    FPrinting = true;
    StartPage();
}

void TPrinter::NewPage() {
    CheckPrinting(true);
    FinishPage();
    StartPage();
}

void TPrinter::Abort() {
    CheckPrinting(true);
    // Moves the open sheet into FPages, so the loop below releases it with the others.
    FinishPage();
    for (cairo_surface_t* page : FPages) cairo_surface_destroy(page);
    FPages.clear();
    FPrinting = false;
    FAborted = true;
}

namespace {
// Where cairo's PDF output goes: a replacing file stream, so a failed print
// leaves the old file whole. Keeps the first write error's message.
struct TPdfOutput {
    TReplacingFileStream* File;
    String Error;
};

// Runs inside cairo's C code, which an exception must not cross, so the message is kept for EndDoc
// to raise. After the first failure, later blocks are refused unwritten.
cairo_status_t WritePdfBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* output = static_cast<TPdfOutput*>(closure);
    if (!output->Error.empty()) return CAIRO_STATUS_WRITE_ERROR;
    try {
        output->File->WriteBuffer(data, Int64(length));
    } catch (const Exception& e) {
        output->Error = e.Message();
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

void TPrinter::EndDoc() {
    CheckPrinting(true);
    FinishPage();
    // Cleared before any output, so a print that fails here still leaves the printer ready for
    // another BeginDoc.
    FPrinting = false;
    // PDF lengths are in points: at 600 pixels per inch a pixel is 0.12 point.
    const double points = 72.0 / FPixelsPerInch;
    TReplacingFileStream file(FFileName);
    TPdfOutput output{&file, String()};
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(WritePdfBytes, &output, PageWidth() * points,
                                                               PageHeight() * points);
    if (!FTitle.empty()) cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, Utf8(FTitle).c_str());
    cairo_t* cr = cairo_create(pdf);
    for (cairo_surface_t* page : FPages) {
        cairo_save(cr);
        cairo_scale(cr, points, points);
        cairo_set_source_surface(cr, page, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing sends the rest of the PDF through WritePdfBytes, so the status and output.Error
    // are final only after it.
    cairo_surface_finish(pdf);
    const cairo_status_t status = cairo_surface_status(pdf);
    cairo_surface_destroy(pdf);
    if (!output.Error.empty()) throw EWriteError(output.Error);
    if (status != CAIRO_STATUS_SUCCESS)
        throw EFCreateError(u"Cannot create file \"" + FFileName + u"\". " +
                            FromUtf8(cairo_status_to_string(status)));
    file.Commit();
}

// The caller owns the returned surface. A page recorded at 600 and asked for at 96 is scaled by
// 0.16, so 4961 pixels become 794.
cairo_surface_t* TPrinter::RenderPage(Integer index, Integer pixelsPerInch) const {
    if (index < 0 || index >= PageCount()) throw EPrinter(u"Page index out of range");
    const double scale = double(pixelsPerInch) / FPixelsPerInch;
    cairo_surface_t* image = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, Integer(std::lround(PageWidth() * scale)), Integer(std::lround(PageHeight() * scale)));
    cairo_t* cr = cairo_create(image);
    // The recording is transparent where nothing was drawn, so the paper is painted white first.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, FPages[index], 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return image;
}

namespace {
TPrinter* CurrentPrinter = nullptr;
} // namespace

TPrinter* Printer() {
    static TPrinter Own;
    return CurrentPrinter ? CurrentPrinter : &Own;
}

TPrinter* SetPrinter(TPrinter* value) {
    // This may be the built-in printer; passing null selects that one again.
    TPrinter* previous = Printer();
    CurrentPrinter = value;
    return previous;
}
