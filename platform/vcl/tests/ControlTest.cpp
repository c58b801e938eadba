// Controls and windowed controls: windows made on demand, notifications of
// property changes, alignment, painting of graphic children, focus and tab
// order, mouse and keyboard events.

#include "StandardTestSupport.h"
#include "VclTestSupport.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/Paint.h"

using namespace winapi;

namespace {

// Keeps the entries that contain Part anywhere, in their logged order, so a test can check the
// order of a few messages and ignore the rest. The part may be a whole message name, a common
// prefix such as "CM_", or a control and prefix together such as "b1:CM_". No match gives an empty
// log.
TLog Only(const TLog& Log, const std::string& Part) {
    TLog Result;
    for (const auto& Entry : Log)
        if (Entry.find(Part) != std::string::npos) Result.push_back(Entry);
    return Result;
}

} // namespace

// ---- Windows made on demand ----

TEST_F(VclTest, WindowsAreMadeWhenTheFormShowsParentFirstAndGoChildrenLast) {
    TForm* Form = NewForm();
    auto* Outer = new TLogControl(Form, Log, u"outer", Form, Bounds(10, 10, 200, 100));
    auto* Inner = new TLogControl(Form, Log, u"inner", Outer, Bounds(5, 5, 50, 20));
    // Having a parent is not enough: the form has no window yet, so none is made for its children
    // until Show.
    EXPECT_FALSE(Outer->HandleAllocated());
    Form->Show();
    ASSERT_TRUE(Inner->HandleAllocated());
    EXPECT_EQ(Only(Log, "WM_CREATE"), TLog({"outer:WM_CREATE", "inner:WM_CREATE"}));
    EXPECT_EQ(GetParent(Inner->Handle()), Outer->Handle());
    EXPECT_EQ(FindControl(Inner->Handle()), Inner);
    EXPECT_TRUE(IsWindowVisible(Inner->Handle()));

    Log.clear();
    // The handle is copied now because freeing the form frees Inner too, and the checks after it
    // can only use the bare handle.
    HWND OldInner = Inner->Handle();
    Free(Form);
    // "DESTROY" matches both WM_DESTROY and WM_NCDESTROY, so this also checks that the inner
    // window is completely gone before the outer one hears its first message.
    EXPECT_EQ(Only(Log, "DESTROY"),
              TLog({"inner:WM_DESTROY", "inner:WM_NCDESTROY", "outer:WM_DESTROY", "outer:WM_NCDESTROY"}));
    EXPECT_FALSE(IsWindow(OldInner));
    EXPECT_EQ(FindControl(OldInner), nullptr);
}

// Recreating a window destroys it together with its child windows, so whatever lived only in the
// old window has to be carried over: the text, the children's windows and the focus.
TEST_F(VclTest, RecreatedWindowKeepsTextChildrenAndFocus) {
    TForm* Form = NewForm();
    auto* Outer = new TLogControl(Form, Log, u"outer", Form, Bounds(10, 10, 200, 100));
    auto* Inner = new TLogControl(Form, Log, u"inner", Outer, Bounds(5, 5, 50, 20));
    Outer->SetText(u"Caption");
    Form->Show();
    Outer->SetFocus();
    HWND Old = Outer->Handle();
    Outer->RecreateWnd();
    EXPECT_NE(Outer->Handle(), Old);
    EXPECT_EQ(GetWindowText(Outer->Handle()), u"Caption");
    EXPECT_TRUE(Inner->HandleAllocated());
    // Both handles are asked for again here, since values read before RecreateWnd may name windows
    // that no longer exist.
    EXPECT_EQ(GetParent(Inner->Handle()), Outer->Handle());
    EXPECT_TRUE(Outer->Focused());
}

TEST_F(VclTest, ChildWithoutParentWindowCannotMakeItsWindow) {
    // With neither owner nor parent the control can live on the stack. Asking for its handle is
    // what triggers the making of the window, and so the exception.
    TLogControl Orphan(nullptr, Log, u"orphan", nullptr, Bounds(0, 0, 10, 10));
    try {
        Orphan.Handle();
        FAIL() << "no exception";
    } catch (const EInvalidOperation& E) {
        EXPECT_EQ(E.Message(), u"Control 'orphan' has no parent window");
    }
}

// Both forms are already showing when the parent changes, so the window has to exist under the
// second form at once, with no later Show to make it. The control must also leave the first form's
// list, or two parents would claim it.
TEST_F(VclTest, MovingAWindowedControlToAnotherParentMakesItsWindowThere) {
    TForm* First = NewForm(u"First");
    TForm* Second = NewForm(u"Second");
    auto* Moving = new TLogControl(First, Log, u"moving", First, Bounds(10, 10, 50, 20));
    First->Show();
    Second->Show();
    Moving->SetParent(Second);
    ASSERT_TRUE(Moving->HandleAllocated());
    EXPECT_EQ(GetParent(Moving->Handle()), Second->Handle());
    EXPECT_EQ(First->ControlCount(), 0);
    EXPECT_EQ(Second->Controls(0), Moving);
}

// ---- Notifications of property changes ----

TEST_F(VclTest, PropertyChangesNotifyTheControlAndItsChildren) {
    TForm* Form = NewForm();
    auto* Parent = new TLogControl(Form, Log, u"parent", Form, Bounds(0, 0, 200, 100));
    auto* Child = new TLogControl(Form, Log, u"child", Parent, Bounds(0, 0, 50, 20));
    // Own is made after Child, yet it is told first in the expected logs below: a parent passes a
    // change to its graphic children before its windowed ones.
    auto* Own = new TLogGraphic(Form, Log, u"own", Parent, Bounds(60, 0, 50, 20));
    Own->Font()->SetStyle({fsBold}); // no longer the parent's font
    // The cases run in order on the same controls and build on each other: "same value" and "same
    // text" expect an empty log only because the case before has already set that value. A new
    // case must fit the state left by those above it.
    struct TCase {
        const char* What;
        std::function<void()> Change;
        TLog Expected;
    } Cases[] = {
        {"enabled", [&] { Parent->SetEnabled(false); }, {"parent:CM_ENABLEDCHANGED"}},
        {"enabled again, same value", [&] { Parent->SetEnabled(false); }, {}},
        {"visible", [&] { Child->SetVisible(false); }, {"child:CM_VISIBLECHANGED"}},
        {"text", [&] { Parent->SetText(u"Hello"); }, {"parent:CM_TEXTCHANGED"}},
        {"same text", [&] { Parent->SetText(u"Hello"); }, {}},
        {"colour",
         [&] { Parent->SetColor(clRed); },
         {"parent:CM_COLORCHANGED", "own:CM_PARENTCOLORCHANGED", "own:CM_COLORCHANGED",
          "child:CM_PARENTCOLORCHANGED", "child:CM_COLORCHANGED"}},
        {"font",
         [&] { Parent->Font()->SetHeight(-20); },
         {"parent:CM_FONTCHANGED", "own:CM_PARENTFONTCHANGED", "child:CM_PARENTFONTCHANGED",
          "child:CM_FONTCHANGED"}},
        {"cursor", [&] { Child->SetCursor(crHandPoint); }, {"child:CM_CURSORCHANGED"}},
        {"visual style",
         [&] { Parent->Perform(CM_STYLECHANGED, 0, 0); },
         {"parent:CM_STYLECHANGED", "own:CM_STYLECHANGED", "child:CM_STYLECHANGED"}},
    };
    for (auto& Case : Cases) {
        // Clearing first drops what construction and the previous case logged, since the whole log
        // is compared and not a filtered part.
        Log.clear();
        Case.Change();
        EXPECT_EQ(Log, Case.Expected) << Case.What;
    }
    // The messages alone do not prove that the values arrived. Child follows its parent in both
    // colour and font, and taking a value over must not cut that link.
    EXPECT_EQ(Child->Color(), clRed);
    EXPECT_TRUE(Child->ParentColor());
    EXPECT_EQ(Child->Font()->Height(), -20);
    EXPECT_TRUE(Child->ParentFont());
    // Own is told of the parent's new font but sends no CM_FONTCHANGED, because setting its style
    // made the font its own. Its height therefore stays at -11 and does not become -20.
    EXPECT_EQ(Own->Font()->Height(), -11);
    EXPECT_FALSE(Own->ParentFont());
}

// The form gets its look before the child exists, so no change message can bring it to the child.
// The values have to be taken over at the moment of insertion.
TEST_F(VclTest, ControlTakesItsParentsLookWhenInserted) {
    TForm* Form = NewForm();
    Form->SetColor(clYellow);
    Form->Font()->SetName(u"Arial");
    Form->SetShowHint(true);
    auto* Child = new TLogGraphic(Form, Log, u"child", Form, Bounds(0, 0, 10, 10));
    EXPECT_EQ(Child->Color(), clYellow);
    EXPECT_EQ(Child->Font()->Name(), u"Arial");
    EXPECT_TRUE(Child->ShowHint());
}

TEST_F(VclTest, Ctl3DFollowsTheParentUntilSetOnTheControl) {
    TForm* Form = NewForm();
    auto* Child = new TLogControl(Form, Log, u"child", Form, Bounds(0, 0, 10, 10));
    EXPECT_TRUE(Child->Ctl3D());
    Form->SetCtl3D(false);
    EXPECT_FALSE(Child->Ctl3D());
    // Setting the value directly cuts the link to the parent, so the control keeps true although
    // the form has false.
    Child->SetCtl3D(true);
    EXPECT_FALSE(Child->ParentCtl3D());
    EXPECT_TRUE(Child->Ctl3D());
    // Restoring the link takes the form's value at once, without waiting for the form to change
    // again.
    Child->SetParentCtl3D(true);
    EXPECT_FALSE(Child->Ctl3D());
    EXPECT_EQ(Child->BevelKind(), bkNone);
    EXPECT_EQ(Child->StyleElements(), TStyleElements({seFont, seClient, seBorder}));
}

// ---- Alignment ----

TEST_F(VclTest, AlignmentFillsTheParentBarsFirstThenTheClient) {
    TForm* Form = NewForm();
    auto* Host = new TLogControl(Form, Log, u"host", Form, Bounds(0, 0, 300, 200));
    // Inside the lambda, Bounds is the rectangle parameter and hides the helper function of that
    // name, which the calls below use to build their arguments.
    auto Make = [&](const char16_t* Name, TAlign Align, TRect Bounds) {
        auto* Control = new TLogGraphic(Form, Log, Name, Host, Bounds);
        Control->SetAlign(Align);
        return Control;
    };
    // Made before top1 but expected below it, at 10 to 25, so the order of creation does not
    // decide how bars on the same side stack.
    auto* Top2 = Make(u"top2", alTop, Bounds(0, 50, 10, 15));
    auto* Top1 = Make(u"top1", alTop, Bounds(0, 0, 10, 10));
    auto* Bottom = Make(u"bottom", alBottom, Bounds(0, 0, 10, 20));
    auto* Left = Make(u"left", alLeft, Bounds(0, 0, 30, 10));
    auto* Right = Make(u"right", alRight, Bounds(0, 0, 40, 10));
    auto* Client = Make(u"client", alClient, Bounds(0, 0, 1, 1));
    auto* Fixed = Make(u"fixed", alNone, Bounds(7, 8, 9, 10));
    // The top bars take 10 + 15, so the side bars start at 25, and the bottom bar takes 20 of 200,
    // so they end at 180. The client gets what is left between them, 30 to 300 - 40 = 260. Fixed
    // is given as left, top, width and height, so 7,8,9,10 becomes the rectangle 7,8,16,18.
    struct TCase {
        TControl* Control;
        TRect Expected;
    } Cases[] = {
        {Top1, Rect(0, 0, 300, 10)},  {Top2, Rect(0, 10, 300, 25)},     {Bottom, Rect(0, 180, 300, 200)},
        {Left, Rect(0, 25, 30, 180)}, {Right, Rect(260, 25, 300, 180)}, {Client, Rect(30, 25, 260, 180)},
        {Fixed, Rect(7, 8, 16, 18)},
    };
    for (auto& Case : Cases)
        EXPECT_EQ(Case.Control->BoundsRect(), Case.Expected) << Narrow(Case.Control->Name());

    // The new size moves the right bar to 400 - 40 = 360 and the bottom bar to 100 - 20 = 80,
    // which leaves the client a height of 80 - 25 = 55.
    Host->SetBounds(0, 0, 400, 100);
    EXPECT_EQ(Client->BoundsRect(), Rect(30, 25, 360, 80));
    EXPECT_EQ(Right->BoundsRect(), Rect(360, 25, 400, 80));
    // A minimum height the client cannot shrink below.
    Client->Constraints()->SetMinHeight(100);
    // Only 55 are free between the bars, so the constraint wins over the alignment.
    EXPECT_EQ(Client->Height(), 100);
}

// The host grows by 100 across and 50 down. A control anchored right and bottom moves by that
// much, from 20,30 to 120,80. One anchored left and right keeps both distances and widens from 40
// to 140. One without anchors keeps its size and its relative centre: across, 40 of 200 becomes 60
// of 300, so its left edge is 40.
TEST_F(VclTest, AnchorsKeepDistancesToTheParentsEdges) {
    TForm* Form = NewForm();
    auto* Host = new TLogControl(Form, Log, u"host", Form, Bounds(0, 0, 200, 100));
    auto Make = [&](TAnchors Anchors) {
        auto* Control = new TLogGraphic(Form, Log, u"", Host, Bounds(20, 30, 40, 10));
        Control->SetAnchors(Anchors);
        return Control;
    };
    auto* RightBottom = Make({akRight, akBottom});
    auto* Stretch = Make({akLeft, akTop, akRight});
    auto* Centred = Make({});
    Host->SetBounds(0, 0, 300, 150);
    EXPECT_EQ(RightBottom->BoundsRect(), Bounds(120, 80, 40, 10));
    EXPECT_EQ(Stretch->BoundsRect(), Bounds(20, 30, 140, 10));
    // The centre stays at the same share of the parent: MulDiv(35, 150, 100) = 53.
    EXPECT_EQ(Centred->BoundsRect(), Bounds(40, 48, 40, 10));
}

// ---- Painting ----

TEST_F(VclTest, GraphicChildIsPaintedByItsParentOnTopOfTheBackground) {
    // Each pass builds and frees its own form, so the painting with and without a buffer must give
    // the same pixels from the same start.
    for (bool Buffered : {false, true}) {
        TForm* Form = NewForm();
        Form->SetColor(clWhite);
        Form->SetDoubleBuffered(Buffered);
        auto* Graphic = new TLogGraphic(Form, Log, u"graphic", Form, Bounds(20, 20, 30, 30));
        Graphic->SetColor(clRed);
        Form->Show();
        Pump();
        // A lower bound only, as the number of paints before the window settles is not part of the
        // rule.
        EXPECT_GE(Graphic->PaintCount, 1);
        // The centre of the graphic in the form's client area, 35,35. It is kept from before the
        // move, so that it later names the place the graphic has left.
        TPoint Inside = Form->ScreenToClient(Centre(Graphic));
        TRect Window;
        GetWindowRect(Form->Handle(), Window);
        TPoint Origin = Form->ClientOrigin();
        // WindowPixel is given points counted from the window's outer corner, so client points are
        // shifted by the width of the frame and the height of the caption.
        Integer DX = Origin.X - Window.Left, DY = Origin.Y - Window.Top;
        EXPECT_EQ(WindowPixel(Form->Handle(), Inside.X + DX, Inside.Y + DY), clRed) << Buffered;
        EXPECT_EQ(WindowPixel(Form->Handle(), 5 + DX, 5 + DY), clWhite) << Buffered;

        // Moving the child repaints both places.
        Graphic->SetLeft(100);
        Pump();
        EXPECT_EQ(WindowPixel(Form->Handle(), Inside.X + DX, Inside.Y + DY), clWhite) << Buffered;
        // After the move the graphic covers 100 to 130 across and 20 to 50 down, so 110,30 lies
        // inside it.
        EXPECT_EQ(WindowPixel(Form->Handle(), 110 + DX, 30 + DY), clRed) << Buffered;
        Free(Form);
    }
}

// ---- Focus ----

class FocusTest : public VclTest {
protected:
    // Builds two panels with their own controls, a1 and a2 in the first and b1 in the second. The
    // panels are no tab stops, so the first one found is a1. The log is cleared before Show and
    // not after it, because a test checks the enter messages that showing the form causes.
    void SetUp() override {
        VclTest::SetUp();
        Form = NewForm();
        PanelA = new TLogControl(Form, Log, u"panelA", Form, Bounds(0, 0, 150, 100));
        PanelB = new TLogControl(Form, Log, u"panelB", Form, Bounds(160, 0, 150, 100));
        PanelA->SetTabStop(false);
        PanelB->SetTabStop(false);
        A1 = new TLogControl(Form, Log, u"a1", PanelA, Bounds(10, 10, 50, 20));
        A2 = new TLogControl(Form, Log, u"a2", PanelA, Bounds(10, 40, 50, 20));
        B1 = new TLogControl(Form, Log, u"b1", PanelB, Bounds(10, 10, 50, 20));
        Log.clear();
        Form->Show();
    }
    TForm* Form = nullptr;
    TLogControl *PanelA = nullptr, *PanelB = nullptr, *A1 = nullptr, *A2 = nullptr, *B1 = nullptr;
};

TEST_F(FocusTest, ShowingTheFormFocusesTheFirstTabStop) {
    EXPECT_EQ(Form->ActiveControl(), A1);
    EXPECT_TRUE(A1->Focused());
    EXPECT_EQ(Screen->ActiveControl(), A1);
    EXPECT_EQ(Screen->ActiveForm(), Form);
    // The panel is entered before the control inside it, although it is no tab stop itself.
    EXPECT_EQ(Only(Log, "CM_"), TLog({"panelA:CM_ENTER", "a1:CM_ENTER"}));
}

// Going back to a form moves the window focus, but each form remembers its active control. Enter
// and exit tell of changes within one form, so none may appear here.
TEST_F(FocusTest, ActivatingAnotherFormNeitherExitsNorEntersControls) {
    TForm* Other = NewForm(u"Other");
    auto* O1 = new TLogControl(Other, Log, u"o1", Other, Bounds(10, 10, 50, 20));
    Other->Show();
    EXPECT_TRUE(O1->Focused());
    Log.clear();
    Form->Show();
    EXPECT_TRUE(A1->Focused());
    EXPECT_EQ(Screen->ActiveForm(), Form);
    // Activating a form also brings it to the front of the screen's list.
    EXPECT_EQ(Screen->Forms(0), Form);
    EXPECT_EQ(Only(Log, "CM_"), TLog());
}

TEST_F(FocusTest, FocusChangeExitsUpToTheCommonParentThenEntersDown) {
    Log.clear();
    B1->SetFocus();
    // The whole log is compared: first the window messages, then the exits from a1 outwards, then
    // the enters from panelB inwards, each message ahead of its event. The form holds both panels,
    // so it is neither left nor entered.
    EXPECT_EQ(Log, TLog({"a1:WM_KILLFOCUS", "b1:WM_SETFOCUS", "a1:CM_EXIT", "a1:OnExit", "panelA:CM_EXIT",
                         "panelA:OnExit", "panelB:CM_ENTER", "panelB:OnEnter", "b1:CM_ENTER", "b1:OnEnter"}));
    EXPECT_EQ(Form->ActiveControl(), B1);
    EXPECT_EQ(Screen->ActiveControl(), B1);

    Log.clear();
    // Focusing the control that already has the focus must do nothing at all, not even a window
    // message.
    B1->SetFocus();
    EXPECT_TRUE(Log.empty());
    // Going back to a1 first makes the next change one within panelA, which then gets neither an
    // exit nor an enter.
    A1->SetFocus();
    Log.clear();
    A2->SetFocus();
    EXPECT_EQ(Only(Log, "CM_"), TLog({"a1:CM_EXIT", "a2:CM_ENTER"}));
}

// The handler runs in the middle of the change to b1 and starts a second one to a2. When it
// returns, the outer change has to notice that the focus is elsewhere and stop. Otherwise b1 would
// be entered and become the active control while a2 has the focus.
TEST_F(FocusTest, ExitHandlerThatMovesTheFocusStopsTheOldChange) {
    A1->OnExit = [&](TObject*) { A2->SetFocus(); };
    Log.clear();
    B1->SetFocus();
    EXPECT_TRUE(A2->Focused());
    EXPECT_EQ(Form->ActiveControl(), A2);
    EXPECT_EQ(Only(Log, "CM_ENTER"), TLog({"a2:CM_ENTER"}));
    EXPECT_EQ(Only(Log, "b1:CM_"), TLog());
}

TEST_F(FocusTest, HiddenDisabledOrFreedControlsLoseTheFocus) {
    EXPECT_TRUE(B1->CanFocus());
    // Disabling the panel is enough: b1 itself stays enabled, but a control can take the focus
    // only if its parents allow it.
    PanelB->SetEnabled(false);
    EXPECT_FALSE(B1->CanFocus());
    try {
        B1->SetFocus();
        FAIL() << "no exception";
    } catch (const EInvalidOperation& E) {
        EXPECT_EQ(E.Message(), u"Cannot focus a disabled or invisible window");
    }
    // The refused SetFocus left the focus on a1, so this hides the active control.
    A1->SetVisible(false);
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    A2->SetFocus();
    // Kept only to compare addresses after the control is gone; it must not be followed.
    TWinControl* Freed = A2;
    Free(A2);
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    EXPECT_NE(Screen->ActiveControl(), Freed);
    // With no active control left, the form's own window takes the focus, so the keyboard does not
    // stay with a destroyed window.
    EXPECT_EQ(GetFocus(), Form->Handle());
}

TEST_F(FocusTest, TabAndShiftTabFollowTheTabOrderSkippingWhatCannotTakeTheFocus) {
    A2->SetTabOrder(0); // a2 before a1 within panelA
    auto* Skipped = new TLogControl(Form, Log, u"skipped", PanelB, Bounds(10, 40, 50, 20));
    Skipped->SetTabStop(false);
    auto* Disabled = new TLogControl(Form, Log, u"disabled", PanelB, Bounds(10, 70, 50, 20));
    Disabled->SetEnabled(false);
    A2->SetFocus();
    std::vector<TWinControl*> Seen;
    // Starting from a2, the three steps go to a1, across into panelB to b1, and round to a2 again,
    // passing by the control without a tab stop and the disabled one.
    for (int I = 0; I < 3; ++I) {
        headless::TypeKey(VK_TAB);
        Pump();
        Seen.push_back(FindControl(GetFocus()));
    }
    EXPECT_EQ(Seen, std::vector<TWinControl*>({A1, B1, A2}));
    // The focus is on a2, the first in the order, so one step back wraps round to b1, the last.
    // Shift is already up when Pump runs and still has to count for the Tab.
    headless::PressKey(VK_SHIFT);
    headless::TypeKey(VK_TAB);
    headless::ReleaseKey(VK_SHIFT);
    Pump();
    EXPECT_EQ(FindControl(GetFocus()), B1);
}

TEST_F(FocusTest, ControlThatWantsTabOrArrowsGetsThemAsKeys) {
    A1->LogKeys = true;
    // This is the control's answer when the window system asks which keys it wants. With it, Tab
    // arrives as an ordinary key and does not move the focus.
    A1->DialogCode = DLGC_WANTTAB;
    A1->SetFocus();
    Log.clear();
    headless::TypeKey(VK_TAB);
    Pump();
    EXPECT_TRUE(A1->Focused());
    EXPECT_EQ(Only(Log, "WM_KEY"), TLog({"a1:WM_KEYDOWN", "a1:WM_KEYUP"}));

    // Without the dialog code an arrow moves among the siblings.
    A1->DialogCode = 0;
    headless::TypeKey(VK_DOWN);
    Pump();
    EXPECT_TRUE(A2->Focused());
}

// ---- Keys ----

TEST_F(FocusTest, KeyPreviewLetsTheFormUseAKeyFirst) {
    std::vector<std::string> Seen;
    Form->SetKeyPreview(true);
    Form->OnKeyDown = [&](TObject*, Word& Key, TShiftState Shift) {
        Seen.push_back("form:" + std::to_string(Key) + (Shift.Contains(ssCtrl) ? "+ctrl" : ""));
        // A key set to zero counts as used up, so a1 gets no OnKeyDown for X. The reference
        // parameter is what carries this back to the caller.
        if (Key == 'X') Key = 0;
    };
    A1->OnKeyDown = [&](TObject*, Word& Key, TShiftState) { Seen.push_back("a1:" + std::to_string(Key)); };
    A1->OnKeyPress = [&](TObject*, Char& Key) { Seen.push_back(std::string("a1 press:") + char(Key)); };
    headless::TypeKey('X');
    headless::PressKey(VK_CONTROL);
    headless::TypeKey('Y');
    headless::ReleaseKey(VK_CONTROL);
    Pump();
    // Using up the key down does not stop the character, so a1 still hears the press of x, in
    // lower case as Shift is up. Control is a key of its own, 17, and turns Y into the control
    // character 89 - 64 = 25.
    EXPECT_EQ(Seen, TLog({"form:88", "a1 press:x", "form:17+ctrl", "a1:17", "form:89+ctrl", "a1:89",
                          std::string("a1 press:") + char(25)}));
}

// ---- Mouse ----

TEST_F(VclTest, MousePressAndReleaseInsideIsAClickWithShiftAndCoordinates) {
    TForm* Form = NewForm();
    auto* Target = new TLogControl(Form, Log, u"target", Form, Bounds(20, 20, 100, 50));
    auto* Graphic = new TLogGraphic(Form, Log, u"graphic", Form, Bounds(200, 20, 60, 30));
    Form->Show();
    TLog Seen;
    // The handlers run long after Watch has returned, so they copy Name, which may refer to a
    // temporary string. Seen outlives the input and is taken by reference.
    auto Watch = [&](TControl* Control, const std::string& Name) {
        Control->OnMouseDown = [&, Name](TObject*, TMouseButton Button, TShiftState Shift, Integer X,
                                         Integer Y) {
            Seen.push_back(Name + " down " + std::to_string(Button) + " " + std::to_string(Shift.Mask()) +
                           " " + std::to_string(X) + "," + std::to_string(Y));
        };
        Control->OnMouseUp = [&, Name](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
            Seen.push_back(Name + " up " + std::to_string(X) + "," + std::to_string(Y));
        };
        Control->OnClick = [&, Name](TObject*) { Seen.push_back(Name + " click"); };
        Control->OnDblClick = [&, Name](TObject*) { Seen.push_back(Name + " dblclick"); };
    };
    Watch(Target, "target");
    Watch(Graphic, "graphic");

    TPoint P = Target->ClientToScreen({10, 15});
    headless::MoveMouse(P.X, P.Y);
    headless::PressKey(VK_SHIFT);
    headless::Press();
    headless::Release();
    headless::ReleaseKey(VK_SHIFT);
    Pump();
    TShiftState ShiftLeft{ssShift, ssLeft};
    // The click is told before the mouse up. Shift has to appear in the press although its key is
    // released before the messages are handled.
    EXPECT_EQ(Seen, TLog({"target down 0 " + std::to_string(ShiftLeft.Mask()) + " 10,15", "target click",
                          "target up 10,15"}));

    // The graphic control gets the mouse in its own coordinates, through its parent.
    Seen.clear();
    TPoint G = Graphic->ClientToScreen({3, 4});
    headless::Click(G.X, G.Y);
    // A short step of the clock, so that the second click at the same point counts as a double
    // click.
    headless::AdvanceClock(100);
    headless::Click(G.X, G.Y);
    Pump();
    TShiftState LeftDouble{ssLeft, ssDouble};
    // The second press tells the double click ahead of its mouse down, whose state includes
    // ssDouble, and its release brings no second click.
    EXPECT_EQ(Seen, TLog({"graphic down 0 " + std::to_string(TShiftState{ssLeft}.Mask()) + " 3,4",
                          "graphic click", "graphic up 3,4", "graphic dblclick",
                          "graphic down 0 " + std::to_string(LeftDouble.Mask()) + " 3,4", "graphic up 3,4"}));
}

// A graphic control has no window to hold the capture, so the form's window holds it and passes
// the mouse on. The control then hears moves far outside its bounds, in its own coordinates: 5 +
// 200 = 205 with a width of only 60. The release ends the capture but is no click, since the
// pointer is outside.
TEST_F(VclTest, ReleaseOutsideAfterAPressIsNoClickAndTheCaptureFollowsTheMouse) {
    TForm* Form = NewForm();
    auto* Graphic = new TLogGraphic(Form, Log, u"graphic", Form, Bounds(20, 20, 60, 30));
    Form->Show();
    TLog Seen;
    Graphic->OnMouseMove = [&](TObject*, TShiftState, Integer X, Integer Y) {
        Seen.push_back("move " + std::to_string(X) + "," + std::to_string(Y));
    };
    Graphic->OnClick = [&](TObject*) { Seen.push_back("click"); };
    TPoint P = Graphic->ClientToScreen({5, 5});
    headless::MoveMouse(P.X, P.Y);
    headless::Press();
    Pump();
    EXPECT_TRUE(Graphic->MouseCapture());
    EXPECT_EQ(GetCapture(), Form->Handle());
    headless::MoveMouse(P.X + 200, P.Y);
    headless::Release();
    Pump();
    EXPECT_FALSE(Graphic->MouseCapture());
    EXPECT_EQ(Seen, TLog({"move 5,5", "move 205,5"}));
}

TEST_F(VclTest, MouseEnterAndLeaveFollowTheControlUnderTheCursor) {
    TForm* Form = NewForm();
    auto* Windowed = new TLogControl(Form, Log, u"windowed", Form, Bounds(20, 20, 60, 30));
    auto* Graphic = new TLogGraphic(Form, Log, u"graphic", Form, Bounds(120, 20, 60, 30));
    Form->Show();
    TLog Events;
    Windowed->OnMouseEnter = [&](TObject*) { Events.push_back("windowed enter"); };
    Windowed->OnMouseLeave = [&](TObject*) { Events.push_back("windowed leave"); };
    Graphic->OnMouseEnter = [&](TObject*) { Events.push_back("graphic enter"); };
    Graphic->OnMouseLeave = [&](TObject*) { Events.push_back("graphic leave"); };
    // The type is spelled out because a plain list of two different pointer types would not
    // compile.
    for (TControl* Control : std::initializer_list<TControl*>{Windowed, Graphic}) {
        TPoint P = Centre(Control);
        headless::MoveMouse(P.X, P.Y);
        Pump();
    }
    headless::MoveMouse(1500, 900); // off the form
    Pump();
    // The old control is left before the new one is entered, and the graphic must hear that the
    // pointer went away even though it moved off the form altogether.
    EXPECT_EQ(Events, TLog({"windowed enter", "windowed leave", "graphic enter", "graphic leave"}));
    EXPECT_EQ(Only(Log, "graphic:CM_MOUSE"), TLog({"graphic:CM_MOUSEENTER", "graphic:CM_MOUSELEAVE"}));
}

TEST_F(FocusTest, WheelGoesToTheFocusedControlAndBubblesUpToTheForm) {
    TLog Seen;
    // The handler leaves its last argument alone, so the wheel counts as not handled and goes on
    // to the parents.
    A1->OnMouseWheel = [&](TObject*, TShiftState, Integer Delta, TPoint, bool&) {
        Seen.push_back("a1 wheel " + std::to_string(Delta));
    };
    // Reached after a1 and its panel have not used the wheel. The negative delta selects the
    // "down" event, and setting Handled ends the search.
    Form->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& Handled) {
        Seen.push_back("form down");
        Handled = true;
    };
    // The pointer is put over b1 while a1 has the focus, to show that the focus and not the
    // pointer decides who gets the wheel.
    TPoint P = Centre(B1);
    headless::MoveMouse(P.X, P.Y);
    headless::Wheel(-WHEEL_DELTA);
    Pump();
    EXPECT_EQ(Seen, TLog({"a1 wheel -120", "form down"}));
}
