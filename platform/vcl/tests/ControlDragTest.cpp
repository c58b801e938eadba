// Dragging a control with injected mouse and key input: the threshold, the
// drag-over messages to the controls under the pointer and the cursor they
// decide, the drop, the ends without a target, automatic drag mode, and
// controls freed while a drag runs.

#include "VclTestSupport.h"
#include "windowing/Input.h"

#include <string>

using namespace winapi;

namespace {

const char* const DragStateNames[] = {"enter", "leave", "move"};

std::string PointText(Integer X, Integer Y) {
    return std::to_string(X) + "," + std::to_string(Y);
}

// A source on the left, an accepting target on the right, a graphic
// control below that refuses, all on one form.
class ControlDragTest : public VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        Form = NewForm();
        Source = new TLogControl(Form, Log, u"source", Form, Bounds(10, 10, 100, 100));
        Target = new TLogControl(Form, Log, u"target", Form, Bounds(200, 10, 100, 100));
        Refuser = new TLogGraphic(Form, Log, u"refuser", Form, Bounds(10, 150, 100, 60));
        Form->Show();
        Pump();
        Watch(Target, true);
        Watch(Refuser, false);
        Source->OnStartDrag = [this](TObject*, TObject*&) { Events.push_back("source:start"); };
        Source->OnEndDrag = [this](TObject*, TObject* To, Integer X, Integer Y) {
            const TComponent* C = dynamic_cast<const TComponent*>(To);
            Events.push_back("source:end " + (C ? Narrow(C->Name()) : std::string("none")) + " " +
                             PointText(X, Y));
        };
        Source->OnClick = [this](TObject*) { Events.push_back("source:click"); };
    }

    // Logs what the control hears of a drag; it accepts or refuses.
    void Watch(TControl* Control, bool Accepts) {
        const std::string Name = Narrow(Control->Name());
        Control->OnDragOver = [this, Name, Accepts](TObject*, TObject* From, Integer X, Integer Y,
                                                    TDragState State, bool& Accept) {
            EXPECT_TRUE(Accept);
            EXPECT_EQ(From, ExpectedSource);
            // Where the pointer left a control says nothing; only arrivals and moves are placed.
            Events.push_back(Name + ":" + DragStateNames[State] +
                             (State == dsDragLeave ? "" : " " + PointText(X, Y)));
            Accept = Accepts;
        };
        Control->OnDragDrop = [this, Name](TObject*, TObject* From, Integer X, Integer Y) {
            EXPECT_EQ(From, ExpectedSource);
            Events.push_back(Name + ":drop " + PointText(X, Y));
        };
    }

    // Moves the pointer to a client point of a control and delivers the move.
    void MoveTo(const TControl* Control, Integer X, Integer Y) {
        const TPoint P = Control->ClientToScreen({X, Y});
        headless::MoveMouse(P.X, P.Y);
        Pump();
    }
    // Presses the left button at a client point of the source, which starts
    // a drag waiting for Threshold.
    void PressOnSource(Integer Threshold, bool Immediate = false) {
        Source->OnMouseDown = [this, Threshold, Immediate](TObject*, TMouseButton, TShiftState, Integer,
                                                           Integer) {
            Source->BeginDrag(Immediate, Threshold);
        };
        // Far apart in time, so that two presses never make a double click.
        headless::AdvanceClock(1000);
        MoveTo(Source, 50, 50);
        headless::Press();
        Pump();
    }
    void Release() {
        headless::Release();
        Pump();
    }
    TLog Take() {
        TLog Result;
        Result.swap(Events);
        return Result;
    }
    static HCURSOR Cursor(TCursor Shape) { return Screen->Cursors(Shape); }

    TForm* Form = nullptr;
    TLogControl* Source = nullptr;
    TLogControl* Target = nullptr;
    TLogGraphic* Refuser = nullptr;
    TObject* ExpectedSource = nullptr;
    TLog Events;
};

} // namespace

TEST_F(ControlDragTest, TheDragStartsOnlyPastItsThresholdAndAnEarlyReleaseIsAClick) {
    struct TCase {
        Integer Threshold, DX, DY;
        bool Starts;
    } Cases[] = {
        {8, 8, 0, false},  {8, 9, 0, true},   {8, 0, -9, true},
        {8, -8, 8, false}, {-1, 4, 4, false}, // the window system's drag setting: 4 pixels
        {-1, 5, 0, true},
    };
    ExpectedSource = Source;
    for (const TCase& Case : Cases) {
        const std::string Name = std::to_string(Case.Threshold) + " " + PointText(Case.DX, Case.DY);
        PressOnSource(Case.Threshold);
        EXPECT_FALSE(Source->Dragging()) << Name;
        EXPECT_TRUE(Source->MouseCapture()) << Name;
        MoveTo(Source, 50 + Case.DX, 50 + Case.DY);
        EXPECT_EQ(Source->Dragging(), Case.Starts) << Name;
        Release();
        EXPECT_FALSE(Source->Dragging()) << Name;
        EXPECT_EQ(GetCapture(), nullptr) << Name;
        // Over the source itself, which has no OnDragOver: nothing accepts.
        const TLog Expected =
            Case.Starts ? TLog{"source:start", "source:end none 0,0"} : TLog{"source:click"};
        EXPECT_EQ(Take(), Expected) << Name;
    }
}

TEST_F(ControlDragTest, ControlsUnderThePointerHearTheDragAndTheAcceptingOneTakesTheDrop) {
    ExpectedSource = Source;
    PressOnSource(8);
    MoveTo(Target, 20, 30);
    EXPECT_TRUE(Source->Dragging());
    EXPECT_EQ(GetCursor(), Cursor(crDrag));
    MoveTo(Target, 25, 30);
    MoveTo(Refuser, 5, 6);
    EXPECT_EQ(GetCursor(), Cursor(crNoDrop));
    EXPECT_TRUE(Source->MouseCapture());
    MoveTo(Target, 40, 50);
    EXPECT_EQ(GetCursor(), Cursor(crDrag));
    Release();
    EXPECT_EQ(Take(), TLog({"source:start", "target:enter 20,30", "target:move 25,30", "target:leave",
                            "refuser:enter 5,6", "refuser:leave", "target:enter 40,50", "target:leave",
                            "target:drop 40,50", "source:end target 40,50"}));
    EXPECT_FALSE(Source->Dragging());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ControlDragTest, TheDragObjectOfOnStartDragAndTheDragCursorReachTheTargets) {
    TObject Carried;
    ExpectedSource = &Carried;
    Source->SetDragCursor(crHandPoint);
    PressOnSource(8);
    Source->OnStartDrag = [&](TObject*, TObject*& DragObject) { DragObject = &Carried; };
    MoveTo(Target, 20, 30);
    EXPECT_EQ(GetCursor(), Cursor(crHandPoint));
    Release();
    EXPECT_EQ(Take(),
              TLog({"target:enter 20,30", "target:leave", "target:drop 20,30", "source:end target 20,30"}));
}

TEST_F(ControlDragTest, EscapeARefusingControlOrALostCaptureEndWithoutATarget) {
    enum TEnd { Escape, ReleaseOverRefuser, ReleaseOverForm, CaptureTaken };
    struct TCase {
        TEnd How;
        TLog Expected;
    } Cases[] = {
        {Escape, {"target:enter 20,30", "target:leave"}},
        {ReleaseOverRefuser, {"target:enter 20,30", "target:leave", "refuser:enter 5,6", "refuser:leave"}},
        {ReleaseOverForm, {"target:enter 20,30", "target:leave"}},
        {CaptureTaken, {"target:enter 20,30", "target:leave"}},
    };
    ExpectedSource = Source;
    for (const TCase& Case : Cases) {
        PressOnSource(8);
        MoveTo(Target, 20, 30);
        ASSERT_TRUE(Source->Dragging());
        switch (Case.How) {
        case Escape:
            headless::TypeKey(VK_ESCAPE);
            Pump();
            break;
        case ReleaseOverRefuser:
            MoveTo(Refuser, 5, 6);
            break;
        case ReleaseOverForm:
            MoveTo(Form, 150, 130);
            break;
        case CaptureTaken:
            SetCapture(Form->Handle());
            break;
        }
        Release();
        EXPECT_FALSE(Source->Dragging()) << Case.How;
        TLog Expected{"source:start"};
        Expected.insert(Expected.end(), Case.Expected.begin(), Case.Expected.end());
        Expected.push_back("source:end none 0,0");
        EXPECT_EQ(Take(), Expected) << Case.How;
        // The pointer shows what the control under it asks for again.
        EXPECT_EQ(GetCursor(), Cursor(crArrow)) << Case.How;
        ReleaseCapture();
    }
}

TEST_F(ControlDragTest, EndDragDropsOnTheAcceptingControlOrGivesUp) {
    ExpectedSource = Source;
    for (bool Drop : {true, false}) {
        PressOnSource(8, true);
        EXPECT_TRUE(Source->Dragging());
        MoveTo(Target, 20, 30);
        Source->EndDrag(Drop);
        EXPECT_FALSE(Source->Dragging());
        EXPECT_EQ(GetCapture(), nullptr);
        // The enter at the press point, over the source, is the source's own: it has no OnDragOver.
        TLog Expected{"source:start", "target:enter 20,30", "target:leave"};
        if (Drop) Expected.push_back("target:drop 20,30");
        Expected.push_back(Drop ? "source:end target 20,30" : "source:end none 0,0");
        EXPECT_EQ(Take(), Expected) << Drop;
        Release();
        EXPECT_EQ(Take(), TLog()) << Drop;
    }
    // A drag waiting for its threshold is given up quietly.
    PressOnSource(8);
    Source->EndDrag(true);
    MoveTo(Target, 20, 30);
    EXPECT_FALSE(Source->Dragging());
    Release();
    EXPECT_EQ(Take(), TLog());
}

TEST_F(ControlDragTest, AutomaticDragModeDragsOnAPressAndMoveAndStillClicks) {
    auto* Graphic = new TLogGraphic(Form, Log, u"graphic", Form, Bounds(150, 150, 40, 40));
    for (TControl* Dragged : std::initializer_list<TControl*>{Source, Graphic}) {
        const std::string Name = Narrow(Dragged->Name());
        ExpectedSource = Dragged;
        EXPECT_EQ(Dragged->DragMode(), dmManual);
        EXPECT_EQ(Dragged->DragCursor(), crDrag);
        Dragged->SetDragMode(dmAutomatic);
        Dragged->OnClick = [this, Name](TObject*) { Events.push_back(Name + ":click"); };
        Dragged->OnStartDrag = [this, Name](TObject*, TObject*&) { Events.push_back(Name + ":start"); };
        Dragged->OnEndDrag = [this, Name](TObject*, TObject* To, Integer X, Integer Y) {
            Events.push_back(Name + ":end " + (To ? "target " : "none ") + PointText(X, Y));
        };
        headless::AdvanceClock(1000);
        MoveTo(Dragged, 10, 10);
        headless::Press();
        Pump();
        Release();
        EXPECT_EQ(Take(), TLog({Name + ":click"})) << Name;
        headless::AdvanceClock(1000);
        headless::Press();
        Pump();
        MoveTo(Target, 20, 30);
        EXPECT_TRUE(Dragged->Dragging()) << Name;
        Release();
        EXPECT_EQ(Take(), TLog({Name + ":start", "target:enter 20,30", "target:leave", "target:drop 20,30",
                                Name + ":end target 20,30"}))
            << Name;
        EXPECT_EQ(GetCapture(), nullptr) << Name;
    }
}

TEST_F(ControlDragTest, FreeingTheTargetOrTheDraggedControlMidwayEndsSafely) {
    ExpectedSource = Source;
    PressOnSource(8);
    MoveTo(Target, 20, 30);
    Free(Target);
    EXPECT_TRUE(Source->Dragging());
    Release();
    EXPECT_EQ(Take(), TLog({"source:start", "target:enter 20,30", "source:end none 0,0"}));

    // A drop handler that frees the dragged control: its end is not told.
    Target = new TLogControl(Form, Log, u"second", Form, Bounds(200, 10, 100, 100));
    Watch(Target, true);
    Target->OnDragDrop = [this](TObject*, TObject*, Integer, Integer) {
        Events.push_back("second:drop");
        Free(Source);
    };
    PressOnSource(8);
    MoveTo(Target, 20, 30);
    Release();
    EXPECT_EQ(Take(), TLog({"source:start", "second:enter 20,30", "second:leave", "second:drop"}));
    EXPECT_EQ(GetCapture(), nullptr);
}
