// The core's user interaction with the program's windows: each box with its
// buttons and kind, the open dialog with the core's request, and the
// input-file viewer with one page per file.

#include "UiTestSupport.h"
#include "coretesting/TestFolders.h"
#include "os/FileUtils.h"
#include "rtl/StringList.h"
#include "ui/UserInteraction.h"
#include "vcl/OpenDialog.h"
#include "vcl/PageControl.h"
#include "vcl/RichEdit.h"
#include "windowing/Input.h"

using namespace winapi;

namespace {

// Calls TUserInteraction as the core would and checks both what reaches the window layer and what
// comes back. Message boxes go to a handler that records each one in Shown and returns the current
// Answer, so a test sets Answer before the call it is meant for. The open dialog is replaced by a
// handler of its own, while the input-file viewer really opens and is driven by queued steps.
class UiUserInteraction : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Installed after the base SetUp, which sets a handler of its own that this one replaces;
        // the base TearDown removes it.
        SetMessageBoxHandler([this](HWND, const String& Text, const String&, UINT Flags) -> Integer {
            // The low byte holds the buttons and the icon, for example 0x04 | 0x30 = 0x34 for
            // yes/no with a warning. Higher bits, such as the default button, are left out of the
            // comparison.
            Shown.push_back({Text, Flags & 0xFFu});
            return Answer;
        });
    }
    struct TBox {
        String Text;
        UINT Flags;
        // Lets EXPECT_EQ compare the whole list of boxes, order included.
        bool operator==(const TBox&) const = default;
    };
    std::vector<TBox> Shown;
    Integer Answer = IDOK;
    TUserInteraction Windows;
};

} // namespace

TEST_F(UiUserInteraction, BoxesShowTheirKindAndButtonsAndConfirmAnswersYesOnly) {
    Windows.ShowMessage(u"plain");
    Windows.ShowWarning(u"careful");
    Windows.ShowError(u"wrong");
    Answer = IDYES;
    EXPECT_TRUE(Windows.Confirm(u"sure?"));
    Answer = IDNO;
    EXPECT_FALSE(Windows.Confirm(u"sure?"));
    EXPECT_FALSE(Windows.ConfirmWarning(u"risky?"));
    Answer = IDYES;
    EXPECT_TRUE(Windows.ConfirmWarning(u"risky?"));
    EXPECT_EQ(Shown, (std::vector<TBox>{{u"plain", MB_OK},
                                        {u"careful", MB_OK | MB_ICONWARNING},
                                        {u"wrong", MB_OK | MB_ICONERROR},
                                        {u"sure?", MB_YESNO | MB_ICONQUESTION},
                                        {u"sure?", MB_YESNO | MB_ICONQUESTION},
                                        {u"risky?", MB_YESNO | MB_ICONWARNING},
                                        {u"risky?", MB_YESNO | MB_ICONWARNING}}));
}

TEST_F(UiUserInteraction, TheOpenDialogAsksWhatTheCoreAsksAndOnlyAnExistingFileIsChosen) {
    TTestFolder Folder;
    // An empty file is enough: it only has to exist under the chosen name.
    TStringList{}.SaveToFile(Folder / u"travo.fdb");
    TFileDialogRequest Seen;
    String Typed = u"travo.fdb";
    // The handler captures locals of this test by reference, so it must be removed before they go
    // out of scope.
    SetFileDialogHandler([&](const TFileDialogRequest& Request, const String&) {
        Seen = Request;
        // An empty Typed plays the user cancelling; otherwise the answer is that name inside the
        // folder.
        return TFileDialogAnswer{!Typed.empty(), Folder / Typed, 1};
    });
    const TOpenFileRequest Request{u"Select the TRAVO database ", Folder.Path(), u"travo.fdb",
                                   u"Firebird files (*.fdb)|*.fdb|All files (*.*)|*.*"};
    String Chosen;
    EXPECT_TRUE(Windows.OpenFile(Request, Chosen));
    EXPECT_EQ(Chosen, Folder / u"travo.fdb");
    EXPECT_EQ(Seen.Title, Request.Title);
    EXPECT_EQ(Seen.InitialDir, Request.InitialDir);
    EXPECT_EQ(Seen.Filter, Request.Filter);
    EXPECT_TRUE(Seen.Options.Contains(ofFileMustExist));
    Typed.clear();
    // A known text beforehand shows that cancelling leaves the caller's variable untouched.
    Chosen = u"kept";
    EXPECT_FALSE(Windows.OpenFile(Request, Chosen));
    EXPECT_EQ(Chosen, u"kept");
    SetFileDialogHandler(nullptr);
}

TEST_F(UiUserInteraction, TheViewerShowsOnePagePerFileTheFirstActiveAndEscapeClosesIt) {
    TTestFolder Folder;
    TStringList First;
    First.Add(u"* CropPEC");
    First.Add(u"line 2");
    First.SaveToFile(Folder / u"CropPEC.inp");
    TStringList{}.SaveToFile(Folder / u"CropArea.inp");
    TfrmInputFiles* Viewer = nullptr;
    // Queued first, because ViewTextFiles returns only once the viewer has closed.
    Steps({[&] {
               Viewer = dynamic_cast<TfrmInputFiles*>(Screen->ActiveForm());
               ASSERT_NE(Viewer, nullptr);
               TPageControl* Pages = Viewer->Pages();
               // The missing file gets a page too, in the place it was asked for, so three
               // requests give three pages.
               ASSERT_EQ(Pages->PageCount(), 3);
               EXPECT_EQ(Pages->ActivePageIndex(), 0);
               EXPECT_EQ(Pages->Pages(0)->Caption(), u"CropPEC");
               EXPECT_EQ(Pages->Pages(1)->Caption(), u"Missing");
               auto* Text = dynamic_cast<TRichEdit*>(Pages->Pages(0)->Controls(0));
               ASSERT_NE(Text, nullptr);
               EXPECT_EQ(Text->Lines()->Count(), 2);
               EXPECT_EQ(Text->Lines()->Strings(1), u"line 2");
               EXPECT_TRUE(Text->ReadOnly());
               // Sent straight to the backend, without the pumping that Key() adds, so the
               // viewer's own modal loop receives it after the step ends.
               Backend->TypeKey(VK_ESCAPE);
           }});
    Windows.ViewTextFiles({{u"CropPEC", Folder / u"CropPEC.inp"},
                           {u"Missing", Folder / u"Missing.inp"},
                           {u"CropArea", Folder / u"CropArea.inp"}});
    EXPECT_TRUE(StepsDone());
    // The missing file must not bring up a message box either.
    EXPECT_TRUE(Shown.empty());
}

// While the engine runs, the windows repaint but the user's keys and clicks are
// dropped, also those that arrive while a window is being painted.
TEST_F(UiUserInteraction, PumpingWhileTheEngineRunsPaintsButDropsKeysAndClicksArrivingMeanwhile) {
    auto* Form = Create<TForm>(nullptr);
    Form->SetBounds(100, 100, 400, 300);
    // With key preview the form's OnKeyDown sees keys before a focused control does.
    Form->SetKeyPreview(true);
    std::vector<Word> Keys;
    int Clicks = 0;
    int Paints = 0;
    Form->OnKeyDown = [&](TObject*, Word& Key, TShiftState) { Keys.push_back(Key); };
    Form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { ++Clicks; };
    Form->OnPaint = [&](TObject*) {
        // Only the first paint sends input; otherwise each repaint would queue another key and
        // click.
        if (++Paints > 1) return;
        Backend->TypeKey('B');
        const TPoint Centre = Form->ClientToScreen(TPoint{200, 150});
        Backend->Click(Centre.X, Centre.Y);
    };
    Form->Show();
    // 'A' is waiting before the pump starts, while 'B' and the click arrive during it; neither
    // kind may get through.
    Backend->TypeKey('A');
    Windows.ProcessMessages();
    EXPECT_GE(Paints, 1);
    EXPECT_TRUE(Keys.empty());
    EXPECT_EQ(Clicks, 0);

    // Outside the run the same form takes keys and clicks.
    Key('C');
    ClickOn(*Form);
    // Only 'C' arrives, so the earlier keys were discarded and not merely held back.
    EXPECT_EQ(Keys, std::vector<Word>{Word('C')});
    EXPECT_EQ(Clicks, 1);
    // The form was created without an owner, so nothing else frees it.
    Free(Form);
}
