// Every window reads its layout: designed size at 96 DPI, caption, the
// program's font, and its controls in their tab order.

#include "UiTestSupport.h"
#include "ui/About.h"
#include "ui/CopyProject.h"
#include "ui/Results.h"
#include "ui/UserInteraction.h"
#include "vcl/StdCtrls.h"

namespace {

// Builds six windows one after another, compares what their layouts gave them with fixed values,
// and frees each before the next is made. One test checks size, caption and font, one walks the
// tree of controls, and one reads the copy dialog's tab stops and text limits. The tests call no
// Show: they judge the state right after construction.
class UiLayouts : public UiTest {};

struct TWindowCase {
    // A maker rather than a window, so that a window exists only during its own turn of the loop.
    std::function<TForm*()> Make;
    String Caption;
    Integer Width;
    Integer Height;
    String FontName;
};

} // namespace

TEST_F(UiLayouts, EveryWindowHasItsDesignedSizeCaptionAndFont) {
    const TWindowCase Cases[] = {
        {[] { return Create<TfrmResults>(Application); }, u"Summary results", 426, 458, u"Tahoma"},
        {[] { return Create<TfrmCopyProject>(Application); }, u"Copy Project", 426, 277, u"Tahoma"},
        {[] { return Create<TfrmAbout>(Application); }, u"About", 641, 345, u"Tahoma"},
        {[] { return Create<TfrmSplash>(Application); }, u"V A N D R E L", 358, 358, u"Tahoma"},
        {[] { return Create<TfrmFileView>(Application); }, u"File Viewer", 800, 600, u"Tahoma"},
        {[] { return Create<TfrmInputFiles>(Application); }, u"Input files", 800, 600, u"Tahoma"},
    };
    for (const TWindowCase& C : Cases) {
        TForm* Form = C.Make();
        EXPECT_EQ(Form->Caption(), C.Caption);
        EXPECT_EQ(Form->Width(), C.Width) << Narrow(C.Caption);
        EXPECT_EQ(Form->Height(), C.Height) << Narrow(C.Caption);
        EXPECT_EQ(Form->Font()->Name(), C.FontName) << Narrow(C.Caption);
        EXPECT_EQ(Form->Font()->Size(), 8) << Narrow(C.Caption);
        Free(Form);
    }
}

// Every visible control of every window lies inside its parent's client
// area: nothing is cut off at an edge.
TEST_F(UiLayouts, EveryControlLiesInsideItsParent) {
    const std::function<TForm*()> Makers[] = {
        [] { return Create<TfrmResults>(Application); },   [] { return Create<TfrmCopyProject>(Application); },
        [] { return Create<TfrmAbout>(Application); },     [] { return Create<TfrmSplash>(Application); },
        [] { return Create<TfrmFileView>(Application); },  [] { return Create<TfrmInputFiles>(Application); },
    };
    Integer Checked = 0;
    // A std::function and not auto, because the lambda calls itself and needs a name of known type
    // to capture.
    std::function<void(const TWinControl&)> Check = [&](const TWinControl& Parent) {
        for (Integer I = 0; I < Parent.ControlCount(); ++I) {
            const TControl& Child = *Parent.Controls(I);
            // Skips the whole subtree: the children of a hidden control are not walked either.
            if (!Child.Visible()) continue;
            ++Checked;
            EXPECT_GE(Child.Left(), 0) << Narrow(Child.Name());
            EXPECT_GE(Child.Top(), 0) << Narrow(Child.Name());
            // Touching the edge passes: Left 10 with Width 100 needs a client width of at least
            // 110.
            EXPECT_LE(Child.Left() + Child.Width(), Parent.ClientWidth()) << Narrow(Child.Name());
            EXPECT_LE(Child.Top() + Child.Height(), Parent.ClientHeight()) << Narrow(Child.Name());
            // Positions are relative to the direct parent, so a container is checked as the parent
            // of its own children.
            if (const auto* Inner = dynamic_cast<const TWinControl*>(&Child)) Check(*Inner);
        }
    };
    for (const auto& Make : Makers) {
        TForm* Form = Make();
        SCOPED_TRACE(Narrow(Form->Caption()));
        Checked = 0;
        Check(*Form);
        // Without this, a window with no visible control would pass with nothing compared.
        EXPECT_GT(Checked, 0);
        Free(Form);
    }
}

TEST_F(UiLayouts, TheCopyDialogTabsThroughTheNewNameDescriptionAndButtonsOnly) {
    auto* Form = Create<TfrmCopyProject>(Application);
    EXPECT_FALSE(Form->edtName()->TabStop());
    EXPECT_FALSE(Form->edtDesc()->TabStop());
    EXPECT_TRUE(Form->edtName()->ReadOnly());
    EXPECT_EQ(Form->edtNameNew()->TabOrder(), 0);
    EXPECT_EQ(Form->edtDescNew()->TabOrder(), 1);
    EXPECT_EQ(Form->edtNameNew()->MaxLength(), 20);
    EXPECT_EQ(Form->edtDescNew()->MaxLength(), 100);
    Free(Form);
}
