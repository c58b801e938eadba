// The multi-column drop-down on the headless window system: completion while
// typing, Enter matching, the page keys, the list's size and rows, and how
// the wheel and the arrows in the open list reach ItemIndex.

#include "DropDownTestSupport.h"
#include "dropdown/DropDownForm.h"
#include "dropdown/KelDropDownRoutines.h"
#include "dropdown/ZuvEdiraRareriVavuRaze.h"
#include "rtl/Convert.h"
#include "windowing/Input.h"
#include "windowing/Paint.h"

#include <functional>

using namespace winapi;
using namespace ZuvEdiraRareriVavuRaze;

namespace {

// Drives the multi-column picker through a real form on the headless backend and checks what a
// user would see: its text, ItemIndex, OnSelect count and the rows and widths of its list. NewEdit
// or NewNumbered builds a focused picker, the test then sends keys, mouse events or property
// changes, and Pump lets them take effect before the expectations run. Form and Selects are shared
// between these helpers and the tests, so Form is the form of the latest picker and Selects keeps
// counting until a test clears it. In the open list the header takes row 0, so item N stands in
// row N + 1.
class MultiColumn : public DropDownTest {
protected:
    // A row may hold fewer texts than there are columns, which is how a test gets an item without
    // a lookup string. Passing 0 for Columns leaves the columns to the caller. Each call
    // overwrites Form, so a test that builds several pickers in a loop frees the previous form
    // itself.
    TZuvEdiraRareriVavuRaze* NewEdit(std::initializer_list<std::initializer_list<const char16_t*>> Rows,
                                     Integer Columns = 2) {
        Form = NewForm();
        auto* Edit = Create<TZuvEdiraRareriVavuRaze>(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(20, 20, 200, 21);
        for (Integer I = 0; I < Columns; ++I)
            Edit->Columns()->Add()->SetHeader(u"Column " + IntToStr(I));
        for (const auto& Row : Rows) {
            TDropDownItem* Item = Edit->Items()->Add();
            for (const char16_t* Text : Row)
                Item->Text()->Add(Text);
        }
        Edit->EndUpdate();
        // Attached after the rows are filled, so nothing that happens during filling is counted.
        Edit->OnSelect = [this](TObject*) { ++Selects; };
        Edit->SetFocus();
        Pump();
        return Edit;
    }
    // NewEdit has already called EndUpdate when these items are added, so it is called once more
    // after them. The texts are predictable: item 2 reads "Item 2" in the first column and "Notes
    // 2" in the second.
    TZuvEdiraRareriVavuRaze* NewNumbered(Integer Count) {
        auto* Edit = NewEdit({});
        for (Integer I = 0; I < Count; ++I) {
            TDropDownItem* Item = Edit->Items()->Add();
            Item->Text()->Add(u"Item " + IntToStr(I));
            Item->Text()->Add(u"Notes " + IntToStr(I));
        }
        Edit->EndUpdate();
        return Edit;
    }
    // Each character as a real key: its key-down, the character, its key-up.
    void Press(const String& Text) {
        for (Char C : Text) {
            // Key codes of letters are those of the capitals, so u'b' is sent with the code of
            // u'B' while the character stays lower case. Other characters are sent with their own
            // value as the key code, which fits digits but not punctuation.
            const Integer VirtualKey = C >= u'a' && C <= u'z' ? C - u'a' + u'A' : C;
            Backend->PressKey(VirtualKey, String(1, C));
            Pump();
            Backend->ReleaseKey(VirtualKey);
            Pump();
        }
    }
    // The selected part of the text, which after a completion is the part the user has not typed.
    static String Selected(TZuvEdiraRareriVavuRaze* Edit) {
        return Edit->Text().substr(size_t(Edit->SelStart()), size_t(Edit->SelLength()));
    }
    TForm* Form = nullptr;
    int Selects = 0;
};

} // namespace

// The cases form one typing sequence in one picker, so their order matters. Each key replaces the
// selected rest of the previous completion: "a" gives "abacus" with "bacus" selected, "b" makes it
// "ab" plus "acus", and "o" makes "abo", which only "About" continues. After "x" nothing matches,
// and the index stays at 1 from the case before.
TEST_F(MultiColumn, TypingCompletesFromTheLookupColumnKeepingTheTypedCase) {
    auto* Edit = NewEdit({{u"Abacus", u"counting frame"}, {u"About", u"concerning"}});
    const struct {
        const char16_t* Typed;
        const char16_t* Text;
        const char16_t* Selection;
        Integer Index;
    } Cases[] = {
        {u"a", u"abacus", u"bacus", 0},
        {u"b", u"abacus", u"acus", 0},
        {u"o", u"about", u"ut", 1},
        {u"x", u"abox", u"", 1}, // no match: the typed text stays
    };
    for (const auto& Case : Cases) {
        // The distance from the start of the table is the case number shown on a failure. It needs
        // Case to be a reference into the table; a copy would have an unrelated address.
        SCOPED_TRACE(Integer(&Case - Cases));
        Press(Case.Typed);
        EXPECT_EQ(Edit->Text(), Case.Text);
        EXPECT_EQ(Selected(Edit), Case.Selection);
        EXPECT_EQ(Edit->ItemIndex(), Case.Index);
    }
    // Keys that produce no character never complete.
    Edit->SetText(u"");
    Key(VK_HOME);
    Key(VK_SHIFT);
    EXPECT_EQ(Edit->Text(), u"");
    // Completion moved ItemIndex several times above, yet none of it counts as a selection by the
    // user.
    EXPECT_EQ(Selects, 0);
}

// Two ways of matching are told apart here. Enter ignores case and puts the item's own spelling
// into the text, while GetItemIndex compares exactly and answers -1 for "ABOUT".
TEST_F(MultiColumn, EnterTakesTheItemOfACaseDifferentTextAndLookupColumnMinusOneMatchesNothing) {
    auto* Edit = NewEdit({{u"Abacus", u"counting frame"}, {u"About", u"concerning"}});
    Edit->SetText(u"ABACUS");
    Key(VK_RETURN);
    EXPECT_EQ(Edit->Text(), u"Abacus");
    EXPECT_EQ(Edit->ItemIndex(), 0);
    EXPECT_EQ(Edit->GetItemIndex(u"About"), 1);
    EXPECT_EQ(Edit->GetItemIndex(u"ABOUT"), -1);

    Edit->SetItemIndex(2); // the item count or more is ignored
    EXPECT_EQ(Edit->ItemIndex(), 0);
    Edit->SetItemIndex(-1);
    EXPECT_EQ(Edit->Text(), u"");

    // Without a lookup column an item has no text to offer, so choosing item 1 leaves the text
    // empty and Enter finds nothing to match, leaving "ABACUS" as typed.
    Edit->SetLookupColumn(-1);
    Edit->SetItemIndex(1);
    EXPECT_EQ(Edit->Text(), u"");
    Edit->SetText(u"ABACUS");
    Key(VK_RETURN);
    EXPECT_EQ(Edit->Text(), u"ABACUS");
    EXPECT_EQ(Edit->GetItemIndex(u"About"), -1);

    // The second column as the lookup column.
    Edit->SetLookupColumn(1);
    Edit->SetItemIndex(1);
    EXPECT_EQ(Edit->Text(), u"concerning");
}

TEST_F(MultiColumn, AnItemWithoutALookupStringCountsAsEmpty) {
    auto* Edit = NewEdit(
        {{u"Abacus", u"counting frame"}, {u"Short"}, {u"About", u"concerning"}, {u"Dollar", u"$ sign"}});
    // "Short" has no second text. It must still take a place in LookupItems, or the indexes of the
    // items behind it would no longer agree with those of Items.
    Edit->SetLookupColumn(1);
    EXPECT_EQ(Edit->LookupItems()->Count(), 4);
    EXPECT_EQ(Edit->LookupItems()->Strings(1), u"");
    EXPECT_EQ(Edit->GetItemIndex(u""), 1);
    EXPECT_EQ(Edit->GetItemIndex(u"concerning"), 2);
    Edit->SetItemIndex(1);
    EXPECT_EQ(Edit->Text(), u"");

    // The list's type-ahead passes over it.
    Edit->ShowDropDown();
    Pump();
    ASSERT_TRUE(Edit->DroppedDown());
    // "c" stops at the first match, "counting frame". Adding "on" makes the search "con", which
    // rules that item out and moves on to "concerning" at index 2, past the empty one.
    Type(u"c");
    EXPECT_EQ(Edit->ItemIndex(), 0);
    EXPECT_EQ(Edit->List()->Row(), 1);
    Type(u"on");
    EXPECT_EQ(Edit->ItemIndex(), 2);
    EXPECT_EQ(Edit->List()->Row(), 3);
    // Only Enter and Escape are special: "$" looks an item up too.
    Type(u"$");
    // No item starts with "con$", so reaching "$ sign" means the search began again with the new
    // character.
    EXPECT_EQ(Edit->ItemIndex(), 3);
    EXPECT_EQ(Edit->List()->Row(), 4);
    EXPECT_TRUE(Edit->DroppedDown());
}

// With 12 items the last index is 11, so paging down from 5 stops there instead of at 15, and
// paging up from 3 stops at 0. With nothing selected, paging down goes to the first item rather
// than ten further. A key that cannot move the index fires no OnSelect.
TEST_F(MultiColumn, PageKeysMoveTenItemsWithinTheList) {
    auto* Edit = NewNumbered(12);
    const struct {
        Integer From;
        Integer Key;
        Integer To;
        int Selects;
    } Cases[] = {
        {5, VK_NEXT, 11, 1},
        {11, VK_NEXT, 11, 0},
        {3, VK_PRIOR, 0, 1},
        {-1, VK_NEXT, 0, 1},
        {4, VK_DOWN, 5, 1},
        {0, VK_UP, 0, 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Integer(&Case - Cases));
        Edit->SetItemIndex(Case.From);
        // Cleared after the starting index is set, so that the count covers the key alone.
        Selects = 0;
        Key(Case.Key);
        EXPECT_EQ(Edit->ItemIndex(), Case.To);
        EXPECT_EQ(Selects, Case.Selects);
        EXPECT_FALSE(Edit->DroppedDown());
    }
}

TEST_F(MultiColumn, AFixedSizePopupHoldsWholeRows) {
    auto* Edit = NewNumbered(12);
    Edit->SetDropDownSizeable(false);
    // Both bands are hidden so that they take no part in the height, which is then expected to be
    // 7 * 22 + 27 = 181 although there are 12 items.
    Edit->DropDownHeader()->SetVisible(false);
    Edit->DropDownFooter()->SetVisible(false);
    Edit->ShowDropDown();
    Pump();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(Edit->DropDownForm()->Height(), 7 * 22 + 27);
}

// The two sides differ: with 4 items, 4 is refused and the old choice stays, while any negative
// index clears the choice, reads back as -1 and empties the text.
TEST_F(MultiColumn, AnIndexOutsideTheItemsIsNoneBeforeAndIgnoredAfter) {
    auto* Edit = NewNumbered(4);
    Edit->SetItemIndex(2);
    EXPECT_EQ(Edit->Text(), u"Item 2");
    Edit->SetItemIndex(4); // past the end: ignored
    EXPECT_EQ(Edit->ItemIndex(), 2);
    Edit->SetItemIndex(-3);
    EXPECT_EQ(Edit->ItemIndex(), -1);
    EXPECT_EQ(Edit->Text(), u"");
}

TEST_F(MultiColumn, HeaderCellsShadeFromTopToBottom) {
    auto* Edit = NewNumbered(3);
    Edit->SetHeaderColor(0xFFFFFF);
    Edit->SetHeaderColorTo(0x000000);
    Edit->ShowDropDown();
    Pump();
    ASSERT_TRUE(Edit->DroppedDown());
    TZazUruDava* List = Edit->List();
    List->Invalidate();
    Pump();
    const Integer Height = List->RowHeights(0), Width = List->ColWidths(0);
    // Makes sure that the two sampled lines, 2 and Height - 3, are distinct and in the right
    // order.
    ASSERT_GT(Height, 8);
    // White to black passes through greys, whose three channels are equal, so the lowest byte is
    // enough to compare brightness.
    const auto Grey = [&](Integer X, Integer Y) { return Integer(WindowPixel(List->Handle(), X, Y) & 0xFF); };
    // Lighter at the top than at the bottom, the same across each row.
    // (Right of the header text.)
    EXPECT_GT(Grey(Width - 8, 2), Grey(Width - 8, Height - 3) + 100);
    for (Integer Y : {2, Height - 3})
        EXPECT_EQ(Grey(Width - 16, Y), Grey(Width - 4, Y)) << Y;
}

TEST_F(MultiColumn, ColumnsShareThePopupWidthCarryingTheRounding) {
    const struct {
        std::vector<Integer> Widths;
        Integer FormWidth;
        std::vector<Integer> Expected;
    } Cases[] = {
        {{50, 50, 50}, 300, {99, 99, 100}}, // 300/151 each; the third gets the carried pixel
        {{10, 20, 30}, 200, {33, 66, 98}},  // the carry never exceeds a pixel
        {{80, 80, 80}, 300, {100, 100, 100}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.FormWidth);
        auto* Edit = NewEdit({{u"a", u"b", u"c"}}, 0);
        for (Integer W : Case.Widths)
            Edit->Columns()->Add()->SetWidth(W);
        Edit->ShowDropDown();
        Pump();
        ASSERT_TRUE(Edit->DroppedDown());
        Edit->DropDownForm()->SetWidth(Case.FormWidth);
        // Called directly after the width is set, so the result belongs to exactly this form width
        // and not to the one the popup opened with.
        Edit->SizeColumns();
        for (size_t I = 0; I < Case.Expected.size(); ++I)
            EXPECT_EQ(Edit->List()->ColWidths(Integer(I)), Case.Expected[I]) << I;
        Edit->HideDropDown(true);
        Free(Form);
        Pump();
    }
}

TEST_F(MultiColumn, AutoSizeTakesTheWidestTextAsOneLineShowsIt) {
    // Plain texts, a prefix that is not shown, a tab: each column as wide as
    // its widest text measured by the drop-down's text routine, plus 6.
    const std::vector<std::vector<const char16_t*>> Columns = {
        {u"Wide plain text", u"short", u"iiiiiiiiiiiiiiiiiiii"},
        {u"&Saved && kept", u"Saved & kept"},
        {u"a\tb", u"ab"},
    };
    for (const auto& Texts : Columns) {
        SCOPED_TRACE(Utf8(Texts[0]));
        auto* Edit = NewEdit({}, 1);
        // An empty header keeps its caption from being the widest text of the column.
        Edit->Columns()->Items(0)->SetHeader(u"");
        Edit->Columns()->Items(0)->SetAutoSize(true);
        for (const char16_t* Text : Texts)
            Edit->Items()->Add()->Text()->Add(Text);
        Edit->EndUpdate();
        Edit->ShowDropDown();
        Pump();
        ASSERT_TRUE(Edit->DroppedDown());
        // Measured on the popup's own canvas with the column's font, so the expected width follows
        // the fonts of the machine instead of fixed pixel counts.
        TCanvas* C = Edit->DropDownForm()->Canvas();
        C->Font()->Assign(Edit->Columns()->Items(0)->Font());
        Integer Widest = 0;
        for (const char16_t* Text : Texts) {
            TSize Size{0, 0};
            MeasureText(C, Text, Size);
            Widest = std::max(Widest, Integer(Size.cx) + 6);
        }
        EXPECT_EQ(Edit->List()->Columns()->Items(0)->Width(), Widest);
        Edit->HideDropDown(true);
        Free(Form);
        Pump();
    }
}

TEST_F(MultiColumn, AutoWidthsFollowEveryChangeOfTextImageOrFontBetweenOpenings) {
    // Cells measured at one opening are reused at the next; whatever changed
    // in between must show in the width, which is always the widest text
    // (plus 6), or the image and text (image width + 4 + text + 6), of the
    // items as they are now.
    auto* Edit = NewEdit({{u"aa"}, {u"bbbb"}, {u"c"}}, 1);
    TDropDownColumn* Column = Edit->Columns()->Items(0);
    Column->SetHeader(u"");
    Column->SetAutoSize(true);
    auto* Images = Create<TImageList>(Form);
    Images->SetWidth(30);
    Images->SetHeight(16);
    Edit->SetImages(Images);
    // Works the width out afresh from the current items, keeping nothing between steps, so a stale
    // measurement in the picker shows up as a difference. An image counts only in an image column
    // and for an index of 0 or more, adding 30 + 4 = 34; an empty text adds nothing, not even the
    // 6.
    auto Expected = [&] {
        TCanvas* C = Edit->DropDownForm()->Canvas();
        C->Font()->Assign(Column->Font());
        Integer Widest = 0;
        for (Integer I = 0; I < Edit->Items()->Count(); ++I) {
            const TDropDownItem* Item = Edit->Items()->Items(I);
            TSize Size{0, 0};
            MeasureText(C, Item->Column(0), Size);
            const Integer Image =
                Column->ColumnType() == ctImage && Item->ImageIndex() >= 0 ? Images->Width() + 4 : 0;
            Widest = std::max(Widest, Image + (Size.cx ? Integer(Size.cx) + 6 : 0));
        }
        return Widest;
    };
    // The steps build on each other and must stay in this order. The first fills whatever the
    // picker keeps between openings; later ones lengthen and shorten, and the insertion and
    // deletion at index 0 shift the other items and bring them back, so that index 2 is "c" again
    // for the image steps.
    const struct {
        const char* Change;
        std::function<void()> Apply;
    } Steps[] = {
        {"nothing", [] {}},
        {"a longer text", [&] { Edit->Items()->Items(2)->Text()->SetStrings(0, u"a much longer text"); }},
        {"the long text short again", [&] { Edit->Items()->Items(2)->Text()->SetStrings(0, u"c"); }},
        {"a larger font", [&] { Column->Font()->SetSize(16); }},
        {"a bold font", [&] { Column->Font()->SetStyle({fsBold}); }},
        {"an item inserted first", [&] { Edit->Items()->Insert(0)->Text()->Add(u"inserted widest text"); }},
        {"the widest item deleted", [&] { Edit->Items()->Delete(0); }},
        {"an image column", [&] { Column->SetColumnType(ctImage); }},
        {"an image on a short item", [&] { Edit->Items()->Items(2)->SetImageIndex(0); }},
        {"the image taken off", [&] { Edit->Items()->Items(2)->SetImageIndex(-1); }},
        {"a text emptied", [&] { Edit->Items()->Items(1)->Text()->SetStrings(0, u""); }},
    };
    for (const auto& Step : Steps) {
        SCOPED_TRACE(Step.Change);
        Step.Apply();
        Edit->EndUpdate();
        Edit->ShowDropDown();
        Pump();
        ASSERT_TRUE(Edit->DroppedDown());
        // The width is read from the open list's columns, not from the picker's own column
        // settings.
        EXPECT_EQ(Edit->List()->Columns()->Items(0)->Width(), Expected());
        Edit->HideDropDown(true);
        Pump();
    }
}

TEST_F(MultiColumn, RowsOfTheList) {
    // No items: one empty data row under the header.
    auto* Edit = NewEdit({});
    Edit->Columns()->Items(0)->SetAutoSize(true);
    Edit->Columns()->Items(0)->SetWidth(77);
    Edit->ShowDropDown();
    Pump();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(Edit->List()->RowCount(), 2);
    EXPECT_EQ(Edit->List()->FixedRows(), 1);
    EXPECT_EQ(Edit->List()->Columns()->Items(0)->Width(), 77); // the header alone sizes nothing
    EXPECT_EQ(Edit->List()->RowHeights(0), 25);
    Edit->HideDropDown(true);

    // Wrapped text grows a row only with a positive DropDownRowHeight.
    const String Long = u"a long text that wraps over several lines in a narrow column";
    // Each round frees the form of the picker before it, the first round that of the empty list
    // above. Only the first item has the long text, so row 2 serves as the one-line row to compare
    // with.
    for (Integer RowHeight : {22, 0}) {
        SCOPED_TRACE(RowHeight);
        Free(Form);
        Pump();
        auto* Wrapped = NewEdit({{u"Short", Long.c_str()}, {u"Other", u"x"}});
        Wrapped->Columns()->Items(1)->SetWordwrap(true);
        Wrapped->Columns()->Items(1)->SetWidth(60);
        Wrapped->SetDropDownRowHeight(RowHeight);
        Wrapped->ShowDropDown();
        Pump();
        ASSERT_TRUE(Wrapped->DroppedDown());
        TZazUruDava* List = Wrapped->List();
        if (RowHeight > 0) {
            EXPECT_GT(List->RowHeights(1), 40);
            EXPECT_EQ(List->RowHeights(2), 24);
        } else {
            EXPECT_EQ(List->RowHeights(1), List->RowHeights(2));
        }
        Wrapped->HideDropDown(true);
    }
}

TEST_F(MultiColumn, TheWheelOnlyScrollsWhileArrowsChooseAtOnce) {
    auto* Edit = NewNumbered(12);
    Edit->SetItemIndex(2);
    Edit->ShowDropDown();
    Pump();
    ASSERT_TRUE(Edit->DroppedDown());
    TZazUruDava* List = Edit->List();
    const TPoint Over = List->ClientToScreen({20, 60});
    Backend->MoveMouse(Over.X, Over.Y);
    Pump();
    Backend->Wheel(-120);
    Pump();
    // Item 2 stands in row 3, so the wheel has moved the list's row away from the chosen item
    // while ItemIndex still holds 2.
    EXPECT_NE(List->Row(), 3);
    EXPECT_EQ(Edit->ItemIndex(), 2);
    // A click elsewhere on the form closes the popup. It drops the row the wheel reached, but
    // further down it keeps item 3, which the arrow had already chosen.
    ClickAt(Form->ClientToScreen({300, 250}));
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->ItemIndex(), 2);
    EXPECT_EQ(Edit->Text(), u"Item 2");

    Edit->SetFocus();
    Pump();
    Edit->ShowDropDown();
    Pump();
    ASSERT_TRUE(Edit->DroppedDown());
    Key(VK_DOWN);
    EXPECT_EQ(Edit->ItemIndex(), 3);
    ClickAt(Form->ClientToScreen({300, 250}));
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->ItemIndex(), 3);
    EXPECT_EQ(Edit->Text(), u"Item 3");
}

// Opening the list notes the index to return to. Here that is 1, so Escape undoes both arrow steps
// to 3 at once; before any opening there is nothing noted and Escape must leave the choice alone.
TEST_F(MultiColumn, EscapeRestoresTheIndexOfTheOpeningOnlyAfterAnOpening) {
    auto* Edit = NewNumbered(6);
    Edit->SetItemIndex(1);
    Key(VK_ESCAPE); // never opened since the focus came: nothing changes
    EXPECT_EQ(Edit->ItemIndex(), 1);
    EXPECT_EQ(Edit->Text(), u"Item 1");

    Edit->ShowDropDown();
    Pump();
    ASSERT_TRUE(Edit->DroppedDown());
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Edit->ItemIndex(), 3);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->ItemIndex(), 1);
    EXPECT_EQ(Edit->Text(), u"Item 1");

    // Enter in the list takes the row and fires OnSelect once.
    Edit->ShowDropDown();
    Pump();
    Key(VK_DOWN);
    // The arrow has already moved the choice to item 2. Clearing the count here shows that Enter
    // fires OnSelect itself, even though the index no longer changes.
    Selects = 0;
    Key(VK_RETURN);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->ItemIndex(), 2);
    EXPECT_EQ(Selects, 1);
}

TEST_F(MultiColumn, LookupIncrTakesTheCharactersTheKeysProduced) {
    auto* Edit = NewEdit({{u"Abacus", u"1"}, {u"About", u"2"}, {u"Bread", u"3"}});
    Edit->SetLookupIncr(true);
    Press(u"b");
    EXPECT_EQ(Edit->ItemIndex(), 2);
    EXPECT_EQ(Edit->Text(), u"bread");
    // Without this restart the "a" below would join the earlier "b", and no item starts with "ba".
    Key(VK_SHIFT); // produces no character: the collected text starts again
    Edit->SetText(u"");
    Press(u"a");
    EXPECT_EQ(Edit->ItemIndex(), 0);
    EXPECT_EQ(Edit->Text(), u"abacus");
}

TEST_F(MultiColumn, NoDragSelectionStartsFromAPartlyVisibleRow) {
    auto* Edit = NewNumbered(12);
    Edit->ShowDropDown();
    Pump();
    ASSERT_TRUE(Edit->DroppedDown());
    TZazUruDava* List = Edit->List();
    // The first row below those that fit entirely. The check after it makes sure that such a row
    // exists, since otherwise there would be nothing to click.
    const Integer Partial = List->TopRow() + List->VisibleRowCount();
    ASSERT_LT(Partial, List->RowCount());
    for (Integer Row : {2, Partial}) {
        SCOPED_TRACE(Row);
        const TRect Cell = List->CellRect(0, Row);
        // Just 3 pixels below the cell's top edge, to land in the part of the cut-off row that
        // still shows.
        const TPoint At = List->ClientToScreen({Cell.Left + 5, Cell.Top + 3});
        Backend->MoveMouse(At.X, At.Y);
        Backend->PressButton();
        Pump();
        // Looked at while the button is still down, because the selecting state lasts only for the
        // drag.
        EXPECT_EQ(List->GridState(), Row == Partial ? gsNormal : gsSelecting);
        Backend->ReleaseButton();
        Pump();
        // Releasing the button on a row can take it and close the popup, so it is opened again for
        // the next row.
        if (!Edit->DroppedDown()) {
            Edit->ShowDropDown();
            Pump();
        }
    }
}
