// Every drawing call that paints into an area given by a rectangle paints
// nothing when that rectangle is inverted (its right left of its left, or
// its bottom above its top, as the surface sees them) or empty: a cell
// narrower than its padding hands such rectangles on, and its text must not
// spill over the neighbours. The same calls with the rectangle in order do
// paint, so the table shows what it claims.

#include "PixelTestSupport.h"
#include "graphics/Canvas.h"
#include "graphics/CanvasClip.h"
#include "graphics/GdiControls.h"
#include "graphics/GdiDraw.h"
#include "graphics/GdiText.h"
#include "graphics/Graphic.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace winapi;

namespace {

constexpr int SurfaceWidth = 60;
constexpr int SurfaceHeight = 30;

struct TAreaCall {
    const char* Name;
    std::function<void(TCanvas&, const TRect&)> Draw;
};

void WithText(TCanvas& C) {
    C.Font()->SetName(u"Arial");
    C.Font()->SetHeight(-14);
    C.Font()->SetColor(clBlack);
    C.Brush()->SetColor(clRed);
}

std::vector<TAreaCall> AreaCalls() {
    std::vector<TAreaCall> Calls;
    const std::pair<const char*, Cardinal> Formats[] = {
        {"left", DT_LEFT | DT_SINGLELINE | DT_VCENTER},
        {"centre", DT_CENTER | DT_SINGLELINE | DT_VCENTER},
        {"right", DT_RIGHT | DT_SINGLELINE | DT_VCENTER},
        {"bottom", DT_LEFT | DT_SINGLELINE | DT_BOTTOM},
        {"word break", DT_LEFT | DT_WORDBREAK},
        {"end ellipsis", DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS},
        {"right to left", DT_RTLREADING | DT_SINGLELINE},
        {"tabs", DT_LEFT | DT_EXPANDTABS | DT_SINGLELINE},
    };
    for (const auto& [Name, Format] : Formats) {
        for (const bool Opaque : {false, true}) {
            Calls.push_back({Name, [Format = Format, Opaque](TCanvas& C, const TRect& R) {
                                 WithText(C);
                                 C.Brush()->SetStyle(Opaque ? bsSolid : bsClear);
                                 SetBkMode(C.Handle(), Opaque ? OPAQUE : TRANSPARENT);
                                 TRect Box = R;
                                 DrawText(C.Handle(), u"Long text\tin a cell", Box, Format);
                             }});
        }
    }
    for (const bool Opaque : {false, true}) {
        Calls.push_back({Opaque ? "TextRect opaque" : "TextRect", [Opaque](TCanvas& C, const TRect& R) {
                             WithText(C);
                             C.Brush()->SetStyle(Opaque ? bsSolid : bsClear);
                             C.TextRect(R, R.Left, R.Top, u"Long text in a cell");
                         }});
    }
    Calls.push_back({"TextRect with format", [](TCanvas& C, const TRect& R) {
                         WithText(C);
                         TRect Box = R;
                         C.TextRect(Box, u"Long text", TTextFormat{tfSingleLine, tfVerticalCenter});
                     }});
    Calls.push_back({"FillRect", [](TCanvas& C, const TRect& R) {
                         C.Brush()->SetColor(clRed);
                         C.FillRect(R);
                     }});
    Calls.push_back({"FrameRect", [](TCanvas& C, const TRect& R) {
                         C.Brush()->SetColor(clRed);
                         C.FrameRect(R);
                     }});
    Calls.push_back({"InvertRect", [](TCanvas& C, const TRect& R) { InvertRect(C.Handle(), R); }});
    Calls.push_back({"DrawFocusRect", [](TCanvas& C, const TRect& R) { C.DrawFocusRect(R); }});
    Calls.push_back({"DrawEdge", [](TCanvas& C, const TRect& R) {
                         TRect Box = R;
                         DrawEdge(C.Handle(), Box, EDGE_RAISED, BF_RECT | BF_MIDDLE);
                     }});
    Calls.push_back({"StretchDraw", [](TCanvas& C, const TRect& R) {
                         TBitmap Picture;
                         Picture.SetSize(8, 8);
                         Picture.Canvas()->Brush()->SetColor(clRed);
                         Picture.Canvas()->FillRect(TRect(0, 0, 8, 8));
                         C.StretchDraw(R, &Picture);
                     }});
    Calls.push_back({"clip then fill", [](TCanvas& C, const TRect& R) {
                         TCanvasClip Clip(&C, R);
                         C.Brush()->SetColor(clRed);
                         // Far past the surface, in order under either mapping.
                         const bool Metric = GetMapMode(C.Handle()) == MM_LOMETRIC;
                         C.FillRect(Metric ? TRect(-1000, 1000, 1000, -1000)
                                           : TRect(-1000, -1000, 1000, 1000));
                     }});
    Calls.push_back({"clip then text", [](TCanvas& C, const TRect& R) {
                         TCanvasClip Clip(&C, R);
                         WithText(C);
                         C.Brush()->SetStyle(bsClear);
                         C.TextOut(0, 0, u"Long text in a cell");
                     }});
    return Calls;
}

// The pixels a call leaves other than white on a fresh surface.
int Painted(const TAreaCall& Call, const TRect& R, Integer MapMode = MM_TEXT) {
    TPixelSurface S(SurfaceWidth, SurfaceHeight);
    TCanvas C;
    C.SetHandle(S.DC());
    SetMapMode(S.DC(), MapMode);
    Call.Draw(C, R);
    C.SetHandle(nullptr);
    return SurfaceWidth * SurfaceHeight - S.Count(clWhite);
}

std::string Describe(const TRect& R) {
    return "(" + std::to_string(R.Left) + ", " + std::to_string(R.Top) + ", " + std::to_string(R.Right) +
           ", " + std::to_string(R.Bottom) + ")";
}

} // namespace

TEST(InvertedArea, EveryAreaCallPaintsNothingIntoAnInvertedOrEmptyRectangle) {
    std::vector<TRect> Nothing;
    // A cell 0 to 8 pixels wide at x = 30 whose content rectangle loses 4
    // pixels at the left and 2 at the right, as a padded cell's does.
    for (int Width = 0; Width <= 8; ++Width) {
        const TRect Content(30 + 4, 5, 30 + Width - 2, 25);
        if (Content.Right <= Content.Left) Nothing.push_back(Content);
    }
    Nothing.push_back(TRect(20, 25, 40, 5));  // bottom above top
    Nothing.push_back(TRect(40, 25, 20, 5));  // both
    Nothing.push_back(TRect(20, 10, 20, 20)); // no width
    Nothing.push_back(TRect(20, 10, 40, 10)); // no height
    for (const TAreaCall& Call : AreaCalls()) {
        EXPECT_GT(Painted(Call, TRect(10, 5, 50, 25)), 0) << Call.Name << " paints into a rectangle in order";
        for (const TRect& R : Nothing)
            EXPECT_EQ(Painted(Call, R), 0) << Call.Name << " " << Describe(R);
    }
}

TEST(InvertedArea, UnderTheMetricMappingTheTopHasTheLargerY) {
    // Logical y grows upward there: (0, -10, ...) is above (..., -50).
    const TRect InOrder(0, -10, 100, -50), Inverted(0, -50, 100, -10);
    for (const TAreaCall& Call : AreaCalls()) {
        EXPECT_GT(Painted(Call, InOrder, MM_LOMETRIC), 0) << Call.Name;
        EXPECT_EQ(Painted(Call, Inverted, MM_LOMETRIC), 0) << Call.Name;
    }
}
