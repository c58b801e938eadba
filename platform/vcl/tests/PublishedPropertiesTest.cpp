// The published properties a layout sets, read and written by name, and
// event properties bound to published methods of the form class.

#include "VclTestSupport.h"
#include "vcl/DateTimePicker.h"
#include "vcl/RichEdit.h"
#include "rtl/ClassBuilder.h"
#include "vcl/StdCtrls.h"
#include "vcl/CheckLst.h"
#include "vcl/PageControl.h"
#include "vcl/TrackBar.h"

namespace {

// Reads and writes published properties by their string names, and binds event properties to form
// methods that are registered by name. The form's four handlers each have a different signature
// and leave an effect a test can see: a counter goes up, or a reference argument is overwritten. A
// test names a handler in a TMethod that carries the form as its data, assigns it to a control's
// event property, then fires the event or reads the binding back. A handler whose signature
// differs from the event's is refused with EPropertyConvertError. Controls are created with the
// form as owner, so freeing the form ends each test.
class TEventForm : public TForm {
    RTL_CLASS(TEventForm)
public:
    explicit TEventForm(TComponent* AOwner) : TForm(AOwner) {}
    void ButtonClick(TObject*) { ++Clicks; }
    void FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
    void PagesChanging(TObject*, bool& AllowChange) { AllowChange = false; }
    void ItemMeasure(TWinControl*, Integer, Integer& Height) { Height = 30; }
    Integer Clicks = 0;
};

} // namespace

// The table is built once, on the first call, and shared by every instance. The strings are what
// the tests put into TMethod, so a renamed entry has to be renamed there too, while the member
// pointers tell the builder each handler's signature.
const TClassInfo& TEventForm::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TEventForm, TForm>()
                                       .Method(u"ButtonClick", &TEventForm::ButtonClick)
                                       .Method(u"FormClose", &TEventForm::FormClose)
                                       .Method(u"PagesChanging", &TEventForm::PagesChanging)
                                       .Method(u"ItemMeasure", &TEventForm::ItemMeasure)
                                       .Build();
    return Info;
}

TEST_F(VclTest, PublishedPropertiesAreSetByNameAndEventsBindToPublishedMethods) {
    auto* Form = Create<TEventForm>(nullptr);
    auto* Button = Create<TButton>(Form);
    Button->SetParent(Form);
    // An enumeration is written as the identifier of its value. The state goes back to wsNormal
    // below, before the button is used.
    SetEnumProp(Form, FindPropInfo(Form, u"WindowState"), u"wsMaximized");
    EXPECT_EQ(Form->WindowState(), wsMaximized);
    // A set is written as element names and replaces the whole old value: afterwards the icons
    // equal exactly the one element named.
    SetSetProp(Form, FindPropInfo(Form, u"BorderIcons"), u"biSystemMenu");
    EXPECT_EQ(Form->BorderIcons(), TBorderIcons{biSystemMenu});
    SetEnumProp(Form, FindPropInfo(Form, u"WindowState"), u"wsNormal");
    // Comparing pointers shows that an object property hands out the button's own font and not a
    // copy. A failed cast gives null and stops the test at the assertion.
    auto* Font = dynamic_cast<TFont*>(GetObjectProp(Button, FindPropInfo(Button, u"Font")));
    ASSERT_EQ(Font, Button->Font());
    // GetPropInfo answers null for an unknown name, so a missing property is reported by name and
    // the loop goes on to the next.
    for (const char16_t* Name : {u"Left", u"Top", u"Width", u"Height", u"Align", u"Anchors", u"Caption",
                                 u"Color", u"TabOrder", u"TabStop", u"Visible", u"Enabled", u"Hint",
                                 u"ShowHint", u"Font", u"OnClick", u"OnEnter", u"OnKeyDown", u"DragMode",
                                 u"DragCursor", u"OnStartDrag", u"OnDragOver", u"OnDragDrop", u"OnEndDrag"})
        EXPECT_NE(GetPropInfo(Button, Name), nullptr) << Narrow(Name);
    for (const char16_t* Name : {u"AutoScroll", u"HorzScrollBar", u"AlphaBlend", u"Position", u"OnCreate",
                                 u"OnClose", u"OnCloseQuery", u"OnShow"})
        EXPECT_NE(GetPropInfo(Form, Name), nullptr) << Narrow(Name);

    // The data is the form, the object whose method runs, although the event belongs to the
    // button. One click therefore takes the form's counter from 0 to 1.
    SetMethodProp(Button, FindPropInfo(Button, u"OnClick"), TMethod{Form, u"ButtonClick", true});
    Button->Click();
    EXPECT_EQ(Form->Clicks, 1);
    TMethod Bound = GetMethodProp(Button, FindPropInfo(Button, u"OnClick"));
    EXPECT_EQ(Bound.Data, Form);
    EXPECT_EQ(Bound.Name, u"ButtonClick");
    // A method of another signature does not bind.
    EXPECT_THROW(SetMethodProp(Form, FindPropInfo(Form, u"OnShow"), TMethod{Form, u"FormClose", true}),
                 EPropertyConvertError);
    // FormClose, just refused by OnShow, binds here because OnClose passes a TCloseAction by
    // reference. The handler is only bound and read back, not run.
    SetMethodProp(Form, FindPropInfo(Form, u"OnClose"), TMethod{Form, u"FormClose", true});
    EXPECT_EQ(GetMethodProp(Form, FindPropInfo(Form, u"OnClose")).Name, u"FormClose");
    Free(Form);
}

TEST_F(VclTest, PickerAndRichEditPublishTheirProperties) {
    auto* Form = Create<TEventForm>(nullptr);
    auto* Picker = Create<TDateTimePicker>(Form);
    SetEnumProp(Picker, FindPropInfo(Picker, u"Kind"), u"dtkTime");
    EXPECT_EQ(Picker->Kind(), dtkTime);
    SetEnumProp(Picker, FindPropInfo(Picker, u"DateMode"), u"dmUpDown");
    EXPECT_EQ(Picker->DateMode(), dmUpDown);
    for (const char16_t* Name : {u"Date", u"Time", u"Format", u"MinDate", u"MaxDate", u"ShowCheckbox", u"Checked",
                                 u"ParseInput", u"OnChange", u"OnDropDown", u"OnCloseUp"})
        EXPECT_NE(GetPropInfo(Picker, Name), nullptr) << Narrow(Name);
    auto* Rich = Create<TRichEdit>(Form);
    EXPECT_NE(GetPropInfo(Rich, u"PlainText"), nullptr);
    EXPECT_NE(GetPropInfo(Rich, u"OnSelectionChange"), nullptr);
    Free(Form);
}

TEST_F(VclTest, StandardControlsPublishTheirEventsAndSettings) {
    auto* Form = Create<TEventForm>(nullptr);
    struct TCase {
        // Held as the base class, so the lookup has to go by the object's actual class to find
        // names such as ActivePage.
        TControl* Control;
        std::vector<const char16_t*> Names;
    };
    // The order matters: the code after the loop picks the page control, list box and scroll bar
    // by the indexes 0, 4 and 6.
    const TCase Cases[] = {
        {Create<TPageControl>(Form), {u"ActivePage", u"TabWidth", u"HotTrack", u"OnChange", u"OnChanging"}},
        {Create<TTabSheet>(Form), {u"PageControl", u"TabVisible", u"OnShow", u"OnHide"}},
        {Create<TTrackBar>(Form), {u"Position", u"Frequency", u"OnChange"}},
        {Create<TCheckListBox>(Form), {u"AllowGrayed", u"OnClickCheck", u"OnDrawItem", u"OnMeasureItem"}},
        {Create<TListBox>(Form), {u"Items", u"Sorted", u"Style", u"ItemHeight", u"MultiSelect", u"OnDrawItem",
                                   u"OnMeasureItem", u"OnClick"}},
        {Create<TComboBox>(Form), {u"Items", u"Style", u"ItemHeight", u"AutoComplete", u"OnChange", u"OnSelect",
                                    u"OnDropDown", u"OnCloseUp", u"OnDrawItem", u"OnMeasureItem"}},
        {Create<TScrollBar>(Form), {u"Kind", u"Min", u"Max", u"Position", u"PageSize", u"SmallChange",
                                     u"LargeChange", u"OnChange", u"OnScroll"}},
    };
    for (const TCase& Case : Cases)
        for (const char16_t* Name : Case.Names)
            EXPECT_NE(GetPropInfo(Case.Control, Name), nullptr) << Narrow(Case.Control->ClassName()) << "." << Narrow(Name);

    // A bound OnChanging vetoes; a measuring handler binds by its own signature.
    auto* Pages = dynamic_cast<TPageControl*>(Cases[0].Control);
    SetMethodProp(Pages, FindPropInfo(Pages, u"OnChanging"), TMethod{Form, u"PagesChanging", true});
    // Starts as true, so a false afterwards can only come from the bound handler.
    bool Allow = true;
    Pages->OnChanging(Pages, Allow);
    EXPECT_FALSE(Allow);
    auto* List = dynamic_cast<TListBox*>(Cases[4].Control);
    SetMethodProp(List, FindPropInfo(List, u"OnMeasureItem"), TMethod{Form, u"ItemMeasure", true});
    Integer Height = 0;
    // The event is called directly, so the list needs no item at index 0; the handler ignores the
    // index and turns the height from 0 into 30.
    List->OnMeasureItem(List, 0, Height);
    EXPECT_EQ(Height, 30);
    EXPECT_THROW(SetMethodProp(List, FindPropInfo(List, u"OnDrawItem"), TMethod{Form, u"ItemMeasure", true}),
                 EPropertyConvertError);
    // Scroll bar limits stream in an order that reads back.
    auto* Bar = dynamic_cast<TScrollBar*>(Cases[6].Control);
    // Max goes first so that 200 does not exceed the upper limit when Min is set, and Position
    // goes last so that 300 already lies within 200 to 500.
    SetOrdProp(Bar, FindPropInfo(Bar, u"Max"), 500);
    SetOrdProp(Bar, FindPropInfo(Bar, u"Min"), 200);
    SetOrdProp(Bar, FindPropInfo(Bar, u"Position"), 300);
    EXPECT_EQ(Bar->Position(), 300);
    Free(Form);
}
