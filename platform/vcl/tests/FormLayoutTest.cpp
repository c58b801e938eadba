// Text form layouts: a form read from its layout equals the form built in
// code, writing it back gives the same text, frames read their own layout,
// errors name the file and the line; and control action links.

#include "VclTestSupport.h"
#include "rtl/ClassBuilder.h"
#include "vcl/ActnList.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormLayout.h"
#include "vcl/Image.h"
#include "vcl/Frame.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "windowing/Input.h"

#include <memory>

using namespace winapi;

namespace {

// Turns layout text into live forms and back. ReadForm registers a text for TLayoutForm and
// creates the form, whose constructor reads that text; WriteLayoutText gives the text of a form,
// and the round-trip tests demand that the text written by a form built in code and by the form
// read from it are identical. Properties, events and classes are all found by name, so the class
// information below and the registrations in SetUp must be in place first. The last test needs no
// layout and follows two buttons linked to one action.
class TLayoutForm : public TForm {
    RTL_CLASS(TLayoutForm)
public:
    explicit TLayoutForm(TComponent* AOwner) : TForm(AOwner) {}
    TLayoutForm(TComponent* AOwner, Integer Dummy) : TForm(AOwner, Dummy) {}
    void btnOKClick(TObject*) { ++OKClicks; }
    void miExitClick(TObject*) { ++ExitClicks; }
    Integer OKClicks = 0;
    Integer ExitClicks = 0;
    bool LoadedSawButton = false;

protected:
    void Loaded() override {
        TForm::Loaded();
        LoadedSawButton = FindComponent(u"btnOK") != nullptr;
    }
};

// Its content comes from FrameLayout, which SetUp registers, so creating the frame already gives
// it btnInner.
class TLayoutFrame : public TFrame {
    RTL_CLASS(TLayoutFrame)
public:
    explicit TLayoutFrame(TComponent* AOwner) : TFrame(AOwner) {}
};

} // namespace

// A layout names its handlers as text, and only methods listed here can be found that way. Without
// its entry, a line such as OnClick = btnOKClick would fail with "Method btnOKClick not found".
// The information is built once, on first use.
const TClassInfo& TLayoutForm::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TLayoutForm, TForm>()
                                       .Method(u"btnOKClick", &TLayoutForm::btnOKClick)
                                       .Method(u"miExitClick", &TLayoutForm::miExitClick)
                                       .Build();
    return Info;
}

const TClassInfo& TLayoutFrame::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TLayoutFrame, TFrame>().Build();
    return Info;
}

namespace {

const char16_t* const FrameLayout = u"object LayoutFrame: TLayoutFrame\r\n"
                                    u"  Width = 200\r\n"
                                    u"  Height = 60\r\n"
                                    u"  object btnInner: TButton\r\n"
                                    u"    Left = 4\r\n"
                                    u"    Top = 4\r\n"
                                    u"    Width = 75\r\n"
                                    u"    Height = 25\r\n"
                                    u"    Caption = 'Inner'\r\n"
                                    u"    TabOrder = 0\r\n"
                                    u"  end\r\n"
                                    u"end\r\n";

class FormLayoutTest : public VclTest {
protected:
    // The reader looks up the class named on each object line, so the button classes and
    // TLayoutFrame have to be registered before a layout that mentions them is read.
    void SetUp() override {
        VclTest::SetUp();
        RegisterStandardClasses();
        RegisterClass<TLayoutForm>();
        RegisterClass<TLayoutFrame>();
        RegisterLayoutText(TLayoutFrame::StaticClassInfo(), FrameLayout, u"LayoutFrame.layout");
    }
    void TearDown() override {
        // A registered text outlives the test that set it, so the form's text is replaced by an
        // empty one. The frame's text can stay, because SetUp registers the same one again.
        RegisterLayoutText(TLayoutForm::StaticClassInfo(), u"", u"");
        VclTest::TearDown();
    }
    // Registration has to come first, since the text is read while the form is being created. The
    // file name given here is the one layout errors quote. If reading fails, the exception goes on
    // to the caller; otherwise the caller frees the form.
    TLayoutForm* ReadForm(const String& Text) {
        RegisterLayoutText(TLayoutForm::StaticClassInfo(), Text, u"LayoutForm.layout");
        return Create<TLayoutForm>(Application);
    }
    // Binds an event by the names of property and method, as a layout line does. A lambda assigned
    // to the event would have no method name for the writer to put into the text.
    static void Bind(TControl* Control, const String& Event, TComponent* Form, const String& Method) {
        SetMethodProp(Control, FindPropInfo(Control, Event), FindMethod(Form, Method));
    }
};

TEST_F(FormLayoutTest, FormReadFromItsLayoutEqualsTheFormBuiltInCode) {
    // Built in code.
    auto* Built = CreateNew<TLayoutForm>(Application);
    Built->SetName(u"LayoutForm");
    Built->SetBounds(100, 80, 400, 300);
    Built->SetCaption(u"Layout");
    auto* Main = new TMainMenu(Built);
    Main->SetName(u"mmMain");
    auto* File = new TMenuItem(Built);
    File->SetName(u"miFile");
    File->SetCaption(u"&File");
    Main->Items()->Add(File);
    auto* Exit = new TMenuItem(Built);
    Exit->SetName(u"miExit");
    Exit->SetCaption(u"E&xit");
    // The same steps as Bind, written out because a menu item is not a TControl.
    SetMethodProp(Exit, FindPropInfo(Exit, u"OnClick"), FindMethod(Built, u"miExitClick"));
    File->Add(Exit);
    auto* Popup = new TPopupMenu(Built);
    Popup->SetName(u"pmEdit");
    auto* Copy = new TMenuItem(Built);
    Copy->SetName(u"miCopy");
    Copy->SetCaption(u"&Copy");
    Popup->Items()->Add(Copy);
    Built->SetMenu(Main);
    auto* Panel = new TPanel(Built);
    Panel->SetName(u"pnlTop");
    Panel->SetParent(Built);
    Panel->SetAlign(alTop);
    Panel->SetHeight(41);
    Panel->SetCaption(u"");
    auto* Edit = new TEdit(Built);
    Edit->SetName(u"edtName");
    Edit->SetParent(Panel);
    Edit->SetBounds(96, 8, 121, 21);
    Edit->SetText(u"Vandrel");
    Edit->SetPopupMenu(Popup);
    auto* OK = new TButton(Built);
    OK->SetName(u"btnOK");
    OK->SetParent(Panel);
    OK->SetBounds(232, 8, 75, 25);
    OK->SetCaption(u"OK");
    OK->SetDefault(true);
    Bind(OK, u"OnClick", Built, u"btnOKClick");
    OK->SetTabOrder(0); // before the edit
    auto* Label = new TLabel(Built);
    Label->SetName(u"lblName");
    Label->SetParent(Built);
    Label->SetBounds(8, 56, 31, 13);
    Label->SetCaption(u"&Name");
    Label->SetFocusControl(Edit);
    // Create reads the frame's own layout, so btnInner exists before the frame gets its name and
    // parent.
    auto* Frame = Create<TLayoutFrame>(Built);
    Frame->SetName(u"fraInner");
    Frame->SetParent(Built);
    Frame->SetBounds(8, 80, 200, 60);
    // Taken while the form is still called LayoutForm, since the name is part of the text.
    String Text = WriteLayoutText(Built);

    // Read from the text that the built form writes.
    Built->SetName(u"Other");
    TLayoutForm* Read = ReadForm(Text);
    EXPECT_EQ(Read->Name(), u"LayoutForm");
    EXPECT_EQ(WriteLayoutText(Read), Text); // every property, child order and tab order alike
    // Set in Loaded, so it shows that the children were already there when Loaded ran.
    EXPECT_TRUE(Read->LoadedSawButton);
    auto* ReadOK = dynamic_cast<TButton*>(Read->FindComponent(u"btnOK"));
    auto* ReadEdit = dynamic_cast<TEdit*>(Read->FindComponent(u"edtName"));
    auto* ReadPanel = dynamic_cast<TPanel*>(Read->FindComponent(u"pnlTop"));
    ASSERT_TRUE(ReadOK && ReadEdit && ReadPanel);
    EXPECT_EQ(ReadOK->Parent(), ReadPanel);
    EXPECT_EQ(ReadOK->TabOrder(), 0);
    // The edit joined the panel first and held place 0; moving the button to 0 pushed it to 1, and
    // the layout has to keep that.
    EXPECT_EQ(ReadEdit->TabOrder(), 1);
    EXPECT_EQ(ReadEdit->Text(), u"Vandrel");
    EXPECT_EQ(ReadEdit->PopupMenu(), Read->FindComponent(u"pmEdit"));
    EXPECT_EQ(Read->Menu(), Read->FindComponent(u"mmMain"));
    EXPECT_EQ(static_cast<TLabel*>(Read->FindComponent(u"lblName"))->FocusControl(), ReadEdit);
    auto* ReadFrame = dynamic_cast<TLayoutFrame*>(Read->FindComponent(u"fraInner"));
    ASSERT_NE(ReadFrame, nullptr);
    EXPECT_NE(ReadFrame->FindComponent(u"btnInner"), nullptr); // from the frame's own layout
    EXPECT_EQ(ReadFrame->Left(), 8);
    // The event bindings work.
    ReadOK->Click();
    static_cast<TMenuItem*>(Read->FindComponent(u"miExit"))->Click();
    EXPECT_EQ(Read->OKClicks, 1);
    EXPECT_EQ(Read->ExitClicks, 1);
    Free(Read);
    Free(Built);
}

TEST_F(FormLayoutTest, InlineFrameChangesItsInheritedChildren) {
    // The inline frame first gets its children from its own layout. The "inherited" entry then
    // finds the existing btnInner and changes only its caption, instead of making a second button.
    TLayoutForm* Form = ReadForm(u"object LayoutForm: TLayoutForm\r\n"
                                 u"  inline fraInner: TLayoutFrame\r\n"
                                 u"    Left = 10\r\n"
                                 u"    inherited btnInner: TButton\r\n"
                                 u"      Caption = 'Changed'\r\n"
                                 u"    end\r\n"
                                 u"  end\r\n"
                                 u"end\r\n");
    auto* Frame = static_cast<TLayoutFrame*>(Form->FindComponent(u"fraInner"));
    ASSERT_NE(Frame, nullptr);
    EXPECT_EQ(Frame->Parent(), Form);
    EXPECT_EQ(Frame->Left(), 10);
    EXPECT_EQ(static_cast<TButton*>(Frame->FindComponent(u"btnInner"))->Caption(), u"Changed");
    Free(Form);
}

TEST_F(FormLayoutTest, LayoutErrorsNameFileAndLineAndMakeNoForm) {
    struct TCase {
        const char16_t* Text;
        const char16_t* Message;
    };
    // The number in brackets is the line of the text, counted from 1: Colour stands on the third
    // line and gives (3). An unterminated string is reported on the line where it opens.
    const TCase Cases[] = {
        {u"object LayoutForm: TLayoutForm\r\n  Caption = 'x'\r\n  Colour = clRed\r\nend\r\n",
         u"LayoutForm.layout(3): Property Colour does not exist"},
        {u"object LayoutForm: TLayoutForm\r\n  object X: TNoSuchControl\r\n  end\r\nend\r\n",
         u"LayoutForm.layout(2): Class TNoSuchControl not found"},
        {u"object LayoutForm: TLayoutForm\r\n  OnClick = NoHandler\r\nend\r\n",
         u"LayoutForm.layout(2): Method NoHandler not found"},
        {u"object LayoutForm: TLayoutForm\r\n  Caption = 'open\r\nend\r\n", u"LayoutForm.layout(2): Unterminated string"},
        {u"object LayoutForm: TLayoutForm\r\n  Color = clNoSuchColour\r\nend\r\n",
         u"LayoutForm.layout(2): Invalid property value: clNoSuchColour"},
    };
    // Taken before the failing reads, so that a half-made form still listed by Screen shows up as
    // a higher count.
    Integer Forms = Screen->FormCount();
    for (const TCase& Case : Cases) {
        try {
            ReadForm(Case.Text);
            // Reached only when a faulty layout was read without an exception.
            ADD_FAILURE() << Narrow(Case.Text);
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), Case.Message);
        }
        EXPECT_EQ(Screen->FormCount(), Forms);
    }
}

TEST_F(FormLayoutTest, ShownAndHiddenFormsReadBackAsTheyWereWritten) {
    for (bool Shown : {false, true}) {
        auto* Built = CreateNew<TLayoutForm>(Application);
        Built->SetName(u"LayoutForm");
        Built->SetBounds(100, 80, 400, 300);
        if (Shown) Built->Show();
        String Text = WriteLayoutText(Built);
        // Comparing with Shown covers both ways at once: the line must be there for a shown form
        // and absent for a hidden one.
        EXPECT_EQ(Text.find(u"Visible = True") != String::npos, Shown) << Narrow(Text);
        EXPECT_EQ(Text.find(u"Visible = False"), String::npos) << "a hidden form is the default";
        Built->SetName(u"Other");
        TLayoutForm* Read = ReadForm(Text);
        EXPECT_EQ(Read->Visible(), Shown);
        // HandleAllocated is asked first because Handle() creates the window when there is none,
        // which would spoil the check for the hidden form.
        EXPECT_EQ(Read->HandleAllocated() && IsWindowVisible(Read->Handle()), Shown);
        EXPECT_EQ(WriteLayoutText(Read), Text);
        Free(Read);
        Free(Built);
    }
}

TEST_F(FormLayoutTest, APictureIsStoredInTheLayoutPixelForPixel) {
    // A picture with alpha, written into the layout as its data and read
    // back into a new form: same class, same pixels.
    auto* Built = CreateNew<TLayoutForm>(Application);
    Built->SetName(u"LayoutForm");
    auto* Image = new TImage(Built);
    Image->SetName(u"imgLogo");
    Image->SetParent(Built);
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetPixelFormat(pf32bit);
    Bitmap->SetAlphaFormat(afDefined);
    TDecodedImage Pixels;
    Pixels.Width = 3;
    Pixels.Height = 2;
    Pixels.HasAlpha = true;
    // Six values for 3 x 2 pixels. Their top bytes run from 00 to FF with steps between, so a lost
    // or flattened alpha changes at least one of them.
    Pixels.Pixels = {0xFFFF0000u, 0x8000FF00u, 0x000000FFu, 0x40FFFFFFu, 0xFF000000u, 0xC0123456u};
    Bitmap->SetPixels(Pixels);
    Image->Picture()->SetGraphic(Bitmap.get());
    // The comparison below uses this copy, not the values above, so it tests the way through the
    // layout and not how a bitmap stores what it is given.
    const TDecodedImage Held = Bitmap->Pixels(); // as the bitmap keeps them
    const String Text = WriteLayoutText(Built);
    EXPECT_NE(Text.find(u"    Picture.Data = {\r\n      07544269746D6170"), String::npos) << Narrow(Text);
    Built->SetName(u"Other");
    TLayoutForm* Read = ReadForm(Text);
    auto* ReadImage = dynamic_cast<TImage*>(Read->FindComponent(u"imgLogo"));
    ASSERT_NE(ReadImage, nullptr);
    auto* ReadBitmap = dynamic_cast<TBitmap*>(ReadImage->Picture()->Graphic());
    ASSERT_NE(ReadBitmap, nullptr);
    const TDecodedImage Again = ReadBitmap->Pixels();
    // Checked with ASSERT because the loop below reads pixels by these dimensions.
    ASSERT_EQ(Again.Width, 3);
    ASSERT_EQ(Again.Height, 2);
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 3; ++X) EXPECT_EQ(Again.Pixel(X, Y), Held.Pixel(X, Y)) << X << "," << Y;
    EXPECT_EQ(WriteLayoutText(Read), Text);
    Free(Read);
    Free(Built);
}

TEST_F(FormLayoutTest, ControlFollowsItsActionWhileItShowsTheActionsValues) {
    TForm* Form = NewForm();
    auto* Action = new TAction(Form);
    Action->SetCaption(u"Run");
    Action->SetHint(u"Runs it");
    Action->OnExecute = [this](TObject*) { Log.push_back("execute"); };
    auto* Button = new TButton(Form);
    Button->SetParent(Form);
    auto* Other = new TButton(Form);
    Other->SetParent(Form);
    // Linking copies the action's caption and hint to the button, which had none of its own.
    Button->SetAction(Action);
    Other->SetAction(Action);
    EXPECT_EQ(Button->Caption(), u"Run");
    EXPECT_EQ(Button->Hint(), u"Runs it");
    Other->SetCaption(u"Mine"); // no longer the action's caption
    // Each property follows the action by itself. Button still shows "Run", the action's value,
    // and so turns to "Go"; Other shows "Mine" and keeps it, yet is still disabled along with the
    // action.
    Action->SetCaption(u"Go");
    Action->SetEnabled(false);
    EXPECT_EQ(Button->Caption(), u"Go");
    EXPECT_EQ(Other->Caption(), u"Mine");
    EXPECT_FALSE(Button->Enabled());
    EXPECT_FALSE(Other->Enabled());
    Action->SetEnabled(true);
    Button->Click(); // no OnClick: the action runs
    // A handler of the control's own takes the place of the action's OnExecute, so this click adds
    // one entry to the log, not two.
    Other->OnClick = [this](TObject*) { Log.push_back("own click"); };
    Other->Click();
    EXPECT_EQ(Log, (TLog{"execute", "own click"}));
    // Frees the action while both buttons are linked to it. The link must clear itself, leaving no
    // dangling pointer, and the button keeps the last caption it was given.
    Free(Action);
    EXPECT_EQ(Button->Action(), nullptr);
    EXPECT_EQ(Button->Caption(), u"Go");
}

} // namespace
