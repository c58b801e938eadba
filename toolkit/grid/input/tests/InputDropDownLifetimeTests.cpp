// The grid freed while one of its drop-down editors has its pop-up open:
// the pop-up closes as a cancel while the editor still exists, and nothing
// reads freed memory on the way (run under ASan).

#include "InputEditingSupport.h"
#include "dropdown/KelDropDown.h"

using namespace winapi;

namespace {

class DropDownEditorLifetime : public EditingTest {};

} // namespace

TEST_F(DropDownEditorLifetime, FreeingTheGridWithAnOpenPopupIsSafe) {
    const TEditorType Kinds[] = {edTimePickerDropDown,  edMemoDropDown,   edCalculatorDropDown,
                                 edTrackbarDropDown,    edDetailDropDown, edColorPickerDropDown,
                                 edImagePickerDropDown, edControlDropDown};
    for (TEditorType Kind : Kinds) {
        SCOPED_TRACE(Integer(Kind));
        Grid->OnGetEditorType = [Kind](TObject*, Integer, Integer, TEditorType& Type) { Type = Kind; };
        Grid->SetCells(1, 1, u"5");
        Key(VK_F2);
        ASSERT_TRUE(Grid->EditMode());
        auto* Editor = dynamic_cast<TKelCustomDropDown*>(Grid->EditCtrl());
        ASSERT_NE(Editor, nullptr);
        Editor->ShowDropDown();
        Pump();
        ASSERT_TRUE(Editor->DroppedDown());
        int DropUps = 0;
        bool Cancelled = false;
        Editor->OnDropUp = [&](TObject*, bool C) {
            ++DropUps;
            Cancelled = C;
        };
        Free(Grid);
        Pump();
        EXPECT_EQ(DropUps, 1);
        EXPECT_TRUE(Cancelled);
        // A fresh form and grid for the next kind.
        Grid = nullptr;
        TearDown();
        SetUp();
    }
}
