// The peak editor driven by keys as a user does: a peak typed, Enter, then
// Right into the date; every cell of the row keeps what it held or was given.

#include "UiTestSupport.h"

#include "dropdowngrid/GridKelGridDropDown.h"
#include "grid/KelInplaceEdit.h"
#include "grid/VarErozidOvur.h"
#include "ui/PeakInput.h"
#include "ui/PecPeak.h"
#include "windowing/Input.h"

#include <array>

namespace {

class PeakEditing : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Form = Create<TfrmPecPeak>(Application);
        Grid = Form->grdPec();
        Grid->SetRowCount(2);
        for (Integer Col = 0; Col < 5; ++Col) Grid->SetCells(Col, 1, Row[size_t(Col)]);
        Form->Show();
        Pump();
        Grid->SetFocus();
        Grid->FocusCell(PeakColPeak, 1);
        Pump();
    }
    void TearDown() override {
        Free(Form);
        UiTest::TearDown();
    }
    // Each character its own key.
    void TypeKeys(const String& Text) {
        for (Char Ch : Text) Backend->TypeText(String(1, Ch));
        Pump();
    }
    TfrmPecPeak* Form = nullptr;
    TVarErozidOvur* Grid = nullptr;
    std::array<String, 5> Row{u"Vegetables, leafy_2", u"Cabbages", u"1.5", u"12-JAN-2020", u"spray drift"};
};

TEST_F(PeakEditing, APeakTypedThenEnterAndRightLeavesTheDateItsDate) {
    TypeKeys(u"2.5");
    Key(winapi::VK_RETURN);
    Key(winapi::VK_RIGHT);
    EXPECT_EQ(Grid->Col(), PeakColDate);
    Row[PeakColPeak] = u"2.5";
    for (Integer Col = 0; Col < 5; ++Col) EXPECT_EQ(Grid->Cells(Col, 1), Row[size_t(Col)]) << "column " << Col;
    // The date's editor shows the date, and leaving it keeps it.
    ASSERT_TRUE(Grid->NormalEdit() && Grid->NormalEdit()->Visible());
    EXPECT_EQ(Grid->NormalEdit()->Text(), u"12-JAN-2020");
    Key(winapi::VK_RETURN);
    for (Integer Col = 0; Col < 5; ++Col) EXPECT_EQ(Grid->Cells(Col, 1), Row[size_t(Col)]) << "column " << Col;
}

// The program's grids edit with every kind of the grid, also the grid
// drop-down whose editor lives above the grid's library: the program
// registers it as its windows are made.
TEST_F(PeakEditing, AGridDropDownColumnOpensItsEditorOnTheCellsText) {
    Grid->OnGetEditorType = [](TObject*, Integer ACol, Integer, TEditorType& Kind) {
        if (ACol == PeakColGrouping) Kind = edKelGridDropDown;
    };
    // The peak's editor left with Enter, then Left into the grouping: the
    // always-shown editor opens there.
    Key(winapi::VK_RETURN);
    Key(winapi::VK_LEFT);
    EXPECT_EQ(Grid->Col(), PeakColGrouping);
    ASSERT_TRUE(Grid->EditMode());
    auto* Editor = dynamic_cast<TGridKelGridDropDown*>(Grid->EditCtrl());
    ASSERT_NE(Editor, nullptr);
    EXPECT_TRUE(Editor->Visible());
    EXPECT_TRUE(Editor->Focused());
    EXPECT_EQ(Editor->Text(), u"Cabbages");
    Key(winapi::VK_RETURN);
    for (Integer Col = 0; Col < 5; ++Col) EXPECT_EQ(Grid->Cells(Col, 1), Row[size_t(Col)]) << "column " << Col;
}

} // namespace
