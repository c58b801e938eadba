// The editor link of edCustom cells with a list box as the linked control,
// and the grid's change notifiers.

#include "InputEditingSupport.h"

#include "grid/EditLink.h"
#include "grid_testing/WordListLink.h"
#include "rtl/Encoding.h"
#include "vcl/StdCtrls.h"

using namespace winapi;

namespace {

// Drives a list box, and later a combo box, as the editor of edCustom cells, and counts the calls
// to change notifiers. The fixture puts one link on the grid, makes every cell ask for edCustom
// and gives cell (1, 1) the text alpha. Open then starts the edit with F2 on whichever cell is
// current and checks that the link's list has the focus. The tests pick items in that list, end
// the edit with a key and read the cell back. The last two tests use EditingTest directly, so no
// link is on the grid unless they set one.
class EditLinkTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        Link = Create<TWordListLink>(Form);
        Link->SetName(u"Words");
        Grid->SetEditLink(Link);
        Grid->OnGetEditorType = [](TObject*, Integer, Integer, TEditorType& E) { E = edCustom; };
        Grid->SetCells(1, 1, u"alpha");
    }
    void Open() {
        Key(VK_F2);
        ASSERT_TRUE(Grid->EditMode());
        ASSERT_NE(Link->List, nullptr);
        ASSERT_EQ(Grid->EditCtrl(), Link->List);
        ASSERT_TRUE(Link->List->Focused());
    }
    String Value() { return Link->GetEditorValue(); }
    TWordListLink* Link = nullptr;
};

} // namespace

TEST_F(EditLinkTest, TheLinkOpensOnTheCellAndEnterStoresItsValue) {
    Open();
    EXPECT_EQ(Value(), u"alpha");
    EXPECT_EQ(Link->Grid(), Grid);
    EXPECT_EQ(Link->EditCell(), TPoint(1, 1));
    // The list runs alpha, beta, gamma from index 0, so index 2 is the gamma that Enter must
    // store.
    Link->List->SetItemIndex(2);
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), u"gamma");
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_FALSE(Link->List->Visible());
}

TEST_F(EditLinkTest, WantKeyUpDownKeepsUpAndDownInTheList) {
    Link->SetWantKeyUpDown(true);
    Open();
    Key(VK_DOWN);
    EXPECT_TRUE(Grid->EditMode());
    EXPECT_TRUE(Link->List->Visible());
    EXPECT_EQ(Value(), u"beta");
    // An unchanged row shows that the list alone took Down; had the grid acted on it too, the row
    // would be 2.
    EXPECT_EQ(Grid->Row(), 1);
}

TEST_F(EditLinkTest, EnterOnARefusedValueKeepsTheEditorWithThePreviousText) {
    // Refuses beta alone, so the alpha already in the cell stays valid.
    Grid->OnCellValidate = [](TObject*, Integer, Integer, String& Value, bool& Valid) { Valid = Value != u"beta"; };
    Open();
    Link->List->SetItemIndex(1);
    Key(VK_RETURN);
    EXPECT_TRUE(Grid->EditMode());
    EXPECT_TRUE(Link->List->Visible());
    // The list itself goes back to alpha, so the refused choice is not left selected in the open
    // editor.
    EXPECT_EQ(Value(), u"alpha");
    EXPECT_EQ(Grid->Cells(1, 1), u"alpha");
    EXPECT_EQ(Grid->Row(), 1);
}

TEST_F(EditLinkTest, EscRestoresTheTextFromBeforeTheEdit) {
    Open();
    // The selection has to change first; otherwise finding alpha after Escape would prove nothing.
    Link->List->SetItemIndex(2);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(1, 1), u"alpha");
}

TEST_F(EditLinkTest, HomeIsNeverAGridKeyAndEndIsUnlessWanted) {
    struct Case {
        Word Key;
        bool WantHomeEnd;
        bool GridKey;
    };
    // The flag decides for End alone: off, End belongs to the grid; on, to the list. Home belongs
    // to the list either way, Tab and Left go to the grid, and a letter stays with the list.
    for (const Case& C : {Case{VK_HOME, false, false}, Case{VK_HOME, true, false}, Case{VK_END, false, true},
                          Case{VK_END, true, false}, Case{VK_TAB, false, true}, Case{VK_LEFT, false, true},
                          Case{u'A', false, false}}) {
        Link->SetWantKeyHomeEnd(C.WantHomeEnd);
        EXPECT_EQ(Link->IsGridKey(C.Key), C.GridKey) << C.Key << " " << C.WantHomeEnd;
    }
    // Resets the flag whatever the last table row left, because the End check below needs it off.
    Link->SetWantKeyHomeEnd(false);
    Open();
    Key(VK_HOME);
    EXPECT_TRUE(Grid->EditMode());
    Key(VK_END);
    EXPECT_FALSE(Grid->EditMode());
}

TEST_F(EditLinkTest, TwoLinksOfOneNameOnTwoFormsEditAndCloseIndependently) {
    // A second form with its own grid and a link of the same name.
    auto* Form2 = Create<TForm>(nullptr);
    Form2->SetBounds(200, 200, 500, 300);
    auto* Grid2 = Create<TTestInput>(Form2);
    Grid2->SetParent(Form2);
    Grid2->SetColCount(4);
    Grid2->SetRowCount(5);
    // Options are read, extended and written back as a whole, so the ones already set are kept.
    TGridOptions Opts = Grid2->Options();
    Opts.Include(goEditing);
    Grid2->SetOptions(Opts);
    Grid2->OnGetEditorType = [](TObject*, Integer, Integer, TEditorType& E) { E = edCustom; };
    auto* Link2 = Create<TWordListLink>(Form2);
    Link2->SetName(u"Words");
    Grid2->SetEditLink(Link2);
    // Both links get the same pop-up settings as well as the same name, so only the link objects
    // themselves tell their pop-ups apart.
    for (TWordListLink* L : {Link, Link2}) {
        L->SetEditStyle(esPopup);
        L->SetPopupWidth(120);
        L->SetPopupHeight(80);
    }
    Grid2->SetCells(1, 1, u"gamma");

    Open();
    ASSERT_NE(Link->PopupForm(), nullptr);
    // The pop-up's name is "gridform" plus the link's name, so it does not tell the two links'
    // forms apart; the pointers compared below do.
    EXPECT_EQ(Link->PopupForm()->Name(), u"gridformWords");
    EXPECT_EQ(Link->PopupForm()->Width(), 120);
    Link->List->SetItemIndex(1);
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), u"beta");

    // The second form is shown only now, and its grid needs the focus before F2 can reach it.
    Form2->Show();
    Grid2->SetFocus();
    Pump();
    Grid2->FocusCell(1, 1);
    Key(VK_F2);
    ASSERT_TRUE(Grid2->EditMode());
    ASSERT_NE(Link2->PopupForm(), nullptr);
    EXPECT_NE(Link2->PopupForm(), Link->PopupForm());
    EXPECT_EQ(Link2->GetEditorValue(), u"gamma");
    Key(VK_ESCAPE);
    EXPECT_EQ(Grid2->Cells(1, 1), u"gamma");

    // Freeing one form leaves the other link's pop-up alive.
    TForm* Popup1 = Link->PopupForm();
    // Grid2 and Link2 were created with Form2 as owner and go with it, so neither may be used from
    // here on.
    Free(Form2);
    Pump();
    EXPECT_EQ(Link->PopupForm(), Popup1);
    EXPECT_EQ(Popup1->Name(), u"gridformWords");
    // A full edit on another cell shows that the first link still works, beyond its pointer being
    // unchanged.
    Grid->SetFocus();
    Grid->FocusCell(1, 2);
    Pump();
    Open();
    Key(VK_ESCAPE);
}

TEST_F(EditLinkTest, AFreedLinkIsForgottenByTheGrid) {
    Free(Link);
    // The fixture's own pointer would dangle after Free; the grid has to drop its pointer by
    // itself.
    Link = nullptr;
    EXPECT_EQ(Grid->EditLink(), nullptr);
}

// A combo box as the link's control: its selection changes reach
// OnComboChange with the picked item, as the grid's own combo's do.
TEST_F(EditingTest, AComboLinksChangesReachOnComboChange) {
    class TComboLink : public TEditLink {
    public:
        using TEditLink::TEditLink;
        TComboBox* Combo = nullptr;
        TWinControl* GetEditControl() override { return Combo; }
        void CreateEditor(TWinControl* AParent) override {
            // The combo is made and filled once; later calls only give it the parent they are
            // passed. Until the first call GetEditControl answers null and GetEditorValue an empty
            // text.
            if (!Combo) {
                Combo = Create<TComboBox>(this);
                Combo->SetStyle(csDropDownList);
                for (const char16_t* Word : {u"north", u"south"}) Combo->Items()->Add(Word);
            }
            Combo->SetParent(AParent);
        }
        String GetEditorValue() override { return Combo ? Combo->Text() : String(); }
    };
    auto* Link = Create<TComboLink>(Form);
    Grid->SetEditLink(Link);
    Grid->OnGetEditorType = [](TObject*, Integer, Integer, TEditorType& E) { E = edCustom; };
    std::vector<std::string> Changes;
    Grid->OnComboChange = [&](TObject*, Integer ACol, Integer ARow, Integer Index, const String& Text) {
        Changes.push_back(std::to_string(ACol) + " " + std::to_string(ARow) + " " + std::to_string(Index) + " " +
                          Utf8(Text));
    };
    Grid->FocusCell(2, 3);
    Pump();
    Key(VK_F2);
    ASSERT_TRUE(Grid->EditMode());
    ASSERT_NE(Link->Combo, nullptr);
    Link->Combo->SetItemIndex(1);
    Link->Combo->SetItemIndex(-1);
    // Each entry is column, row, index and text. Clearing the selection is reported too, as index
    // -1 with an empty text, hence the trailing space in "2 3 -1 ".
    EXPECT_EQ(Changes, (std::vector<std::string>{"2 3 1 south", "2 3 -1 "}));
    Key(VK_ESCAPE);
}

TEST_F(EditingTest, ANotifierRegisteredTwiceIsCalledOnceAndAnUnknownOneUnregistersQuietly) {
    class TCounter : public TGridChangeNotifier {
    public:
        using TGridChangeNotifier::TGridChangeNotifier;
        Integer Calls = 0;
        void CellsChanged(TRect) override { ++Calls; }
    };
    auto* Counter = Create<TCounter>(Form);
    auto* Stranger = Create<TCounter>(Form);
    Grid->RegisterNotifier(Counter);
    // A second entry for the same notifier would make one committed edit count 2 instead of 1.
    Grid->RegisterNotifier(Counter);
    Grid->UnRegisterNotifier(Stranger);
    Edit();
    Type(u"x");
    Key(VK_RETURN);
    EXPECT_EQ(Counter->Calls, 1);
    EXPECT_EQ(Stranger->Calls, 0);
}
