/*
 * Asks for the name and description of a project's copy and refuses a name that cannot be used. On
 * showing, it proposes a free name built from the source's name, which has to be in edtName by
 * then. Each edit is checked for forbidden characters and undone if it has one, while emptiness
 * and clashes with existing projects or folders are checked when the dialog closes with OK. The
 * copying itself is not done here.
 */
#include "ui/CopyProject.h"

#include "core/DataModule.h"
#include "core/Project.h"
#include "core/TextChecks.h"
#include "core/UserInteraction.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/StringUtils.h"
#include "ui/UiGlobals.h"
#include "ui/UiLayouts.h"
#include "vcl/StdCtrls.h"

String InvalidNameCharsMessage() {
    return String(u"invalid characters: <space> = / \\ ( ) * : ? ") + u"\"" + u" < > | , . ";
}

const TClassInfo& TfrmCopyProject::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TfrmCopyProject, TForm>()
                                       .Method(u"FormShow", &TfrmCopyProject::FormShow)
                                       .Method(u"FormActivate", &TfrmCopyProject::FormActivate)
                                       .Method(u"FormCloseQuery", &TfrmCopyProject::FormCloseQuery)
                                       .Method(u"edtNameNewChange", &TfrmCopyProject::edtNameNewChange)
                                       .Build();
    return Info;
}

TfrmCopyProject::TfrmCopyProject(TComponent* AOwner) : TForm(AOwner) { RegisterUiClasses(); }

TEdit* TfrmCopyProject::edtName() const { return LayoutPart<TEdit>(this, u"edtName"); }
TEdit* TfrmCopyProject::edtDesc() const { return LayoutPart<TEdit>(this, u"edtDesc"); }
TEdit* TfrmCopyProject::edtNameNew() const { return LayoutPart<TEdit>(this, u"edtNameNew"); }
TEdit* TfrmCopyProject::edtDescNew() const { return LayoutPart<TEdit>(this, u"edtDescNew"); }

// Counts up until the project table has no such name: for "Brook" it tries "Copy_of_Brook", then
// "Copy1_of_Brook", "Copy2_of_Brook" and so on. Only the table is asked here; a folder of that
// name is noticed in FormCloseQuery.
String TfrmCopyProject::FreeCopyName(const String& SourceName) {
    String Proposal = u"Copy_of_" + SourceName;
    for (Integer K = 1; dmDataObjects->ProjectNameExists(Proposal); ++K)
        Proposal = u"Copy" + IntToStr(K) + u"_of_" + SourceName;
    return Proposal;
}

void TfrmCopyProject::FormShow(TObject*) {
    edtNameNew()->SetText(FreeCopyName(edtName()->Text()));
    edtDescNew()->SetText(u"Copy_of_" + edtDesc()->Text());
    // The starting point for edtNameNewChange, which falls back to this text when an edit is
    // refused.
    FNewName = edtNameNew()->Text();
    SetActiveControl(edtNameNew());
}

void TfrmCopyProject::FormActivate(TObject*) { AutoScrollOff(*this); }

void TfrmCopyProject::edtNameNewChange(TObject*) {
    TEdit& Edit = *edtNameNew();
    // Stripping comes first, so the test below and the remembered name see the text without the
    // removed characters.
    StripNonASCIIFromEdit(Edit);
    if (HasInvalidNameChars(Edit.Text())) {
        // The field is put back before the exception leaves, so the refused text does not stay
        // behind, and FNewName keeps the last accepted name.
        RevertEdit(Edit, FNewName);
        throw Exception(InvalidNameCharsMessage());
    }
    FNewName = Edit.Text();
}

void TfrmCopyProject::FormCloseQuery(TObject*, bool& CanClose) {
    // Cancelling must work whatever the name field holds, so the checks apply to OK alone.
    if (ModalResult() != mrOk) return;
    // A project without a name would have the projects folder itself as its
    // folder, so an empty or blank name is refused like a taken one.
    const String Name = Trim(edtNameNew()->Text());
    String Message;
    if (Name.empty())
        Message = u"Enter a name";
    else if (dmDataObjects->ProjectNameExists(edtNameNew()->Text()))
        Message = u"Name already exists";
    else
        Message = NewProjectFolderTaken(edtNameNew()->Text());
    // An empty message means that no check objected. Otherwise the focus returns to the name field
    // and the dialog stays open.
    if (Message.empty()) return;
    SetActiveControl(edtNameNew());
    ::ShowError(Message);
    CanClose = false;
}
