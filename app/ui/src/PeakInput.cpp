#include "ui/PeakInput.h"

#include "core/CropGroupCache.h"
#include "core/Project.h"
#include "core/TextChecks.h"
#include "core/UserInteraction.h"
#include "grid/VarErozidOvur.h"
#include "rtl/Convert.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"
#include "vcl/Forms.h"
#include "vcl/Mask.h"

#include <cmath>

void InitCausedByItems(TVarErozidOvur& Grid) {
    TStringList Items;
    Items.Add(u"spray drift");
    Items.Add(u"drainage");
    Grid.Columns()->Items(PeakColCausedBy)->SetComboItems(&Items);
}

void SetGroupingChoices(TVarErozidOvur& Grid, Integer ARow) {
    TStringList Names;
    if (ARow >= 1 && ARow < Grid.RowCount()) GetKorvalisCropNames(Grid.Cells(PeakColCrop, ARow), Names);
    Grid.Columns()->Items(PeakColGrouping)->SetComboItems(&Names);
}

namespace {

// Refuses a cell: it becomes current with its editor open behind the box,
// then the box tells why. The box takes the keyboard and the editor closes
// as it goes, so the editor is opened again once the box is answered: the
// correction typed next lands in the cell. The action then ends silently.
[[noreturn]] void RefuseCell(TVarErozidOvur& Grid, Integer Col, Integer Row, const String& Message) {
    Grid.EditCell(Col, Row);
    const Exception Refusal(Message);
    Application->ShowException(&Refusal);
    Grid.EditCell(Col, Row);
    throw EAbort(Message);
}

} // namespace

void TakeRowGrouping(TVarErozidOvur& Grid, Integer ARow, TRun& Run) {
    const String Crop = Grid.Cells(PeakColCrop, ARow);
    const String Grouping = Grid.Cells(PeakColGrouping, ARow);
    const String ID = GetKorvalisCropID(Crop, Grouping);
    if (ID.empty()) {
        // The row's own list is in place before the cursor arrives: its
        // editor opens as it gets there.
        SetGroupingChoices(Grid, ARow);
        RefuseCell(Grid, PeakColGrouping, ARow, u"Select Korvalis crop");
    }
    Run.KorvalisCrop()->KV_NameE = Grouping;
    Run.KorvalisCrop()->ID = ID;
}

String MultipleGroupingWarning() {
    return String(u"Two or more FOCUS-SW D3-crops are connected to the same Korvalis crop") +
           u" grouping, only the FOCUS-SW D3-crop with the highest PEC_FOCUS_NL,D3" +
           u" will be used for the calculation of the PEC_Tier I at the abstraction points.";
}

void SetUpRunGrid(TVarErozidOvur& Grid) {
    Grid.SetFixedRows(1);
    Grid.SetFixedCols(0);
    Grid.SetDefaultRowHeight(21);
    TGridOptions Options = Grid.Options();
    Options.Include(goEditing);
    Options.Include(goAlwaysShowEditor);
    Grid.SetOptions(Options);
    // Up and Down move between the runs, in a list editor too: stepping
    // its choice would change a run's grouping or cause on the way. A
    // choice is made in the open list, or by typing its first letter.
    Grid.Navigation()->PlainSettings().ComboGetUpDown = false;
}

namespace {

// A cell is empty when it holds nothing but blanks or, in a masked column,
// nothing but the mask's literals: an emptied date keeps its "-".
bool CellIsEmpty(TVarErozidOvur& Grid, Integer ACol, Integer ARow) {
    const String Text = Grid.Cells(ACol, ARow);
    if (Trim(Text).empty()) return true;
    const String& EditMask = Grid.Columns()->Items(ACol)->EditMask();
    if (EditMask.empty()) return false;
    const TEditMask Mask(EditMask);
    return Mask.Format(Text) == Mask.EmptyText();
}

} // namespace

bool CheckPeakRows(TVarErozidOvur& Grid, TTRAVOProject& Project, bool TakeGrouping) {
    for (Integer Row = 1; Row < Grid.RowCount(); ++Row) {
        const String Crop = Grid.Cells(PeakColCrop, Row);
        TRun* Run = Project.getRun(Crop);
        for (Integer Col : {PeakColPeak, PeakColDate, PeakColCausedBy})
            if (CellIsEmpty(Grid, Col, Row)) RefuseCell(Grid, Col, Row, u"Enter a value");
        Double Peak = 0;
        if (!TryStrToFloat(Grid.Cells(PeakColPeak, Row), Peak, FormatSettings))
            RefuseCell(Grid, PeakColPeak, Row, u"Invalid input");
        if (Run) Run->PEC_peak = Peak;
        if (std::isnan(Peak) || Peak < 0.001 || Peak > 1000000) {
            if (!Confirm(u"Are you sure the PEC value for crop " + Crop + u" is correct?")) {
                Grid.EditCell(PeakColPeak, Row);
                return false;
            }
        }
        if (!IsValidDayMonthYear(Grid.Cells(PeakColDate, Row)))
            RefuseCell(Grid, PeakColDate, Row, u"Invalid Date peak");
        if (!Run) continue;
        if (TakeGrouping) TakeRowGrouping(Grid, Row, *Run);
        Run->Date_peak = Grid.Cells(PeakColDate, Row);
        Run->sCausedBy = Grid.Cells(PeakColCausedBy, Row);
        Run->valid = true;
    }
    return true;
}
