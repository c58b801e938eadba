#pragma once
// Glyphs for the stream tests of the controls: a two-colour pattern of any
// size, and a pixel-for-pixel comparison of two pictures.

#include "graphics/Graphic.h"

#include <gtest/gtest.h>
#include <memory>

// A W x H bitmap in checks of 2 x 2 pixels of A and B, with a one-pixel
// frame of C, so that size, place and colour all show in its pixels.
inline std::unique_ptr<TBitmap> PatternGlyph(Integer W, Integer H, TColor A, TColor B, TColor C) {
    auto Glyph = std::make_unique<TBitmap>();
    Glyph->SetSize(W, H);
    TCanvas* Canvas = Glyph->Canvas();
    for (Integer Y = 0; Y < H; ++Y)
        for (Integer X = 0; X < W; ++X) {
            const bool Frame = X == 0 || Y == 0 || X == W - 1 || Y == H - 1;
            Canvas->SetPixels(X, Y, Frame ? C : ((X / 2 + Y / 2) % 2 ? A : B));
        }
    return Glyph;
}

inline ::testing::AssertionResult SamePixels(const TRasterGraphic& Expected, const TRasterGraphic& Actual) {
    const TDecodedImage E = Expected.Pixels(), A = Actual.Pixels();
    if (E.Width != A.Width || E.Height != A.Height)
        return ::testing::AssertionFailure() << "size " << A.Width << "x" << A.Height << ", expected " << E.Width
                                             << "x" << E.Height;
    for (int Y = 0; Y < E.Height; ++Y)
        for (int X = 0; X < E.Width; ++X)
            if (E.Pixel(X, Y) != A.Pixel(X, Y))
                return ::testing::AssertionFailure() << "pixel " << X << "," << Y << " is " << std::hex << A.Pixel(X, Y)
                                                     << ", expected " << E.Pixel(X, Y);
    return ::testing::AssertionSuccess();
}
