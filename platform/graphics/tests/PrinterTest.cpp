/*
 * Prints to PDF files in a temporary folder and checks the result as pixels, both from the file
 * rendered by the external pdftoppm and from the printer's own preview. Further tests cover the
 * page size, the order in which a job's calls are allowed, a file that cannot be created, and
 * swapping the program's printer. The drawing test needs pdftoppm on the path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "graphics/GdiDraw.h"
#include "graphics/Printer.h"
#include "rtl/Encoding.h"

namespace {

TColor PixelOf(cairo_surface_t* image, int x, int y) {
    cairo_surface_flush(image);
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) +
                                                        y * cairo_image_surface_get_stride(image));
    uint32_t p = row[x];
    return RGB(Byte(p >> 16), Byte(p >> 8), Byte(p));
}

// Judges by the red channel alone, so the pure red square (255) does not count as dark while black
// text does. Right and Bottom are exclusive.
int DarkPixels(cairo_surface_t* image, TRect area) {
    int n = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) n += GetRValue(PixelOf(image, x, y)) < 100;
    return n;
}

// Draws one page in the metric mapping: a red square 20 mm from the top-left
// corner, 20 mm wide, and a line of text under it.
void DrawPage(TPrinter& printer) {
    TCanvas* canvas = printer.Canvas();
    winapi::SetMapMode(canvas->Handle(), MM_LOMETRIC);
    canvas->Brush()->SetColor(clRed);
    // With no outline the square ends exactly at its rectangle, which the probes beside it rely
    // on.
    canvas->Pen()->SetStyle(psClear);
    // Units are 0.1 mm and y grows upward, so positions down the page are negative: 200 is 20 mm.
    canvas->Rectangle(200, -200, 400, -400);
    // The brush is still red; cleared, it does not fill the background of the text.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetName(u"Arial");
    canvas->Font()->SetHeight(-100); // 10 mm
    canvas->TextOut(200, -500, u"PEC Tier I");
}

struct TTempFolder {
    TTempFolder() {
        // mkdtemp writes the final name over the X's, so this has to be a writable array.
        char name[] = "/tmp/printer-test-XXXXXX";
        Path = mkdtemp(name);
    }
    ~TTempFolder() { std::filesystem::remove_all(Path); }
    std::string Path;
};

} // namespace

TEST(Printer, WritesAPdfThatShowsTheDrawing) {
    // Declared before the printer, so the folder is removed only after the printer is gone.
    TTempFolder folder;
    TPrinter printer;
    printer.SetFileName(FromUtf8(folder.Path + "/grid.pdf"));
    printer.SetTitle(u"Abstraction points");
    printer.SetPixelsPerInch(300);
    // A4 is 210 x 297 mm: 210 / 25.4 * 300 = 2480.3 and 297 / 25.4 * 300 = 3507.9, rounded to
    // whole pixels.
    EXPECT_EQ(printer.PageWidth(), 2480);
    EXPECT_EQ(printer.PageHeight(), 3508);
    printer.BeginDoc();
    DrawPage(printer);
    printer.NewPage();
    EXPECT_EQ(winapi::GetMapMode(printer.Handle()), MM_TEXT); // a new sheet starts afresh
    EXPECT_EQ(printer.PageNumber(), 2);
    printer.EndDoc();
    EXPECT_EQ(printer.PageCount(), 2);

    const std::string command = "pdftoppm -r 72 -f 1 -l 1 -png " + folder.Path + "/grid.pdf " + folder.Path + "/page";
    ASSERT_EQ(std::system(command.c_str()), 0);
    cairo_surface_t* page = cairo_image_surface_create_from_png((folder.Path + "/page-1.png").c_str());
    ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(page), 596); // A4 (595.2 points) at 72 dpi
    // 20 mm is 56.7 points: the square covers about 57..113.
    EXPECT_EQ(PixelOf(page, 85, 85), clRed);
    EXPECT_EQ(PixelOf(page, 50, 85), clWhite);
    EXPECT_EQ(PixelOf(page, 120, 85), clWhite);
    // The text starts 50 mm down, at 141.7 points, and is 10 mm (28.3 points) high, so it ends
    // near 170.
    EXPECT_GT(DarkPixels(page, Rect(56, 141, 300, 175)), 100); // the text line
    EXPECT_EQ(DarkPixels(page, Rect(0, 180, 595, 842)), 0);
    cairo_surface_destroy(page);

    // The preview shows the same page.
    cairo_surface_t* preview = printer.RenderPage(0, 72);
    // RenderPage counts from 0, so this is the page pdftoppm calls 1; at the same 72 dpi the same
    // probes apply.
    EXPECT_EQ(PixelOf(preview, 85, 85), clRed);
    EXPECT_GT(DarkPixels(preview, Rect(56, 141, 300, 175)), 100);
    cairo_surface_destroy(preview);
}

TEST(Printer, LandscapeTurnsThePage) {
    TPrinter printer;
    printer.SetPixelsPerInch(100);
    printer.SetOrientation(poLandscape);
    EXPECT_EQ(printer.PageWidth(), 1169);
    EXPECT_EQ(printer.PageHeight(), 827);
}

TEST(Printer, RefusesOperationsOutOfTurn) {
    TTempFolder folder;
    TPrinter printer;
    printer.SetFileName(FromUtf8(folder.Path + "/x.pdf"));
    // Returns the text of the EPrinter the action throws, or "(none)" if it throws nothing;
    // another exception type escapes and fails the test.
    auto message = [](auto action) {
        try {
            action();
        } catch (const EPrinter& e) {
            return e.Message();
        }
        return String(u"(none)");
    };
    EXPECT_EQ(message([&] { printer.NewPage(); }), u"Printer is not currently printing");
    EXPECT_EQ(message([&] { printer.EndDoc(); }), u"Printer is not currently printing");
    printer.BeginDoc();
    EXPECT_EQ(message([&] { printer.BeginDoc(); }), u"Printing in progress");
    EXPECT_EQ(message([&] { printer.SetOrientation(poLandscape); }), u"Printing in progress");
    printer.Abort();
    EXPECT_TRUE(printer.Aborted());
    EXPECT_FALSE(std::filesystem::exists(folder.Path + "/x.pdf"));
}

TEST(Printer, AnUnwritableFileIsReported) {
    TPrinter printer;
    printer.SetFileName(u"/nonexistent-folder/out.pdf");
    // Outside the try block: the bad path is expected to surface only in EndDoc.
    printer.BeginDoc();
    try {
        printer.EndDoc();
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(),
                  u"Cannot create file \"/nonexistent-folder/out.pdf\". No such file or directory");
    }
    // The failed EndDoc still ends the job.
    EXPECT_FALSE(printer.Printing());
}

TEST(Printer, TheProgramsPrinterCanBeReplacedAndComesBack) {
    TPrinter* own = Printer();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Printer(), own);
    TPrinter other;
    EXPECT_EQ(SetPrinter(&other), own);
    EXPECT_EQ(Printer(), &other);
    // Null brings the program's own printer back, and must do so before `other` goes out of scope.
    EXPECT_EQ(SetPrinter(nullptr), &other);
    EXPECT_EQ(Printer(), own);
}
