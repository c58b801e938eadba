/*
 * Builds each document as a string. Next picks a view box, has the element methods write the body,
 * and wraps both in an svg element. Gradients and the targets of "use" elements are appended to
 * FDefs on the way, and the body refers to them by id, so the definitions are joined in after the
 * body is complete. The methods that write markup also append labels to the name passed to them,
 * which makes the name a summary of the choices. Nearly all choices come from one random stream,
 * so an added, removed or moved draw changes everything that follows it.
 */
#pragma once
// Random SVG documents within the subset the engine draws, from a seed:
// every shape kind, "use" and data-URI images, each with a transform of its
// own and sometimes inside a transformed group; fills and strokes of solid
// colours, none, and linear and radial gradients in both units, with and
// without a gradient transform, with each spread method; stroke widths,
// the joins and caps the engine draws (mitred, butt); view boxes at the origin, away from it and of other
// aspect ratios, with preserveAspectRatio variants. Text documents hold only text (with tspans apart, on
// lines of their own or next to text, under xml:space; filled with a colour, a gradient of either unit,
// or none), so that their ink can be compared on its own. Shapes, groups, "use" elements, texts and
// tspans are sometimes hidden by visibility (hidden, collapse), shown again by a visible child, or
// groups hidden by display='none'; these choices come from a random stream of their own, so the rest of
// each document is what the seed gave before they were added.

#include <cstdio>
#include <random>
#include <string>

namespace svgsubset {

struct TDocument {
    std::string Name; // what it holds, for the report
    std::string Text;
    bool IsText = false;
    // The size of the view box in user units, as written in Text.
    double ViewWidth = 0, ViewHeight = 0;
};

class TGenerator {
public:
    // The second stream gets a seed derived from the first, so one number fixes both: seed 3 gives
    // 23758. The unsigned product may wrap, which is well defined.
    explicit TGenerator(unsigned ASeed) : FRandom(ASeed), FVisibilityRandom(ASeed * 7919u + 1u) {}

    // AIndex decides only between text and shapes. All else depends on the draws made so far, so a
    // given document is reached by making the same calls before it.
    TDocument Next(int AIndex) {
        // Ids start again at g1 for each document; they are unique within one document, not across
        // several.
        FDefs.clear();
        FGradients = 0;
        TDocument D;
        // Every eighth document is text: indexes 7, 15, 23 and so on.
        D.IsText = AIndex % 8 == 7;
        // A repeated value is a weight: 100 is taken in two of four draws, and an origin of 0
        // below in two of five.
        const double W = Pick({100.0, 100.0, 120.0, 80.0}), H = Pick({100.0, 100.0, 90.0, 120.0});
        const double X = Pick({0.0, 0.0, 50.0, -40.0, 1000.0}), Y = Pick({0.0, 0.0, -25.0, 60.0, -1000.0});
        // The view box must be stored before any element is written, because PX, PY and Size read
        // it; otherwise shapes would be placed in the box of the document before.
        FLeft = X;
        FTop = Y;
        FWidth = W;
        FHeight = H;
        D.ViewWidth = W;
        D.ViewHeight = H;
        std::string Body;
        D.Name = "viewBox " + Num(X) + " " + Num(Y) + " " + Num(W) + " " + Num(H);
        if (D.IsText) {
            Body = TextElement(D.Name);
        } else {
            // One to four elements, drawn in document order, so later ones may cover earlier ones.
            const int Count = 1 + int(FRandom() % 4);
            for (int I = 0; I < Count; ++I)
                Body += Element(D.Name);
        }
        const char* Ratios[] = {"", " preserveAspectRatio='none'", " preserveAspectRatio='xMinYMin meet'",
                                " preserveAspectRatio='xMidYMid slice'"};
        D.Text =
            "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' viewBox='" +
            Num(X) + " " + Num(Y) + " " + Num(W) + " " + Num(H) + "'" + Ratios[FRandom() % 4] + ">" +
            (FDefs.empty() ? "" : "<defs>" + FDefs + "</defs>") + Body + "</svg>\n";
        return D;
    }

private:
    std::mt19937 FRandom;
    std::mt19937 FVisibilityRandom;
    // Markup for the defs element, gathered while the body is being written.
    std::string FDefs;
    int FGradients = 0;
    double FLeft = 0, FTop = 0, FWidth = 100, FHeight = 100;

    // Takes one draw and needs a non-empty list, since the size is the divisor.
    template <class T>
    T Pick(std::initializer_list<T> AItems) {
        return *(AItems.begin() + FRandom() % AItems.size());
    }
    // Works in 10000 equal steps with both ends reachable: for 0.15 to 0.85 a draw of 5000 gives
    // 0.5. It takes one draw whatever the range.
    double Uniform(double ALow, double AHigh) {
        return ALow + (AHigh - ALow) * double(FRandom() % 10001) / 10000;
    }
    // Writes six significant digits, so 1033.3333 becomes 1033.33. The decimal separator follows
    // the C locale and must be a point, as a comma would split the number in SVG.
    static std::string Num(double A) {
        char Buffer[32];
        std::snprintf(Buffer, sizeof Buffer, "%g", A);
        return Buffer;
    }
    // A coordinate inside the view box, AMargin from its edges (as shares).
    double PX(double AShare) { return FLeft + FWidth * AShare; }
    double PY(double AShare) { return FTop + FHeight * AShare; }
    // Random points keep 15% away from the edges, before any transform is applied.
    double RX() { return PX(Uniform(0.15, 0.85)); }
    double RY() { return PY(Uniform(0.15, 0.85)); }
    // Lengths are shares of the shorter side, so they suit both directions: in a box of 120 by 90,
    // 0.1 to 0.3 means 9 to 27. A negative share is allowed and is used for shifts.
    double Size(double ALow, double AHigh) { return std::min(FWidth, FHeight) * Uniform(ALow, AHigh); }

    std::string Colour() {
        return Pick<std::string>({"red", "blue", "#008000", "#ff8800", "purple", "#1e90ff", "black", "teal"});
    }

    // Mostly nothing; sometimes a visibility of the element's own.
    std::string Visibility(std::string& AName) {
        // Of 16 outcomes, two are hidden, one is collapse, two are visible and eleven write
        // nothing. An explicit visible matters inside a hidden parent, where it shows the element
        // again. The draw is made in every case and from the second stream alone, so the main
        // stream does not move.
        const char* Value = "";
        switch (FVisibilityRandom() % 16) {
        case 0:
        case 1:
            Value = "hidden";
            break;
        case 2:
            Value = "collapse";
            break;
        case 3:
        case 4:
            Value = "visible";
            break;
        default:
            return "";
        }
        AName += std::string(" ") + Value;
        return std::string(" visibility='") + Value + "'";
    }

    // A transform about a point of the view box, so the shape stays in view.
    std::string Transform(std::string& AName) {
        // The centre of the view box, the fixed point of every transform below except the
        // translation.
        const double CX = PX(0.5), CY = PY(0.5);
        std::string T, Label;
        switch (FRandom() % 8) {
        case 0:
        case 1:
            return "";
        case 2:
            Label = "translate";
            T = "translate(" + Num(Size(-0.15, 0.15)) + " " + Num(Size(-0.15, 0.15)) + ")";
            break;
        case 3:
            Label = "rotate";
            T = "rotate(" + Num(Uniform(-60, 60)) + " " + Num(CX) + " " + Num(CY) + ")";
            break;
        case 4: {
            const double S = Uniform(0.6, 1.3);
            Label = "scale";
            // SVG applies the list from right to left: the centre is moved to the origin, scaled
            // there and moved back. A bare scale would pull shapes towards the origin, far out of
            // a box that starts at 1000. The skew and the uneven scale are wrapped in the same
            // way.
            T = "translate(" + Num(CX) + " " + Num(CY) + ") scale(" + Num(S) + ") translate(" + Num(-CX) +
                " " + Num(-CY) + ")";
            break;
        }
        case 5: {
            const double SX = Uniform(0.5, 1.2), SY = Uniform(0.5, 1.2);
            Label = "scale-xy";
            T = "translate(" + Num(CX) + " " + Num(CY) + ") scale(" + Num(SX) + " " + Num(SY) +
                ") translate(" + Num(-CX) + " " + Num(-CY) + ")";
            break;
        }
        case 6:
            Label = "skewX";
            T = "translate(" + Num(CX) + " " + Num(CY) + ") skewX(" + Num(Uniform(-25, 25)) + ") translate(" +
                Num(-CX) + " " + Num(-CY) + ")";
            break;
        default: {
            // With these ranges A * D is at least 0.49 and B * C at most 0.09, so the determinant
            // is 0.4 or more: the matrix never flattens or mirrors the shape.
            const double A = Uniform(0.7, 1.1), B = Uniform(-0.3, 0.3), C = Uniform(-0.3, 0.3),
                         D = Uniform(0.7, 1.1);
            // Keeps the centre where it was.
            const double E = CX - (A * CX + C * CY), F = CY - (B * CX + D * CY);
            Label = "matrix";
            T = "matrix(" + Num(A) + " " + Num(B) + " " + Num(C) + " " + Num(D) + " " + Num(E) + " " +
                Num(F) + ")";
        }
        }
        AName += " " + Label;
        return " transform='" + T + "'";
    }

    // Appends a definition to FDefs and returns the reference to use as a paint value. The caller
    // has to place that reference in the same document, since the next one starts with empty
    // definitions.
    std::string Gradient(std::string& AName) {
        const std::string ID = "g" + std::to_string(++FGradients);
        const bool Radial = FRandom() % 2;
        const bool User = FRandom() % 2;
        const char* Spread = Pick({"pad", "reflect", "repeat"});
        std::string G = Radial ? "<radialGradient" : "<linearGradient";
        G += " id='" + ID + "' spreadMethod='" + Spread + "'";
        // In user space the coordinates are points of the view box; in the other branches they are
        // shares of the bounding box of the painted shape.
        if (User) {
            G += " gradientUnits='userSpaceOnUse'";
            if (Radial)
                G += " cx='" + Num(RX()) + "' cy='" + Num(RY()) + "' r='" + Num(Size(0.1, 0.4)) + "'";
            else
                G += " x1='" + Num(RX()) + "' y1='" + Num(RY()) + "' x2='" + Num(RX()) + "' y2='" +
                     Num(RY()) + "'";
        } else if (Radial) {
            G += " cx='" + Num(Uniform(0.3, 0.7)) + "' cy='" + Num(Uniform(0.3, 0.7)) + "' r='" +
                 Num(Uniform(0.2, 0.6)) + "'";
        } else {
            // The start lies at 0.4 or less and the end at 0.6 or more on both axes, so the
            // gradient line always has a length and a direction.
            G += " x1='" + Num(Uniform(0, 0.4)) + "' y1='" + Num(Uniform(0, 0.4)) + "' x2='" +
                 Num(Uniform(0.6, 1)) + "' y2='" + Num(Uniform(0.6, 1)) + "'";
        }
        // One gradient in three is rotated. The pivot has to be in the gradient's own units: the
        // centre of the view box in user space, 0.5 0.5 for the bounding box.
        const bool Transformed = FRandom() % 3 == 0;
        if (Transformed)
            G += User ? " gradientTransform='rotate(" + Num(Uniform(-45, 45)) + " " + Num(PX(0.5)) + " " +
                            Num(PY(0.5)) + ")'"
                      : " gradientTransform='rotate(" + Num(Uniform(-45, 45)) + " 0.5 0.5)'";
        G += "><stop offset='0' stop-color='" + Colour() + "'/><stop offset='0.5' stop-color='" + Colour() +
             "'/><stop offset='1' stop-color='" + Colour() + "'/>" +
             (Radial ? "</radialGradient>" : "</linearGradient>");
        FDefs += G;
        AName += std::string(" ") + (Radial ? "radial" : "linear") + (User ? "-user" : "-object") + "-" +
                 Spread + (Transformed ? "-transformed" : "");
        return "url(#" + ID + ")";
    }

    // Of five outcomes, two are a plain colour, one is no paint and two are a new gradient.
    std::string Paint(std::string& AName) {
        switch (FRandom() % 5) {
        case 0:
        case 1:
            return Colour();
        case 2:
            AName += " none";
            return "none";
        default:
            return Gradient(AName);
        }
    }

    std::string Presentation(std::string& AName, bool AFillable) {
        std::string P;
        std::string Fill = AFillable ? Paint(AName) : "none";
        P += " fill='" + Fill + "'";
        // A shape without a fill always gets a stroke, so it is not left without paint; a filled
        // one gets a stroke half the time. The draw is skipped when an earlier condition already
        // holds.
        if (!AFillable || Fill == "none" || FRandom() % 2) {
            AName += " stroke";
            // The join and cap written here are also the SVG defaults, so the attribute changes
            // the markup but not the expected drawing.
            P += " stroke='" + (FRandom() % 4 == 0 ? Gradient(AName) : Colour()) + "' stroke-width='" +
                 Num(Size(0.03, 0.1)) + "'" +
                 (FRandom() % 2 ? " stroke-linejoin='miter' stroke-linecap='butt'" : "");
        }
        return P;
    }

    std::string Shape(std::string& AName) {
        const int Kind = int(FRandom() % 9);
        const char* Kinds[] = {"rect",    "circle", "ellipse", "line", "polyline",
                               "polygon", "path",   "use",     "image"};
        AName += std::string(" | ") + Kinds[Kind];
        // Transform and visibility are settled before the shape's own values, in separate
        // statements, so their labels follow the kind in a fixed order.
        std::string T = Transform(AName);
        T += Visibility(AName);
        switch (Kind) {
        case 0:
            // The corner is at most 0.4 and the size at most 0.5 of the box, so the rectangle ends
            // by 0.9 before its transform. When only rx is given, SVG uses it for ry as well.
            return "<rect x='" + Num(PX(Uniform(0.1, 0.4))) + "' y='" + Num(PY(Uniform(0.1, 0.4))) +
                   "' width='" + Num(FWidth * Uniform(0.2, 0.5)) + "' height='" +
                   Num(FHeight * Uniform(0.2, 0.5)) + "'" +
                   (FRandom() % 3 == 0 ? " rx='" + Num(Size(0.02, 0.08)) + "'" : "") + T +
                   Presentation(AName, true) + "/>";
        case 1:
            return "<circle cx='" + Num(RX()) + "' cy='" + Num(RY()) + "' r='" + Num(Size(0.08, 0.3)) + "'" +
                   T + Presentation(AName, true) + "/>";
        case 2:
            return "<ellipse cx='" + Num(RX()) + "' cy='" + Num(RY()) + "' rx='" + Num(Size(0.08, 0.3)) +
                   "' ry='" + Num(Size(0.05, 0.25)) + "'" + T + Presentation(AName, true) + "/>";
        case 3:
            // A line encloses no area, so it is passed as not fillable and is always stroked.
            return "<line x1='" + Num(RX()) + "' y1='" + Num(RY()) + "' x2='" + Num(RX()) + "' y2='" +
                   Num(RY()) + "'" + T + Presentation(AName, false) + "/>";
        case 4:
        case 5: {
            std::string Points;
            // The limit is drawn again at every test, so the loop also consumes draws. There are
            // four to six points: the fifth is added with a chance of two in three, and the sixth
            // after it with one in three. Drawing the limit once beforehand would change the
            // documents.
            for (int I = 0; I < 4 + int(FRandom() % 3); ++I)
                Points += Num(RX()) + "," + Num(RY()) + " ";
            // A polygon may always be filled; for a polyline one more draw decides.
            return std::string("<") + Kinds[Kind] + " points='" + Points + "'" + T +
                   Presentation(AName, Kind == 5 || FRandom() % 2) + "/>";
        }
        case 6: {
            std::string D = "M" + Num(RX()) + " " + Num(RY());
            for (int I = 0; I < 3; ++I) {
                switch (FRandom() % 4) {
                case 0:
                    D += " L" + Num(RX()) + " " + Num(RY());
                    break;
                case 1:
                    D += " C" + Num(RX()) + " " + Num(RY()) + " " + Num(RX()) + " " + Num(RY()) + " " +
                         Num(RX()) + " " + Num(RY());
                    break;
                case 2:
                    D += " Q" + Num(RX()) + " " + Num(RY()) + " " + Num(RX()) + " " + Num(RY());
                    break;
                default:
                    // The arc's radii may be too small to span the two points; SVG then enlarges
                    // them until they do. The two drawn bits are the large-arc and sweep flags.
                    D += " A" + Num(Size(0.1, 0.3)) + " " + Num(Size(0.1, 0.3)) + " " + Num(Uniform(0, 90)) +
                         " " + std::to_string(FRandom() % 2) + " " + std::to_string(FRandom() % 2) + " " +
                         Num(RX()) + " " + Num(RY());
                }
            }
            if (FRandom() % 2) D += " Z";
            return "<path d='" + D + "'" + T + Presentation(AName, true) + "/>";
        }
        case 7: {
            const std::string ID =
                "u" + std::to_string(FGradients) + "_" + std::to_string(FRandom() % 100000);
            std::string Inner;
            // If the presentation needs a gradient, its definition is appended to FDefs while this
            // text is still being put together, so it stands complete in front of the rect rather
            // than inside it.
            FDefs += "<rect id='" + ID + "' x='" + Num(PX(0.2)) + "' y='" + Num(PY(0.2)) + "' width='" +
                     Num(FWidth * 0.3) + "' height='" + Num(FHeight * 0.3) + "'" + Presentation(AName, true) +
                     "/>";
            // The rect covers 0.2 to 0.5 of the box and is shifted by at most 0.2 of the shorter
            // side, so it stays inside before the transform. A visibility on the "use" element is
            // inherited by the rect, which has none of its own.
            return "<use xlink:href='#" + ID + "' x='" + Num(Size(0, 0.2)) + "' y='" + Num(Size(0, 0.2)) +
                   "'" + T + "/>";
        }
        default: {
            // A 4 x 2 PNG: red, green, blue, white above; black, yellow, cyan, magenta below.
            static const char* Png = "iVBORw0KGgoAAAANSUhEUgAAAAQAAAACCAIAAADwyuo0AAAAGElEQVR4nGP4z8DA0ADE/"
                                     "4GAAUyD2Qz/AX8lC3ZVchloAAAAAElFTkSuQmCC";
            // The picture is twice as wide as high, so "none" stretches it to the frame while the
            // others keep its shape. "xMidYMid" alone means the same as with "meet".
            const char* Ratio = Pick({"none", "xMidYMid meet", "xMidYMid"});
            AName += std::string(" ") + Ratio;
            return "<image x='" + Num(PX(Uniform(0.1, 0.3))) + "' y='" + Num(PY(Uniform(0.1, 0.3))) +
                   "' width='" + Num(FWidth * Uniform(0.3, 0.6)) + "' height='" +
                   Num(FHeight * Uniform(0.3, 0.6)) + "' preserveAspectRatio='" + Ratio + "'" + T +
                   " xlink:href='data:image/png;base64," + Png + "'/>";
        }
        }
    }

    std::string Element(std::string& AName) {
        // Three in four elements are plain shapes; the others are groups of two shapes with a
        // transform around both.
        if (FRandom() % 4 != 0) return Shape(AName);
        AName += " | g";
        std::string G = "<g" + Transform(AName);
        // The two ways of hiding differ for the children: one marked visible appears again in a
        // group hidden by visibility, but not in a group with display='none'.
        switch (FVisibilityRandom() % 8) {
        case 0:
            AName += " g-hidden";
            G += " visibility='hidden'";
            break;
        case 1:
            AName += " g-display-none";
            G += " display='none'";
            break;
        default:
            break;
        }
        G += ">";
        for (int I = 0; I < 2; ++I)
            G += Shape(AName);
        return G + "</g>";
    }

    std::string TextElement(std::string& AName) {
        AName += " | text";
        const double Size_ = Size(0.1, 0.16);
        std::string Fill;
        switch (FRandom() % 5) {
        case 0:
            Fill = "none";
            AName += " none";
            break;
        case 1:
            Fill = Gradient(AName);
            break;
        default:
            Fill = Colour();
        }
        // The baselines are 0.35 of the height apart and the font is at most 0.16 of the shorter
        // side, so two lines do not run into each other.
        const std::string X = Num(PX(0.1)), Y = Num(PY(0.4)), Y2 = Num(PY(0.75));
        std::string T = "<text x='" + X + "' y='" + Y + "' font-family='DejaVu Sans' font-size='" +
                        Num(Size_) + "' fill='" + Fill + "'" + Visibility(AName) + ">";
        const char* Words[] = {"Vandrel", "grid", "Hamburg", "apex", "WAVE", "text"};
        auto Word = [&] { return std::string(Words[FRandom() % 6]); };
        // Attributes for a tspan: a colour of its own half the time, otherwise the fill of the
        // text, and sometimes a visibility that may show it again inside hidden text.
        auto Coloured = [&] {
            return (FRandom() % 2 ? " fill='" + Colour() + "'" : std::string()) + Visibility(AName);
        };
        switch (FRandom() % 9) {
        case 0:
            T += Word();
            break;
        case 1:
            AName += " tspans";
            T += "<tspan x='" + X + "' y='" + Y + "'>" + Word() + "</tspan><tspan x='" + X + "' y='" + Y2 +
                 "'" + Coloured() + ">" + Word() + "</tspan>";
            break;
        case 2:
            AName += " text-then-tspan";
            T += Word() + " <tspan" + Coloured() + ">" + Word() + "</tspan>";
            break;
        case 3:
            AName += " tspan-without-position";
            T += "<tspan" + Coloured() + ">" + Word() + "</tspan>";
            break;
        case 4:
            AName += " text-tspan-text";
            T += Word() + " <tspan" + Coloured() + ">" + Word() + "</tspan> " + Word();
            break;
        case 5:
            AName += " white-space";
            // By default SVG drops the newlines, turns the tab into a space, trims the ends and
            // joins runs of spaces, so this should draw as two words with one space between.
            T += "\n    " + Word() + "\n\t  " + Word() + "   \n";
            break;
        case 6:
            AName += " tspans-apart";
            T += "<tspan>" + Word() + "</tspan> <tspan" + Coloured() + ">" + Word() + "</tspan>";
            break;
        case 7:
            AName += " tspans-on-lines";
            // The line break and indentation between the tspans likewise shrink to a single space.
            T += "\n  <tspan>" + Word() + "</tspan>\n  <tspan" + Coloured() + ">" + Word() + "</tspan>\n";
            break;
        default:
            AName += " xml-space-preserve";
            // Position 5 is just after "<text", so the attribute lands in the opening tag; T has
            // to start with exactly that.
            T.insert(5, " xml:space='preserve'");
            // Here the three spaces count in full, unlike in the other layouts.
            T += Word() + "   <tspan" + Coloured() + ">" + Word() + "</tspan>";
        }
        return T + "</text>";
    }
};

} // namespace svgsubset
