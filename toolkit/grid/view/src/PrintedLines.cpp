/*
 * Add files straight line pieces under their pen settings and shared coordinate; Stroke later
 * joins those that touch, draws each joined run once and empties the store.
 */
#include "grid/PrintedLines.h"

#include "graphics/Canvas.h"

#include <algorithm>

void TPrintedLines::Add(const TPen& Pen, Integer X1, Integer Y1, Integer X2, Integer Y2) {
    // Pieces must be vertical or horizontal: when X1 and X2 differ, Y2 is ignored.
    const bool Down = X1 == X2;
    const auto [From, To] = Down ? std::minmax(Y1, Y2) : std::minmax(X1, X2);
    FPieces[TLineKey{Pen.Color(), Pen.Width(), Pen.Style(), Pen.Mode(), Down, Down ? X1 : Y1}].emplace_back(
        From, To);
}

void TPrintedLines::Stroke(TCanvas* Canvas) {
    TPen Saved;
    Saved.Assign(Canvas->Pen());
    for (auto& [Key, Pieces] : FPieces) {
        const auto& [Color, Width, Style, Mode, Down, At] = Key;
        TPen* Pen = Canvas->Pen();
        Pen->SetColor(Color);
        Pen->SetWidth(Width);
        Pen->SetStyle(Style);
        Pen->SetMode(Mode);
        // Joining in one pass needs the pieces ordered by start: (20,30), (0,10), (10,15) become 0
        // to 15 and 20 to 30.
        std::sort(Pieces.begin(), Pieces.end());
        for (std::size_t i = 0; i < Pieces.size();) {
            const Integer From = Pieces[i].first;
            Integer To = Pieces[i].second;
            // Pieces that meet or overlap are one line.
            for (++i; i < Pieces.size() && Pieces[i].first <= To; ++i)
                To = std::max(To, Pieces[i].second);
            if (Down) {
                // Y is negated only when drawing, so 5 to 20 runs from -5 to -20.
                Canvas->MoveTo(At, -From);
                Canvas->LineTo(At, -To);
            } else {
                Canvas->MoveTo(From, -At);
                Canvas->LineTo(To, -At);
            }
        }
    }
    Canvas->Pen()->Assign(&Saved);
    FPieces.clear();
}
