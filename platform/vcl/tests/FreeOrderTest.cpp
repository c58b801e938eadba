// Objects that point at each other (a container and what it holds, a control
// and the component it uses) can be freed in either order. The one freed
// first unlinks itself, or frees its partner where it owns it; the one left
// holds no pointer to the freed one, keeps working, and is freed in turn
// without touching freed memory (the sanitizer build catches any touch).

#include "VclTestSupport.h"
#include "graphics/ImageList.h"
#include "vcl/ActnList.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"
#include "vcl/PageControl.h"
#include "vcl/StaticText.h"
#include "vcl/StdCtrls.h"

#include <functional>

namespace {

// Two linked objects; neither has an owner, so only their link ties them.
struct TLinked {
    // The object that FirstFreesSecond speaks of as the owner. In the form and main menu case it
    // is a form of the case's own, not the form handed to Make.
    TObject* First;
    // The partner. When FirstFreesSecond is set, this pointer dangles once First has been freed,
    // so the test must not use it again.
    TObject* Second;
};

struct TLinkCase {
    // Shown in the trace together with the order of freeing, so a failure tells which of a case's
    // two runs it came from.
    const char* What;
    // Made on a shown form, so windows exist while the two are linked.
    std::function<TLinked(TForm* Form)> Make;
    // The first frees the second with itself (it owns it).
    bool FirstFreesSecond;
    // Uses the one left after its partner is freed; fails where it still
    // refers to the partner. Not needed for a second its first frees.
    std::function<void(TObject* Left)> FirstAlone;
    // May be null only where FirstFreesSecond is set: the test then skips the call, and calling an
    // empty std::function would throw.
    std::function<void(TObject* Left)> SecondAlone;
};

// Turns the plain TObject back into the type a check needs. EXPECT_NE is used because the ASSERT
// macros need a function returning void; a wrong type is recorded as a failure and null is
// returned.
template <class T> T* As(TObject* Object) {
    auto* Result = dynamic_cast<T*>(Object);
    EXPECT_NE(Result, nullptr);
    return Result;
}

// A sheet on a page control whose other sheet comes first; with Active the
// returned sheet is the one shown.
TLinked SheetOnPages(TForm* Form, bool Active) {
    auto* Pages = Create<TPageControl>(nullptr);
    Pages->SetParent(Form);
    // Owned by the page control, so it goes when Pages goes, and it is the page that remains when
    // Sheet is freed first.
    auto* Other = Create<TTabSheet>(Pages);
    Other->SetPageControl(Pages);
    // Without an owner this sheet must outlive the page control when that is freed first.
    auto* Sheet = Create<TTabSheet>(nullptr);
    Sheet->SetCaption(u"Sheet");
    // Joins after Other, so Other is Pages(0) and Sheet follows it. The checks rely on Pages(0)
    // being the survivor.
    Sheet->SetPageControl(Pages);
    if (Active) Pages->SetActivePage(Sheet);
    return {Pages, Sheet};
}

// Two pages less the freed one leaves one. Where the freed sheet was the active one, the page
// control must have moved on to the remaining page rather than keep the old pointer.
void PageControlWithoutSheet(TObject* Left) {
    auto* Pages = As<TPageControl>(Left);
    EXPECT_EQ(Pages->PageCount(), 1);
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
    // Walks the page list and repaints, so a freed sheet still listed would be touched here.
    Pages->SelectNextPage(true);
    Pages->Invalidate();
}

// The sheet must look as if it had never joined a page control: no parent, and -1 for both its
// page and its tab index.
void SheetWithoutPageControl(TObject* Left) {
    auto* Sheet = As<TTabSheet>(Left);
    EXPECT_EQ(Sheet->PageControl(), nullptr);
    EXPECT_EQ(Sheet->Parent(), nullptr);
    EXPECT_EQ(Sheet->PageIndex(), -1);
    EXPECT_EQ(Sheet->TabIndex(), -1);
    // Caption, tab visibility and page index all concern a tab on a page control. With none left,
    // each setter has to return without reaching for the freed one.
    Sheet->SetCaption(u"Renamed");
    Sheet->SetTabVisible(false);
    Sheet->SetPageIndex(0);
}

// Serves both panel cases, with a windowed and with a graphic child.
void ContainerWithoutChildren(TObject* Left) {
    auto* Container = As<TWinControl>(Left);
    EXPECT_EQ(Container->ControlCount(), 0);
    // Realigning goes over the children, so it would trip on one that was freed but is still in
    // the list.
    Container->Realign();
    Container->Invalidate();
}

// Serves the panel cases and the focused control of a form. Setting bounds is where a control
// would turn to its parent, which must be null by now.
void ControlWithoutParent(TObject* Left) {
    auto* Control = As<TControl>(Left);
    EXPECT_EQ(Control->Parent(), nullptr);
    Control->SetBounds(1, 2, 30, 20);
}

void MenuWithoutItems(TObject* Left) {
    auto* Menu = As<TMenu>(Left);
    EXPECT_EQ(Menu->Items()->Count(), 0);
    // A menu that has lost its last item must still give a handle.
    EXPECT_NE(Menu->Handle(), nullptr);
}

// Each row gives the name, the maker, whether the first frees the second, and the checks for the
// first and the second left alone. The rows with true end in nullptr, because their second never
// outlives its first.
std::vector<TLinkCase> LinkCases() {
    return {
        {"page control and its shown sheet", [](TForm* Form) { return SheetOnPages(Form, true); }, false,
         PageControlWithoutSheet, SheetWithoutPageControl},
        {"page control and a hidden sheet", [](TForm* Form) { return SheetOnPages(Form, false); }, false,
         PageControlWithoutSheet, SheetWithoutPageControl},
        {"panel and a windowed child",
         [](TForm* Form) -> TLinked {
             auto* Panel = Create<TPanel>(nullptr);
             Panel->SetParent(Form);
             // Only the parent link joins the two: the button has no owner, so the panel must let
             // go of it and not free it.
             auto* Button = Create<TButton>(nullptr);
             Button->SetParent(Panel);
             return {Panel, Button};
         },
         false, ContainerWithoutChildren, ControlWithoutParent},
        {"panel and a graphic child",
         [](TForm* Form) -> TLinked {
             auto* Panel = Create<TPanel>(nullptr);
             Panel->SetParent(Form);
             // A label has no window of its own and is drawn by its parent, so unlinking it takes
             // another path than for the button.
             auto* Label = Create<TLabel>(nullptr);
             Label->SetParent(Panel);
             return {Panel, Label};
         },
         false, ContainerWithoutChildren, ControlWithoutParent},
        {"owner and the component it owns",
         [](TForm* Form) -> TLinked {
             auto* Panel = Create<TPanel>(nullptr);
             Panel->SetParent(Form);
             // Owned by the panel but parented to the form, so it is ownership alone that makes
             // the edit go with the panel. It must leave the form's children at the same time.
             auto* Edit = Create<TEdit>(Panel);
             Edit->SetParent(Form);
             return {Panel, Edit};
         },
         true,
         [](TObject* Left) { EXPECT_EQ(As<TComponent>(Left)->ComponentCount(), 0); }, nullptr},
        {"form and its focused control",
         [](TForm* Form) -> TLinked {
             auto* Edit = Create<TEdit>(nullptr);
             Edit->SetParent(Form);
             // Makes the edit the form's active control, a second link beside the parent one.
             // Freeing the edit has to clear both.
             Edit->SetFocus();
             EXPECT_EQ(Form->ActiveControl(), Edit);
             return {Form, Edit};
         },
         false,
         [](TObject* Left) {
             auto* Form = As<TForm>(Left);
             EXPECT_EQ(Form->ActiveControl(), nullptr);
             EXPECT_EQ(Form->ControlCount(), 0);
             // Focusing the form would pass the focus on to its active control, so a stale one
             // would be used here.
             Form->SetFocus();
         },
         ControlWithoutParent},
        {"grid and its in-place editor",
         [](TForm* Form) -> TLinked {
             auto* Grid = Create<TStringGrid>(nullptr);
             Grid->SetParent(Form);
             // Without goEditing the grid would not open an editor, and there would be no second
             // object to link.
             Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
             Grid->SetFocus();
             Grid->ShowEditor();
             EXPECT_NE(Grid->InplaceEditor(), nullptr);
             // The grid makes the editor itself, so the test can only ask for it and must not free
             // it after the grid.
             return {Grid, Grid->InplaceEditor()};
         },
         true,
         [](TObject* Left) {
             auto* Grid = As<TStringGrid>(Left);
             EXPECT_EQ(Grid->InplaceEditor(), nullptr);
             Grid->SetCells(1, 1, u"After");
             // Asks for the editor again after the first one was freed, so the grid must cope with
             // having none.
             Grid->ShowEditor();
         },
         nullptr},
        {"pop-up menu and its item",
         [](TForm*) -> TLinked {
             auto* Menu = Create<TPopupMenu>(nullptr);
             auto* Item = Create<TMenuItem>(nullptr);
             Item->SetCaption(u"Item");
             Menu->Items()->Add(Item);
             // Asking for the handle builds the menu while the item is in it, so that freeing the
             // item has to deal with a menu already built.
             Menu->Handle();
             return {Menu, Item};
         },
         true, MenuWithoutItems, nullptr},
        {"menu item and its sub-item",
         [](TForm*) -> TLinked {
             auto* Item = Create<TMenuItem>(nullptr);
             auto* Sub = Create<TMenuItem>(nullptr);
             // Neither item belongs to a menu, so this covers the link between items alone.
             Item->Add(Sub);
             return {Item, Sub};
         },
         true,
         [](TObject* Left) {
             auto* Item = As<TMenuItem>(Left);
             EXPECT_EQ(Item->Count(), 0);
             Item->SetCaption(u"Renamed");
             Item->Click();
         },
         nullptr},
        {"form and its main menu",
         [](TForm* Form) -> TLinked {
             // A form of its own, so that the test's form stays out of the pair and is freed
             // separately at the end.
             auto* Form2 = Create<TForm>(nullptr);
             Form2->SetBounds(Form->Left() + 20, Form->Top() + 20, 200, 150);
             Form2->Show();
             auto* Menu = Create<TMainMenu>(nullptr);
             Menu->Items()->Add(Create<TMenuItem>(Menu));
             Form2->SetMenu(Menu);
             // The menu records the window it is on. This is the link that must read null once the
             // form is freed.
             EXPECT_EQ(Menu->Window(), Form2->Handle());
             return {Form2, Menu};
         },
         false,
         [](TObject* Left) {
             auto* Form = As<TForm>(Left);
             EXPECT_EQ(Form->Menu(), nullptr);
             // Drops the window and builds it anew, the moment at which a menu still remembered by
             // the form would be put on it again.
             Form->RecreateWnd();
             Form->HandleNeeded();
         },
         [](TObject* Left) {
             auto* Menu = As<TMainMenu>(Left);
             EXPECT_EQ(Menu->Window(), nullptr);
             // Changes the menu after its window is gone, which must not lead it back to that
             // window.
             Menu->Items()->Add(Create<TMenuItem>(Menu));
         }},
        {"form and its pop-up parent",
         [](TForm* Form) -> TLinked {
             auto* Child = Create<TForm>(nullptr);
             Child->SetPopupParent(Form);
             Child->Show();
             // The second is the test's own form here. With the child freed first, Left is Form,
             // so the test leaves it to the final Free; with Form freed first, that final Free is
             // skipped.
             return {Child, Form};
         },
         false,
         [](TObject* Left) {
             auto* Child = As<TForm>(Left);
             EXPECT_EQ(Child->PopupParent(), nullptr);
             // The new window is made without the pop-up parent, which no longer exists.
             Child->RecreateWnd();
             Child->HandleNeeded();
         },
         [](TObject*) {}},
        {"control and its pop-up menu",
         [](TForm* Form) -> TLinked {
             auto* Button = Create<TButton>(nullptr);
             Button->SetParent(Form);
             auto* Menu = Create<TPopupMenu>(nullptr);
             Button->SetPopupMenu(Menu);
             return {Button, Menu};
         },
         false, [](TObject* Left) { EXPECT_EQ(As<TControl>(Left)->PopupMenu(), nullptr); },
         [](TObject*) {}},
        {"pop-up menu and the control it popped up for",
         [](TForm* Form) -> TLinked {
             auto* Button = Create<TButton>(nullptr);
             Button->SetParent(Form);
             auto* Menu = Create<TPopupMenu>(nullptr);
             // Sets the link directly, so no menu has to be popped up and closed.
             Menu->SetPopupComponent(Button);
             return {Menu, Button};
         },
         false, [](TObject* Left) { EXPECT_EQ(As<TPopupMenu>(Left)->PopupComponent(), nullptr); },
         [](TObject* Left) { As<TControl>(Left)->Invalidate(); }},
        {"menu and its image list",
         [](TForm*) -> TLinked {
             auto* Menu = Create<TPopupMenu>(nullptr);
             auto* Images = Create<TImageList>(nullptr);
             Menu->SetImages(Images);
             // Builds the menu with its images set, so the list is in use before either is freed.
             Menu->Handle();
             return {Menu, Images};
         },
         false,
         [](TObject* Left) {
             auto* Menu = As<TMenu>(Left);
             EXPECT_EQ(Menu->Images(), nullptr);
             Menu->Items()->Add(Create<TMenuItem>(Menu));
         },
         [](TObject*) {}},
        {"action and its control",
         [](TForm* Form) -> TLinked {
             auto* Action = Create<TAction>(nullptr);
             Action->SetCaption(u"Run");
             auto* Button = Create<TButton>(nullptr);
             Button->SetParent(Form);
             // The button takes over the caption "Run" from the action, which is why the caption
             // is set before this line.
             Button->SetAction(Action);
             return {Action, Button};
         },
         false,
         [](TObject* Left) {
             auto* Action = As<TAction>(Left);
             // An action passes its changes on to the controls linked to it, so a freed button
             // still in its list would be touched here.
             Action->SetCaption(u"Run again");
             Action->SetEnabled(false);
         },
         [](TObject* Left) {
             auto* Button = As<TButton>(Left);
             EXPECT_EQ(Button->Action(), nullptr);
             // Losing the action clears the link but not what was taken from it: the caption stays
             // "Run".
             EXPECT_EQ(Button->Caption(), u"Run");
         }},
        {"label and its focus control",
         [](TForm* Form) -> TLinked {
             auto* Label = Create<TLabel>(nullptr);
             Label->SetParent(Form);
             auto* Edit = Create<TEdit>(nullptr);
             Edit->SetParent(Form);
             Label->SetFocusControl(Edit);
             return {Label, Edit};
         },
         false, [](TObject* Left) { EXPECT_EQ(As<TLabel>(Left)->FocusControl(), nullptr); }, [](TObject*) {}},
        {"static text and its focus control",
         [](TForm* Form) -> TLinked {
             auto* Text = Create<TStaticText>(nullptr);
             Text->SetParent(Form);
             auto* Edit = Create<TEdit>(nullptr);
             Edit->SetParent(Form);
             Text->SetFocusControl(Edit);
             return {Text, Edit};
         },
         false, [](TObject* Left) { EXPECT_EQ(As<TStaticText>(Left)->FocusControl(), nullptr); },
         [](TObject*) {}},
    };
}

} // namespace

// Runs every case twice, once per order, each time on a new form with a newly made pair, so
// nothing carries over from one run to the next.
TEST_F(VclTest, LinkedObjectsFreeInEitherOrder) {
    for (const TLinkCase& Case : LinkCases())
        for (const bool FirstGoesFirst : {true, false}) {
            SCOPED_TRACE(std::string(Case.What) + (FirstGoesFirst ? ", first freed first" : ", second freed first"));
            TForm* Form = NewForm();
            Form->Show();
            Pump();
            TLinked Pair = Case.Make(Form);
            // Handles the messages that making the pair has queued, so the freeing starts from a
            // settled state.
            Pump();
            TObject* Gone = FirstGoesFirst ? Pair.First : Pair.Second;
            TObject* Left = FirstGoesFirst ? Pair.Second : Pair.First;
            Free(Gone);
            // Skipped only when the first has taken the second with it. For the pop-up menu and
            // its item, freeing the menu leaves Left dangling; freeing the item first leaves the
            // menu to be checked and freed.
            if (!(FirstGoesFirst && Case.FirstFreesSecond)) {
                // Messages queued before or during the freeing are delivered now, with one partner
                // gone.
                Pump();
                (FirstGoesFirst ? Case.SecondAlone : Case.FirstAlone)(Left);
                Pump();
                if (Left != Form) Free(Left);
            }
            // Together with the test on Left this frees the form exactly once, whether it is
            // outside the pair, the one left, or the one already gone.
            if (Gone != Form) Free(Form);
            Pump();
        }
}
