// Page controls: changing sheets by tab clicks and keys, the OnChanging
// veto, OnShow, hidden tabs, the focus following the sheet.

#include "StandardTestSupport.h"
#include "VclTestSupport.h"
#include "vcl/PageControl.h"
#include "vcl/StdCtrls.h"
#include "windowing/Input.h"

using namespace winapi;

namespace {

// Sheets and Edits run in parallel: the edit at an index lies on the sheet at that index.
struct TPages {
    TPageControl* Control;
    std::vector<TTabSheet*> Sheets;
    std::vector<TEdit*> Edits; // one on each sheet
};

// Builds three sheets whose OnShow and the control's OnChange write to Log, so the order of the
// two events can be checked. The handlers hold Log by reference, so it must outlive the form.
// Building leaves the log empty, which the test of hidden tabs relies on, as it does not clear it.
TPages NewPages(TForm* Form, TLog& Log) {
    TPages Pages;
    Pages.Control = new TPageControl(Form);
    Pages.Control->SetParent(Form);
    Pages.Control->SetBounds(10, 10, 300, 200);
    for (const char16_t* Caption : {u"General", u"Crops", u"Substances"}) {
        auto* Sheet = new TTabSheet(Form);
        Sheet->SetPageControl(Pages.Control);
        Sheet->SetCaption(Caption);
        std::string Name = Narrow(Caption);
        Sheet->OnShow = [&Log, Name](TObject*) { Log.push_back("show " + Name); };
        auto* Edit = new TEdit(Form);
        Edit->SetParent(Sheet);
        Pages.Sheets.push_back(Sheet);
        Pages.Edits.push_back(Edit);
    }
    Pages.Control->OnChange = [&Log](TObject*) { Log.push_back("change"); };
    return Pages;
}

void CtrlTab(bool Shift) {
    headless::TypeKeyWith(VK_TAB, Shift, true);
}

} // namespace

TEST_F(VclTest, PageControlChangesSheetsByKeysWithOnChangingVeto) {
    struct TCase {
        const char* Name;
        Integer Start;       // active page at the start
        bool FocusInSheet;   // the focus in the start sheet's edit, else on the page control
        Integer Key;         // VK_TAB means Ctrl+Tab
        bool Shift;
        bool Veto;
        Integer WantPage;
    };
    // Ctrl+Tab goes round: forward from sheet 2 to 0, back from 0 to 2. The arrow keys do not, so
    // Left on the first tab stays there.
    const TCase Cases[] = {
        {"ctrl+tab from an edit in the sheet", 0, true, VK_TAB, false, false, 1},
        {"ctrl+tab wraps at the end", 2, true, VK_TAB, false, false, 0},
        {"ctrl+shift+tab goes back round the start", 0, true, VK_TAB, true, false, 2},
        {"ctrl+tab on the page control itself", 1, false, VK_TAB, false, false, 2},
        {"right arrow on the page control", 0, false, VK_RIGHT, false, false, 1},
        {"left arrow stops at the first tab", 0, false, VK_LEFT, false, false, 0},
        {"vetoed ctrl+tab keeps sheet and focus", 0, true, VK_TAB, false, true, 0},
        {"vetoed arrow keeps sheet and focus", 1, false, VK_RIGHT, false, true, 1},
    };
    for (const TCase& Case : Cases) {
        TLog Log;
        TForm* Form = NewForm();
        TPages Pages = NewPages(Form, Log);
        Pages.Control->SetActivePageIndex(Case.Start);
        bool Asked = false;
        Pages.Control->OnChanging = [&](TObject*, bool& Allow) {
            Asked = true;
            Allow = !Case.Veto;
        };
        Form->Show();
        Pump();
        // The cast gives both branches of the choice one type; a TEdit pointer and a TPageControl
        // pointer have no common type by themselves.
        TWinControl* Focus = Case.FocusInSheet ? static_cast<TWinControl*>(Pages.Edits[Case.Start]) : Pages.Control;
        Focus->SetFocus();
        // Choosing the start page and showing the form may have logged events, and the checks
        // below are about the key alone.
        Log.clear();
        if (Case.Key == VK_TAB)
            CtrlTab(Case.Shift);
        else
            headless::TypeKey(Case.Key);
        Pump();
        EXPECT_EQ(Pages.Control->ActivePageIndex(), Case.WantPage) << Case.Name;
        bool Moved = Case.WantPage != Case.Start;
        // OnChanging is asked just when there is another page to go to. Left on the first tab
        // neither moves nor asks, while a vetoed key asks and does not move.
        EXPECT_EQ(Asked, Moved || Case.Veto) << Case.Name;
        if (Moved) {
            // The new sheet's OnShow runs before the control's OnChange.
            EXPECT_EQ(Log, TLog({"show " + Narrow(Pages.Sheets[Case.WantPage]->Caption()), "change"})) << Case.Name;
            // The focus goes from the edit of the old sheet to the edit of the new one, but stays
            // on the page control if it was there.
            TWinControl* WantFocus =
                Case.FocusInSheet ? static_cast<TWinControl*>(Pages.Edits[Case.WantPage]) : Pages.Control;
            EXPECT_TRUE(WantFocus->Focused()) << Case.Name;
        } else {
            EXPECT_TRUE(Log.empty()) << Case.Name;
            EXPECT_TRUE(Focus->Focused()) << Case.Name;
        }
        for (Integer I = 0; I < 3; ++I) EXPECT_EQ(Pages.Sheets[I]->Visible(), I == Case.WantPage) << Case.Name;
        // The handlers refer to locals of this round, so the form goes before they do.
        Free(Form);
    }
}

TEST_F(VclTest, PageControlTabClicksChangeTheSheetUnlessVetoed) {
    TLog Log;
    TForm* Form = NewForm();
    TPages Pages = NewPages(Form, Log);
    bool Veto = false;
    // Veto is captured by reference, so the test can switch the refusal on later without a new
    // handler.
    Pages.Control->OnChanging = [&](TObject*, bool& Allow) { Allow = !Veto; };
    Form->Show();
    Pump();
    Pages.Edits[0]->SetFocus();
    Log.clear();
    auto ClickTab = [&](Integer Tab) {
        TRect R = Pages.Control->TabRect(Tab);
        TPoint P = ScreenAt(Pages.Control, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
        headless::Click(P.X, P.Y);
        Pump();
    };
    ClickTab(2);
    EXPECT_EQ(Pages.Control->ActivePage(), Pages.Sheets[2]);
    EXPECT_EQ(Log, TLog({"show Substances", "change"}));
    // A tab click takes the focus to the page control itself, unlike Ctrl+Tab, which carries it
    // into the new sheet.
    EXPECT_TRUE(Pages.Control->Focused());
    Pages.Edits[2]->SetFocus();
    Veto = true;
    Log.clear();
    ClickTab(0);
    EXPECT_EQ(Pages.Control->ActivePage(), Pages.Sheets[2]);
    EXPECT_TRUE(Log.empty());
    // A vetoed click must not move the focus either, though it landed on the page control.
    EXPECT_TRUE(Pages.Edits[2]->Focused());
    // Code sets the page without asking and without OnChange, but OnShow runs.
    Pages.Control->SetActivePage(Pages.Sheets[1]);
    // Veto is still on here, so the change going through shows that code is not asked.
    EXPECT_EQ(Log, TLog({"show Crops"}));
}

TEST_F(VclTest, PageControlTabsFollowTabVisibleAndTabWidth) {
    TLog Log;
    TForm* Form = NewForm();
    TPages Pages = NewPages(Form, Log);
    Pages.Control->SetTabWidth(80);
    // Each tab is 80 wide and the row starts 2 pixels in, so the second begins at 2 + 80 = 82.
    EXPECT_EQ(Pages.Control->TabRect(1).Left, 82);
    EXPECT_EQ(Pages.Control->TabRect(1).Width(), 80);
    Pages.Sheets[1]->SetTabVisible(false);
    // TabIndex counts visible tabs and is -1 for a hidden one, so hiding Crops moves Substances
    // from 2 to 1 although its place among the sheets is unchanged.
    EXPECT_EQ(Pages.Sheets[1]->TabIndex(), -1);
    EXPECT_EQ(Pages.Sheets[2]->TabIndex(), 1);
    // The last argument limits the search to sheets with a visible tab, so Crops is passed over.
    EXPECT_EQ(Pages.Control->FindNextPage(Pages.Sheets[0], true, true), Pages.Sheets[2]);
    // A wizard: no tab shown, the sheets fill the frame, code moves between them.
    for (TTabSheet* Sheet : Pages.Sheets) Sheet->SetTabVisible(false);
    // Without a tab row a border of 4 pixels is left on each side: 300 x 200 gives 4 to 296 and 4
    // to 196.
    EXPECT_EQ(Pages.Control->DisplayRect(), TRect(4, 4, 296, 196));
    // The page index counts hidden sheets as well, so 1 is still Crops.
    Pages.Control->SetActivePageIndex(1);
    EXPECT_EQ(Pages.Sheets[1]->BoundsRect(), TRect(4, 4, 296, 196));
    EXPECT_EQ(Log, TLog({"show Crops"}));
    // Freeing the active sheet activates the next one.
    Free(Pages.Sheets[1]);
    EXPECT_EQ(Pages.Control->PageCount(), 2);
    // Pages.Sheets still holds the freed pointer at index 1, so from here on that entry must not
    // be used.
    EXPECT_EQ(Pages.Control->ActivePage(), Pages.Sheets[2]);
}

TEST_F(VclTest, PageControlHotTrackColoursTheTabUnderTheMouse) {
    TLog Log;
    TForm* Form = NewForm();
    TPages Pages = NewPages(Form, Log);
    Pages.Control->SetHotTrack(true);
    Form->Show();
    Pump();
    TRect R = Pages.Control->TabRect(1);
    TPoint P = ScreenAt(Pages.Control, R.Left + 3, R.Top + 3);
    headless::MoveMouse(P.X, P.Y);
    Pump();
    EXPECT_EQ(Pages.Control->HotTab(), 1);
    // This point is in screen coordinates and lies off the tabs, so the hot tab must go back to
    // -1, meaning none.
    headless::MoveMouse(5, 5);
    Pump();
    EXPECT_EQ(Pages.Control->HotTab(), -1);
}

namespace {

// The caption pixel of the tab nearest to Wanted, and that nearest distance
// for Other, so a test can tell which of two colours the caption is drawn in.
struct TCaptionInk {
    // Both start far above the largest possible distance of 765, so the first pixel read replaces
    // them, and an area without pixels fails the check for Wanted.
    Integer ToWanted = 1 << 30;
    Integer ToOther = 1 << 30;
};

// Sums the differences of the three colour channels: 0 for equal colours, 3 * 255 = 765 between
// black and white. System colours such as clGrayText are first turned into real RGB values, as
// their own numbers hold no channels.
Integer ColourDistance(TColor A, TColor B) {
    A = ColorToRGB(A);
    B = ColorToRGB(B);
    Integer D = 0;
    for (int Shift : {0, 8, 16}) D += std::abs(((A >> Shift) & 0xFF) - ((B >> Shift) & 0xFF));
    return D;
}

TCaptionInk CaptionInk(TPageControl* Control, Integer Tab, TColor Wanted, TColor Other) {
    TCaptionInk Ink;
    TRect R = Control->TabRect(Tab);
    // Leaves out 3 pixels on each side, so that the lines of the tab's frame are not taken for
    // caption pixels.
    InflateRect(R, -3, -3);
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
        for (Integer X = R.Left; X < R.Right; ++X) {
            TColor P = ControlPixel(Control, X, Y);
            Ink.ToWanted = std::min(Ink.ToWanted, ColourDistance(P, Wanted));
            Ink.ToOther = std::min(Ink.ToOther, ColourDistance(P, Other));
        }
    return Ink;
}

} // namespace

TEST_F(VclTest, PageControlCaptionsAreDrawnInTheColourOfTheirTabsState) {
    struct TCase {
        const char* Name;
        bool Enabled;
        bool HoverSecondTab;
        Integer Tab;
        TColor Wanted;
    };
    // Sheet 0 is the active one throughout. The last row looks at a tab next to the hot one, to
    // show that the hot colour stays on its own tab.
    const TCase Cases[] = {
        {"disabled, active tab", false, false, 0, clGrayText},
        {"disabled, other tab", false, false, 2, clGrayText},
        {"hot tab", true, true, 1, clHotLight},
        {"tab beside the hot one", true, true, 2, clBlack},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TLog Log;
        TForm* Form = NewForm();
        TPages Pages = NewPages(Form, Log);
        // Black is set explicitly so that a caption in its normal state has a known colour to
        // compare with.
        Pages.Control->Font()->SetColor(clBlack);
        Pages.Control->SetHotTrack(true);
        Pages.Control->SetEnabled(Case.Enabled);
        Form->Show();
        Pump();
        if (Case.HoverSecondTab) {
            TRect R = Pages.Control->TabRect(1);
            TPoint P = ScreenAt(Pages.Control, R.Left + 3, R.Top + 3);
            headless::MoveMouse(P.X, P.Y);
            Pump();
            // Without a hot tab the colour checks below would be looking at the wrong state, so
            // the test stops here.
            ASSERT_EQ(Pages.Control->HotTab(), 1);
        }
        // The colour that must be absent: the normal black for the disabled and hot rows, the hot
        // colour for the normal row.
        const TColor Other = Case.Wanted == clBlack ? clHotLight : clBlack;
        TCaptionInk Ink = CaptionInk(Pages.Control, Case.Tab, Case.Wanted, Other);
        // The limits leave room for smoothed letter edges: some pixel must come within 40 of the
        // wanted colour, and none may come within 60 of the other one.
        EXPECT_LE(Ink.ToWanted, 40) << "no caption pixel in the state's colour";
        EXPECT_GT(Ink.ToOther, 60) << "caption pixels in another state's colour";
        Free(Form);
        // The mouse position outlives the form, so it is moved off the tabs lest the next row
        // start with one of them hot.
        headless::MoveMouse(1, 1);
        Pump();
    }
}
