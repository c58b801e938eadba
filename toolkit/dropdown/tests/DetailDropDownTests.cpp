// The detail drop-down on the headless window system: completion while
// typing, the keys, the type-ahead, cancelling and the cell drawing.

#include "DropDownTestSupport.h"
#include "dropdown/KelDetailDropDown.h"
#include "gridbase/MarkupRenderer.h"
#include "windowing/Input.h"

using namespace winapi;

namespace {

// Drives the drop-down through the headless window system and checks its text, selection, item
// index and open state after each step. Every test first calls NewDetail, which fills the list,
// focuses the edit and hooks OnSelect to the Selects counter, then sends keys or calls setters.
// Text and ItemIndex are checked together, because completion, Enter and the setter treat them
// differently and not each of them fires OnSelect. The last test compares pixels instead, drawing
// one cell and a hand-built reference bitmap.
class DetailDropDown : public DropDownTest {
protected:
    TKelDetailDropDown* NewDetail(std::initializer_list<const char16_t*> Captions) {
        Form = NewForm();
        auto* Edit = Create<TKelDetailDropDown>(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(20, 20, 200, 21);
        for (const char16_t* Caption : Captions)
            Edit->Items()->Add()->SetCaption(Caption);
        // Hooked up after the captions are added, so Selects counts only events from here on.
        Edit->OnSelect = [this](TObject*) { ++Selects; };
        Edit->SetFocus();
        Pump();
        return Edit;
    }

    String Selected(TKelDetailDropDown* Edit) {
        return Edit->Text().substr(size_t(Edit->SelStart()), size_t(Edit->SelLength()));
    }

    TForm* Form = nullptr;
    int Selects = 0;
};

} // namespace

TEST_F(DetailDropDown, TypingCompletesWithTheFirstMatchingCaption) {
    auto* Edit = NewDetail({u"Apple", u"Apricot", u"Banana"});
    // The rows build on each other in one edit. After "a" the tail "pple" is selected, so "p"
    // replaces it, leaving "ap", which completes to "apple" again; "r" then gives "apr", which
    // only Apricot matches. The typed part keeps its lower case.
    const struct {
        const char16_t* Typed;
        const char16_t* Text;
        const char16_t* Selection;
        Integer Index;
    } Cases[] = {
        {u"a", u"apple", u"pple", 0},
        {u"p", u"apple", u"ple", 0},
        {u"r", u"apricot", u"icot", 1},
    };
    for (const auto& Case : Cases) {
        Type(Case.Typed);
        // The row number comes from pointer subtraction, so Case has to stay a reference into
        // Cases; a copy would give a meaningless number.
        EXPECT_EQ(Edit->Text(), Case.Text) << Integer(&Case - Cases);
        EXPECT_EQ(Selected(Edit), Case.Selection) << Integer(&Case - Cases);
        EXPECT_EQ(Edit->ItemIndex(), Case.Index) << Integer(&Case - Cases);
    }
    // Completion moves ItemIndex without raising OnSelect.
    EXPECT_EQ(Selects, 0);
}

TEST_F(DetailDropDown, NoMatchKeepsTheTypedTextAndBackspaceDoesNotComplete) {
    auto* Edit = NewDetail({u"Apple", u"Apricot", u"Banana"});
    // The "a" first completes to "apple"; the "x" overwrites the selected "pple", and as no
    // caption starts with "ax" the caret stays at 2 with nothing selected.
    Type(u"ax");
    EXPECT_EQ(Edit->Text(), u"ax");
    EXPECT_EQ(Edit->SelStart(), 2);
    EXPECT_EQ(Edit->SelLength(), 0);

    Edit->SetText(u"");
    Type(u"ap");
    EXPECT_EQ(Edit->Text(), u"apple");
    Key(VK_BACK); // deletes the selected tail
    EXPECT_EQ(Edit->Text(), u"ap");
    // Nothing is selected now, so this removes the "p". The remaining "a" would match Apple if it
    // had been typed, but a deletion does not complete.
    Key(VK_BACK);
    EXPECT_EQ(Edit->Text(), u"a");
    // Home, arrows and cutting everything never bring a caption in.
    Key(VK_HOME);
    // Puts the caret behind the "a" again, so that the Backspace below has a character to delete.
    Key(VK_RIGHT);
    EXPECT_EQ(Edit->Text(), u"a");
    Key(VK_BACK);
    EXPECT_EQ(Edit->Text(), u"");
}

TEST_F(DetailDropDown, EnterSelectsOnlyAnExactCaption) {
    auto* Edit = NewDetail({u"Apple", u"Apricot", u"Banana"});
    Edit->SetTextUnformatted(u"Banana");
    Key(VK_RETURN);
    EXPECT_EQ(Edit->ItemIndex(), 2);
    EXPECT_EQ(Selects, 1);

    Edit->SetText(u"");
    Type(u"a"); // "apple": the typed part differs in case from "Apple"
    Key(VK_RETURN);
    EXPECT_EQ(Edit->Text(), u"apple");
    // Typing had already set this index through completion; Enter adds no OnSelect, so the count
    // stays at 1.
    EXPECT_EQ(Edit->ItemIndex(), 0);
    EXPECT_EQ(Selects, 1);
}

TEST_F(DetailDropDown, ItemIndexSetterClearsAndIgnores) {
    auto* Edit = NewDetail({u"Apple", u"Apricot", u"Banana"});
    Edit->SetItemIndex(1);
    EXPECT_EQ(Edit->Text(), u"Apricot");
    // The setter selects the whole caption: "Apricot" has 7 characters.
    EXPECT_EQ(Edit->SelLength(), 7);
    EXPECT_EQ(Selects, 1);
    // With three items the setter accepts -1 to 2; the values just outside, 3 and -2, leave index
    // 1 in place.
    Edit->SetItemIndex(3); // Count
    Edit->SetItemIndex(-2);
    EXPECT_EQ(Edit->ItemIndex(), 1);
    Edit->SetItemIndex(-1);
    EXPECT_EQ(Edit->ItemIndex(), -1);
    EXPECT_EQ(Edit->Text(), u"");
    // Only the first call counted: neither ignored values nor clearing with -1 raise OnSelect.
    EXPECT_EQ(Selects, 1);
}

TEST_F(DetailDropDown, KeysMoveThroughTheOpenListAndCancelRestores) {
    auto* Edit = NewDetail({u"A0", u"A1", u"A2", u"A3", u"A4", u"A5", u"A6", u"A7", u"A8", u"A9", u"B0", u"B1"});
    Edit->SetItemHeight(20);
    Edit->SetItemIndex(2);
    Selects = 0;
    Edit->ShowDropDown();
    Pump();
    ASSERT_TRUE(Edit->DroppedDown());
    TKelCustomItemSelector* List = Edit->ItemSelector();
    // The page steps below rest on five visible rows, so the test stops here if the list has
    // another size.
    ASSERT_EQ(List->GetVisibleItemCount(), 5);
    const struct {
        Integer Key;
        // Starting from 2, Page Down adds 5 to give 7, then 12 is cut to 11, the last item. Down
        // stays there, Up gives 10 and Page Up 5.
        Integer Index;
    } Steps[] = {{VK_NEXT, 7}, {VK_NEXT, 11}, {VK_DOWN, 11}, {VK_UP, 10}, {VK_PRIOR, 5}, {VK_HOME, 0}, {VK_END, 11}};
    for (const auto& Step : Steps) {
        Key(Step.Key);
        EXPECT_EQ(Edit->ItemIndex(), Step.Index) << Step.Key;
        EXPECT_EQ(List->ItemIndex(), Step.Index) << Step.Key;
        EXPECT_TRUE(Edit->DroppedDown()) << Step.Key;
    }
    EXPECT_EQ(Edit->Text(), u"B1");
    Key(VK_ESCAPE);
    EXPECT_FALSE(Edit->DroppedDown());
    // Escape brings back the index held when the list opened, although the keys had already moved
    // the edit to "B1".
    EXPECT_EQ(Edit->ItemIndex(), 2);
    EXPECT_EQ(Edit->Text(), u"A2");

    // Closed, the arrows step the control itself and stop at the ends.
    Key(VK_UP);
    Key(VK_UP);
    Key(VK_UP);
    EXPECT_EQ(Edit->ItemIndex(), 0);
    EXPECT_EQ(Edit->Text(), u"A0");
}

TEST_F(DetailDropDown, TheListOpensWithTheSelectedItemFullyInView) {
    auto* Edit = NewDetail({u"A0", u"A1", u"A2", u"A3", u"A4", u"A5", u"A6", u"A7", u"A8", u"A9", u"B0", u"B1"});
    Edit->SetItemHeight(20);
    for (Integer Index : {11, 6, 0}) {
        SCOPED_TRACE(Index);
        Edit->SetItemIndex(Index);
        Key(VK_F4);
        ASSERT_TRUE(Edit->DroppedDown());
        TKelCustomItemSelector* List = Edit->ItemSelector();
        // The row's rectangle is in panel coordinates. Going through the screen into the list's
        // client area takes in wherever the panel stands after scrolling, so the row can be held
        // against 0 and ClientHeight.
        const TRect Item = List->Panel()->ItemRect(Index);
        const TPoint Top = List->ScreenToClient(List->Panel()->ClientToScreen({Item.Left, Item.Top}));
        const TPoint Bottom = List->ScreenToClient(List->Panel()->ClientToScreen({Item.Right, Item.Bottom}));
        EXPECT_GE(Top.Y, 0);
        EXPECT_LE(Bottom.Y, List->ClientHeight());
        // The list must be closed before the next round, which sets a new index and has F4 open it
        // afresh.
        Key(VK_ESCAPE);
        ASSERT_FALSE(Edit->DroppedDown());
    }
}

TEST_F(DetailDropDown, TypeAheadCollectsCharactersForHalfASecond) {
    auto* Edit = NewDetail({u"Apple", u"Grape", u"Gruel", u"Rhubarb"});
    Edit->ShowDropDown();
    Pump();
    Type(u"g");
    EXPECT_EQ(Edit->ItemIndex(), 1);
    Advance(300);
    Pump();
    Type(u"r");
    // Grape starts with "gr" too, so the longer search moves past the current item to Gruel. Had
    // the "g" been forgotten, "r" alone would have given Rhubarb, index 3.
    EXPECT_EQ(Edit->ItemIndex(), 2); // "GR"
    EXPECT_TRUE(Edit->DroppedDown());
    // Longer than the half second, so the collected "gr" is dropped; otherwise the next key would
    // search for "grr".
    Advance(600);
    Pump();
    Type(u"r");
    EXPECT_EQ(Edit->ItemIndex(), 3); // a new search: "R"
    // A key that produces no character adds nothing.
    Key(VK_SHIFT);
    Key(VK_F2);
    EXPECT_EQ(Edit->ItemIndex(), 3);
    EXPECT_EQ(Edit->Text(), u"Rhubarb");
    Key(VK_RETURN);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->Text(), u"Rhubarb");
}

TEST_F(DetailDropDown, NotesStartOneCaptionLineAndTwoPixelsBelowTheCellTop) {
    auto* Edit = NewDetail({u"Apple"});
    Edit->Items()->Items(0)->SetNotes(u"X");
    Edit->CaptionFont()->SetColor(clBlue);
    Edit->NotesFont()->SetColor(clRed);
    Edit->CaptionFont()->SetHeight(-20);
    // The first row with a pixel of the red notes (their edges are blended).
    const auto TopRedRow = [](TBitmap* Bitmap) {
        // The low byte of a TColor is red and the next one green. White has full red but also full
        // green, and the blue caption has no red, so neither counts as notes.
        for (Integer Y = 0; Y < Bitmap->Height(); ++Y)
            for (Integer X = 0; X < Bitmap->Width(); ++X)
                if (const TColor C = Bitmap->Canvas()->Pixels(X, Y); (C & 0xFF) == 0xFF && ((C >> 8) & 0xFF) < 0xC0)
                    return Y;
        return -1;
    };
    auto Cell = std::make_unique<TBitmap>();
    Cell->SetSize(200, 80);
    // A blank bitmap must hold no red, so that a row found later comes from the drawing.
    ASSERT_EQ(TopRedRow(Cell.get()), -1);
    Edit->DrawItem(Cell->Canvas(), TRect(0, 10, 200, 80), 0);

    auto Expected = std::make_unique<TBitmap>();
    Expected->SetSize(200, 80);
    Expected->Canvas()->Font()->Assign(Edit->CaptionFont());
    // Measured while the caption font is still assigned; after the switch to the notes font it
    // would be the wrong line height.
    const Integer Line = Expected->Canvas()->TextHeight(u"gh");
    Expected->Canvas()->Font()->Assign(Edit->NotesFont());
    TMarkupDrawParams Params;
    Params.Canvas = Expected->Canvas();
    Params.Text = u"X";
    // The cell starts at 10, so a caption line of 24 pixels, say, would put the notes at 36.
    Params.Rect = TRect(4, 10 + 2 + Line, 196, 80);
    TMarkupDrawResult Result;
    Expected->Canvas()->Brush()->SetStyle(bsClear);
    DrawMarkupOnCanvas(Params, Result);
    // Without this, two drawings lacking any red would both give -1 and compare equal.
    ASSERT_GE(TopRedRow(Expected.get()), 0);
    EXPECT_EQ(TopRedRow(Cell.get()), TopRedRow(Expected.get()));
}
