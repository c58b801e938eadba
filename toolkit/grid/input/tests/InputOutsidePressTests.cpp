// The grid's pop-ups against a press the desktop reports outside every
// window of the program (another program's window, the bare desktop; with
// no window manager nothing else tells of it): the column filter list (plain
// and check list), the combo editor's list and the date editor's calendar
// each close once, choosing nothing, and one click on a filter glyph then
// opens one list; a click inside each still chooses. The editors' pop-ups,
// opened by the user or by the program, close on Escape choosing nothing,
// on Enter taking what they highlight, and on a click outside.

#include "InputEditingSupport.h"
#include "grid/GridCombo.h"
#include "grid/GridPickerEditors.h"
#include "rtl/DateTime.h"
#include "rtl/Encoding.h"
#include "vcl/MonthCalendar.h"

#include <functional>
#include <string>
#include <vector>

using namespace winapi;

namespace {

enum class TPopup { FilterList, FilterCheckList, ComboList, Calendar };

class OutsidePressTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        Grid->SetFilterDropDownAuto(true);
        for (Integer r = 1; r < 5; ++r)
            Grid->SetCells(3, r, DateToStr(EncodeDate(2026, 3, Word(r))));
        Grid->SetCells(2, 1, u"two");
        Grid->OnGetEditorType = [](TObject*, Integer ACol, Integer, TEditorType& Kind) {
            if (ACol == 2) Kind = edComboList;
            if (ACol == 3) Kind = edDateEdit;
        };
        Grid->OnGetEditorProp = [this](TObject*, Integer ACol, Integer, TObject*) {
            if (ACol != 2) return;
            Grid->ClearComboString();
            for (const char16_t* Item : {u"one", u"two", u"three"})
                Grid->AddComboString(Item);
        };
        Grid->OnFilterShow = [this](TObject*, Integer ACol, bool&) {
            Events.push_back("show " + std::to_string(ACol));
        };
        Grid->OnFilterClose = [this](TObject*, Integer ACol) {
            Events.push_back("close " + std::to_string(ACol));
        };
        Grid->OnFilterSelect = [this](TObject*, Integer, Integer, const String& Name, String&) {
            Events.push_back("pick " + Utf8(Name));
        };
        Grid->OnFilterCheckClick = [this](TObject*, Integer, Integer Index, bool State, TCheckListBox*) {
            Events.push_back("tick " + std::to_string(Index) + (State ? " on" : " off"));
        };
        Grid->OnDatePickerCloseUp = [this](TObject*, Integer, Integer) {
            Events.push_back("calendar closed");
        };
    }

    TCustomListBox* FilterList() {
        return Grid->FilterDropDownCheck() ? static_cast<TCustomListBox*>(Grid->FilterDropCheckList())
                                           : static_cast<TCustomListBox*>(Grid->FilterDropList());
    }
    void ClickScreen(TPoint P) {
        Input().Click(P.X, P.Y);
        Pump();
    }
    void ClickGlyph(Integer ACol) {
        const TRect R = Grid->CellRect(ACol, 0);
        ClickScreen(Grid->ClientToScreen(TPoint(R.Right - 10, R.Top + 5)));
    }
    // The screen point of the middle of item Index of a list (X: from its
    // left edge when given).
    static TPoint ItemPoint(TCustomListBox* List, Integer Index, Integer X = -1) {
        const TRect R = List->ItemRect(Index);
        return List->ClientToScreen(TPoint(X >= 0 ? X : (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    }
    TCustomListBox* ComboList() {
        COMBOBOXINFO Info;
        Info.cbSize = sizeof(Info);
        if (!GetComboBoxInfo(Grid->Combobox()->Handle(), &Info)) return nullptr;
        return dynamic_cast<TCustomListBox*>(FindControl(Info.hwndList));
    }

    // Opens the pop-up; answers whether it shows.
    bool Open(TPopup Popup) {
        switch (Popup) {
        case TPopup::FilterList:
        case TPopup::FilterCheckList:
            Grid->SetFilterDropDownCheck(Popup == TPopup::FilterCheckList);
            ClickGlyph(1);
            return FilterList()->Visible() && Grid->FilterListColumn() == 1;
        case TPopup::ComboList:
            Grid->SetFocus();
            Grid->FocusCell(2, 1);
            Key(VK_F2);
            Grid->Combobox()->OnCloseUp = [this](TObject*) { Events.push_back("combo closed"); };
            Key(VK_DOWN, {VK_MENU});
            return Grid->Combobox()->DroppedDown();
        case TPopup::Calendar:
            Grid->SetFocus();
            Grid->FocusCell(3, 1);
            Key(VK_F2);
            Key(VK_DOWN, {VK_MENU});
            return Grid->DateTimePicker()->DroppedDown();
        }
        return false;
    }
    bool Shows(TPopup Popup) {
        switch (Popup) {
        case TPopup::FilterList:
        case TPopup::FilterCheckList:
            return FilterList()->Visible();
        case TPopup::ComboList:
            return Grid->Combobox()->DroppedDown();
        case TPopup::Calendar:
            return Grid->DateTimePicker()->DroppedDown();
        }
        return false;
    }
    // The editor's value, or the filter's state.
    std::string Value(TPopup Popup) {
        switch (Popup) {
        case TPopup::FilterList:
        case TPopup::FilterCheckList:
            return "filter " + std::to_string(Grid->Filter()->Count()) +
                   (Grid->FilterActive() ? " on" : " off");
        case TPopup::ComboList:
            return Utf8(Grid->Combobox()->Text());
        case TPopup::Calendar:
            return Utf8(DateToStr(Grid->DateTimePicker()->Date()));
        }
        return {};
    }
    // Ends what is left open without choosing.
    void Finish() {
        Grid->CloseFilterDropDown();
        if (Grid->EditMode()) Key(VK_ESCAPE);
        Grid->FocusCell(1, 1);
        Pump();
    }

    std::vector<std::string> Events;
};

struct TPopupCase {
    const char* Name;
    TPopup Popup;
    std::string Closed;
};

const TPopupCase PopupCases[] = {
    {"the filter list", TPopup::FilterList, "close 1"},
    {"the filter check list", TPopup::FilterCheckList, "close 1"},
    {"the combo list", TPopup::ComboList, "combo closed"},
    {"the calendar", TPopup::Calendar, "calendar closed"},
};

// Pressed on another program (right of the form) or on the bare desktop
// (above and left of it), with the pointer last seen on the pop-up's own
// opener: the press brings where it happened.
TEST_F(OutsidePressTest, APressOutsideTheProgramClosesEachPopupOnceChoosingNothing) {
    const TPoint Outside[] = {{1500, 600}, {20, 20}};
    for (const TPopupCase& C : PopupCases)
        for (const TPoint At : Outside) {
            SCOPED_TRACE(std::string(C.Name) + ", pressed at " + std::to_string(At.X) + "," +
                         std::to_string(At.Y));
            Events.clear();
            ASSERT_TRUE(Open(C.Popup));
            const std::string Before = Value(C.Popup);
            Events.clear();
            Input().PressElsewhere(At.X, At.Y);
            Pump();
            EXPECT_FALSE(Shows(C.Popup));
            EXPECT_EQ(Events, std::vector<std::string>{C.Closed});
            EXPECT_EQ(Value(C.Popup), Before);
            if (C.Popup == TPopup::FilterList || C.Popup == TPopup::FilterCheckList) {
                EXPECT_EQ(Grid->FilterListColumn(), -1);
            }
            Finish();
            // One click on a glyph opens one list.
            Events.clear();
            ClickGlyph(2);
            EXPECT_TRUE(FilterList()->Visible());
            EXPECT_EQ(Grid->FilterListColumn(), 2);
            EXPECT_EQ(Events, std::vector<std::string>{"show 2"});
            Finish();
        }
}

// A click inside each pop-up still chooses: a value of the filter list (its
// first entry clears the filter), a tick of the check list (which stays open), an item of the combo list, a
// day of the calendar.
TEST_F(OutsidePressTest, AClickInsideEachPopupStillChooses) {
    struct TInside {
        TPopup Popup;
        std::function<TPoint()> Where;
        std::vector<std::string> Events;
        std::string Value;
        bool StaysOpen;
    };
    const TInside Cases[] = {
        {TPopup::FilterList,
         [&] { return ItemPoint(FilterList(), 1); },
         {"pick c1r1", "close 1"},
         "filter 1 on",
         false},
        {TPopup::FilterCheckList,
         [&] { return ItemPoint(FilterList(), 1, 4); },
         {"tick 1 on"},
         "filter 1 on",
         true},
        {TPopup::ComboList, [&] { return ItemPoint(ComboList(), 2); }, {"combo closed"}, "three", false},
        {TPopup::Calendar,
         [&] {
             TMonthCalendar* Calendar = Grid->DateTimePicker()->Calendar();
             const TRect R = Calendar->DayRect(EncodeDate(2026, 3, 10));
             return Calendar->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
         },
         {"calendar closed"},
         Utf8(DateToStr(EncodeDate(2026, 3, 10))),
         false},
    };
    for (const TInside& C : Cases) {
        SCOPED_TRACE(PopupCases[int(C.Popup)].Name);
        Grid->SetFilterActive(false);
        Grid->Filter()->Clear();
        ASSERT_TRUE(Open(C.Popup));
        Events.clear();
        ClickScreen(C.Where());
        EXPECT_EQ(Shows(C.Popup), C.StaysOpen);
        EXPECT_EQ(Events, C.Events);
        EXPECT_EQ(Value(C.Popup), C.Value);
        Finish();
    }
}

// The combo editor's list and the date editor's calendar, dropped by Alt+Down
// or by the program once the editor shows: Escape closes each choosing
// nothing, Enter takes what it highlights (the combo's row Down moved to,
// the calendar's date), a click on another cell closes it choosing
// nothing. Each closes once.
TEST_F(OutsidePressTest, EscapeEnterAndAClickOutsideCloseEachEditorsPopupHoweverItWasOpened) {
    enum class TWay { Escape, Enter, ClickOutside };
    const struct {
        const char* Name;
        TWay Way;
    } Ways[] = {{"Escape", TWay::Escape}, {"Enter", TWay::Enter}, {"a click on another cell", TWay::ClickOutside}};
    for (const TPopup Popup : {TPopup::ComboList, TPopup::Calendar})
        for (const bool ByProgram : {false, true})
            for (const auto& W : Ways) {
                SCOPED_TRACE(std::string(PopupCases[int(Popup)].Name) +
                             (ByProgram ? ", dropped by the program, " : ", opened by Alt+Down, ") + W.Name);
                if (ByProgram) {
                    Grid->SetFocus();
                    Grid->FocusCell(Popup == TPopup::ComboList ? 2 : 3, 1);
                    Key(VK_F2);
                    if (Popup == TPopup::ComboList) {
                        Grid->Combobox()->OnCloseUp = [this](TObject*) { Events.push_back("combo closed"); };
                        Grid->Combobox()->SetDroppedDown(true);
                    } else {
                        Grid->DateTimePicker()->SetDroppedDown(true);
                    }
                    Pump();
                    ASSERT_TRUE(Shows(Popup));
                } else {
                    ASSERT_TRUE(Open(Popup));
                }
                const std::string Before = Value(Popup);
                std::string Highlighted = Before;
                // Down moves the highlight in the open list (the editor has
                // the focus either way).
                if (Popup == TPopup::ComboList) {
                    Key(VK_DOWN);
                    ASSERT_TRUE(Shows(Popup));
                    Highlighted = "three";
                }
                Events.clear();
                switch (W.Way) {
                case TWay::Escape: Key(VK_ESCAPE); break;
                case TWay::Enter: Key(VK_RETURN); break;
                case TWay::ClickOutside: {
                    const TRect R = Grid->CellRect(1, 3);
                    ClickScreen(Grid->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2)));
                    break;
                }
                }
                Pump();
                EXPECT_FALSE(Shows(Popup));
                EXPECT_EQ(Events, std::vector<std::string>{PopupCases[int(Popup)].Closed});
                // What the editor shows, or the cell once the edit ended.
                const std::string Shown =
                    Grid->EditMode() ? Value(Popup) : Utf8(Grid->Cells(Popup == TPopup::ComboList ? 2 : 3, 1));
                EXPECT_EQ(Shown, W.Way == TWay::Enter ? Highlighted : Before);
                Finish();
            }
}

} // namespace

namespace {

// The editors' pop-ups, dropped by Alt+Down or by the program once the
// editor shows: Up, Down, Page Up, Page Down, Home and End move in the open
// pop-up alike either way, and Enter takes where they moved.
TEST_F(OutsidePressTest, KeysThatMoveInAnEditorsPopupReachItHoweverItWasOpened) {
    const struct {
        const char* Name;
        Integer Key;
        const char* ComboTakes; // from "two"
    } Keys[] = {{"Up", VK_UP, "one"},          {"Down", VK_DOWN, "three"}, {"Page Up", VK_PRIOR, "one"},
                {"Page Down", VK_NEXT, "three"}, {"Home", VK_HOME, "one"},  {"End", VK_END, "three"}};
    for (const TPopup Popup : {TPopup::ComboList, TPopup::Calendar})
        for (const auto& K : Keys) {
            std::string ByTheUser;
            for (const bool ByProgram : {false, true}) {
                SCOPED_TRACE(std::string(PopupCases[int(Popup)].Name) +
                             (ByProgram ? ", dropped by the program, " : ", opened by Alt+Down, ") + K.Name);
                const Integer ACol = Popup == TPopup::ComboList ? 2 : 3;
                if (ByProgram) {
                    Grid->SetFocus();
                    Grid->FocusCell(ACol, 1);
                    Key(VK_F2);
                    if (Popup == TPopup::ComboList)
                        Grid->Combobox()->SetDroppedDown(true);
                    else
                        Grid->DateTimePicker()->SetDroppedDown(true);
                    Pump();
                    ASSERT_TRUE(Shows(Popup));
                } else {
                    ASSERT_TRUE(Open(Popup));
                }
                Key(K.Key);
                EXPECT_TRUE(Shows(Popup));
                Key(VK_RETURN);
                EXPECT_FALSE(Shows(Popup));
                const std::string Taken = Grid->EditMode() ? Value(Popup) : Utf8(Grid->Cells(ACol, 1));
                if (Popup == TPopup::ComboList) {
                    EXPECT_EQ(Taken, K.ComboTakes);
                }
                if (ByProgram)
                    EXPECT_EQ(Taken, ByTheUser);
                else
                    ByTheUser = Taken;
                Finish();
                Grid->SetCells(2, 1, u"two");
                Grid->SetCells(3, 1, DateToStr(EncodeDate(2026, 3, 1)));
            }
        }
}

// Enter takes the row an open list shows highlighted, however the list was
// opened and whichever row the keys had highlighted before: in a combo's
// list, which follows the pointer, the row under it, as a click would; the
// filter list follows the keys only, and the pointer resting on a row
// leaves the highlight where it was.
TEST_F(OutsidePressTest, EnterTakesTheRowUnderThePointerInEachList) {
    const struct {
        const char* Name;
        TPopup Popup;
        bool ByProgram;
        bool DownFirst;
        bool FollowsPointer;
    } Cases[] = {
        {"the combo list opened by Alt+Down", TPopup::ComboList, false, false, true},
        {"the combo list opened by Alt+Down, Down pressed before", TPopup::ComboList, false, true, true},
        {"the combo list dropped by the program", TPopup::ComboList, true, false, true},
        {"the filter list", TPopup::FilterList, false, false, false},
        {"the filter list, Down pressed before", TPopup::FilterList, false, true, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        if (C.ByProgram) {
            Grid->SetFocus();
            Grid->FocusCell(2, 1);
            Key(VK_F2);
            Grid->Combobox()->SetDroppedDown(true);
            Pump();
        } else {
            ASSERT_TRUE(Open(C.Popup));
        }
        ASSERT_TRUE(Shows(C.Popup));
        TCustomListBox* List = C.Popup == TPopup::ComboList ? ComboList() : FilterList();
        ASSERT_NE(List, nullptr);
        if (C.DownFirst) Key(VK_DOWN);
        const Integer ByKeys = List->ItemIndex();
        // The pointer on the first row, then on the last.
        const Integer Last = List->Items()->Count() - 1;
        ASSERT_GT(Last, 0);
        const TPoint First = ItemPoint(List, 0);
        Input().MoveMouse(First.X, First.Y);
        Pump();
        const TPoint Over = ItemPoint(List, Last);
        Input().MoveMouse(Over.X, Over.Y);
        Pump();
        EXPECT_EQ(List->ItemIndex(), C.FollowsPointer ? Last : ByKeys);
        ASSERT_GE(List->ItemIndex(), 0);
        const String LastItem = List->Items()->Strings(List->ItemIndex());
        Events.clear();
        Key(VK_RETURN);
        EXPECT_FALSE(Shows(C.Popup));
        if (C.Popup == TPopup::ComboList) {
            const std::string Taken = Grid->EditMode() ? Value(C.Popup) : Utf8(Grid->Cells(2, 1));
            EXPECT_EQ(Taken, Utf8(LastItem));
        } else {
            EXPECT_EQ(Events, (std::vector<std::string>{"pick " + Utf8(LastItem), "close 1"}));
        }
        Finish();
        Grid->SetCells(2, 1, u"two");
        Grid->RemoveAllFilters();
    }
}

} // namespace
