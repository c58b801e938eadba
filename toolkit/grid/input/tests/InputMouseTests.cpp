// Presses, releases, double clicks and the right button on the grid's
// click targets, injected as window messages: the order in which a press
// tests its targets, links and the desktop's opener, the shift state, the
// touch-scroll release, sorting by a click, column moves, the right button
// and the double click on a header border.

#include "InputTestSupport.h"
#include "grid/GridTransEditors.h"
#include "grid/SortSettings.h"
#include "gridbase/RarEvad.h"
#include "gridbase/UndoRedo.h"
#include "os/Shell.h"
#include "rtl/Convert.h"
#include "vcl/Clipbrd.h"
#include "vcl/Menus.h"
#include "vcl/Timer.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using namespace winapi;

namespace {

// Each Char is cut down to one char, so the result is exact only for ASCII. The texts these tests
// compare as narrow strings stay within that range.
std::string Narrow(const String& S) {
    return std::string(S.begin(), S.end());
}

// Records what reaches the platform grid's own press handling.
class TMouseGrid : public TTestInput {
public:
    using TTestInput::TTestInput;
    using TTestInput::GetCellGraphic;
    // The override below and the fixture's event handlers write to this one list, so the order of
    // its entries is the order in which things happened during a press.
    std::vector<std::string> Log;
    // The entry is written before the inherited call, so "std" comes ahead of any event that call
    // raises. A press taken by an earlier target leaves no "std" at all, which is how the tests
    // tell the two apart.
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
        Log.push_back("std");
        TTestInput::MouseDown(Button, Shift, X, Y);
    }
};

class MouseTest : public GridFormTest<TMouseGrid> {
protected:
    // The base set-up comes first, since everything after it works on Grid. The handlers wired
    // here belong to this grid object; a test that frees and recreates the grid starts without
    // them.
    void SetUp() override {
        GridFormTest<TMouseGrid>::SetUp();
        Show();
        Grid->SetBounds(0, 0, 580, 380);
        Grid->SetColCount(8);
        Grid->SetRowCount(8);
        // A data cell holds the letter 'a' plus its column and the digit of its row, so column 2,
        // row 2 reads "c2". Later tests rely on these texts; row 0 and column 0 are not filled.
        for (Integer r = 1; r < 8; ++r)
            for (Integer c = 1; c < 8; ++c) Grid->SetCells(c, r, String(1, Char(u'a' + c)) + String(1, Char(u'0' + r)));
        Grid->SetFocus();
        Pump();
        // The hook records the target in place of a real opener and reports success. It captures
        // this fixture, so the hook found here is kept and has to be put back in TearDown.
        PreviousHook = os::SetShellOpenHook([this](const String& Target) {
            Opened.push_back(Narrow(Target));
            return true;
        });
        // This event passes the row before the column, unlike the check box and radio events
        // below. Cell takes the column first, so the arguments are swapped here and the log reads
        // column,row throughout.
        Grid->OnClickCell = [this](TObject*, Integer ARow, Integer ACol) { Log("click " + Cell(ACol, ARow)); };
        Grid->OnAnchorClick = [this](TObject*, Integer, Integer, const String& Anchor, bool&) {
            Log("anchor " + Narrow(Anchor));
        };
        Grid->OnCheckBoxClick = [this](TObject*, Integer ACol, Integer ARow, bool State) {
            Log("check " + Cell(ACol, ARow) + (State ? " on" : " off"));
        };
        Grid->OnRadioButtonClick = [this](TObject*, Integer ACol, Integer ARow) { Log("radiobutton " + Cell(ACol, ARow)); };
        Grid->OnRadioClick = [this](TObject*, Integer ACol, Integer ARow, Integer Idx) {
            Log("radio " + Cell(ACol, ARow) + " " + std::to_string(Idx));
        };
        // std::to_string writes six decimals, so a rate of 1 comes out as "1.000000" and the first
        // three characters give "1.0".
        Grid->OnRatingChange = [this](TObject*, Integer ACol, Integer ARow, Double& Rate, bool&) {
            Log("rating " + Cell(ACol, ARow) + " " + std::to_string(Rate).substr(0, 3));
        };
        Grid->OnContractNode = [this](TObject*, Integer ARow, Integer) { Log("contract " + std::to_string(ARow)); };
        Grid->OnExpandNode = [this](TObject*, Integer ARow, Integer) { Log("expand " + std::to_string(ARow)); };
        Grid->OnControlClick = [this](TObject*, Integer, Integer, const String& ID, const String& Type,
                                      const String& Value) {
            Log("control " + Narrow(ID) + " " + Narrow(Type) + " " + Narrow(Value));
        };
    }
    void TearDown() override {
        // The shell hook outlives the fixture, and the installed one points into it, so the former
        // hook is restored before the base class tears anything down.
        os::SetShellOpenHook(PreviousHook);
        GridFormTest<TMouseGrid>::TearDown();
    }
    static std::string Cell(Integer ACol, Integer ARow) {
        return std::to_string(ACol) + "," + std::to_string(ARow);
    }
    void Log(const std::string& S) { Grid->Log.push_back(S); }
    // Reading the log also empties it: a second call returns just what was added since the first.
    // An empty result means that nothing was logged.
    std::string Joined() {
        std::string S;
        for (const auto& L : Grid->Log) S += (S.empty() ? "" : " ") + L;
        Grid->Log.clear();
        return S;
    }
    // The point is in the grid's client coordinates and is worked out from the present layout.
    // Scrolling, resizing or a new top row makes an earlier result stale, so call it after such
    // changes.
    TPoint Centre(Integer ACol, Integer ARow) {
        const TRect R = Grid->CellRect(ACol, ARow);
        return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    }
    // The message goes straight to the grid with a zero wParam, so it carries no MK_ flags for
    // held keys or buttons. Tests that need those flags call Perform themselves.
    LRESULT Send(UINT Msg, TPoint P) { return Grid->Perform(Msg, 0, MAKELPARAM(P.X, P.Y)); }
    LRESULT Press(TPoint P) { return Send(WM_LBUTTONDOWN, P); }
    void Release(TPoint P) { Send(WM_LBUTTONUP, P); }
    void ClickAt(TPoint P) {
        Press(P);
        Release(P);
    }
    // The keys go down in the headless backend's keyboard and stay down until Let is called with
    // the same list. A missing Let would leave the modifier held for the clicks that follow.
    void Hold(std::initializer_list<Word> Keys) {
        for (Word K : Keys) static_cast<THeadlessBackend&>(Backend()).PressKey(K);
        Pump();
    }
    void Let(std::initializer_list<Word> Keys) {
        for (Word K : Keys) static_cast<THeadlessBackend&>(Backend()).ReleaseKey(K);
        Pump();
    }
    // This hands out a reference, so a test changes the grid's mouse settings by plain assignment.
    // The changes last for the rest of the test unless it sets them back.
    TMouseActionsSettings& MA() { return Grid->MouseActions()->PlainSettings(); }
    // Options is a set that is read, changed and written back whole, so the other options keep
    // their values and the grid sees the change through its setter.
    void SetOption(TGridOption O, bool On) {
        TGridOptions Opts = Grid->Options();
        if (On)
            Opts.Include(O);
        else
            Opts.Exclude(O);
        Grid->SetOptions(Opts);
    }
    std::vector<std::string> Opened;
    os::TShellOpenHook PreviousHook;
};

// The cases share one grid and run in table order, so what a Setup switches on stays on for later
// ones. The targets sit on different cells to keep them from covering each other; a new case must
// respect both points.
TEST_F(MouseTest, EachTargetTakesThePressInItsOrder) {
    auto* Items = Create<TStringList>();
    Items->Add(u"one");
    Items->Add(u"two");
    struct Case {
        const char* Name;
        // Setup both prepares the target and returns the point to press. It runs when its case is
        // reached, not when the table is built, so the point matches the layout at that moment.
        std::function<TPoint()> Setup;
        std::string Expected;
    };
    const Case Cases[] = {
        {"plain cell", [&] { return Centre(2, 1); }, "std click 2,1"},
        {"check box",
         [&] {
             Grid->ControlLook()->SetCheckAlwaysActive(true);
             Grid->AddCheckBox(2, 2, false, false);
             return Centre(2, 2);
         },
         "check 2,2 on"},
        {"radio button",
         [&] {
             // Two entries are expected from one press: the radio button event first, then the
             // check box event for the same cell with its state reported as false, which the
             // fixture logs as "off".
             Grid->ControlLook()->SetRadioAlwaysActive(true);
             Grid->AddRadioButton(3, 2, false);
             return Centre(3, 2);
         },
         "radiobutton 3,2 check 3,2 off"},
        {"radio list",
         [&] {
             Grid->ControlLook()->SetRadioAlwaysActive(true);
             Grid->AddRadio(4, 2, 0, 0, Items);
             // The point lies 5 pixels right and 8 down from the cell's corner, which falls on the
             // first entry of the list, so index 0 is expected.
             const TRect R = Grid->CellRect(4, 2);
             return TPoint(R.Left + 5, R.Top + 8);
         },
         "radio 4,2 0"},
        {"rating",
         [&] {
             SetOption(goEditing, true);
             Grid->AddRating(5, 2, 5, clYellow, clGray);
             const TRect R = Grid->CellRect(5, 2);
             return TPoint(R.Left + 20, R.Top + 5);
         },
         "rating 5,2 1.0"},
        {"cell button",
         [&] {
             Grid->AddButton(6, 2, 20, 16, u"b", haLeft, vaTop);
             // The value holds 2 in its low and 2 in its high 16 bits, 131074 in all. It is set
             // before the press because it is part of the button's state that the press meets.
             Grid->GetCellGraphic(6, 2)->SetCellValue(2 + 2 * 65536);
             const TRect R = Grid->CellRect(6, 2);
             return TPoint(R.Left + 6, R.Top + 6);
         },
         "click 6,2"},
        {"expand button",
         [&] {
             Grid->AddExpand(7, 2, 40);
             const TRect R = Grid->CellRect(7, 2);
             return TPoint(R.Right - 7, R.Top + 7);
         },
         "click 7,2"},
        {"node glyph",
         [&] {
             // With this setting off, a press at the middle of the fixed cell is enough to
             // contract the node; it need not hit the glyph itself. The click event is expected
             // before the contraction.
             MA().PreciseNodeClick = false;
             Grid->AddNode(4, 2);
             return Centre(0, 4);
         },
         "click 0,4 contract 4"},
        {"link",
         [&] {
             Grid->SetURLShow(true);
             // The expected log has neither "std" nor a click: a link takes the press before the
             // cell click and the platform grid's own handling get to it.
             Grid->SetCells(1, 3, u"http://example.org/a");
             return Centre(1, 3);
         },
         "anchor http://example.org/a"},
        {"fixed corner",
         [&] {
             MA().AllSelect = true;
             SetOption(goRangeSelect, true);
             Grid->SetMouseSelectMode(msAll);
             return Centre(0, 0);
         },
         "std click 0,0"},
        {"fixed row",
         [&] {
             MA().ColSelect = true;
             SetOption(goRangeSelect, true);
             Grid->SetMouseSelectMode(msColumn);
             return Centre(3, 0);
         },
         "std click 3,0"},
        {"fixed column",
         [&] {
             MA().RowSelect = true;
             Grid->SetMouseSelectMode(msRow);
             return Centre(0, 5);
         },
         "std click 0,5"},
        {"resize handle",
         [&] {
             Grid->SetSelectionResizer(true);
             Grid->SetSelectionRectangle(true);
             // The handle belongs to the selection's corner, so the cell is made current before
             // the point 2 pixels inside its bottom right corner is taken. The press on it must
             // log nothing.
             Grid->FocusCell(2, 5);
             const TRect R = Grid->CellRect(2, 5);
             return TPoint(R.Right - 2, R.Bottom - 2);
         },
         ""},
    };
    for (const Case& C : Cases) {
        const TPoint P = C.Setup();
        // Setup may itself raise events, so the log is emptied between it and the press. It is
        // read before the release, which keeps events of the release out of the comparison, and
        // emptied again afterwards.
        Grid->Log.clear();
        Press(P);
        EXPECT_EQ(Joined(), C.Expected) << C.Name;
        Release(P);
        // Three cases change the select mode. Putting it back here keeps the next press from
        // selecting whole rows, columns or the grid.
        Grid->SetMouseSelectMode(msNormal);
        Grid->Log.clear();
    }
    // What the selecting presses left behind.
    Grid->SetMouseSelectMode(msAll);
    // AllSelect, ColSelect, RowSelect and goRangeSelect are still on from the table above; only
    // the select mode was reset, so just that is set again for these presses.
    Press(Centre(0, 0));
    Release(Centre(0, 0));
    // The last row is read from the grid and not taken as 7, because the node case above
    // contracted a node and the row count may differ from the one set in SetUp.
    const Integer Last = Grid->RowCount() - 1;
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 7, Last}));
    Grid->SetMouseSelectMode(msColumn);
    Press(Centre(3, 0));
    // The button is still down here, so the press alone must have made the column selection; it
    // does not wait for the release. The row selection below is checked in the same way.
    EXPECT_EQ(Grid->Selection(), (TGridRect{3, 1, 3, Last}));
    Release(Centre(3, 0));
    Grid->SetMouseSelectMode(msRow);
    Press(Centre(0, 5));
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 5, 7, 5}));
    Release(Centre(0, 5));
    // The radio list was added with Items, so its graphic is taken out of the cell before the list
    // is freed.
    Grid->RemoveCellGraphic(4, 2);
    Free(Items);
}

TEST_F(MouseTest, ARefusedClickDoesNothingButEmptiesTheSearchText) {
    // Some search text has to be present beforehand, or the last check would pass without the
    // press having emptied anything.
    Grid->SearchInc = u"ab";
    bool Asked = false;
    Grid->OnCanClickCell = [&](TObject*, Integer ARow, Integer ACol, bool& Allow) {
        // This event also passes the row first. The check on both arguments would catch a swapped
        // pair, since 4,3 and 3,4 are different cells.
        Asked = ARow == 3 && ACol == 4;
        Allow = false;
    };
    Press(Centre(4, 3));
    Release(Centre(4, 3));
    EXPECT_TRUE(Asked);
    // Even "std" must be missing, so a refusal ends the press before the platform grid's handling.
    // That is also why the current cell is still 1,1 below.
    EXPECT_EQ(Joined(), "");
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_TRUE(Grid->SearchInc.empty());
}

TEST_F(MouseTest, RadioListBoundariesChooseNothing) {
    auto* Items = Create<TStringList>();
    Items->Add(u"one");
    Items->Add(u"two");
    Grid->ControlLook()->SetRadioAlwaysActive(true);
    Grid->ControlLook()->SetControlStyle(ZirOvararIzaz::csClassic);
    Grid->AddRadio(2, 2, 1, 0, Items);
    // The first call puts the cell's font on the canvas.
    Grid->SelectRadioItemAt(2, 2, -5, 4);
    // W is the width of the first entry, its text plus the radio circle, and so the boundary
    // between the two entries. Text width depends on the font, hence the call before it.
    const Integer W = Grid->Canvas()->TextWidth(u"one") + Grid->ControlLook()->RadioSize();
    struct Case {
        Integer X;
        std::string Expected;
    };
    // Both ends of an entry are outside it: 0 and W choose nothing, W / 2 chooses entry 0 and W +
    // 4 entry 1. An edge taken by either neighbour would show up as a logged radio event.
    for (const Case& C : {Case{0, ""}, Case{W, ""}, Case{W / 2, "radio 2,2 0"}, Case{W + 4, "radio 2,2 1"}}) {
        Grid->SelectRadioItemAt(2, 2, C.X, 4);
        EXPECT_EQ(Joined(), C.Expected) << C.X;
    }
    Grid->RemoveCellGraphic(2, 2);
    Free(Items);
}

TEST_F(MouseTest, OnlyWebAndMailLinksReachTheOpener) {
    Grid->SetURLShow(true);
    struct Case {
        const char* Text;
        bool Opened;
    };
    const Case Cases[] = {
        {"http://example.org/x", true}, {"https://example.org/y", true}, {"mailto:a@example.org", true},
        {"file:///bin/sh", false},      {"smb://host/x", false},         {"/usr/bin/xterm", false},
    };
    for (const Case& C : Cases) {
        // String is built from wider characters, so the char text is copied in by its iterator
        // range, one character for one.
        const String Text(C.Text, C.Text + std::char_traits<char>::length(C.Text));
        Grid->SetCells(2, 2, Text);
        Opened.clear();
        ClickAt(Centre(2, 2));
        const std::string Logged = Joined();
        // The anchor event is expected just for texts the grid's own URL test accepts. What
        // reaches the opener is checked for every case, so a text that is no link must not be
        // opened either.
        if (IsURLText(Text)) {
            EXPECT_EQ(Logged, "anchor " + std::string(C.Text)) << C.Text;
        }
        EXPECT_EQ(Opened, C.Opened ? std::vector<std::string>{C.Text} : std::vector<std::string>{}) << C.Text;
    }
}

TEST_F(MouseTest, CellLinksMoveToR1C1ReferencesOnly) {
    // Sixty rows do not fit into the grid's height, so the jumps to rows 40 and 30 have to scroll,
    // which the checks on the top row depend on.
    Grid->SetRowCount(60);
    Grid->SetURLShow(true);
    struct Case {
        const char* Text;
        TPoint At;
    };
    // R40C2 names row 40, column 2, and At holds column before row, hence {2, 40}. The scheme
    // works in either letter case. B5 is not in the row and column form, so the current cell stays
    // at 1,1.
    for (const Case& C : {Case{"CELL://R40C2", {2, 40}}, Case{"cell://r30c3", {3, 30}}, Case{"CELL://B5", {1, 1}}}) {
        // The former case may have scrolled away. The current cell and the top row are put back so
        // that cell 1,1 is on screen and its centre can be clicked.
        Grid->FocusCell(1, 1);
        Grid->SetTopRow(1);
        Grid->SetCells(1, 1, String(C.Text, C.Text + std::char_traits<char>::length(C.Text)));
        ClickAt(Centre(1, 1));
        EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), C.At) << C.Text;
        // After a jump the target must lie strictly between the first and the last visible row,
        // not at the edge of the view. The case that stays in row 1 cannot meet this and is left
        // out.
        if (C.At.Y > 1) {
            EXPECT_GT(C.At.Y, Grid->TopRow()) << C.Text;
            EXPECT_LT(C.At.Y, Grid->TopRow() + Grid->VisibleRowCount() - 1) << C.Text;
        }
        EXPECT_TRUE(Opened.empty());
    }
}

TEST_F(MouseTest, AnHtmlCheckControlTogglesItsValue) {
    SetOption(goEditing, true);
    Grid->SetColWidths(2, 160);
    Grid->SetCells(2, 2, u"<CONTROL TYPE=\"CHECK\" ID=\"c1\" VALUE=\"FALSE\" WIDTH=\"16\"> <b>x</b>");
    const TRect R = Grid->CellRect(2, 2);
    // The point is taken after the column was widened and lies 10 pixels from the left edge,
    // inside the control's declared width of 16.
    const TPoint P(R.Left + 10, (R.Top + R.Bottom) / 2);
    // The cell starts with FALSE, so the first click must give TRUE and the second FALSE again.
    // The value is kept in the cell's own text, so each click is checked in the event and in the
    // stored markup.
    for (const char* Value : {"TRUE", "FALSE"}) {
        ClickAt(P);
        EXPECT_EQ(Joined(), std::string("control c1 CHECK ") + Value);
        EXPECT_NE(Narrow(Grid->Cells(2, 2)).find(std::string("VALUE=\"") + Value + "\""), std::string::npos);
    }
}

TEST_F(MouseTest, EveryHeldModifierReachesOnMouseDown) {
    TShiftState Seen;
    Grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState Shift, Integer, Integer) { Seen = Shift; };
    SetOption(goRowSelect, false);
    struct Case {
        std::initializer_list<Word> Keys;
        TShiftState Expected;
    };
    const Case Cases[] = {
        {{}, TShiftState()},
        {{VK_CONTROL}, TShiftState{ssCtrl}},
        {{VK_CONTROL, VK_SHIFT}, TShiftState{ssCtrl, ssShift}},
        {{VK_CONTROL, VK_SHIFT, VK_MENU}, TShiftState{ssCtrl, ssShift, ssAlt}},
    };
    // A press on the current cell of a grid that may not be edited tells
    // OnMouseDown itself.
    for (const Case& C : Cases) {
        // The messages carry no key flags, so the shift state the event reports has to come from
        // the backend's keyboard. The empty first case just pumps messages.
        Hold(C.Keys);
        // Seen is emptied for each case, so modifiers left from the case before cannot pass for
        // new ones.
        Seen = TShiftState();
        Grid->FocusCell(3, 3);
        Press(Centre(3, 3));
        Release(Centre(3, 3));
        Let(C.Keys);
        // The three modifiers are compared one by one and not as a whole set, because the shift
        // state of a press may also hold members for the mouse button, such as ssLeft.
        EXPECT_EQ(Seen.Contains(ssCtrl), C.Expected.Contains(ssCtrl));
        EXPECT_EQ(Seen.Contains(ssShift), C.Expected.Contains(ssShift));
        EXPECT_EQ(Seen.Contains(ssAlt), C.Expected.Contains(ssAlt));
    }
}

TEST_F(MouseTest, ShiftPressWithDisjunctRowsStoresANormalisedRectangle) {
    MA().DisjunctRowSelect = true;
    SetOption(goRangeSelect, true);
    Grid->FocusCell(2, 2);
    Hold({VK_SHIFT});
    // The press goes to a column left of the current cell and a row below it. Taken as they come,
    // the corners 2,2 and 1,5 would give Left 2 and Right 1; in order they give 1,2 to 2,5.
    Press(Centre(1, 5));
    Let({VK_SHIFT});
    // The selection is copied while the button is still down, so the checks below concern the
    // press and not what the release may do to it.
    const TGridRect S = Grid->Selection();
    Release(Centre(1, 5));
    EXPECT_LE(S.Left, S.Right);
    EXPECT_LE(S.Top, S.Bottom);
    EXPECT_EQ(S, (TGridRect{1, 2, 2, 5}));
}

TEST_F(MouseTest, TheResizeHandleKeepsItsCopyInsideTheGrid) {
    // The clipboard gets a known text first. The last line of the test finds it unchanged, which
    // shows that the grid's fill copy did not pass through the clipboard.
    Clipboard()->SetAsText(u"kept");
    Grid->SetSelectionResizer(true);
    Grid->SetSelectionRectangle(true);
    Grid->Navigation()->PlainSettings().AllowSmartClipboard = true;
    Grid->FocusCell(2, 2);
    const TRect R = Grid->CellRect(2, 2);
    // The result 1 marks the press as handled by the handle. The current cell must not move, and
    // the text of the selection, "c2", is held in the grid for the fill.
    EXPECT_EQ(Press(TPoint(R.Right - 2, R.Bottom - 2)), 1);
    EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(2, 2));
    EXPECT_EQ(Grid->SmartFillCopy(), (std::vector<std::vector<String>>{{u"c2"}}));
    TGridRect Reported{-1, -1, -1, -1};
    Grid->OnSelectionResized = [&](TObject*, const TGridRect&, const TGridRect& NewSel) { Reported = NewSel; };
    // Setting the selection stands in for the drag, as no mouse move is sent. On release, cell 2,4
    // changes from "c4" to the copied "c2" and the event reports the enlarged rectangle.
    Grid->SetSelection(TGridRect{2, 2, 2, 4});
    Release(Centre(2, 4));
    EXPECT_EQ(Reported, (TGridRect{2, 2, 2, 4}));
    EXPECT_EQ(Grid->Cells(2, 4), u"c2");
    EXPECT_EQ(Clipboard()->AsText(), u"kept");
}

// ---- Release ----

TEST_F(MouseTest, AQuickSwipeScrollsOnASlowOneDoesNot) {
    Grid->SetRowCount(80);
    MA().TouchScroll = true;
    for (bool Quick : {true, false}) {
        Grid->SetTopRow(20);
        Grid->FocusCell(1, 20);
        EXPECT_EQ(Press(Centre(2, 24)), 1);
        // The top row is moved by hand in place of mouse moves. The press was four rows below the
        // top row 20; the release, computed after this line, is eight rows below 18, so the
        // pointer has travelled downwards.
        Grid->SetTopRow(18);
        // Time comes from the test's clock, so quick and slow differ just by this step: 100 counts
        // as a swipe that scrolls on, 600 does not.
        Clock->Advance(Quick ? 100 : 600);
        Release(Centre(2, 26));
        // The timer may not exist before it is first needed, hence the null check. The top row
        // must still be 18, since the release just starts the timer and the scrolling comes with
        // its ticks.
        EXPECT_EQ(Grid->SmoothScrollTimer() != nullptr && Grid->SmoothScrollTimer()->Enabled(), Quick) << Quick;
        // A timer left running would scroll the grid during the second pass.
        if (Grid->SmoothScrollTimer()) Grid->SmoothScrollTimer()->SetEnabled(false);
        EXPECT_EQ(Grid->TopRow(), 18) << Quick;
    }
}

TEST_F(MouseTest, ATapTogglesACheckBoxAndMovesByTheRowSelectRule) {
    MA().TouchScroll = true;
    SetOption(goEditing, true);
    Grid->AddCheckBox(3, 4, false, false);
    Grid->FocusCell(1, 1);
    ClickAt(Centre(3, 4));
    // The variable starts with the opposite of the expected state, so a lookup that leaves it
    // untouched fails the check.
    bool State = false;
    Grid->GetCheckBoxState(3, 4, State);
    EXPECT_TRUE(State);
    EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(3, 4));
    // With row selection the vertical tap leaves the current cell where it
    // is; the horizontal one makes the tapped cell current.
    SetOption(goRowSelect, true);
    const TPoint P = Centre(2, 4);
    Press(P);
    // The current cell is set to 1,4 between press and release, so its column afterwards shows
    // what the release did and not what the press did.
    Grid->FocusCell(1, 4);
    Release(P);
    EXPECT_EQ(Grid->Col(), 1);
    Press(P);
    Grid->FocusCell(1, 4);
    // Being released 20 pixels to the right of the press makes this one the horizontal case; the
    // release before it was at the very same point.
    Release(TPoint(P.X + 20, P.Y));
    EXPECT_EQ(Grid->Col(), 2);
}

class SortClickTest : public MouseTest {
protected:
    void SetUp() override {
        MouseTest::SetUp();
        Grid->SetRowCount(5);
        const char16_t* Names[] = {u"c", u"a", u"d", u"b"};
        const char16_t* Other[] = {u"2", u"2", u"1", u"1"};
        // Four data rows give column 1 the order c, a, d, b and column 2 the order 2, 2, 1, 1.
        // Column 1 has no equal values, while the pairs in column 2 need a second sort column to
        // settle their order.
        for (Integer r = 1; r < 5; ++r) {
            Grid->SetCells(1, r, Names[r - 1]);
            Grid->SetCells(2, r, Other[r - 1]);
        }
        Grid->SortSettings()->SetShow(true);
    }
    // The column is joined from row 1 on, leaving out the header, so one string compare checks the
    // order of all data rows.
    std::string Column(Integer C) {
        std::string S;
        for (Integer r = 1; r < Grid->RowCount(); ++r) S += Narrow(Grid->Cells(C, r));
        return S;
    }
};

TEST_F(SortClickTest, ClicksFlipTheDirectionAndUndoRestores) {
    Grid->SortSettings()->SetUndoSort(true);
    ClickAt(Centre(1, 0));
    EXPECT_EQ(Column(1), "abcd");
    ClickAt(Centre(1, 0));
    EXPECT_EQ(Column(1), "dcba");
    // With undo of sorting on, the third click is neither ascending nor descending: it brings back
    // the filled order "cadb" and leaves no sort column, which is reported as -1.
    ClickAt(Centre(1, 0));
    EXPECT_EQ(Column(1), "cadb");
    EXPECT_EQ(Grid->SortSettings()->Column(), -1);
}

TEST_F(SortClickTest, ShiftAddsAColumnToTheIndexedSort) {
    Grid->SortSettings()->SetIndexShow(true);
    Grid->SortSettings()->SetIndexSortKey(ikShift);
    ClickAt(Centre(2, 0));
    Hold({VK_SHIFT});
    ClickAt(Centre(1, 0));
    Let({VK_SHIFT});
    EXPECT_EQ(Grid->SortIndexes()->Count(), 2);
    // Column 2 sorts first and gives 1, 1, 2, 2. Within the ones, column 1 orders d and b as b, d;
    // within the twos, c and a as a, c. Joined this is "1122" and "bdac".
    EXPECT_EQ(Column(2) + Column(1), "1122bdac");
    // Without Shift the click starts over: the two sort columns give way to column 1 alone, so the
    // count falls back to 1.
    ClickAt(Centre(1, 0));
    EXPECT_EQ(Grid->SortIndexes()->Count(), 1);
    EXPECT_EQ(Column(1), "abcd");
}

TEST_F(SortClickTest, NoSortWithOneDataRowOrAfterABorderDoubleClick) {
    SetOption(goColSizing, true);
    const TRect R = Grid->CellRect(2, 0);
    // One pixel right of column 2's left edge is still on the border of column 1, so the double
    // click resizes column 1 and not the column the point lies in.
    const TPoint Border(R.Left + 1, (R.Top + R.Bottom) / 2);
    const Integer Before = Grid->ColWidths(1);
    Grid->SetCells(1, 2, u"a much longer text than the column shows");
    // A real double click arrives as press, release, double click, release. All four are sent,
    // because the first press must not sort either.
    Press(Border);
    Release(Border);
    Send(WM_LBUTTONDBLCLK, Border);
    Release(Border);
    EXPECT_GT(Grid->ColWidths(1), Before);
    EXPECT_EQ(Grid->SortSettings()->Column(), -1);
    // Two rows are the header and a single data row. There is nothing to order, so the click must
    // not set a sort column.
    Grid->SetRowCount(2);
    ClickAt(Centre(1, 0));
    EXPECT_EQ(Grid->SortSettings()->Column(), -1);
}

TEST_F(MouseTest, ColumnMovesCarryTheSortColumnWidthsAndCurrentData) {
    struct Case {
        Integer From, To, SortBefore, SortAfter;
    };
    // Moving 2 to 5 shifts columns 3 to 5 one place left, so sort column 5 becomes 4. Moving 5 to
    // 2 shifts 2 to 4 one place right, so 2 becomes 3.
    for (const Case& C : {Case{2, 5, 5, 4}, Case{5, 2, 2, 3}}) {
        Grid->SortSettings()->SetColumn(C.SortBefore);
        // Each column gets a width of its own, so the width tells which column arrived: after
        // moving 2 to 5, column 5 must be 42 wide.
        for (Integer c = 1; c < 8; ++c) Grid->SetColWidths(c, 40 + c);
        // The texts are read before the move and not worked out from the column number, because
        // the second case starts with the columns already rearranged by the first.
        const String Moved = Grid->Cells(C.From, 1);
        Grid->FocusCell(3, 1);
        const String Current = Grid->Cells(3, 1);
        Grid->MoveColumn(C.From, C.To);
        EXPECT_EQ(Grid->SortSettings()->Column(), C.SortAfter);
        EXPECT_EQ(Grid->Cells(C.To, 1), Moved);
        EXPECT_EQ(Grid->ColWidths(C.To), 40 + C.From);
        // The current cell has to follow its data. When column 2 moves to 5, the data of column 3
        // stands in column 2, and the current column must point there.
        EXPECT_EQ(Grid->Cells(Grid->Col(), 1), Current);
    }
}

TEST_F(MouseTest, RightClickKeepsAMultiRowSelectionForThePopupMenu) {
    MA().SelectOnRightClick = true;
    MA().DisjunctRowSelect = true;
    auto* Menu = Create<TPopupMenu>(Form);
    Grid->SetPopupMenu(Menu);
    Grid->SetRowSelect(2, true);
    Grid->SetRowSelect(4, true);
    std::string Clicked;
    Grid->OnRightClickCell = [&](TObject*, Integer ARow, Integer ACol) { Clicked = Cell(ACol, ARow); };
    // Row 4 is already part of the selection, so the right press leaves both rows selected for a
    // menu to work on. The press on unselected row 5 further down replaces them with that row.
    Send(WM_RBUTTONDOWN, Centre(2, 4));
    EXPECT_EQ(Clicked, "2,4");
    EXPECT_EQ(Grid->RowSelectCount(), 2);
    EXPECT_TRUE(Grid->RowSelect(2));
    Send(WM_RBUTTONDOWN, Centre(2, 5));
    EXPECT_EQ(Grid->RowSelectCount(), 1);
    EXPECT_TRUE(Grid->RowSelect(5));
}

TEST_F(MouseTest, ADoubleClickOpensTheEditorWithoutAPress) {
    MA().RangeSelectAndEdit = true;
    Grid->SetCells(2, 3, u"text");
    // The double click message is sent alone, with no press before it, so the move to 2,3 and the
    // opened editor are the work of the double click itself.
    Send(WM_LBUTTONDBLCLK, Centre(2, 3));
    EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(2, 3));
    EXPECT_TRUE(Grid->EditMode());
    // A check box at the cell's corner is not toggled by the double click.
    Grid->AddCheckBox(4, 3, false, false);
    const TRect R = Grid->CellRect(4, 3);
    Send(WM_LBUTTONDBLCLK, TPoint(R.Right - 4, R.Bottom - 4));
    // This starts as true because false is expected: a lookup that did not write the variable
    // would fail the check.
    bool State = true;
    Grid->GetCheckBoxState(4, 3, State);
    EXPECT_FALSE(State);
}


TEST_F(MouseTest, FixedCellsEditOnThePressOfTheirConfiguredButton) {
    struct Case {
        const char* Name;
        // Rows governs the cells of the header row and Cols those of the fixed column. The cases
        // cross them, so an edit allowed for one kind must not start in the other.
        TGridFixedCellEdit Rows, Cols;
        bool Right;
        TPoint Cell;
        bool Edits;
    };
    const Case Cases[] = {
        {"right press on a header, rows by the right button", fceRightClick, fceNone, true, {2, 0}, true},
        {"left press on a header, rows by the right button", fceRightClick, fceNone, false, {2, 0}, false},
        {"right press on a fixed column, columns by the right button", fceNone, fceRightClick, true, {0, 2}, true},
        {"left press on a fixed column, columns by the right button", fceNone, fceRightClick, false, {0, 2}, false},
        {"right press on a fixed column, only rows by the right button", fceRightClick, fceNone, true, {0, 2}, false},
        {"right press on a header, only columns by the right button", fceNone, fceRightClick, true, {2, 0}, false},
        {"left press on a header, rows by the left button", fceLeftClick, fceNone, false, {2, 0}, true},
        {"right press on a header, rows by the left button", fceLeftClick, fceNone, true, {2, 0}, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        MA().FixedRowsEdit = C.Rows;
        MA().FixedColsEdit = C.Cols;
        const TPoint At = Centre(C.Cell.X, C.Cell.Y);
        Send(C.Right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, At);
        // The editor is looked at while the button is down, as the title asks for editing on the
        // press. The release and the stop that follow would spoil the answer.
        const bool Edits = Grid->EditTrans()->Visible();
        EXPECT_EQ(Edits, C.Edits);
        if (Edits) {
            EXPECT_EQ(TPoint(Grid->FixedColEdit(), Grid->FixedRowEdit()), C.Cell);
        }
        Send(C.Right ? WM_RBUTTONUP : WM_LBUTTONUP, At);
        Grid->StopFixedCellEdit();
        // An editor still open would make the next case read a result that is not its own, so the
        // test ends here and does not go on.
        ASSERT_FALSE(Grid->EditTrans()->Visible());
    }
}

// A pop-up menu that notes where it would open instead of tracking.
class TNotedMenu : public TPopupMenu {
public:
    using TPopupMenu::TPopupMenu;
    // The number of entries counts the openings, and the last entry is the place of the latest
    // one.
    std::vector<TPoint> Opened;
    void Popup(Integer X, Integer Y) override { Opened.push_back(TPoint(X, Y)); }
};

TEST_F(MouseTest, PressAndReleaseDecideFiltersMenusEditingAndTheCellList) {
    // Unlike the fixture's Send, this passes the held-key flags in the message, as the window
    // system does for a click with Shift or Ctrl down.
    auto SendWith = [&](UINT Msg, TPoint P, WPARAM Keys) { Grid->Perform(Msg, Keys, MAKELPARAM(P.X, P.Y)); };
    auto ClickWith = [&](TPoint P, WPARAM Keys) {
        SendWith(WM_LBUTTONDOWN, P, Keys);
        SendWith(WM_LBUTTONUP, P, Keys);
    };
    // The cells are given in the order in which the grid lists them, so the expected strings also
    // fix that order.
    auto Listed = [&] {
        std::string S;
        for (Integer i = 0; i < Grid->SelectedCellsCount(); ++i) {
            const TGridCoord C = Grid->SelectedCell(i);
            S += (S.empty() ? "" : " ") + Cell(C.X, C.Y);
        }
        return S;
    };
    // The form owns this menu, so it stays alive when a case gets a new grid.
    auto* Menu = Create<TNotedMenu>(Form);
    struct Case {
        const char* Name;
        std::function<std::string()> Run;
        std::string Expected;
    };
    const Case Cases[] = {
        {"the open column's filter glyph closes its list",
         [&] {
             Grid->SetFilterDropDownAuto(true);
             std::string Out;
             // The event adds to Out while the second click is being handled, so " close 2" lands
             // between the state after the first click and the state after the second.
             Grid->OnFilterClose = [&](TObject*, Integer ACol) { Out += " close " + std::to_string(ACol); };
             const TRect R = Grid->CellRect(2, 0);
             const TPoint Glyph(R.Right - 10, R.Top + 5);
             ClickWith(Glyph, 0);
             Out += "open " + std::to_string(Grid->FilterListColumn()) +
                    (Grid->FilterDropList()->Visible() ? " shown" : " hidden");
             ClickWith(Glyph, 0);
             Out += Grid->FilterDropList()->Visible() ? " shown" : " hidden";
             return Out + " " + std::to_string(Grid->FilterListColumn());
         },
         "open 2 shown close 2 hidden -1"},
        {"the drop-down part of a header starts 3 pixels inside with column sizing",
         [&] {
             Grid->SetHoverFixedCells(hfAll);
             Grid->ControlLook()->SetFixedDropDownButton(true);
             Grid->SetFixedDropDownMenu(Menu);
             SetOption(goColSizing, true);
             const TRect R = Grid->CellRect(3, 0);
             const Integer Mid = (R.Top + R.Bottom) / 2;
             std::string Out;
             // The right edge of a header serves two purposes when columns can be sized. A click 2
             // pixels inside belongs to the border and opens no menu; 3 pixels inside is the
             // button, so the count goes from 0 to 1.
             for (Integer Inside : {2, 3}) {
                 ClickAt(TPoint(R.Right - Inside, Mid));
                 Out += std::to_string(Inside) + ":" + std::to_string(Menu->Opened.size()) + " ";
             }
             // The menu must open 16 pixels left of the cell's right edge at its bottom, in screen
             // coordinates, and its tag carries the column.
             const TPoint At = Grid->ClientToScreen(TPoint(R.Right - 16, R.Bottom));
             return Out + (Menu->Opened.back() == At ? "under the part" : "elsewhere") + " tag " +
                    std::to_string(Menu->Tag());
         },
         "2:0 3:1 under the part tag 3"},
        {"range select and edit: the current cell edits at once, Shift+click selects",
         [&] {
             MA().RangeSelectAndEdit = true;
             // Editing is switched off, and still the click on the current cell has to open the
             // editor. The editor is then hidden and editing switched on, to show that Shift with
             // a click selects even so.
             SetOption(goEditing, false);
             Grid->SetCol(2);
             Grid->SetRow(2);
             ClickAt(Centre(2, 2));
             std::string Out = Grid->EditMode() ? "editing" : "not editing";
             Grid->HideInplaceEdit();
             SetOption(goEditing, true);
             // Shift is held in the backend's keyboard and also flagged in the message, so both
             // sources of the shift state agree.
             Hold({VK_SHIFT});
             ClickWith(Centre(4, 4), MK_SHIFT);
             Let({VK_SHIFT});
             const TGridRect S = Grid->Selection();
             Out += std::string(" ") + (Grid->EditMode() ? "editing" : "not editing") + " " + Cell(S.Left, S.Top) +
                    "-" + Cell(S.Right, S.Bottom);
             return Out;
         },
         "editing not editing 2,2-4,4"},
        {"Ctrl+click removes a listed cell, a refusing OnSelectCell keeps the list",
         [&] {
             MA().DisjunctCellSelect = true;
             ClickAt(Centre(2, 2));
             Hold({VK_CONTROL});
             ClickWith(Centre(3, 3), MK_CONTROL);
             std::string Out = Listed();
             // The list goes from 2,2 and 3,3 to 3,3 alone, since a Ctrl click on a listed cell
             // takes it out. The refused click on 5,5 then changes nothing and must leave the grid
             // in its normal state.
             ClickWith(Centre(2, 2), MK_CONTROL);
             Out += " / " + Listed();
             Grid->OnSelectCell = [](TObject*, Integer, Integer, bool& CanSelect) { CanSelect = false; };
             ClickWith(Centre(5, 5), MK_CONTROL);
             Grid->OnSelectCell = nullptr;
             Let({VK_CONTROL});
             return Out + " / " + Listed() + (Grid->GridState() == gsNormal ? " normal" : " still pressed");
         },
         "2,2 3,3 / 3,3 / 3,3 normal"},
        {"a column border released beyond the right edge keeps the width",
         [&] {
             SetOption(goColSizing, true);
             const Integer Before = Grid->ColWidths(2);
             const TRect R = Grid->CellRect(2, 0);
             const TPoint Border(R.Right, (R.Top + R.Bottom) / 2);
             Press(Border);
             const bool Sizing = Grid->GridState() == gsColSizing;
             // The pointer goes 20 pixels beyond the grid's right edge before the release. The
             // sizing that began with the press must end, but the width from before must stay.
             Send(WM_MOUSEMOVE, TPoint(Grid->Width() + 20, Border.Y));
             Release(TPoint(Grid->Width() + 20, Border.Y));
             return std::string(Sizing ? "sizing " : "no sizing ") +
                    (Grid->ColWidths(2) == Before ? "kept" : "changed") +
                    (Grid->GridState() == gsNormal ? " normal" : " still sizing");
         },
         "sizing kept normal"},
        {"the filter-type menu holds at most nine names",
         [&] {
             Grid->FilterEdit()->SetEnabled(true);
             Grid->FilterEdit()->TypeNames()->Clear();
             for (Integer i = 0; i < 11; ++i) Grid->FilterEdit()->TypeNames()->Add(u"kind " + IntToStr(i));
             Grid->OnShowFilterEdit = [](TObject*, Integer, Integer AIndex, bool& DoShow) { DoShow = AIndex != 1; };
             // The click opens a menu that tracks in a loop of its own, so ClickAt would not
             // return by itself. The idle handler ends the menu from inside that loop and is
             // removed right after the click.
             static_cast<THeadlessBackend&>(Backend()).SetIdleHandler([] {
                 if (IsMenuTracking()) EndMenu();
             });
             const TRect R = Grid->CellRect(2, 0);
             ClickAt(TPoint(R.Left + 5, R.Top + 5));
             static_cast<THeadlessBackend&>(Backend()).SetIdleHandler(nullptr);
             TPopupMenu* M = Grid->FilterTypeMenu();
             if (!M) return std::string("no menu");
             // Eleven names were added and nine items are expected. The event refuses index 1,
             // which keeps its item in the menu but hides it, so it still counts; the tag is the
             // column.
             std::string Out = std::to_string(M->Items()->Count()) + " items, tag " + std::to_string(M->Tag());
             for (Integer i = 0; i < M->Items()->Count(); ++i)
                 if (!M->Items()->Items(i)->Visible()) Out += ", hidden " + Narrow(M->Items()->Items(i)->Caption());
             return Out + (Grid->EditTrans()->Visible() ? ", editing" : "");
         },
         "9 items, tag 2, hidden kind 1"},
        {"a press right of a filter-edit cell's glyph edits its filter",
         [&] {
             Grid->FilterEdit()->SetEnabled(true);
             const TRect R = Grid->CellRect(3, 0);
             // The point is 30 pixels from the left edge, to the right of the glyph that the case
             // above hits at 5 pixels, so it edits the filter text and opens no menu.
             Press(TPoint(R.Left + 30, (R.Top + R.Bottom) / 2));
             return std::string(Grid->EditTrans()->Visible() ? "editing " : "not editing ") +
                    Cell(Grid->FixedColEdit(), Grid->FixedRowEdit());
         },
         "editing 3,0"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Each case on a fresh grid.
        Free(Grid);
        // The new grid is stored in the fixture's own member, so Centre, MA, SetOption and the
        // case lambdas all work on it. It is built like the one in SetUp but without that grid's
        // event handlers.
        Grid = Create<TMouseGrid>(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 580, 380);
        Grid->SetColCount(8);
        Grid->SetRowCount(8);
        for (Integer r = 1; r < 8; ++r)
            for (Integer c = 1; c < 8; ++c) Grid->SetCells(c, r, String(1, Char(u'a' + c)) + String(1, Char(u'0' + r)));
        Grid->SetFocus();
        Pump();
        EXPECT_EQ(C.Run(), C.Expected);
    }
}

// A user's action that sets many boxes (a column's header box with
// CheckAllCheck, in a plain or a grouped grid; a group header or a group's
// row with AutoCheckGroup, by a click or by Space) is one undo step: undo
// puts every box back to its exact state (checked, unchecked, grayed), redo
// sets them all again.
TEST_F(MouseTest, AToggleThatSetsOtherBoxesUndoesAndRedoesAsOneStep) {
    enum TBoxes { Plain, Data, ThreeState };
    struct TCase {
        const char* Name;
        bool Grouped, HeaderBox;
        TBoxes Boxes;
        std::function<void()> Ready, Act;
        const char* After; // the column's boxes by real row, from row 0 with a header box, else 1: u, c, g
    };
    const auto None = [] {};
    const auto ClickHeader = [&] { ClickAt(Centre(1, 0)); };
    // Grouped on column 4: header "x" at row 1 over real rows 2 to 4, header
    // "y" at row 5 over real rows 6 to 9.
    const TCase Cases[] = {
        {"a column's header box", false, true, Plain, None, ClickHeader, "cccccccc"},
        {"a checked header box", false, true, Plain, ClickHeader, ClickHeader, "uuuuuuuu"},
        {"a header box over data boxes", false, true, Data, None, ClickHeader, "cccccccc"},
        {"a grayed header box over three-state boxes", false, true, ThreeState, None, ClickHeader,
         "cccccccc"},
        {"a header box in a grouped grid", true, true, Plain, None, ClickHeader, "cccccccccc"},
        {"a header box with a group contracted", true, true, Plain, [&] { Grid->ContractNode(1); },
         ClickHeader, "ccuuuccccc"},
        {"a group header, clicked", true, false, Plain, None, [&] { ClickAt(Centre(1, 1)); }, "ccccuuuuu"},
        {"a group header, by Space", true, false, Plain, None,
         [&] {
             // Row 5 is the header of group "y". Space on it sets rows 5 to 9 and leaves group "x"
             // in rows 1 to 4 alone, hence four u and five c.
             Grid->FocusCell(1, 5);
             Grid->Perform(WM_KEYDOWN, VK_SPACE, 0);
         },
         "uuuuccccc"},
        {"a group's row, clicked", true, false, Plain, None, [&] { ClickAt(Centre(1, 3)); }, "gucuuuuuu"},
        {"a group's row, by Space", true, false, Plain, None,
         [&] {
             // Row 7 is one of four rows in group "y". With some but not all of them checked, the
             // group's header in row 5 turns gray, which gives "uuuugucuu" from row 1 on.
             Grid->FocusCell(1, 7);
             Grid->Perform(WM_KEYDOWN, VK_SPACE, 0);
         },
         "uuuugucuu"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        auto* Undo = Create<TKelGridUndoRedo>(Form);
        Grid->SetUndoRedo(Undo);
        SetOption(goEditing, true);
        Grid->SetRowCount(8);
        // Rows 1 to 3 get "x" and rows 4 to 7 get "y". Grouping adds a header row for each value,
        // so the 8 rows become 10, the length of the grouped strings that include the header box.
        for (Integer r = 1; r < 8; ++r)
            Grid->SetCells(4, r, r <= 3 ? u"x" : u"y");
        if (Case.Grouped) {
            Grid->Group(4);
            Grid->Grouping()->SetAutoCheckGroup(true);
        }
        MA().CheckAllCheck = Case.HeaderBox;
        if (Case.Boxes == ThreeState)
            Grid->AddTriStateCheckBoxColumn(1, cbGrayed);
        else
            Grid->AddCheckBoxColumn(1, false, Case.Boxes == Data);
        const Integer First = Case.HeaderBox ? 0 : 1;
        const auto States = [&] {
            std::string S;
            // TotalRowCount also covers rows hidden in a contracted group, so the states show that
            // the header box left rows 2 to 4 alone while their group was closed.
            for (Integer r = First; r < Grid->TotalRowCount(); ++r) {
                TCheckBoxState State = cbUnchecked;
                EXPECT_TRUE(Grid->GetCheckBoxState(1, r, State)) << r;
                S += State == cbChecked ? 'c' : State == cbGrayed ? 'g' : 'u';
            }
            return S;
        };
        Case.Ready();
        // Preparing the case may itself have recorded undo steps. The history is emptied here, so
        // a single Undo that leaves nothing more to undo proves the action was one step.
        Undo->Reset();
        const std::string Before = States();
        // The expected string stands for one box per row, so a different row count makes the
        // comparison meaningless and ends the test.
        ASSERT_EQ(Before.size(), std::string(Case.After).size());
        Case.Act();
        EXPECT_EQ(States(), Case.After) << "the action";
        Undo->Undo();
        EXPECT_EQ(States(), Before) << "undone";
        EXPECT_FALSE(Undo->CanUndo()) << "one step";
        Undo->Redo();
        EXPECT_EQ(States(), Case.After) << "redone";
        EXPECT_FALSE(Undo->CanRedo()) << "one step";
        Undo->Undo();
        EXPECT_EQ(States(), Before) << "undone again";
        // The grid lets go of the undo object before it is freed. After that the grouping and the
        // check boxes are taken away, so the next case starts from a plain grid.
        Grid->SetUndoRedo(nullptr);
        Free(Undo);
        if (Case.Grouped) Grid->UnGroup();
        Grid->RemoveCheckBoxColumn(1);
        MA().CheckAllCheck = false;
    }
}

// Whichever way the column filter list closes, the grid is left with the
// list hidden, no column open and OnFilterClose fired once; one click on a
// glyph then opens that column's list.
TEST_F(MouseTest, EveryWayTheFilterListClosesLeavesOneClickToOpenIt) {
    auto Click = [&](TPoint P) {
        Grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(P.X, P.Y));
        Grid->Perform(WM_LBUTTONUP, 0, MAKELPARAM(P.X, P.Y));
    };
    auto Glyph = [&](Integer ACol) {
        const TRect R = Grid->CellRect(ACol, 0);
        return TPoint(R.Right - 10, R.Top + 5);
    };
    struct TRoute {
        const char* Name;
        // These flags say for which kind of list the route is run: Plain for the simple list,
        // Check for the one with check boxes. Enter and a pick by mouse are run on the simple list
        // alone.
        bool Plain, Check;
        std::function<void(TWinControl* List)> Close;
    };
    const TRoute Routes[] = {
        {"Escape", true, true, [](TWinControl* L) { L->Perform(WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"Enter", true, false, [](TWinControl* L) { L->Perform(WM_KEYDOWN, VK_RETURN, 0); }},
        {"a pick by mouse", true, false,
         [](TWinControl* L) {
             L->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
             L->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
         }},
        {"cancel mode away from the list", true, true,
         [&](TWinControl* L) {
             // SetCursorPos takes screen coordinates, so the point is converted. It lies 5 pixels
             // inside the grid's bottom right corner, away from the list hanging under the header.
             const TPoint Far = Grid->ClientToScreen(TPoint(Grid->Width() - 5, Grid->Height() - 5));
             SetCursorPos(Far.X, Far.Y);
             L->Perform(WM_CANCELMODE, 0, 0);
         }},
        {"a click on a cell", true, true, [&](TWinControl*) { Click(Centre(4, 4)); }},
        {"a click on the open column's glyph", true, true, [&](TWinControl*) { Click(Glyph(2)); }},
        {"the program's close call", true, true, [&](TWinControl*) { Grid->CloseFilterDropDown(); }},
    };
    Grid->SetFilterDropDownAuto(true);
    std::vector<Integer> Closed;
    Grid->OnFilterClose = [&](TObject*, Integer ACol) { Closed.push_back(ACol); };
    for (const bool Check : {false, true}) {
        Grid->SetFilterDropDownCheck(Check);
        // The two lists are of different classes, and the conditional operator needs one common
        // type, hence the casts to the shared base.
        TWinControl* List = Check ? static_cast<TWinControl*>(Grid->FilterDropCheckList())
                                  : static_cast<TWinControl*>(Grid->FilterDropList());
        for (const TRoute& Route : Routes) {
            if (!(Check ? Route.Check : Route.Plain)) continue;
            // Reopening the same column is the harder case: if the grid still took column 2 for
            // open, a click on its glyph would close it and not open it. Column 3 covers the move
            // to another list.
            for (const Integer Then : {2, 3}) {
                SCOPED_TRACE(std::string(Check ? "check list, " : "plain list, ") + Route.Name +
                             ", then column " + std::to_string(Then));
                // A pick in an earlier round may have left a filter active, so it is switched off
                // before the next list is opened.
                Grid->SetFilterActive(false);
                Click(Glyph(2));
                ASSERT_TRUE(List->Visible());
                ASSERT_EQ(Grid->FilterListColumn(), 2);
                Closed.clear();
                Route.Close(List);
                Pump();
                EXPECT_FALSE(List->Visible());
                EXPECT_EQ(Grid->FilterListColumn(), -1);
                EXPECT_EQ(Grid->FilterCol(), -1);
                EXPECT_EQ(Closed, std::vector<Integer>{2});
                Click(Glyph(Then));
                EXPECT_TRUE(List->Visible());
                EXPECT_EQ(Grid->FilterListColumn(), Then);
                // Opening the next list must not report another close. The second entry, the
                // column in Then, appears just after the program's own close call below.
                EXPECT_EQ(Closed, std::vector<Integer>{2});
                Grid->CloseFilterDropDown();
                EXPECT_EQ(Closed, (std::vector<Integer>{2, Then}));
            }
        }
    }
}

// The keyboard focus leaving the grid for another control of the form, by
// any route, closes an open filter list as the user leaving it: hidden, no
// column open, OnFilterClose once; one click on a glyph then opens it.
TEST_F(MouseTest, TheFilterListClosesWhenTheFocusGoesToAnotherControl) {
    auto& Input = static_cast<THeadlessBackend&>(Backend());
    // The grid is made 480 wide so that the edit box and the label, both starting at 490, lie
    // beside it and can be clicked.
    Grid->SetBounds(0, 0, 480, 300);
    auto* Other = Create<TEdit>(Form);
    Other->SetParent(Form);
    Other->SetBounds(490, 10, 90, 20);
    auto* Label = Create<TLabel>(Form);
    Label->SetParent(Form);
    Label->SetBounds(490, 40, 90, 14);
    Label->SetCaption(u"&Name");
    // The mnemonic in the caption belongs to the label, which passes the focus on to the edit box.
    // The Alt and N route depends on this link.
    Label->SetFocusControl(Other);
    Pump();
    auto Click = [&](TPoint P) {
        Grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(P.X, P.Y));
        Grid->Perform(WM_LBUTTONUP, 0, MAKELPARAM(P.X, P.Y));
    };
    auto Glyph = [&](Integer ACol) {
        const TRect R = Grid->CellRect(ACol, 0);
        return TPoint(R.Right - 10, R.Top + 5);
    };
    struct TRoute {
        const char* Name;
        std::function<void()> Leave;
    };
    const TRoute Routes[] = {
        {"the program focuses another control", [&] { Other->SetFocus(); }},
        {"the program sets the form's active control", [&] { Form->SetActiveControl(Other); }},
        {"a click on another control",
         [&] {
             const TPoint P = Other->ClientToScreen(TPoint(20, 7));
             Input.Click(P.X, P.Y);
         }},
        {"Tab in the list", [&] { Input.TypeKey(VK_TAB); }},
        {"a mnemonic",
         [&] {
             Input.PressKey(VK_MENU);
             Input.TypeKey('N');
             Input.ReleaseKey(VK_MENU);
         }},
    };
    Grid->SetFilterDropDownAuto(true);
    std::vector<Integer> Closed;
    Grid->OnFilterClose = [&](TObject*, Integer ACol) { Closed.push_back(ACol); };
    for (const bool Check : {false, true}) {
        Grid->SetFilterDropDownCheck(Check);
        TWinControl* List = Check ? static_cast<TWinControl*>(Grid->FilterDropCheckList())
                                  : static_cast<TWinControl*>(Grid->FilterDropList());
        for (const TRoute& Route : Routes) {
            SCOPED_TRACE(std::string(Check ? "check list, " : "plain list, ") + Route.Name);
            // The round before may have left the focus on another control, so it is returned to
            // the grid before the glyph is clicked.
            Grid->SetFocus();
            Pump();
            Click(Glyph(2));
            ASSERT_TRUE(List->Visible());
            // The list must really hold the focus, as the Tab route types its key to whatever
            // control has it.
            ASSERT_TRUE(List->Focused());
            Closed.clear();
            Route.Leave();
            Pump();
            EXPECT_TRUE(Other->Focused());
            EXPECT_FALSE(List->Visible());
            EXPECT_EQ(Grid->FilterListColumn(), -1);
            EXPECT_EQ(Grid->FilterCol(), -1);
            EXPECT_EQ(Closed, std::vector<Integer>{2});
            Click(Glyph(3));
            EXPECT_TRUE(List->Visible());
            EXPECT_EQ(Grid->FilterListColumn(), 3);
            Grid->CloseFilterDropDown();
            EXPECT_EQ(Closed, (std::vector<Integer>{2, 3}));
        }
    }
}

// A list that closes by its own keys or by a pick hands the keyboard back
// to the grid: the grid never sees itself left on the way, and a pick is
// applied to the column that was open.
TEST_F(MouseTest, AFilterListClosedByItsKeysOrAPickLeavesTheGridFocused) {
    struct TRoute {
        const char* Name;
        bool Check;
        std::function<void(TWinControl* List)> Close;
        bool Applied;
    };
    // The second entry is selected and then confirmed with Enter. The cast to a list box suits the
    // simple list, and the routes that use it are not run on the check list.
    auto Pick = [](TWinControl* L) {
        static_cast<TCustomListBox*>(L)->SetItemIndex(1);
        L->Perform(WM_KEYDOWN, VK_RETURN, 0);
    };
    const TRoute Routes[] = {
        {"Enter on an entry", false, Pick, true},
        {"a release on an entry", false,
         [](TWinControl* L) {
             static_cast<TCustomListBox*>(L)->SetItemIndex(1);
             L->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 1));
         },
         true},
        {"Escape", false, [](TWinControl* L) { L->Perform(WM_KEYDOWN, VK_ESCAPE, 0); }, false},
        {"Escape in the check list", true, [](TWinControl* L) { L->Perform(WM_KEYDOWN, VK_ESCAPE, 0); },
         false},
    };
    Grid->SetFilterDropDownAuto(true);
    int Exits = 0;
    std::vector<Integer> Closed;
    // The counter shows whether the grid was told of a focus loss while the list closed. The final
    // focus alone would not reveal a short detour to another control.
    Grid->OnExit = [&](TObject*) { ++Exits; };
    Grid->OnFilterClose = [&](TObject*, Integer ACol) { Closed.push_back(ACol); };
    for (const TRoute& Route : Routes) {
        SCOPED_TRACE(Route.Name);
        Grid->SetFilterActive(false);
        // The filter conditions are removed for each route, so the count at the end is 1 if this
        // very route applied a pick and 0 if it did not.
        Grid->Filter()->Clear();
        Grid->SetFilterDropDownCheck(Route.Check);
        TWinControl* List = Route.Check ? static_cast<TWinControl*>(Grid->FilterDropCheckList())
                                        : static_cast<TWinControl*>(Grid->FilterDropList());
        const TRect R = Grid->CellRect(2, 0);
        Grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(R.Right - 10, R.Top + 5));
        Grid->Perform(WM_LBUTTONUP, 0, MAKELPARAM(R.Right - 10, R.Top + 5));
        ASSERT_TRUE(List->Focused());
        // Opening the list moves the focus too. Counting starts after that, so just the closing is
        // measured.
        Exits = 0;
        Closed.clear();
        Route.Close(List);
        Pump();
        EXPECT_FALSE(List->Visible());
        EXPECT_TRUE(Grid->Focused());
        EXPECT_EQ(Exits, 0);
        EXPECT_EQ(Closed, std::vector<Integer>{2});
        EXPECT_EQ(Grid->Filter()->Count(), Route.Applied ? 1 : 0);
    }
}

// A list its OnFilterShow refuses leaves no column open: the glyph opens it
// at once when allowed.
TEST_F(MouseTest, ARefusedFilterListLeavesNoColumnOpen) {
    Grid->SetFilterDropDownAuto(true);
    bool Allow = false;
    int Closes = 0;
    // The handler reads Allow through a reference, so changing the variable further down turns the
    // refusal into permission without a new handler.
    Grid->OnFilterShow = [&](TObject*, Integer, bool& A) { A = Allow; };
    Grid->OnFilterClose = [&](TObject*, Integer) { ++Closes; };
    const TRect R = Grid->CellRect(2, 0);
    const TPoint Glyph(R.Right - 10, R.Top + 5);
    Grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Glyph.X, Glyph.Y));
    Grid->Perform(WM_LBUTTONUP, 0, MAKELPARAM(Glyph.X, Glyph.Y));
    EXPECT_FALSE(Grid->FilterDropList()->Visible());
    // If the refused column still counted as open, the next click on its glyph would be taken as a
    // request to close, and the list would not appear at once.
    EXPECT_EQ(Grid->FilterListColumn(), -1);
    Allow = true;
    Grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Glyph.X, Glyph.Y));
    Grid->Perform(WM_LBUTTONUP, 0, MAKELPARAM(Glyph.X, Glyph.Y));
    EXPECT_TRUE(Grid->FilterDropList()->Visible());
    EXPECT_EQ(Grid->FilterListColumn(), 2);
    // The refused list was not shown, so it has nothing to report as closed, and the second list
    // is still open at this point.
    EXPECT_EQ(Closes, 0);
}

} // namespace
