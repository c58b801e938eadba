// Seeded chains of row edits (moves, swaps, inserts, removals, clears,
// heights, modified flags) on a grid whose rows are partly out of view,
// held step by step against a plain list of records: the rows in view keep
// their order as a list would, a row takes the rows out of view after it
// along when it moves, and every record keeps its texts, height and flags
// when everything is shown again.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Each chain drives one grid and a model of it, FRecords, whose Out flags say which records should
// be out of view. The constructor fills both and puts the marked rows out of view. Step then draws
// an edit from FRandom, applies it to the grid by displayed row number and to FRecords by list
// index, and lets Check render both sides as text and compare them. The two numberings differ by
// way: suppressed rows keep a displayed row of height 0, while hidden rows take none. The test
// runs chains over the ways, with and without a footer, and closes each unbroken one with ShowAll.
enum class TOutOfViewWay { HideRows, FilterHiding, FilterSuppressing };

// The expected state of one row. Texts[2] is the mark the filter looks at, and Height is the
// height the row has when in view, kept here even while the grid shows it 0 high.
struct TOutOfViewRecord {
    String Texts[4];
    Integer Height;
    // Follows the last time rows were put out of view, not the current mark: a record whose mark
    // changes in between keeps its flag until PutOutOfView runs again.
    bool Out;
    bool Modified;
};

class RowEditsOutOfViewChain {
public:
    // Draws are taken as plain remainders of the mt19937 output, which the standard fixes for a
    // given seed, so a failing way, footer and seed can be replayed exactly.
    RowEditsOutOfViewChain(TForm* Form, TOutOfViewWay Way, bool Footer, unsigned Seed)
        : FWay(Way), FFooter(Footer), FRandom(Seed) {
        G = Create<TTestCore>(Form);
        G->SetParent(Form);
        const Integer N = 6 + Integer(FRandom() % 10);
        for (Integer k = 0; k < N; ++k) FRecords.push_back(NewRecord(FRandom() % 3 == 0));
        FFooterRecord = {{u"F", u"sum", u"o", u"end"}, 31, false, false};
        G->SetColCount(4);
        G->SetRowCount(1 + N + (Footer ? 1 : 0));
        G->SetFixedRows(1);
        G->SetFixedCols(1);
        for (Integer c = 0; c < 4; ++c) G->SetCells(c, 0, u"H" + IntToStr(c));
        // Written while every row is still shown, so record k sits at displayed row 1 + k whatever
        // the way.
        for (Integer k = 0; k < N; ++k) WriteRecord(1 + k, FRecords[size_t(k)]);
        if (Footer) {
            WriteRecord(N + 1, FFooterRecord);
            G->SetFixedFooters(1);
        }
        G->SetFilterType(Way == TOutOfViewWay::FilterSuppressing ? ftSuppress : ftHide);
        if (Way != TOutOfViewWay::HideRows) G->Filter()->Add(2, u"o", foNONE);
        PutOutOfView();
    }

    // One random edit; false with the first difference in Failure.
    bool Step() {
        const std::vector<size_t> InView = InViewRecords();
        const size_t M = InView.size();
        const unsigned Op = FRandom() % 12;
        // Without a row in view there is nothing to pick, and FRandom() % M would divide by zero.
        // Inserting (5) and showing everything (11) need no such row; the rest only compare.
        if (M == 0 && Op != 5 && Op != 11) return Check(u"(nothing in view)");
        switch (Op) {
        case 0: {   // MoveRow
            if (M < 2) return Check(u"(one row)");
            const size_t I = FRandom() % M;
            size_t J = FRandom() % (M - 1);
            if (J >= I) ++J;
            const Integer From = Displayed(InView[I]), To = Displayed(InView[J]);
            G->MoveRow(From, To);
            // J is where the row ends up, so it also serves as the index among the rows left. With
            // M = 4, I = 1 and J = 3, three rows are left, and the unit goes to the end of the
            // list.
            MoveUnits(I, I + 1, J);
            return Check(u"MoveRow(" + IntToStr(From) + u", " + IntToStr(To) + u")");
        }
        case 1: {   // MoveRows
            if (M < 2) return Check(u"(one row)");
            const size_t I = FRandom() % M;
            const size_t E = std::min(M, I + 1 + FRandom() % 3);
            std::vector<size_t> Targets;
            for (size_t J = 0; J <= M; ++J)
                if (J < I || (J > E && J < M) || (J == M && E < M)) Targets.push_back(J);
            if (Targets.empty()) return Check(u"(no target)");
            const size_t J = Targets[FRandom() % Targets.size()];
            const Integer From = Displayed(InView[I]);
            // For the end position To is the row count, which includes a footer; the model still
            // expects the footer last.
            const Integer To = J < M ? Displayed(InView[J]) : G->RowCount();
            const Integer Count = Integer(E - I);
            G->MoveRows(From, To, Count);
            // A target below the block shifts up by the block's size once the block is taken out.
            // With M = 6, I = 1, E = 3 and J = 5, the index becomes 3, which among the remaining
            // rows 0, 3, 4, 5 is still row 5.
            MoveUnits(I, E, J < I ? J : J == M ? M - (E - I) : J - (E - I));
            return Check(u"MoveRows(" + IntToStr(From) + u", " + IntToStr(To) + u", " + IntToStr(Count) + u")");
        }
        case 2: {   // SwapRows: the rows out of view stay where they are
            if (M < 2) return Check(u"(one row)");
            const size_t I = FRandom() % M;
            size_t J = FRandom() % (M - 1);
            if (J >= I) ++J;
            const Integer A = Displayed(InView[I]), B = Displayed(InView[J]);
            G->SwapRows(A, B);
            std::swap(FRecords[InView[I]], FRecords[InView[J]]);
            return Check(u"SwapRows(" + IntToStr(A) + u", " + IntToStr(B) + u")");
        }
        case 3:
        case 4: {   // RemoveRows / DeleteRows: Count counts the rows in view
            const size_t I = FRandom() % M;
            const size_t Count = 1 + FRandom() % 3;
            const Integer At = Displayed(InView[I]);
            if (Op == 3)
                G->RemoveRows(At, Integer(Count));
            else
                G->DeleteRows(At, Integer(Count));
            // The count may run past the last row in view and is cut there, so the footer is
            // expected to stay: M = 5, I = 4, Count = 3 erases one record. Erasing from the back
            // keeps the smaller indexes in InView valid, and records out of view in between stay.
            for (size_t k = std::min(M, I + Count); k-- > I;) FRecords.erase(FRecords.begin() + Integer(InView[k]));
            return Check((Op == 3 ? u"RemoveRows(" : u"DeleteRows(") + IntToStr(At) + u", " + IntToStr(Integer(Count)) + u")");
        }
        case 5: {   // InsertRows before a row in view or after the last
            const size_t J = FRandom() % (M + 1);
            const size_t Count = 1 + FRandom() % 2;
            const Integer At = J < M ? Displayed(InView[J]) : G->RowCount() - (FFooter ? 1 : 0);
            G->InsertRows(At, Integer(Count));
            // The new records go directly before the chosen row in view, hence after any records
            // out of view that precede it.
            const size_t Pos = J < M ? InView[J] : FRecords.size();
            for (size_t k = 0; k < Count; ++k) {
                TOutOfViewRecord R = NewRecord(FRandom() % 3 == 0);
                // A new row is in view even when marked "x"; the mark only counts when rows are
                // next put out of view.
                R.Out = false;
                WriteRecord(At + Integer(k), R);
                FRecords.insert(FRecords.begin() + Integer(Pos + k), R);
            }
            return Check(u"InsertRows(" + IntToStr(At) + u", " + IntToStr(Integer(Count)) + u")");
        }
        case 6: {   // ClearRows: every column of the rows counted in view
            // (ClearRows reaches the footer row as any row, when counted.)
            const size_t I = FRandom() % M;
            const size_t Count = std::min(M - I, size_t(1 + FRandom() % 3));
            const Integer At = Displayed(InView[I]);
            G->ClearRows(At, Integer(Count));
            // Clearing also empties the mark, so these records leave the view at the next
            // PutOutOfView, but not before. Heights and modified flags are expected to stay.
            for (size_t k = I; k < std::min(M, I + Count); ++k)
                for (String& T : FRecords[InView[k]].Texts) T = u"";
            return Check(u"ClearRows(" + IntToStr(At) + u", " + IntToStr(Integer(Count)) + u")");
        }
        case 7: {
            TOutOfViewRecord& R = FRecords[InView[FRandom() % M]];
            R.Height = 10 + Integer(FRandom() % 50);
            // R refers to an element of FRecords, so its distance from data() is its list index,
            // which Displayed turns into a grid row.
            const Integer At = Displayed(size_t(&R - FRecords.data()));
            G->SetRowHeights(At, R.Height);
            return Check(u"SetRowHeights(" + IntToStr(At) + u")");
        }
        case 8: {
            TOutOfViewRecord& R = FRecords[InView[FRandom() % M]];
            R.Modified = !R.Modified;
            const Integer At = Displayed(size_t(&R - FRecords.data()));
            // The flag is set by real row index, unlike the height above, so the displayed row has
            // to be converted first.
            G->SetRowModified(G->RealRowIndex(At), R.Modified);
            return Check(u"SetRowModified(" + IntToStr(At) + u")");
        }
        case 9: {   // a new mark in the filter's column, seen at the next filtering
            TOutOfViewRecord& R = FRecords[InView[FRandom() % M]];
            R.Texts[2] = FRandom() % 2 ? u"x" : u"o";
            const Integer At = Displayed(size_t(&R - FRecords.data()));
            G->SetCells(2, At, R.Texts[2]);
            return Check(u"SetCells(2, " + IntToStr(At) + u")");
        }
        default: {  // everything shown, compared, and put out of view again
            if (!ShowAll()) return false;
            PutOutOfView();
            return Check(u"out of view again");
        }
        }
    }

    // Everything shown again and every record compared, in order.
    bool ShowAll() {
        if (FWay == TOutOfViewWay::HideRows)
            G->UnHideRowsAll();
        else
            G->SetFilterActive(false);
        // Has to come before Check, which would otherwise skip these records or expect them 0
        // high.
        for (TOutOfViewRecord& R : FRecords) R.Out = false;
        return Check(u"everything shown");
    }

    String Log;
    String Failure;
    // The chain does not free the grid; whoever runs the chain does.
    TTestCore* G;

private:
    TOutOfViewRecord NewRecord(bool Out) {
        const String Id = IntToStr(FNextId++);
        return {{u"h" + Id, u"a" + Id, Out ? u"x" : u"o", u"c" + Id}, 16 + Integer(FRandom() % 40), Out, false};
    }
    void WriteRecord(Integer Row, const TOutOfViewRecord& R) {
        for (Integer c = 0; c < 4; ++c) G->SetCells(c, Row, R.Texts[c]);
        G->SetRowHeights(Row, R.Height);
        if (R.Modified) G->SetRowModified(G->RealRowIndex(Row), true);
    }
    // Whether the record takes up a displayed row, which is not the same as being in view: a
    // suppressed record does, at height 0.
    bool Shows(const TOutOfViewRecord& R) const { return !R.Out || FWay == TOutOfViewWay::FilterSuppressing; }
    std::vector<size_t> InViewRecords() const {
        std::vector<size_t> V;
        for (size_t k = 0; k < FRecords.size(); ++k)
            if (!FRecords[k].Out) V.push_back(k);
        return V;
    }
    // Counts from 1 because row 0 is the header. For records in view, out, in, the third stands at
    // row 2 when the second is hidden and at row 3 when it is suppressed.
    Integer Displayed(size_t Index) const {
        Integer Row = 1;
        for (size_t k = 0; k < Index; ++k) Row += Shows(FRecords[k]) ? 1 : 0;
        return Row;
    }
    // Moves units [I, E) of the rows in view (each with the rows out of view
    // after it) so that the first stands at index J among the rows in view
    // left after taking them out.
    void MoveUnits(size_t I, size_t E, size_t J) {
        std::vector<size_t> InView = InViewRecords();
        // The last unit reaches to the end of the list. Records out of view ahead of the first one
        // in view belong to no unit and never move.
        const size_t Begin = InView[I], End = E < InView.size() ? InView[E] : FRecords.size();
        std::vector<TOutOfViewRecord> Block(FRecords.begin() + Integer(Begin), FRecords.begin() + Integer(End));
        FRecords.erase(FRecords.begin() + Integer(Begin), FRecords.begin() + Integer(End));
        // Taken anew because the erase shifted the indexes. With A, b, C, d, E and the small
        // letters out of view, moving unit 0 to J = 1 takes out A, b, leaves C, d, E and gives C,
        // d, A, b, E.
        InView = InViewRecords();
        const size_t Pos = J < InView.size() ? InView[J] : FRecords.size();
        FRecords.insert(FRecords.begin() + Integer(Pos), Block.begin(), Block.end());
    }
    // Expects every row to be shown, as after filling the grid or after ShowAll.
    void PutOutOfView() {
        // The records marked "x" go, however they were marked.
        for (TOutOfViewRecord& R : FRecords) R.Out = R.Texts[2] != u"o";
        if (FWay == TOutOfViewWay::HideRows) {
            // From the last row up, since hiding a row renumbers the displayed rows after it; the
            // rows before it keep number k + 1.
            for (size_t k = FRecords.size(); k-- > 0;)
                if (FRecords[k].Out) G->HideRows(Integer(k) + 1, Integer(k) + 1);
        } else {
            G->SetFilterActive(true);
        }
    }
    static String Describe(const TOutOfViewRecord& R, Integer Height, bool Modified) {
        return R.Texts[0] + u"," + R.Texts[1] + u"," + R.Texts[2] + u"," + R.Texts[3] + u":" + IntToStr(Height) +
               (Modified ? u"m" : u"");
    }
    String Shown(Integer Row) const {
        return G->Cells(0, Row) + u"," + G->Cells(1, Row) + u"," + G->Cells(2, Row) + u"," + G->Cells(3, Row) +
               u":" + IntToStr(G->RowHeights(Row)) + (G->RowModified(G->RealRowIndex(Row)) ? u"m" : u"");
    }
    // Builds the wanted and the actual state as text, so a failure can show both whole. Each
    // record that takes up a row must match in texts, height and modified flag.
    bool Check(const String& What) {
        Log += What + u"\n";
        String Want, Have;
        Integer Row = 1;
        for (const TOutOfViewRecord& R : FRecords) {
            if (!Shows(R)) continue;
            Want += Describe(R, R.Out ? 0 : R.Height, R.Modified) + u" ";
            // A grid with too few rows yields "-" here instead of being read past its end.
            Have += (Row < G->RowCount() ? Shown(Row) : u"-") + u" ";
            ++Row;
        }
        if (FFooter) {
            Want += Describe(FFooterRecord, FFooterRecord.Height, false) + u" ";
            Have += (Row < G->RowCount() ? Shown(Row) : u"-") + u" ";
            ++Row;
        }
        // Row has by now counted the header, the shown records and the footer. The total also
        // includes hidden records, so one lost while out of view is noticed at once.
        Want += u"rows " + IntToStr(Row) + u" total " + IntToStr(Integer(FRecords.size()) + 1 + (FFooter ? 1 : 0));
        Have += u"rows " + IntToStr(G->RowCount()) + u" total " + IntToStr(G->TotalRowCount());
        // Added to the actual side only, so a lost header row or a current row inside the header
        // always makes the comparison fail.
        if (G->FixedRows() != 1 || G->Row() < 1) Have += u" fixed " + IntToStr(G->FixedRows()) + u" row " + IntToStr(G->Row());
        if (Want == Have) return true;
        Failure = u"want " + Want + u"\nhave " + Have;
        return false;
    }

    TOutOfViewWay FWay;
    bool FFooter;
    std::mt19937 FRandom;
    Integer FNextId = 1;
    std::vector<TOutOfViewRecord> FRecords;
    TOutOfViewRecord FFooterRecord;
};

}  // namespace

using RowEditsOutOfViewChainTest = CoreTest;

TEST_F(RowEditsOutOfViewChainTest, RecordsFollowAListThroughEveryWayOutOfView) {
    for (const TOutOfViewWay Way : {TOutOfViewWay::HideRows, TOutOfViewWay::FilterHiding, TOutOfViewWay::FilterSuppressing})
        for (const bool Footer : {false, true})
            for (unsigned Seed = 1; Seed <= 25; ++Seed) {
                RowEditsOutOfViewChain Chain(Form, Way, Footer, Seed);
                bool Ok = true;
                for (int s = 0; s < 60 && Ok; ++s) Ok = Chain.Step();
                if (Ok) Ok = Chain.ShowAll();
                // Freed before the assertion, which leaves the test on failure; the message needs
                // only the chain's own strings.
                Free(Chain.G);
                ASSERT_TRUE(Ok) << "way " << int(Way) << " footer " << Footer << " seed " << Seed << "\n"
                                << Utf8(Chain.Log) << Utf8(Chain.Failure);
            }
}
