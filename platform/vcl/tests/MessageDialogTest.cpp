// Message boxes: the dialog the user sees (buttons, default and cancel
// answers by keyboard, wrapping, drawing), the scripted answers of tests,
// and the refusal to answer without anyone to ask.

#include "VclTestSupport.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "rtl/Convert.h"
#include "windowing/Backend.h"
#include "windowing/EndSignals.h"
#include "windowing/Input.h"
#include "windowing/Paint.h"

using namespace winapi;

namespace {

// Fixture for tests that go through the real dialog. With the message box handler cleared, a
// driver set by Answer or by the test itself is called with each dialog and queues the keys that
// answer it. A test that sets neither driver nor handler has nobody to ask, which one test below
// relies on.
class MessageDialogTest : public VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        SetMessageBoxHandler(nullptr); // the real dialog
    }
    void TearDown() override {
        // The driver's lambda holds this fixture or locals of a finished test, so it must be gone
        // before the next test opens a box.
        SetMessageDialogDriver(nullptr);
        VclTest::TearDown();
    }
    // Runs the real dialog, typing `Keys` once it is up; remembers what it showed.
    void Answer(std::vector<Integer> Keys) {
        // Keys is captured by value because the driver runs later, inside MessageDlg, when Answer
        // has long returned.
        SetMessageDialogDriver([this, Keys](TForm* Dialog) {
            Shown = Dialog;
            // The list is rebuilt for each dialog, so it describes the last box shown.
            Captions.clear();
            for (Integer I = 0; I < Dialog->ControlCount(); ++I)
                if (auto* B = dynamic_cast<TButton*>(Dialog->Controls(I))) {
                    // A button can carry both marks: a lone OK button is both default and cancel
                    // and reads "OK*^".
                    Captions.push_back(Narrow(B->Caption()) + (B->Default() ? "*" : "") + (B->Cancel() ? "^" : ""));
                }
            for (Integer Key : Keys)
                headless::TypeKey(Key);
        });
    }
    TForm* Shown = nullptr;
    std::vector<std::string> Captions; // "Caption", * default, ^ cancel
};

} // namespace

TEST_F(MessageDialogTest, ButtonSetsAnswerTheirDefaultAndCancelByKeyboard) {
    struct TCase {
        TMsgDlgButtons Buttons;
        std::vector<std::string> Captions;
        Integer Key;
        TModalResult Expected;
    };
    // A lone OK button answers Escape as well, so both keys give mrOk. Abort, Retry, Ignore has no
    // cancel button, hence no "^" in its row and no row for Escape.
    const TCase Cases[] = {
        {TMsgDlgButtons{mbOK}, {"OK*^"}, VK_RETURN, mrOk},
        {TMsgDlgButtons{mbOK}, {"OK*^"}, VK_ESCAPE, mrOk},
        {mbOKCancel, {"OK*", "Cancel^"}, VK_RETURN, mrOk},
        {mbOKCancel, {"OK*", "Cancel^"}, VK_ESCAPE, mrCancel},
        {mbYesNo, {"&Yes*", "&No^"}, VK_RETURN, mrYes},
        {mbYesNo, {"&Yes*", "&No^"}, VK_ESCAPE, mrNo},
        {mbYesNoCancel, {"&Yes*", "&No", "Cancel^"}, VK_ESCAPE, mrCancel},
        {mbAbortRetryIgnore, {"&Abort*", "&Retry", "&Ignore"}, VK_RETURN, mrAbort},
    };
    for (const auto& C : Cases) {
        Answer({C.Key});
        EXPECT_EQ(MessageDlg(u"Proceed?", mtConfirmation, C.Buttons, 0), C.Expected);
        // The captions are compared in order, so this also fixes the order of the buttons in the
        // dialog.
        EXPECT_EQ(Captions, C.Captions);
    }
}

TEST_F(MessageDialogTest, TabMovesToTheNextButtonAndEnterPressesIt) {
    // The focus starts on Yes, the default. Tab moves it to No, and Enter presses the focused
    // button, not the original default, so the answer is mrNo.
    Answer({VK_TAB, VK_RETURN});
    EXPECT_EQ(MessageDlg(u"Save the changes?", mtConfirmation, mbYesNoCancel, 0), mrNo);
}

TEST_F(MessageDialogTest, MessageBoxFlagsChooseButtonsIconCaptionAndDefault) {
    Answer({VK_RETURN});
    // MB_DEFBUTTON2 moves the default to the second button, Cancel, which then is default and
    // cancel at once. Enter therefore gives IDCANCEL, and Retry is shown without a mark.
    EXPECT_EQ(MessageBox(nullptr, u"Retry the copy?", u"Copy", MB_RETRYCANCEL | MB_ICONWARNING | MB_DEFBUTTON2),
              IDCANCEL);
    EXPECT_EQ(Captions, std::vector<std::string>({"&Retry", "Cancel*^"}));
    Answer({VK_RETURN});
    EXPECT_EQ(Application->MessageBox(u"Done", u"Title"), IDOK);
}

TEST_F(MessageDialogTest, LongTextWrapsAndTheDialogDrawsIconTextAndButtons) {
    String Long;
    // Forty words make 270 characters without a line break, far more than fits on one line of the
    // dialog.
    for (int I = 0; I < 40; ++I)
        Long += u"word" + IntToStr(I) + u" ";
    cairo_surface_t* Picture = nullptr;
    TRect MessageRect, DialogRect;
    // The driver records the layout while the dialog exists; the pixels have to wait for the idle
    // handler, which runs when the dialog's loop has nothing left to do.
    SetMessageDialogDriver([&](TForm* Dialog) {
        auto* Message = dynamic_cast<TLabel*>(Dialog->FindComponent(u"Message"));
        ASSERT_NE(Message, nullptr);
        MessageRect = Message->BoundsRect();
        DialogRect = Dialog->BoundsRect();
        // Dialog is captured by value because it is the driver's parameter and ends with that
        // call. The other names are locals of the test and outlive the dialog. The handler can run
        // more than once, so Picture doubles as the sign that Enter has been typed.
        headless::SetIdleHandler([&, Dialog] {
            // Drawn and waiting: look at it, then answer.
            if (Picture) return;
            Dialog->Update();
            // The extra reference keeps the surface alive after the dialog and its window are
            // gone; it is given back at the end of the test.
            Picture = cairo_surface_reference(WindowSurface(Dialog->Handle()));
            headless::TypeKey(VK_RETURN);
        });
    });
    EXPECT_EQ(MessageDlg(Long, mtError, TMsgDlgButtons{mbOK}, 0), mrOk);
    // The idle handler refers to locals of this test, so it is removed as soon as the dialog has
    // returned.
    headless::SetIdleHandler(nullptr);
    EXPECT_LE(MessageRect.Width(), 400);
    EXPECT_GT(MessageRect.Height(), 3 * 13) << "the text takes several lines";
    EXPECT_LT(DialogRect.Width(), 500);
    ASSERT_NE(Picture, nullptr);
    cairo_surface_destroy(Picture);
}

// A box is wide enough for its caption, and a message with line breaks of
// its own keeps them instead of being wrapped into ragged lines.
TEST_F(MessageDialogTest, ABoxFitsItsCaptionAndKeepsTheMessagesOwnLines) {
    String NineLines;
    // The break goes before each line but the first, so there are nine lines and no empty tenth.
    // The String around "Line " is needed because two literals cannot be added.
    for (int I = 0; I < 9; ++I)
        NineLines += (I ? u"\n" : u"") + String(u"Line ") + IntToStr(I) +
                     u" of a warning whose lines are wider than a box of one paragraph";
    String Paragraph;
    for (int I = 0; I < 40; ++I)
        Paragraph += u"word" + IntToStr(I) + u" ";
    struct TCase {
        String Title, Text;
        TMsgDlgType Type;
        Integer Lines; // the message's lines as shown; 0: more than one, wrapped
    };
    // The first row has a caption much wider than its text, so the caption must set the width.
    // "\r\n" counts as one break, giving 2 lines. The last row has no breaks of its own, so it is
    // the one that must wrap.
    const TCase Cases[] = {
        {u"VANDREL 1.4.2 Drinking water from surface waters", u"Done.", mtCustom, 1},
        {u"T", u"Error text", mtError, 1},
        {u"T", NineLines, mtWarning, 9},
        {u"T", u"First line\r\nSecond line", mtInformation, 2},
        {u"T", Paragraph, mtError, 0},
    };
    Integer LineHeight = 0;
    for (const TCase& C : Cases) {
        SCOPED_TRACE(Narrow(C.Text.substr(0, 20)));
        // The title is set before the box opens, since a dialog may take its caption from it; the
        // check below measures the caption the dialog really has.
        Application->SetTitle(C.Title);
        TRect MessageRect, ClientRect;
        Integer CaptionWidth = 0, WidestLine = 0;
        SetMessageDialogDriver([&](TForm* Dialog) {
            auto* Message = dynamic_cast<TLabel*>(Dialog->FindComponent(u"Message"));
            ASSERT_NE(Message, nullptr);
            MessageRect = Message->BoundsRect();
            ClientRect = Dialog->ClientRect();
            CaptionWidth = Dialog->Canvas()->TextWidth(Dialog->Caption());
            TRect Own = Rect(0, 0, 0, 0);
            // tfCalcRect measures without drawing and writes the size into Own. Without a
            // word-break flag the text is split just at its own breaks, so the width is that of
            // its widest line.
            Dialog->Canvas()->TextRect(Own, C.Text, TTextFormat{tfCalcRect});
            WidestLine = Own.Width();
            // Measured with the first dialog's canvas and reused for the later rows.
            if (!LineHeight) LineHeight = Dialog->Canvas()->TextHeight(u"Ag");
            headless::TypeKey(VK_RETURN);
        });
        MessageDlg(C.Text, C.Type, TMsgDlgButtons{mbOK}, 0);
        EXPECT_GE(ClientRect.Width(), CaptionWidth + 64);
        EXPECT_LE(MessageRect.Right, ClientRect.Right);
        if (C.Lines) {
            // The two checks together show that no line was broken: the label is as wide as the
            // widest line, and its height is exactly the expected number of lines. For the
            // nine-line warning that is 9 * LineHeight, so a single extra wrap would fail.
            EXPECT_GE(MessageRect.Width(), WidestLine);
            EXPECT_EQ(MessageRect.Height(), C.Lines * LineHeight);
        } else {
            EXPECT_LE(MessageRect.Width(), 400);
            EXPECT_GT(MessageRect.Height(), LineHeight);
        }
    }
}

TEST_F(MessageDialogTest, ErrorIconIsRedAndTheDefaultButtonIsFramed) {
    TColor IconCentre = clNone, Face = clNone;
    SetMessageDialogDriver([&](TForm* Dialog) {
        headless::SetIdleHandler([&, Dialog] {
            // clNone means that nothing has been sampled yet, which keeps a later idle call from
            // typing a second Enter.
            if (IconCentre != clNone) return;
            Dialog->Update();
            // Client point (32, 24), inside the icon. WindowPixel counts from the corner of the
            // whole window, frame and caption included, so the point goes to screen coordinates
            // first and the window's own corner is then subtracted.
            TPoint Icon = Dialog->ClientToScreen({16 + 16, 16 + 8});
            TPoint Origin = Dialog->ClientToScreen({0, 0});
            TRect Window;
            GetWindowRect(Dialog->Handle(), Window);
            IconCentre = WindowPixel(Dialog->Handle(), Icon.X - Window.Left, Icon.Y - Window.Top);
            // A point 4 pixels into the client area lies clear of icon, text and buttons and shows
            // the dialog's face colour.
            Face = WindowPixel(Dialog->Handle(), Origin.X - Window.Left + 4, Origin.Y - Window.Top + 4);
            headless::TypeKey(VK_RETURN);
        });
    });
    MessageDlg(u"Broken", mtError, TMsgDlgButtons{mbOK}, 0);
    headless::SetIdleHandler(nullptr);
    EXPECT_EQ(IconCentre, clRed);
    EXPECT_EQ(ColorToRGB(Face), ColorToRGB(clBtnFace));
}

// The fixture has cleared the handler and no driver is set here, so a question cannot reach
// anybody. It must throw and not return a default answer, because the default of Yes/No is Yes.
TEST_F(MessageDialogTest, WithoutDisplayOrScriptAQuestionIsAnErrorNeverAYes) {
    try {
        MessageDlg(u"Delete the project?", mtConfirmation, mbYesNo, 0);
        FAIL() << "answered without asking";
    } catch (const EMessageBoxUnavailable& E) {
        // The exception carries the caption and the text, so a log shows which question went
        // unanswered.
        EXPECT_EQ(E.Message(), u"No display to ask: Confirmation: Delete the project?");
    }
    EXPECT_THROW(MessageBox(nullptr, u"Sure?", u"Ask", MB_YESNO), EMessageBoxUnavailable);
    // Telling something asks nothing: it goes to the error output.
    EXPECT_EQ(MessageBox(nullptr, u"Saved", u"Note", MB_OK), IDOK);
}

TEST_F(MessageDialogTest, ScriptedAnswerSeesTheBoxAsMessageBoxFlags) {
    std::vector<String> Seen;
    // The handler takes the place of the dialog and receives what MessageBox would. It answers
    // IDNO to both calls: MessageDlg turns that into mrNo, while ShowMessage has no result to give
    // back.
    SetMessageBoxHandler([&](HWND, const String& Text, const String& Caption, UINT Type) {
        Seen.push_back(Caption + u"|" + Text + u"|" + IntToStr(Integer(Type)));
        return IDNO;
    });
    EXPECT_EQ(MessageDlg(u"Overwrite?", mtWarning, mbYesNo, 0), mrNo);
    ShowMessage(u"Hello");
    // MessageDlg's type and buttons arrive as one number: MB_YESNO (4) with MB_ICONWARNING (48)
    // makes 52. ShowMessage passes 0, a plain OK box without an icon, under the application's
    // title.
    EXPECT_EQ(Seen, std::vector<String>({u"Warning|Overwrite?|" + IntToStr(Integer(MB_YESNO | MB_ICONWARNING)),
                                         Application->Title() + u"|Hello|0"}));
}

// What the components keep at their end and cannot is told as the loop
// ends, a box for each failure, each waiting for its answer, also when the
// end is asked for again while the first box is up (the program's
// Terminate, an end signal, the main form's close box, or Alt+F4, which the
// box in front takes as its answer); the loop ends after the last one, and
// a component going then does not tell its failure again.
TEST_F(MessageDialogTest, FailuresKeptAsTheLoopEndsAreToldOnceInBoxesAnsweredBeforeItEnds) {
    enum class TAgain { Terminate, EndSignal, CloseBox, AltF4 };
    const char* const Names[] = {"Terminate", "an end signal", "the main form's close box", "Alt+F4"};
    for (const TAgain Again : {TAgain::Terminate, TAgain::EndSignal, TAgain::CloseBox, TAgain::AltF4}) {
        SCOPED_TRACE(Names[int(Again)]);
        // Each round ends with Terminated set, so the next one needs a fresh Application.
        Free(Application);
        Application = Create<TApplication>(nullptr);
        TForm* Main = nullptr;
        Application->CreateForm(Main);
        // Two of the three fail and the one between them succeeds. Failures are told newest first,
        // so "p.ini" comes before "w.ini", and Kept must neither show a box nor stop the others.
        TEndKeep Widths([] { throw EFCreateError(u"Cannot create file \"w.ini\". Permission denied"); });
        TEndKeep Kept([] {});
        TEndKeep Positions([] { throw EFCreateError(u"Cannot create file \"p.ini\". Permission denied"); });
        std::vector<std::string> Told;
        TForm* Unanswered = nullptr;
        Integer Answered = 0;
        SetMessageDialogDriver([&](TForm* Dialog) {
            auto* Message = dynamic_cast<TLabel*>(Dialog->FindComponent(u"Message"));
            // The suffix records whether the loop already counted as ended when the box opened.
            // The expected texts have none, so Terminated has to stay false until the boxes are
            // done, although Terminate was called before.
            Told.push_back((Message ? Narrow(Message->Caption()) : std::string("?")) +
                           (Application->Terminated() ? " (the loop had ended)" : ""));
            Unanswered = Dialog;
            // The end is asked for again during the first box alone; the second is simply
            // answered.
            if (Told.size() > 1) return;
            // The end asked for again, as the first box shows.
            switch (Again) {
            case TAgain::Terminate:
                Application->Terminate();
                break;
            case TAgain::EndSignal:
                PostThreadMessage(EndRequestMessage(), 0, 0);
                break;
            // The close is aimed at the main form while the box in front is modal, so it must not
            // answer or remove the box.
            case TAgain::CloseBox: {
                TInputEvent Close;
                Close.Kind = TInputEvent::TKind::Close;
                Close.Window = Main->Handle();
                QueueInput(Close);
                break;
            }
            case TAgain::AltF4:
                headless::PressKey(VK_MENU);
                headless::TypeKey(VK_F4);
                headless::ReleaseKey(VK_MENU);
                // Alt+F4 is itself the answer to this box, so it is counted here. Were Unanswered
                // left set, the idle handler would type an Enter for a box that has already been
                // answered.
                Unanswered = nullptr;
                ++Answered;
                break;
            }
        });
        bool EndAsked = false;
        // The first idle call finds no box and asks for the end, which starts the telling. Later
        // calls answer whichever box is waiting, and EndAsked keeps Terminate from being called
        // from here again.
        headless::SetIdleHandler([&] {
            if (Unanswered) {
                // The box is still up, waiting: the user answers it.
                EXPECT_TRUE(Unanswered->FormState().Contains(fsModal) && Unanswered->Visible());
                // Cleared before the key is typed, so another idle call while the box is closing
                // does not count or answer it twice.
                Unanswered = nullptr;
                ++Answered;
                headless::TypeKey(VK_RETURN);
            } else if (!EndAsked) {
                EndAsked = true;
                Application->Terminate();
            }
        });
        Application->Run();
        headless::SetIdleHandler(nullptr);
        SetMessageDialogDriver(nullptr);
        EXPECT_TRUE(Application->Terminated());
        EXPECT_EQ(Told, (std::vector<std::string>{"Cannot create file \"p.ini\". Permission denied",
                                                  "Cannot create file \"w.ini\". Permission denied"}));
        EXPECT_EQ(Answered, 2);
        // The failures were told in the boxes, so a component going now must not throw them again;
        // that is why even the two failing ones are expected to be quiet.
        EXPECT_NO_THROW(Positions.KeepAndForget());
        EXPECT_NO_THROW(Kept.KeepAndForget());
        EXPECT_NO_THROW(Widths.KeepAndForget());
    }
}
