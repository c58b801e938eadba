/*
 * Puts the program's messages, questions, file choice and text viewer on screen. Questions count
 * as confirmed only when the answer is Yes, so closing the dialog in another way means no.
 * ProcessMessages keeps the windows alive during a long run while it discards keyboard and mouse
 * input. ViewTextFiles builds a TfrmInputFiles, gives it one page per file, shows it modally and
 * frees it again.
 */
#include "ui/UserInteraction.h"

#include "os/FileUtils.h"
#include "rtl/ClassBuilder.h"
#include "rtl/StringList.h"
#include "ui/UiGlobals.h"
#include "ui/UiLayouts.h"
#include "vcl/Dialogs.h"
#include "vcl/OpenDialog.h"
#include "vcl/PageControl.h"
#include "vcl/RichEdit.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"

#include <memory>

void TUserInteraction::ShowMessage(const String& text) { ::ShowMessage(text); }

void TUserInteraction::ShowWarning(const String& text) { MessageDlg(text, mtWarning, TMsgDlgButtons{mbOK}, 0); }

void TUserInteraction::ShowError(const String& text) { MessageDlg(text, mtError, TMsgDlgButtons{mbOK}, 0); }

bool TUserInteraction::Confirm(const String& text) {
    return MessageDlg(text, mtConfirmation, mbYesNo, 0) == mrYes;
}

bool TUserInteraction::ConfirmWarning(const String& text) {
    return MessageDlg(text, mtWarning, mbYesNo, 0) == mrYes;
}

bool TUserInteraction::OpenFile(const TOpenFileRequest& request, String& fileName) {
    // The dialog has no owner, so the deleter frees it on every way out. The caller's fileName
    // changes only when a file was chosen.
    std::unique_ptr<TOpenDialog, void (*)(TOpenDialog*)> Dialog(Create<TOpenDialog>(nullptr),
                                                                [](TOpenDialog* D) { Free(D); });
    Dialog->SetTitle(request.Title);
    Dialog->SetInitialDir(request.InitialDir);
    Dialog->SetFileName(request.FileName);
    Dialog->SetFilter(request.Filter);
    Dialog->SetOptions(TOpenOptions{ofHideReadOnly, ofEnableSizing, ofPathMustExist, ofFileMustExist});
    if (!Dialog->Execute()) return false;
    fileName = Dialog->FileName();
    return true;
}

namespace {

// Tests ranges of message numbers, ends included, so key releases and plain mouse moves count as
// input too.
bool IsUserInput(winapi::UINT Message) {
    using namespace winapi;
    return (Message >= WM_NCMOUSEMOVE && Message <= WM_NCMBUTTONDBLCLK) ||
           (Message >= WM_KEYDOWN && Message <= WM_SYSCHAR) ||
           (Message >= WM_MOUSEMOVE && Message <= WM_MOUSEHWHEEL);
}

} // namespace

// While the engine runs the windows repaint and take the desktop's other
// messages, but keys and clicks are dropped: none of them may answer a question
// asked after the run. Every look at the queue takes in what the desktop sent
// meanwhile, also input arriving while a message is handled here, so each
// message is looked at before it is handled.
void TUserInteraction::ProcessMessages() {
    using namespace winapi;
    MSG Next;
    // The look leaves the message in the queue, so each branch has to take it out, or the loop
    // would meet it again. The input branch filters on that one message number, which keeps it
    // from removing a message of another kind.
    while (PeekMessage(Next, nullptr, 0, 0, PM_NOREMOVE)) {
        if (IsUserInput(Next.message))
            PeekMessage(Next, nullptr, Next.message, Next.message, PM_REMOVE);
        else
            Application->HandleMessage();
    }
}

void TUserInteraction::ViewTextFiles(const std::vector<TTextFilePage>& pages) {
    // The viewer's layout must be registered before Create needs it; after the first time this
    // call does nothing.
    RegisterUiClasses();
    auto* Form = Create<TfrmInputFiles>(nullptr);
    try {
        for (const TTextFilePage& Page : pages)
            Form->AddPage(Page);
        // With no pages there is no index 0 to select, and the window opens empty.
        if (Form->Pages()->PageCount() > 0) Form->Pages()->SetActivePageIndex(0);
        Form->ShowModal();
    } catch (...) {
        Free(Form);
        throw;
    }
    Free(Form);
}

// ---- the input-file viewer

const TClassInfo& TfrmInputFiles::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TfrmInputFiles, TForm>()
                                       .Method(u"FormActivate", &TfrmInputFiles::FormActivate)
                                       .Method(u"FormKeyDown", &TfrmInputFiles::FormKeyDown)
                                       .Build();
    return Info;
}

TfrmInputFiles::TfrmInputFiles(TComponent* AOwner) : TForm(AOwner) {}

// The layout must hold a page control under this name, as the cast itself checks nothing.
TPageControl* TfrmInputFiles::Pages() const { return static_cast<TPageControl*>(FindComponent(u"pagFiles")); }

void TfrmInputFiles::AddPage(const TTextFilePage& Page) {
    // The sheet and its viewer are owned by the form and are freed with it.
    auto* Sheet = new TTabSheet(this);
    Sheet->SetPageControl(Pages());
    Sheet->SetCaption(Page.Caption);
    auto* Viewer = new TRichEdit(this);
    Viewer->SetParent(Sheet);
    Viewer->SetAlign(alClient);
    // Set before loading, so that a file containing rich-text codes is shown as its literal
    // characters.
    Viewer->SetPlainText(true);
    Viewer->SetReadOnly(true);
    Viewer->SetWordWrap(false);
    Viewer->SetScrollBars(ssBoth);
    Viewer->Font()->SetName(u"Courier New");
    Viewer->Font()->SetHeight(-11);
    // A missing file still gets its captioned page, which stays blank.
    if (FileExists(Page.FileName)) {
        TStringList Lines;
        Lines.LoadFromFile(Page.FileName);
        Viewer->Lines()->Assign(&Lines);
    }
}

void TfrmInputFiles::FormActivate(TObject*) { AutoScrollOff(*this); }

void TfrmInputFiles::FormKeyDown(TObject*, Word& Key, TShiftState) {
    if (Key == winapi::VK_ESCAPE) {
        // Zero marks the key as handled, so it goes no further; the modal result then ends
        // ShowModal.
        Key = 0;
        SetModalResult(mrCancel);
    }
}
