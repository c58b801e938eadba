// A windowed control's own frame — borders, client edge, scroll bars — is
// drawn whole over children that reach under it: a child shows only within
// its parent's client area. For every kind of windowed container with such
// a frame, a child there before the container first shows, wider and
// taller than the client area and reaching past it on every side, leaves
// every pixel outside the client area as the container draws it without
// the child.

#include "VclTestSupport.h"
#include "vcl/Grids.h"
#include "vcl/ScrollBox.h"
#include "vcl/StdCtrls.h"
#include "windowing/Paint.h"
#include "windowing/Window.h"

#include <cairo.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace winapi;

namespace {

// A container kind: made on (or as) the form, with its frame set up.
struct TContainerKind {
    const char* Name;
    std::function<TWinControl*(TForm*)> Make;
};

void BothBars(TScrollingWinControl* Control) {
    Control->SetAutoScroll(false);
    Control->HorzScrollBar()->SetRange(1000);
    Control->VertScrollBar()->SetRange(1000);
}

std::vector<TContainerKind> ContainerKinds() {
    return {
        {"sizeable form with both scroll bars",
         [](TForm* Form) {
             BothBars(Form);
             return Form;
         }},
        {"borderless form with both scroll bars",
         [](TForm* Form) {
             Form->SetBorderStyle(bsNone);
             BothBars(Form);
             return Form;
         }},
        {"scroll box with a border and both scroll bars",
         [](TForm* Form) {
             auto* Box = Create<TScrollBox>(Form);
             Box->SetBorderStyle(bsSingle);
             Box->SetBounds(20, 20, 220, 160);
             Box->SetParent(Form);
             BothBars(Box);
             return Box;
         }},
        {"scroll box with a border only",
         [](TForm* Form) {
             auto* Box = Create<TScrollBox>(Form);
             Box->SetBorderStyle(bsSingle);
             Box->SetAutoScroll(false);
             Box->SetBounds(20, 20, 220, 160);
             Box->SetParent(Form);
             return Box;
         }},
        {"memo with a border and both scroll bars",
         [](TForm* Form) {
             auto* Memo = Create<TMemo>(Form);
             Memo->SetWordWrap(false);
             Memo->SetScrollBars(ssBoth);
             Memo->SetBounds(20, 20, 220, 160);
             Memo->SetParent(Form);
             return Memo;
         }},
        {"draw grid with a border and both scroll bars",
         [](TForm* Form) {
             auto* Grid = Create<TDrawGrid>(Form);
             Grid->SetColCount(30);
             Grid->SetRowCount(30);
             Grid->SetScrollBars(ssBoth);
             Grid->SetBounds(20, 20, 220, 160);
             Grid->SetParent(Form);
             return Grid;
         }},
    };
}

const TColor ChildColour = RGB(255, 0, 255);

// The pixels of a window outside its client area, row by row.
std::vector<TColor> FramePixels(HWND Window) {
    TRect Whole;
    GetWindowRect(Window, Whole);
    TRect Client;
    GetClientRect(Window, Client);
    TPoint Origin{0, 0};
    ClientToScreen(Window, Origin);
    OffsetRect(Client, Origin.X - Whole.Left, Origin.Y - Whole.Top);
    std::vector<TColor> Pixels;
    for (Integer Y = 0; Y < Whole.Height(); ++Y)
        for (Integer X = 0; X < Whole.Width(); ++X)
            if (!PtInRect(Client, TPoint{X, Y})) Pixels.push_back(WindowPixel(Window, X, Y));
    return Pixels;
}

} // namespace

TEST_F(VclTest, AContainersFrameAndScrollBarsAreDrawnWholeOverItsChildren) {
    for (const TContainerKind& Kind : ContainerKinds()) {
        SCOPED_TRACE(Kind.Name);
        TForm* Form = NewForm();
        TWinControl* Container = Kind.Make(Form);
        // There before the container first draws its frame.
        auto* Child = new TLogControl(Form, Log, u"child", Container, Bounds(-8, -8, 2000, 2000));
        Child->SetColor(ChildColour);
        Form->Show();
        Pump();
        const HWND Window = Container->Handle();
        ASSERT_EQ(WindowPixel(Child->Handle(), 100, 100), ChildColour) << "the child did not paint";
        // Whatever the form's pixels held (the child's colour everywhere),
        // the container drawn again draws its whole frame.
        cairo_surface_t* Pixels = WindowSurface(Form->Handle());
        cairo_t* Cr = cairo_create(Pixels);
        cairo_set_source_rgb(Cr, 1, 0, 1);
        cairo_paint(Cr);
        cairo_destroy(Cr);
        RedrawWindow(Window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        const std::vector<TColor> WithChild = FramePixels(Window);
        EXPECT_EQ(std::count(WithChild.begin(), WithChild.end(), ChildColour), 0);

        // The frame as the container draws it with no child over it.
        Child->SetVisible(false);
        RedrawWindow(Window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        const std::vector<TColor> Alone = FramePixels(Window);
        ASSERT_EQ(WithChild.size(), Alone.size());
        size_t Differing = 0;
        for (size_t i = 0; i < Alone.size(); ++i) Differing += WithChild[i] != Alone[i];
        EXPECT_EQ(Differing, 0u) << "of " << Alone.size() << " frame pixels";
    }
}
