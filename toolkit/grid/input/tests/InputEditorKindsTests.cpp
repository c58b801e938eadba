// Every editor kind that opens an editor, one table each: Escape after a
// change gives the cell back the text it had when the editor opened, an
// editor left without a change (Enter, or a move to the next row) keeps the
// cell's text byte for byte, whatever the text, and an edit lives through
// its form losing and regaining activation.

#include "InputEditingSupport.h"

#include "grid/GridPickerEditors.h"
#include "grid_testing/WordListLink.h"
#include "rtl/Encoding.h"
#include "vcl/StdCtrls.h"
#include "windowing/Focus.h"

#include <optional>
#include <vector>

using namespace winapi;

namespace {

class EditorKindsTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        Link = Create<TWordListLink>(Form);
        Grid->SetEditLink(Link);
        Grid->OnGetEditorType = [this](TObject*, Integer C, Integer R, TEditorType& E) {
            if (C == 1 && R == 1) E = Kind;
        };
    }
    // Opens the kind's editor on cell (1, 1) holding Text with F2.
    bool Open(TEditorType AKind, const String& Text) {
        Kind = AKind;
        Grid->FocusCell(1, 2);
        Pump();
        Grid->SetCells(1, 1, Text);
        Grid->SetCells(1, 2, u"below");
        Grid->FocusCell(1, 1);
        Pump();
        Key(VK_F2);
        return Grid->EditMode();
    }
    // Ends whatever is still open, so that the next case starts afresh.
    void Close() {
        if (Grid->EditMode()) Key(VK_ESCAPE);
        Grid->FocusCell(1, 2);
        Pump();
    }
    TEditorType Kind = edNormal;
    TWordListLink* Link = nullptr;
};

// The kinds that open an editor (edNone refuses the edit and edDataCheckBox
// has no editor of its own).
const TEditorType OpeningKinds[] = {
    edNormal, edSpinEdit, edComboEdit, edComboList, edEditBtn, edCheckBox, edDateEdit, edDateEditUpDown,
    edTimeEdit, edButton, edNumeric, edPositiveNumeric, edFloat, edCapital, edMixedCase, edPassword,
    edUnitEditBtn, edLowerCase, edUpperCase, edFloatSpinEdit, edTimeSpinEdit, edDateSpinEdit, edNumericEditBtn,
    edFloatEditBtn, edCustom, edRichEdit, edDateTimeEdit, edValidChars, edTrackbarDropDown, edMemoDropDown,
    edCalculatorDropDown, edTimePickerDropDown, edDetailDropDown, edGridDropDown, edColorPickerDropDown,
    edImagePickerDropDown, edControlDropDown, edPositiveFloat, edNumericUnitEditBtn, edFloatUnitEditBtn,
    edMaskEditBtn};

TEST_F(EditorKindsTest, EscapeAfterAChangeRestoresTheOpeningText) {
    Grid->SetValidChars(u"0123456789");
    for (TEditorType K : OpeningKinds) {
        SCOPED_TRACE(int(K));
        ASSERT_TRUE(Open(K, u"5"));
        Type(u"7");
        Key(VK_ESCAPE);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Cells(1, 1), u"5");
        EXPECT_EQ(Grid->Cells(1, 2), u"below");
        Close();
    }
}

TEST_F(EditorKindsTest, AnEditorLeftUnchangedKeepsTheCellByteForByte) {
    const char16_t* Texts[] = {u"", u"abc", u"9:30", u"3/5/2026", u"1.5", u"42", u"7 kg"};
    for (TEditorType K : OpeningKinds) {
        for (const char16_t* Text : Texts) {
            for (Integer Leave : {VK_RETURN, VK_DOWN}) {
                // The edit link's control here is a list: Down picks in it.
                if (K == edCustom && Leave == VK_DOWN) continue;
                SCOPED_TRACE(std::to_string(int(K)) + " leave " + std::to_string(Leave) + " on \"" +
                             std::string(Text, Text + std::char_traits<char16_t>::length(Text)) + "\"");
                ASSERT_TRUE(Open(K, Text));
                Key(Leave);
                EXPECT_EQ(Grid->Cells(1, 1), String(Text));
                EXPECT_EQ(Grid->Cells(1, 2), u"below");
                Close();
                EXPECT_EQ(Grid->Cells(1, 1), String(Text));
            }
        }
    }
}

// The form loses activation in the middle of an edit (the desktop makes it
// an icon, another program's window or another form of the program is
// activated) and gets it back: the edit goes on where it was, caret and
// all. Each kind is checked against a twin edit that nothing interrupted:
// the same keys give the same cell.
TEST_F(EditorKindsTest, AnEditLivesThroughItsFormLosingActivation) {
    // The keys go to the kind's editor, or to the separate time part of the
    // date-and-time picker.
    struct TEditedPart {
        TEditorType Kind;
        bool TimePart;
        String Start;
    };
    // Minimised, the form loses the desktop's focus as well; restored, it
    // gets it back. Another form of the program takes the focus into its
    // own control.
    enum class TRoute { Minimised, AnotherProgram, AnotherForm };
    const TRoute Routes[] = {TRoute::Minimised, TRoute::AnotherProgram, TRoute::AnotherForm};
    const char* RouteNames[] = {" minimised", " another program", " another form"};
    TForm* Other = nullptr;
    Application->CreateForm(Other);
    Other->SetBounds(700, 40, 200, 120);
    Create<TEdit>(Other)->SetParent(Other);
    Other->Show();
    Grid->SetFocus();
    Pump();
    using K = TInputEvent::TKind;
    const auto Interrupt = [this, Other](TRoute Route) {
        const auto Send = [this](std::initializer_list<K> Kinds, TForm* To) {
            for (K Kind : Kinds) {
                TInputEvent Event;
                Event.Kind = Kind;
                Event.Window = To->Handle();
                QueueInput(Event);
            }
            Pump();
        };
        if (Route == TRoute::Minimised)
            Send({K::Minimized, K::AppDeactivated}, Form);
        else if (Route == TRoute::AnotherProgram)
            Send({K::AppDeactivated}, Form);
        else {
            Send({K::AppActivated}, Other);
            EXPECT_EQ(GetActiveWindow(), Other->Handle());
        }
        EXPECT_TRUE(Grid->EditMode()) << "the edit ended with the activation";
        if (Route == TRoute::Minimised)
            Send({K::Restored, K::AppActivated}, Form);
        else
            Send({K::AppActivated}, Form);
        EXPECT_TRUE(Grid->EditMode()) << "the edit ended on the way back";
    };
    // Opens the kind's editor on the part's start (and moves on to its time
    // part), types, moves the caret one place back, (the form loses
    // activation and gets it back,) types again and commits with Enter;
    // answers the cell's text.
    const auto EditWith = [&](const TEditedPart& Part, std::optional<TRoute> Route) {
        if (!Open(Part.Kind, Part.Start)) {
            ADD_FAILURE() << "no edit";
            return String();
        }
        if (Part.TimePart) {
            Key(VK_TAB);
            TCustomDateTimePicker* Time = Grid->DateAndTimePicker()->TimePicker();
            if (!Time || !Time->Focused()) {
                ADD_FAILURE() << "Tab did not reach the time part";
                Close();
                return String();
            }
            // The part keeps its field from the last edit: the first one.
            Key(VK_HOME);
        }
        Type(u"12");
        Key(VK_LEFT);
        // Left ends the edit of some kinds (a check box, a button): the
        // keys then go on in the grid.
        if (Route && Grid->EditMode()) {
            const HWND Had = GetFocus();
            Interrupt(*Route);
            EXPECT_EQ(GetFocus(), Had) << "the keyboard did not come back to the editor";
        }
        Type(u"3");
        Key(VK_RETURN);
        const String Cell = Grid->Cells(1, 1);
        Close();
        return Cell;
    };
    std::vector<TEditedPart> Parts;
    // A date or time editor reads a text that is no date or time as the
    // clock's, which moves on between the edits compared: each starts from a
    // value of its own kind.
    const String Date = DateToStr(EncodeDate(2026, 3, 5));
    const String Time = TimeToStr(EncodeTime(9, 30, 0, 0));
    const auto StartOf = [&](TEditorType K) -> String {
        switch (K) {
        case edTimeEdit:
        case edTimeSpinEdit:
        case edTimePickerDropDown:
            return Time;
        case edDateEdit:
        case edDateEditUpDown:
        case edDateSpinEdit:
            return Date;
        case edDateTimeEdit:
            return Date + u" " + Time;
        default:
            return u"5";
        }
    };
    for (TEditorType K : OpeningKinds)
        Parts.push_back({K, false, StartOf(K)});
    // A time of its own: the picker reads a text that is no date and time
    // as the clock's.
    Parts.push_back({edDateTimeEdit, true, StartOf(edDateTimeEdit)});
    for (const TEditedPart& Part : Parts) {
        const String Twin = EditWith(Part, std::nullopt);
        for (TRoute Route : Routes) {
            SCOPED_TRACE(std::to_string(int(Part.Kind)) + (Part.TimePart ? " time part" : "") +
                         RouteNames[int(Route)]);
            EXPECT_EQ(Utf8(EditWith(Part, Route)), Utf8(Twin));
        }
    }
}

} // namespace
