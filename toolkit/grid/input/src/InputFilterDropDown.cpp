// The column filter list: filled from the column's value list (the core's
// DoGetColumnFilter), with the ticks of the column's present conditions in
// the check list, sized to its items within the grid and placed under the
// header cell.

#include "grid/ZirOvararIzazInput.h"
#include "rtl/StringUtils.h"
#include "windowing/SystemMetrics.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

using namespace winapi;

namespace {

void SplitNames(const String& Names, std::set<String>& Into) {
    size_t From = 0;
    for (;;) {
        const size_t At = Names.find(u'|', From);
        Into.insert(Names.substr(From, At == String::npos ? String::npos : At - From));
        if (At == String::npos) return;
        From = At + 1;
    }
}

} // namespace

void TZirOvararIzazInput::ShowFilterDropDown(Integer ACol) {
    const Integer Real = RealColIndex(ACol);
    SetFilterCol(Real);
    DoGetColumnFilter(Real);
    BuildFilterDropDown(ACol, FilterDropDownRow());
}

void TZirOvararIzazInput::BuildFilterDropDown(Integer ACol, Integer ARow) {
    const Integer Real = RealColIndex(ACol);
    TFilterDropDown* D = FilterDropDown();
    const bool Check = FilterDropDownCheck();
    TCustomListBox* List = Check ? static_cast<TCustomListBox*>(FilterDropCheckList())
                                 : static_cast<TCustomListBox*>(FilterDropList());
    List->SetColor(D->Color());
    List->Font()->Assign(D->Font());
    const Integer FontHeight = Integer(std::lround(D->Font()->Height() * DPIScale()));
    List->Font()->SetHeight(FontHeight);
    TCanvas* Canvas = List->Canvas();
    Canvas->Font()->Assign(List->Font());

    // The names the column's conditions chose, the check texts standing for
    // the data check box's values.
    std::set<String> Chosen;
    if (Check)
        for (Integer i = 0; i < Filter()->Count(); ++i) {
            const TFilterData* Item = Filter()->Items(i);
            if (Item->Column() == Real) SplitNames(Item->FriendlyName(), Chosen);
        }
    auto IsChosen = [&](String Text) {
        if (Text == D->TextChecked()) Text = GetFilterCheckTrue();
        if (Text == D->TextUnChecked()) Text = GetFilterCheckFalse();
        // A value with blanks is named in quotes by a filter written as an
        // expression, plainly by the list's own ticks: either counts.
        if (Chosen.count(Text)) return true;
        return Text.find(u' ') != String::npos && Chosen.count(u'"' + Text + u'"');
    };

    Integer W = 0;
    std::vector<Integer> Ticked;
    TStrings* Items = List->Items();
    Items->BeginUpdate();
    Items->Clear();
    for (Integer i = 0; i < FilterList()->Count(); ++i) {
        const String Text = FilterListEntry(Real, i).Shown;
        Items->Add(Text);
        if (Check) {
            if (IsChosen(Text)) Ticked.push_back(Items->Count() - 1);
            if (D->AutoSize()) W = std::max(W, Canvas->TextWidth(Text) + 24);
        } else {
            if (D->AutoSize()) W = std::max(W, Canvas->TextWidth(Text) + 8);
        }
    }
    Items->EndUpdate();
    // The lists keep their ticks and current item once the update is over.
    for (Integer Index : Ticked) FilterDropCheckList()->SetChecked(Index, true);
    if (!Check && Items->Count() > 0) List->SetItemIndex(0);

    Integer ListWidth = D->Width(), ListHeight = D->Height();
    if (D->AutoSize()) {
        const Integer Edge = GetSystemMetrics(SM_CYEDGE);
        Integer Available = Height() - RowHeights(0);
        if (FixedCols() + VisibleColCount() < ColCount()) Available -= GetSystemMetrics(SM_CYHSCROLL);
        const Integer Needed = 2 * Edge + Items->Count() * List->ItemHeight();
        ListHeight = std::min(Available, Needed);
        if (Needed > Available) W += GetSystemMetrics(SM_CXVSCROLL);
        ListWidth = W + 2 * GetSystemMetrics(SM_CXEDGE);
    }

    const TRect R = CellRect(ACol, ARow);
    Integer Left = BiDiMode() == bdLeftToRight ? R.Right - 16 : R.Left;
    const Integer Top = R.Top + 16;
    if (D->ColumnWidth()) {
        ListWidth = R.Right - R.Left;
        Left = R.Left;
    }

    bool Allow = true;
    DoFilterShow(Real, Allow);
    // A refused list leaves no column open: the next glyph click opens it.
    if (!Allow) {
        SetFilterCol(-1);
        return;
    }
    if (Left + ListWidth > Width()) Left = std::max(0, CellRect(ACol, 0).Right - ListWidth);
    List->SetParent(this);
    List->SetBounds(Left, Top, ListWidth, ListHeight);
    List->SetVisible(true);
    if (List->CanFocus()) List->SetFocus();
}
