// The random sequence and the plain model it is compared with. The model
// keeps every row in real order with its texts by column identity, its
// records, height, flags and why it is hidden or suppressed, and the merged
// cells by row and column identity (DifferentialMerges.h); every operation
// is applied to both, and everything a program can read back is compared
// after each step, with the fixed areas as painted now and then.

#include "GridDifferential.h"

#include "DifferentialMerges.h"
#include "HiddenMergeCellsCheck.h"
#include "grid/GridItem.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/FormatSettings.h"
#include "rtl/Stream.h"
#include "vcl/Forms.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace {

constexpr Integer StartRows = 200;
constexpr Integer StartCols = 8;
constexpr Integer FilterColumn = 2; // the real column filter conditions test
constexpr Integer ShownByHideRows = -1;
constexpr Integer HiddenByNode = -2;
const char16_t* const Words[] = {u"red", u"green", u"blue", u"gold"};

struct TRow {
    Integer Id = 0;
    std::map<Integer, String> Texts; // by column id; absent = empty
    std::set<Integer> Records;       // column ids whose cell holds a record
    Integer Height = 0;
    bool Hidden = false;
    Integer Level = ShownByHideRows; // the filter level that hid it
    bool Suppressed = false;         // by a suppressing filter: shown 0 high
    bool ByNode = false;             // under a node contracted the suppressing way: shown 0 high
    bool Selected = false, Modified = false, Disabled = false;
};

struct TCol {
    Integer Id = 0;
    bool Hidden = false;
    Integer Width = -1; // -1: not known to the sequence
    bool Suppressed = false;
};

// A number as the sequence writes it: blanks around it, an optional minus
// or plus, or brackets for a negative number, digits, the thousand
// separator between groups of three, the decimal separator before the
// fraction, read by the grid's separators; a lone "-" is 0.
bool ReadNumberText(String S, double& Value) {
    while (!S.empty() && S.front() == u' ')
        S.erase(0, 1);
    while (!S.empty() && S.back() == u' ')
        S.pop_back();
    if (S == u"-") {
        Value = 0;
        return true;
    }
    if (S.size() > 2 && S.front() == u'(' && S.back() == u')') {
        if (!ReadNumberText(S.substr(1, S.size() - 2), Value)) return false;
        Value = -Value;
        return true;
    }
    if (S.size() > 1 && S.front() == u'+' && S[1] >= u'0' && S[1] <= u'9') S.erase(0, 1);
    const Char Thousand = FormatSettings.ThousandSeparator, Decimal = FormatSettings.DecimalSeparator;
    std::string Plain;
    for (size_t i = 0; i < S.size(); ++i) {
        const Char C = S[i];
        if (C == u'-' && i == 0)
            Plain += '-';
        else if (C >= u'0' && C <= u'9')
            Plain += char(C);
        else if (C == Decimal)
            Plain += '.';
        else if (C != Thousand)
            return false;
    }
    if (Plain.empty() || Plain == "-") return false;
    Value = std::stod(Plain);
    return true;
}

// Numbers before texts, numbers by value, texts ordinal; an empty cell
// before both.
int CompareTexts(const String& A, const String& B) {
    double VA = 0, VB = 0;
    const int CA = A.empty() ? 0 : ReadNumberText(A, VA) ? 1 : 2;
    const int CB = B.empty() ? 0 : ReadNumberText(B, VB) ? 1 : 2;
    if (CA != CB) return CA < CB ? -1 : 1;
    if (CA == 1) return VA < VB ? -1 : VA > VB ? 1 : 0;
    return A < B ? -1 : A > B ? 1 : 0;
}

class TSequence {
public:
    TSequence(TDifferentialGrid* AGrid, const TDifferentialRun& ARun)
        : Grid(AGrid), Run(ARun), Random(ARun.Seed), Aside(ARun.Seed ^ 0x5eed5eedu), OpenNodeMoves(ARun.Seed ^ 0x0be7a0deu),
          NodeCellClears(ARun.Seed ^ 0xc1ea2ce1u),
          FooterDraws(ARun.Seed ^ 0xf007e125u), Reloads(ARun.Seed ^ 0x10ad10adu),
          RangeSelects(ARun.Seed ^ 0x5e1ec7edu), FixedCols(Integer(ARun.Seed & 1)),
          Suppress((ARun.Seed >> 1 & 1) != 0), CommaDecimal((ARun.Seed >> 2 & 1) != 0),
          Footers(Integer((ARun.Seed >> 3) % 3)), AlwaysFixed((ARun.Seed >> 3) / 3 % 2 != 0),
          SavedSettings(FormatSettings) {}
    ~TSequence() { FormatSettings = SavedSettings; }

    std::string Go() {
        FormatSettings.DecimalSeparator = CommaDecimal ? u',' : u'.';
        FormatSettings.ThousandSeparator = CommaDecimal ? u'.' : u',';
        Start();
        if (std::string Fault = Compare(); !Fault.empty()) return "at the start: " + Fault;
        for (int Step = 0; Step < Run.Steps; ++Step) {
            std::string What;
            try {
                MarkLines();
                What = Act();
                if (std::uniform_int_distribution<int>(0, 9)(RangeSelects) == 0)
                    What += "; " + RangeToRowSelect();
            } catch (const std::exception& E) {
                std::ostringstream S;
                S << "seed " << Run.Seed << (Run.PersistentSelection ? " (persistent)" : "") << ", step " << Step
                  << ": operation " << Attempted << " threw: " << E.what() << "\nlast operations:";
                for (const auto& Line : Recent) S << "\n  " << Line;
                return S.str();
            }
            if (Run.RoundTrips && std::uniform_int_distribution<int>(0, 49)(Reloads) == 0)
                What += "; " + RoundTrip();
            Recent.push_back(std::to_string(Step) + " " + What);
            if (Recent.size() > 12) Recent.pop_front();
            SettleMerges();
            if (Tracing) Trace(Step, What);
            if (std::string Fault = Compare(); !Fault.empty()) {
                std::ostringstream S;
                S << "seed " << Run.Seed << (Run.PersistentSelection ? " (persistent)" : "")
                  << " (fixed columns " << FixedCols << ", footers " << Footers
                  << (AlwaysFixed ? ", header always fixed" : "")
                  << (Suppress ? ", suppressing" : "") << (CommaDecimal ? ", decimal comma" : "")
                  << "), step " << Step << ": " << Fault << "\nlast operations:";
                for (const auto& Line : Recent)
                    S << "\n  " << Line;
                return S.str();
            }
        }
        return {};
    }

private:
    // With VANDREL_DIFFERENTIAL_TRACE set, every step goes to standard error
    // with the displayed rows, the hidden ones and the merges of grid and
    // model, by real row, to follow a disagreement back to where it began.
    const bool Tracing = std::getenv("VANDREL_DIFFERENTIAL_TRACE") != nullptr;
    void Trace(int Step, const std::string& What) {
        std::ostringstream O;
        O << Step << " " << What << "\n   grid rows:";
        for (Integer d = 0; d < Grid->RowCount(); ++d)
            O << " " << Grid->RealRowIndex(d);
        const TGridRect Sel = Grid->Selection();
        O << "\n   current cell " << Grid->Col() << "," << Grid->Row() << ", selection " << Sel.Left << ","
          << Sel.Top << " " << Sel.Right << "," << Sel.Bottom;
        O << "\n   hidden:";
        for (size_t r = 0; r < Rows.size(); ++r)
            if (Rows[r].Hidden) O << " " << r << "/L" << Rows[r].Level;
        O << "\n   grid merges:";
        for (Integer d = 0; d < Grid->RowCount(); ++d)
            for (Integer c = 0; c < Grid->AllColCount(); ++c)
                if (Grid->IsMergedCell(c, d) && Grid->BaseCell(c, d) == TPoint{c, d})
                    O << " (" << c << "," << Grid->RealRowIndex(d) << " span " << Grid->CellSpan(c, d).X
                      << "," << Grid->CellSpan(c, d).Y << ")";
        O << "\n   model merges:";
        std::map<Integer, Integer> RealOf;
        for (size_t r = 0; r < Rows.size(); ++r)
            RealOf[Rows[r].Id] = Integer(r);
        std::map<Integer, Integer> ColOf;
        for (size_t c = 0; c < Cols.size(); ++c)
            ColOf[Cols[c].Id] = Integer(c);
        for (const auto& M : Merges.All()) {
            O << " [rows";
            for (Integer Id : M.Rows)
                O << " " << (RealOf.count(Id) ? RealOf[Id] : -1);
            O << " cols";
            for (Integer Id : M.Cols)
                O << " " << (ColOf.count(Id) ? ColOf[Id] : -1);
            O << "]";
        }
        std::fprintf(stderr, "%s\n", O.str().c_str());
    }
    Integer Pick(Integer Lo, Integer Hi) {
        return Hi <= Lo ? Lo : std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
    }

    String NewText() {
        const String Thousand(1, FormatSettings.ThousandSeparator),
            Decimal(1, FormatSettings.DecimalSeparator);
        switch (Pick(0, 14)) {
        case 0:
            return String();
        case 1:
        case 2:
        case 3:
            return IntToStr(Pick(0, 60));
        case 4:
        case 5:
        case 6:
            return Words[Pick(0, 3)];
        case 7:
            return IntToStr(Pick(1, 9)) + Thousand + IntToStr(Pick(100, 999));
        case 8:
            return IntToStr(Pick(0, 60)) + Decimal + IntToStr(Pick(0, 9));
        case 9:
            return u"-" + IntToStr(Pick(1, 70));
        case 10: // the other ways of writing a number
            switch (Pick(0, 3)) {
            case 0:
                return u"(" + IntToStr(Pick(1, 9)) + Thousand + IntToStr(Pick(100, 999)) + u")";
            case 1:
                return u" " + IntToStr(Pick(0, 60)) + u" ";
            case 2:
                return u"+" + IntToStr(Pick(0, 60));
            default:
                return u"-";
            }
        default:
            return u"w" + IntToStr(Pick(0, 999));
        }
    }
    String Text(const TRow& R, const TCol& C) const {
        const auto It = R.Texts.find(C.Id);
        return It == R.Texts.end() ? String() : It->second;
    }

    std::vector<size_t> Shown() const {
        std::vector<size_t> S;
        for (size_t i = 0; i < Rows.size(); ++i)
            if (!Rows[i].Hidden) S.push_back(i);
        return S;
    }
    Integer ShownCols() const {
        Integer N = 0;
        for (const auto& C : Cols)
            N += !C.Hidden;
        return N;
    }
    std::vector<Integer> ShownColIndexes() const {
        std::vector<Integer> S;
        for (Integer c = 0; c < Integer(Cols.size()); ++c)
            if (!Cols[size_t(c)].Hidden) S.push_back(c);
        return S;
    }
    // The displayed rows before the fixed footer rows, and the real rows.
    Integer BodyEnd(const std::vector<size_t>& S) const { return Integer(S.size()) - Footers; }
    Integer RealBodyEnd() const { return Integer(Rows.size()) - Footers; }
    Integer ShownHeight(const TRow& R) const { return OutOfView(R) ? 0 : R.Height; }
    // Shown 0 high by a suppressing filter or contraction.
    static bool OutOfView(const TRow& R) { return R.Suppressed || R.ByNode; }
    void Hide(TRow& R, Integer Why) {
        R.Hidden = true;
        R.Level = Why;
    }

    void Start() {
        Grid->SetColCount(StartCols);
        Grid->SetRowCount(StartRows);
        Grid->SetFixedRowAlways(AlwaysFixed);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(FixedCols);
        if (Suppress) Grid->SetFilterType(ftSuppress);
        Grid->MouseActions()->PlainSettings().DisjunctRowSelect = true;
        Grid->MouseActions()->SetDisjunctCellSelect(true);
        Grid->MouseActions()->PlainSettings().RowSelectPersistent = Run.PersistentSelection;
        Grid->ShowModified()->SetEnabled(true);
        Grid->SetUseEnabledRows(true);
        for (Integer c = 0; c < StartCols; ++c)
            Cols.push_back({NextId++, false, Grid->DefaultColWidth()});
        for (Integer r = 0; r < StartRows; ++r) {
            TRow R;
            R.Id = NextId++;
            R.Height = Grid->RowHeights(r);
            for (const auto& C : Cols) {
                const String T = r == 0                                            ? u"h" + IntToStr(C.Id)
                                 : C.Id == Cols[FilterColumn].Id && Pick(0, 3) > 0 ? String(Words[Pick(0, 3)])
                                                                                   : NewText();
                if (!T.empty()) R.Texts[C.Id] = T;
                Grid->SetCells(Integer(&C - Cols.data()), r, T);
            }
            Rows.push_back(R);
        }
        Grid->SetFixedFooters(Footers);
        if (auto* Form = dynamic_cast<TForm*>(Grid->Parent())) Form->Show();
    }

    // The grid written to a stream and read back from it: a load gives
    // every row and column back, shown at its own size, and the grid is no
    // longer filtered. (Not with merges or suppressed columns: the stream
    // holds texts and widths alone.)
    std::string RoundTrip() {
        if (!Merges.All().empty()) return "no round trip";
        for (const TCol& C : Cols)
            if (C.Suppressed) return "no round trip";
        TMemoryStream Stream;
        Grid->SaveToStream(&Stream);
        Stream.SetPosition(0);
        Grid->LoadFromStream(&Stream);
        for (TRow& R : Rows) {
            R.Hidden = R.Suppressed = R.ByNode = false;
            R.Level = ShownByHideRows;
        }
        for (TCol& C : Cols)
            C.Hidden = false;
        Level = 0;
        FilterOn = false;
        SettleMerges();
        return "SaveToStream, LoadFromStream";
    }

    // One random operation on both; answers what it did.
    std::string Act() {
        const auto S = Shown();
        const Integer N = Integer(S.size()); // displayed rows, the fixed one and the footers included
        const Integer NB = BodyEnd(S);       // displayed rows before the footers
        const Integer Total = Integer(Rows.size());
        const Integer TB = RealBodyEnd();
        const Integer FirstCol = FixedCols; // the first column the sequence moves, hides or takes out
        std::ostringstream What;
        // With no normal row left, rows come in first.
        const Integer Op = TB < 2 ? 5 : Pick(0, 35);
        Attempted = Op;
        // A suppressing grid hides no rows: its filters and its contracted
        // nodes suppress them.
        if (Suppress && (Op <= 1 || Op == 22 || Op == 25 || Op == 33 || Op == 34)) return "nothing";
        switch (Op) {
        case 35: { // the filter type switched, no filter on (rows HideRows hid stay hidden)
            if (Level > 0 || FilterOn) return "nothing";
            for (const auto& R : Rows)
                if (R.Suppressed) return "nothing";
            Suppress = !Suppress;
            What << "SetFilterType " << (Suppress ? "ftSuppress" : "ftHide");
            Grid->SetFilterType(Suppress ? ftSuppress : ftHide);
            // The rows hidden before the switch come back as they went.
            if (std::uniform_int_distribution<int>(0, 1)(Aside) == 1) {
                What << ", UnHideRowsAll";
                Grid->UnHideRowsAll();
                for (auto& R : Rows)
                    R.Hidden = false;
            }
            break;
        }
        case 0: { // hide a real range
            const Integer A = Pick(1, TB - 1), B = std::min(TB - 1, A + Pick(0, 8));
            What << "HideRows " << A << " " << B;
            Grid->HideRows(A, B);
            // A row out of view already (a filter's, a contraction's) is
            // the program's to hide all the same: hidden by HideRows now.
            for (Integer r = A; r <= B; ++r)
                Hide(Rows[size_t(r)], ShownByHideRows);
            break;
        }
        case 1: { // show a real range
            const Integer A = Pick(1, TB - 1), B = std::min(TB - 1, A + Pick(0, 10));
            What << "UnHideRows " << A << " " << B;
            Grid->UnHideRows(A, B);
            if (Rows[size_t(A)].Hidden)
                for (Integer r = A; r <= B; ++r)
                    Rows[size_t(r)].Hidden = false;
            break;
        }
        case 2: { // a filter level on a word (a suppressing grid: the one filter, switched on anew)
            const String Word = Words[Pick(0, 3)];
            if (Suppress) {
                What << "SetFilterActive off, on " << Utf8(Word);
                Grid->SetFilterActive(false);
                Grid->Filter()->Clear();
                Grid->Filter()->Add(FilterColumn, Word, foNONE);
                Grid->SetFilterActive(true);
                FilterOn = true;
                for (auto& R : Rows)
                    R.Suppressed = false;
                for (Integer i = 1; i < NB; ++i)
                    if (ShownText(Rows[S[size_t(i)]], Cols[FilterColumn]) != Word)
                        Rows[S[size_t(i)]].Suppressed = true;
                break;
            }
            What << "ApplyFilter " << Utf8(Word);
            Grid->Filter()->Clear();
            Grid->Filter()->Add(FilterColumn, Word, foNONE);
            Grid->ApplyFilter();
            std::vector<size_t> Out;
            for (Integer i = 1; i < NB; ++i)
                if (ShownText(Rows[S[size_t(i)]], Cols[FilterColumn]) != Word) Out.push_back(S[size_t(i)]);
            for (const size_t r : Out)
                Hide(Rows[r], Level);
            ++Level;
            break;
        }
        case 3: { // the newest filter level goes (a suppressing grid: the filter, its one level, goes off)
            if (Suppress) {
                if (Pick(0, 1)) {
                    What << "SetFilterActive off";
                    Grid->SetFilterActive(false);
                } else {
                    What << "RemoveLastFilter";
                    Grid->RemoveLastFilter();
                }
                FilterOn = false;
                for (auto& R : Rows)
                    R.Suppressed = false;
                break;
            }
            What << "RemoveLastFilter";
            Grid->RemoveLastFilter();
            if (Level > 0) {
                --Level;
                for (auto& R : Rows)
                    if (R.Hidden && R.Level == Level) R.Hidden = false;
            }
            break;
        }
        case 4: { // every filter level goes
            What << "RemoveAllFilters";
            Grid->RemoveAllFilters();
            FilterOn = false;
            if (Suppress) {
                for (auto& R : Rows)
                    R.Suppressed = false;
                break;
            }
            for (auto& R : Rows)
                if (R.Hidden && R.Level >= 0 && R.Level < Level) R.Hidden = false;
            Level = 0;
            break;
        }
        case 5: { // insert, also among or past the footer rows (the rows go above them)
            if (Total > 260) return "nothing";
            const Integer D = Pick(1, N + 2), K = Pick(1, 3);
            What << "InsertRows " << D << " " << K;
            Grid->InsertRows(D, K);
            const Integer Above = std::min(D, NB);
            const size_t At = Above < N ? S[size_t(Above)] : Rows.size();
            for (Integer k = 0; k < K; ++k) {
                TRow R;
                R.Id = NextId++;
                R.Height = Grid->DefaultRowHeight();
                Rows.insert(Rows.begin() + std::ptrdiff_t(At), R);
            }
            break;
        }
        case 6:
        case 7: { // remove or delete displayed rows; a block over the header or footer rows takes only normal ones
            if (NB < 2) return "nothing";
            const bool Wide = Pick(0, 3) == 0;
            const Integer D = Wide ? Pick(0, N - 1) : Pick(1, NB - 1);
            const Integer K = Wide ? Pick(1, N + 2) : Pick(1, std::min(4, NB - D));
            const bool Delete = Pick(0, 1) == 0;
            What << (Delete ? "DeleteRows " : "RemoveRows ") << D << " " << K;
            if (Delete)
                Grid->DeleteRows(D, K);
            else
                Grid->RemoveRows(D, K);
            // Row D, then rows in view up to K rows: the rows out of view
            // after D are neither counted nor taken, as hidden rows are not.
            std::vector<Integer> Taken;
            for (Integer d = D, Counted = 0; d < N && Counted < K; ++d) {
                if (d != D && OutOfView(Rows[S[size_t(d)]])) continue;
                ++Counted;
                if (d >= 1 && d < NB) Taken.push_back(d);
            }
            for (auto d = Taken.rbegin(); d != Taken.rend(); ++d)
                Rows.erase(Rows.begin() + std::ptrdiff_t(S[size_t(*d)]));
            break;
        }
        case 8: { // move a block of displayed rows; the header and footer rows stay in place
            if (NB < 3) return "nothing";
            const Integer From = Pick(0, N - 1), Count = Pick(1, 4), To = Pick(0, N);
            What << "MoveRows " << From << " " << To << " " << Count;
            Grid->MoveRows(From, To, Count);
            if (From < 1 || From >= NB || To < 1 || From == To) break;
            // A block reaching the footer rows ends above them, and so does
            // a target among or past them. It lands before the row that
            // stood at the target when a row in view lies between them;
            // otherwise at the target counted without it.
            const Integer Target = std::min(To, NB);
            const Integer End = BlockEndInView(S, From, Count, NB);
            Integer Before = Target;
            if (Target > From && InViewFrom(S, End, Target) >= Target)
                Before = InViewPast(S, End, InViewBetween(S, From, Target), NB);
            MoveBeforeInView(S, From, End, Before, NB);
            break;
        }
        case 9: { // move one displayed row
            if (NB < 3) return "nothing";
            const Integer From = Pick(0, N - 1), To = Pick(0, N - 1);
            What << "MoveRow " << From << " " << To;
            Grid->MoveRow(From, To);
            if (From < 1 || From >= NB || To < 1) break;
            const Integer Target = std::min(To, NB - 1);
            if (From == Target) break;
            const Integer End = BlockEndInView(S, From, 1, NB);
            const Integer Before = Target < From ? Target : DownLanding(S, From, End, Target, NB);
            MoveBeforeInView(S, From, End, Before, NB);
            break;
        }
        case 10: { // swap two displayed rows (none of the header and footer rows)
            if (NB < 3) return "nothing";
            const Integer A = Pick(0, N - 1), B = Pick(0, N - 1);
            What << "SwapRows " << A << " " << B;
            Grid->SwapRows(A, B);
            if (std::min(A, B) >= 1 && std::max(A, B) < NB) std::swap(Rows[S[size_t(A)]], Rows[S[size_t(B)]]);
            break;
        }
        case 11: { // a stable sort on a real column
            if (Integer(Cols.size()) <= FirstCol) return "nothing";
            const Integer C = Pick(FirstCol, Integer(Cols.size()) - 1);
            const bool Up = Pick(0, 1) == 0;
            What << "Sort " << C << (Up ? " up" : " down");
            Grid->Sort(C, Up ? sdAscending : sdDescending);
            SortUp = Up;
            SortShown(S, 1, NB, C);
            break;
        }
        case 12:
        case 13: { // a cell write on a displayed row, or by real row on any row, hidden ones too
            if (N < 2) return "nothing";
            const bool ByRealRow = Op == 13 && Pick(0, 1);
            const Integer D = ByRealRow ? Pick(1, Total - 1) : Pick(1, N - 1);
            const Integer C = Pick(0, Integer(Cols.size()) - 1);
            const String T = C == FilterColumn && Pick(0, 1) ? String(Words[Pick(0, 3)]) : NewText();
            if (ByRealRow && Pick(0, 9) == 0) {
                // Past the columns: refused on a hidden row as on a shown one.
                const Integer Far = Integer(Cols.size()) + Pick(0, 1) * 100000;
                What << "SetAllCells " << Far << " " << D;
                Grid->SetAllCells(Far, D, u"far");
                break;
            }
            What << (ByRealRow ? "SetAllCells " : "SetCells ") << C << " " << D << " " << Utf8(T);
            if (ByRealRow)
                Grid->SetAllCells(C, D, T);
            else
                Grid->SetCells(C, D, T);
            WriteCell(Rows[ByRealRow ? size_t(D) : S[size_t(D)]], Cols[size_t(C)], T);
            break;
        }
        case 32: { // merge an area of displayed rows and real columns holding one text
            if (NB < 3 || Integer(Cols.size()) < 3) return "nothing";
            const Integer D = Pick(1, NB - 2), H = std::min(Pick(1, 3), NB - D);
            const Integer C = Pick(1, Integer(Cols.size()) - 2),
                          W = std::min(Pick(1, 3), Integer(Cols.size()) - C);
            if (H * W < 2) return "nothing";
            // Merges do not overlap, also with merges showing one cell.
            TModelMerge Merge;
            for (Integer y = D; y < D + H; ++y)
                Merge.Rows.push_back(Rows[S[size_t(y)]].Id);
            for (Integer x = C; x < C + W; ++x)
                Merge.Cols.push_back(Cols[size_t(x)].Id);
            for (const Integer RowId : Merge.Rows)
                for (const Integer ColId : Merge.Cols)
                    if (Merges.Holding(RowId, ColId)) return "nothing";
            // Now and then the area reaches on into the footer rows: the
            // merge is refused and nothing changes.
            if (Footers > 0 && D + H == NB && std::uniform_int_distribution<int>(0, 2)(Aside) == 0) {
                What << "MergeCells " << C << " " << D << " " << W << " " << H + 1 << " (into the footer rows)";
                Grid->MergeCells(C, D, W, H + 1);
                break;
            }
            What << "MergeCells " << C << " " << D << " " << W << " " << H;
            Grid->MergeCells(C, D, W, H);
            Merge.Text = Text(Rows[S[size_t(D)]], Cols[size_t(C)]);
            Merges.Add(Merge);
            // Its text is its first cell's, or one written into it.
            if (Pick(0, 1)) {
                const String T = NewText();
                const Integer X = C + Pick(0, W - 1), Y = D + Pick(0, H - 1);
                What << ", SetCells " << X << " " << Y << " " << Utf8(T);
                Grid->SetCells(X, Y, T);
                WriteCell(Rows[S[size_t(Y)]], Cols[size_t(X)], T);
            }
            // Now and then the footer rows change, merges laid: see SetFooterRows.
            if (std::uniform_int_distribution<int>(0, 3)(FooterDraws) == 0)
                SetFooterRows(Integer(std::uniform_int_distribution<int>(0, 2)(FooterDraws)), What);
            break;
        }
        case 33: { // rows of a merge (its first, its last, all of them, some) hidden and shown again
            if (NB < 3) return "nothing";
            std::vector<TPoint> Bases;
            for (Integer d = 1; d < NB; ++d)
                for (Integer c = 0; c < Grid->AllColCount(); ++c)
                    if (Grid->IsMergedCell(c, d) && Grid->BaseCell(c, d) == TPoint{c, d})
                        Bases.push_back({c, d});
            if (Bases.empty()) return "nothing";
            const TPoint Base = Bases[size_t(Pick(0, Integer(Bases.size()) - 1))];
            const TPoint Span = Grid->CellSpan(Base.X, Base.Y);
            if (Base.Y + Span.Y >= NB) return "nothing";
            const String T = Grid->GridCells(Base.X, Base.Y);
            std::vector<Integer> Reals;
            const Integer Way = Pick(0, 3);
            for (Integer y = Base.Y; y <= Base.Y + Span.Y; ++y)
                if (Way == 2 || (Way == 0 && y == Base.Y) || (Way == 1 && y == Base.Y + Span.Y) ||
                    (Way == 3 && Pick(0, 1)))
                    Reals.push_back(Integer(S[size_t(y)]));
            if (Reals.empty()) return "nothing";
            What << "the rows of the merge at " << Base.X << " " << Base.Y << " hidden and shown:";
            for (auto It = Reals.rbegin(); It != Reals.rend(); ++It) {
                What << " " << *It;
                Grid->HideRows(*It, *It);
                Hide(Rows[size_t(*It)], ShownByHideRows);
                SettleMerges();
            }
            // With its first row alone hidden, every other merge (by its
            // place) has the row standing in for it head a node over the
            // rows after it, contracted while the first row comes back and
            // opened after: the merge takes its rows again all the same.
            Integer NodeAt = -1, NodeSpan = 0;
            if (Way == 0 && Span.Y > 0 && (Base.X + Base.Y) % 2 == 0) {
                NodeAt = Integer(S[size_t(Base.Y + 1)]);
                NodeSpan = std::min<Integer>(3, TB - NodeAt);
                for (Integer r = NodeAt; r < NodeAt + NodeSpan; ++r)
                    if (Rows[size_t(r)].Hidden || Grid->IsNode(Grid->DisplRowIndex(r))) NodeSpan = 0;
                if (NodeSpan < 2) {
                    NodeAt = -1;
                } else {
                    What << ", AddNode " << NodeAt << " " << NodeSpan << ", ContractNode " << NodeAt;
                    Grid->AddNode(NodeAt, NodeSpan);
                    Grid->ContractNode(NodeAt);
                    for (Integer r = NodeAt + 1; r < NodeAt + NodeSpan; ++r)
                        Hide(Rows[size_t(r)], HiddenByNode);
                    SettleMerges();
                }
            }
            for (const Integer r : Reals) {
                Grid->UnHideRows(r, r);
                Rows[size_t(r)].Hidden = false;
                SettleMerges();
            }
            if (NodeAt >= 0) {
                What << ", ExpandNode " << NodeAt << ", RemoveNode " << NodeAt;
                Grid->ExpandNode(NodeAt);
                for (Integer r = NodeAt + 1; r < NodeAt + NodeSpan; ++r)
                    Rows[size_t(r)].Hidden = false;
                SettleMerges();
                Grid->RemoveNode(NodeAt);
                Grid->CellNode()->SetNodeColumn(0);
            }
            // The merge is whole again, where it was, with its text.
            for (Integer y = Base.Y; y <= Base.Y + Span.Y; ++y)
                for (Integer x = Base.X; x <= Base.X + Span.X; ++x)
                    if (Grid->BaseCell(x, y) != Base || Grid->CellSpan(x, y) != Span ||
                        Grid->GridCells(Base.X, Base.Y) != T)
                        throw std::runtime_error("the merge at " + std::to_string(Base.X) + " " +
                                                 std::to_string(Base.Y) + " came back torn at " +
                                                 std::to_string(x) + " " + std::to_string(y));
            break;
        }
        case 14: { // a record on a displayed cell
            if (N < 2) return "nothing";
            if (Cols.size() < 2) return "nothing";
            const Integer D = Pick(1, N - 1), C = Pick(1, Integer(Cols.size()) - 1);
            What << "Record " << C << " " << D;
            Grid->CellProperties(C, D)->SetBrushColor(0xAB);
            Rows[S[size_t(D)]].Records.insert(Cols[size_t(C)].Id);
            break;
        }
        case 15: { // a row height (not of a suppressed row)
            if (N < 2) return "nothing";
            const Integer D = Pick(1, N - 1), H = Pick(5, 60);
            if (Rows[S[size_t(D)]].Suppressed) return "nothing";
            What << "SetRowHeights " << D << " " << H;
            Grid->SetRowHeights(D, H);
            Rows[S[size_t(D)]].Height = H;
            break;
        }
        case 16:
        case 17: { // select or unselect a displayed row
            if (NB < 2) return "nothing";
            const Integer D = Pick(1, NB - 1);
            const bool Value = Pick(0, 2) > 0;
            What << "SetRowSelect " << D << " " << Value;
            Grid->SetRowSelect(Grid->RowSelectIndex(D), Value);
            Rows[S[size_t(D)]].Selected = Value;
            break;
        }
        case 18: { // a modified or disabled flag on any real row
            const Integer R = Pick(1, Total - 1);
            const bool Value = Pick(0, 2) > 0;
            if (Pick(0, 1)) {
                What << "SetRowModified " << R << " " << Value;
                Grid->SetRowModified(R, Value);
                Rows[size_t(R)].Modified = Value;
            } else {
                What << "SetRowEnabled " << R << " " << !Value;
                Grid->SetRowEnabled(R, !Value);
                Rows[size_t(R)].Disabled = Value;
            }
            break;
        }
        case 19: { // hide or show a column (a suppressed one too), down to no normal column
            if (Integer(Cols.size()) <= FirstCol) return "nothing";
            const Integer C = Pick(FirstCol, Integer(Cols.size()) - 1);
            if (Pick(0, 1)) {
                What << "HideColumn " << C;
                Grid->HideColumn(C);
                if (!Cols[size_t(C)].Hidden && ShownCols() >= 2) Cols[size_t(C)].Hidden = true;
            } else {
                What << "UnHideColumn " << C;
                Grid->UnHideColumn(C);
                Cols[size_t(C)].Hidden = false;
            }
            break;
        }
        case 20: { // insert a column, or take one out, down to no normal column
            if (Pick(0, 4) == 0) {
                // The column count changes, hidden columns among those cut.
                const Integer Shown = ShownCols();
                const Integer V = Pick(1, Shown + std::max<Integer>(0, 10 - Integer(Cols.size())));
                const auto SC = ShownColIndexes();
                // Cut after the last column kept: the first that leaves and all after it go.
                const Integer Cut = V < Shown ? SC[size_t(V)] : Integer(Cols.size());
                if (Cut <= FilterColumn) return "nothing";
                What << "SetColCount " << V;
                Grid->SetColCount(V);
                for (Integer c = Cut; c < Integer(Cols.size()); ++c)
                    for (auto& R : Rows) {
                        R.Texts.erase(Cols[size_t(c)].Id);
                        R.Records.erase(Cols[size_t(c)].Id);
                    }
                Cols.resize(size_t(Cut));
                for (Integer k = Shown; k < V; ++k)
                    Cols.push_back(TCol{NextId++, false, Grid->DefaultColWidth()});
            } else if (Cols.size() < 10 && Pick(0, 2) > 0) {
                const Integer C = Pick(FirstCol, Integer(Cols.size()));
                What << "InsertCols " << C;
                Grid->InsertCols(C, 1);
                Cols.insert(Cols.begin() + C, TCol{NextId++, false, Grid->DefaultColWidth()});
            } else {
                if (Integer(Cols.size()) <= FirstCol + 1 && Pick(0, 3) > 0) return "nothing";
                if (Integer(Cols.size()) <= FirstCol) return "nothing";
                const Integer C = Pick(FirstCol, Integer(Cols.size()) - 1);
                // The filter's column stays a column of its own.
                if (C == FilterColumn || Integer(Cols.size()) <= FilterColumn + 1 ||
                    (!Cols[size_t(C)].Hidden && ShownCols() < 2))
                    return "nothing";
                What << "RemoveCols " << C;
                Grid->RemoveCols(C, 1);
                for (auto& R : Rows) {
                    R.Texts.erase(Cols[size_t(C)].Id);
                    R.Records.erase(Cols[size_t(C)].Id);
                }
                Cols.erase(Cols.begin() + C);
            }
            break;
        }
        case 21:
        case 30: { // move or swap displayed columns; a fixed one stays in place
            const auto SC = ShownColIndexes();
            const Integer From = Pick(0, Integer(SC.size()) - 1), To = Pick(0, Integer(SC.size()) - 1);
            const Integer F = SC[size_t(From)], T = SC[size_t(To)];
            const bool Normal = From >= FixedCols && To >= FixedCols;
            if (Op == 21) {
                What << "MoveColumn " << From << " " << To;
                Grid->MoveColumn(From, To);
                if (Normal) {
                    const TCol Moved = Cols[size_t(F)];
                    Cols.erase(Cols.begin() + F);
                    Cols.insert(Cols.begin() + T, Moved);
                }
            } else {
                What << "SwapColumns " << From << " " << To;
                Grid->SwapColumns(From, To);
                if (Normal) std::swap(Cols[size_t(F)], Cols[size_t(T)]);
            }
            break;
        }
        case 29: { // select or unselect a displayed normal cell
            const auto SC = ShownColIndexes();
            if (NB < 2 || Integer(SC.size()) <= FixedCols) return "nothing";
            const Integer D = Pick(1, NB - 1), C = Pick(FixedCols, Integer(SC.size()) - 1);
            const bool Value = Pick(0, 2) > 0;
            What << "SetSelectedCells " << C << " " << D << " " << Value;
            Grid->SetSelectedCells(C, D, Value);
            const std::pair<Integer, Integer> Cell{Rows[S[size_t(D)]].Id, Cols[size_t(SC[size_t(C)])].Id};
            const auto At = std::find(SelectedCells.begin(), SelectedCells.end(), Cell);
            if (Value && At == SelectedCells.end()) SelectedCells.push_back(Cell);
            if (!Value && At != SelectedCells.end()) SelectedCells.erase(At);
            break;
        }
        case 22: { // every hidden row comes back
            What << "UnHideRowsAll";
            Grid->UnHideRowsAll();
            for (auto& R : Rows)
                R.Hidden = false;
            break;
        }
        case 24: { // a node over real rows, hidden ones among them: contracted, sorted (or removed or moved) and expanded
            if (NB < 2) return "nothing";
            const Integer R = Integer(S[size_t(Pick(1, NB - 1))]);
            const Integer K = std::min(Pick(2, 6), TB - R);
            if (K < 2) return "nothing";
            // A node's rows hold no merged cell here: a merge over a node
            // row through filters is not followed yet.
            for (Integer r = R; r < R + K; ++r)
                for (const TCol& C : Cols)
                    if (Merges.Holding(Rows[size_t(r)].Id, C.Id)) return "nothing";
            const Integer NodeId = Rows[size_t(R)].Id;
            auto NodeReal = [&] {
                for (Integer r = 0; r < Integer(Rows.size()); ++r)
                    if (Rows[size_t(r)].Id == NodeId) return r;
                return Integer(-1);
            };
            What << "AddNode " << R << " " << K;
            Grid->AddNode(R, K);
            // A row a suppressing filter keeps out of view is not made a node,
            // as a hidden one is not.
            if (Rows[size_t(R)].Suppressed) {
                What << " (out of view: refused)";
                if (Grid->IsNode(Grid->DisplRowIndex(R)))
                    throw std::runtime_error("a row out of view became a node");
                break;
            }
            Integer Span = K;
            if (K > 2 && Pick(0, 2) == 0) {
                // A shown child goes: the node's span counts the rest (the
                // sort below orders the node's rows by it).
                std::vector<Integer> Children;
                for (Integer r = R + 1; r < R + K; ++r)
                    if (!Rows[size_t(r)].Hidden) Children.push_back(r);
                if (!Children.empty()) {
                    const Integer Real = Children[size_t(Pick(0, Integer(Children.size()) - 1))];
                    const auto S0 = Shown();
                    const Integer D = Integer(std::find(S0.begin(), S0.end(), size_t(Real)) - S0.begin());
                    switch (Pick(0, 2)) {
                    case 0:
                        What << ", RemoveRows " << D << " 1";
                        Grid->RemoveRows(D, 1);
                        break;
                    case 1:
                        What << ", DeleteRows " << D << " 1";
                        Grid->DeleteRows(D, 1);
                        break;
                    default:
                        What << ", RemoveRowList " << D;
                        Grid->RemoveRowList(std::vector<Integer>{D});
                        break;
                    }
                    Rows.erase(Rows.begin() + Real);
                    Span = K - 1;
                    SettleMerges();
                }
            }
            const bool Contract = Pick(0, 1) == 1;
            if (Contract) {
                What << ", ContractNode";
                Grid->ContractNode(R);
                for (Integer r = R + 1; r < R + Span; ++r)
                    if (Suppress)
                        Rows[size_t(r)].ByNode = !Rows[size_t(r)].Hidden;
                    else if (!Rows[size_t(r)].Hidden)
                        Hide(Rows[size_t(r)], HiddenByNode);
                SettleMerges();
            }
            // A filter level while the node is contracted judges the rows
            // under it too (the node row is no normal row); the level comes
            // off while the node is contracted, after it opens, or later.
            // (A suppressing grid's one filter is not applied under a node.)
            const Integer FilterUnder =
                Contract && !Suppress ? Pick(0, 3) : 0; // 1: off contracted, 2: off opened
            if (FilterUnder) {
                const String Word = Words[Pick(0, 3)];
                What << ", ApplyFilter " << Utf8(Word);
                Grid->Filter()->Clear();
                Grid->Filter()->Add(FilterColumn, Word, foNONE);
                Grid->ApplyFilter();
                std::vector<size_t> Out;
                for (Integer r = 1; r < RealBodyEnd(); ++r)
                    if (r != R && ShownText(Rows[size_t(r)], Cols[FilterColumn]) != Word)
                        Out.push_back(size_t(r));
                for (const size_t r : Out) {
                    TRow& Row = Rows[r];
                    if (!Row.Hidden)
                        Hide(Row, Level);
                    else if (Row.Level == HiddenByNode)
                        Row.Level = Level;
                }
                ++Level;
                SettleMerges();
            }
            // The filter type switched while the node's rows are out of view
            // (back to hiding once the step ends): they stay out and come
            // back the way they went, with the filter level's rows.
            struct TTypeBack {
                decltype(Grid) G;
                bool On;
                ~TTypeBack() {
                    if (On) G->SetFilterType(ftHide);
                }
            } TypeBack{Grid, Contract && !Suppress && Pick(0, 1) == 1};
            if (TypeBack.On) {
                What << ", FilterType ftSuppress";
                Grid->SetFilterType(ftSuppress);
            }
            const auto RemoveFilterLevel = [&](bool UnderContractedNode) {
                What << ", RemoveLastFilter";
                Grid->RemoveLastFilter();
                --Level;
                const Integer Node = NodeReal();
                for (Integer r = 0; r < Integer(Rows.size()); ++r) {
                    TRow& Row = Rows[size_t(r)];
                    if (!Row.Hidden || Row.Level != Level) continue;
                    if (UnderContractedNode && r > Node && r < Node + Span)
                        Row.Level = HiddenByNode;
                    else
                        Row.Hidden = false;
                }
                SettleMerges();
            };
            if (FilterUnder == 1) RemoveFilterLevel(true);
            // A contracted node is removed or moved with the rows under it.
            bool Carried = false;
            if (Contract && Pick(0, 2) == 0) {
                const auto S1 = Shown();
                const Integer D = Integer(std::find(S1.begin(), S1.end(), size_t(R)) - S1.begin());
                if (Footers == 0 && Pick(0, 2) == 0) {
                    // The row count cut at the node: every row of its span
                    // goes with it, those HideRows hid too, however it was
                    // contracted; the other hidden rows stay.
                    What << ", SetRowCount " << D;
                    Grid->SetRowCount(D);
                    std::vector<TRow> Kept;
                    for (Integer r = 0; r < Integer(Rows.size()); ++r)
                        if (r < R || (r >= R + Span && Rows[size_t(r)].Hidden))
                            Kept.push_back(Rows[size_t(r)]);
                    Rows = std::move(Kept);
                    SettleMerges();
                    break;
                }
                if (Pick(0, 1)) {
                    const bool List = Pick(0, 1) == 0;
                    What << (List ? ", RemoveRowList " : ", RemoveRows ") << D;
                    if (List)
                        Grid->RemoveRowList(std::vector<Integer>{D});
                    else
                        Grid->RemoveRows(D, 1);
                    Rows.erase(Rows.begin() + R, Rows.begin() + R + Span);
                    SettleMerges();
                    break;
                }
                Integer To = Pick(1, BodyEnd(S1) - 1);
                What << ", MoveRow " << D << " " << To;
                Grid->MoveRow(D, To);
                // A node that suppressed its rows moves with them and with
                // the rows out of view after them, as one whose rows are
                // hidden: moving down, it ends after the row in view at To
                // (or the next one in view, when To is out of view).
                if (Suppress) {
                    const Integer End = BlockEndInView(S1, D, 1, BodyEnd(S1));
                    const Integer Before = To < D ? To : DownLanding(S1, D, End, To, BodyEnd(S1));
                    MoveBeforeInView(S1, D, End, Before, BodyEnd(S1));
                } else if (To != D) {
                    // Hidden rows after the node's span go along too.
                    Integer End = R + Span;
                    while (End < Integer(Rows.size()) && Rows[size_t(End)].Hidden)
                        ++End;
                    const std::vector<TRow> Unit(Rows.begin() + R, Rows.begin() + End);
                    Rows.erase(Rows.begin() + R, Rows.begin() + End);
                    const auto S2 = Shown();
                    const size_t At = To < Integer(S2.size()) ? S2[size_t(To)] : Rows.size();
                    Rows.insert(Rows.begin() + std::ptrdiff_t(At), Unit.begin(), Unit.end());
                }
                SettleMerges();
                Carried = true;
            }
            if (!Carried && (!Contract || Pick(0, 1))) {
                const Integer C =
                    Pick(std::min<Integer>(FirstCol, Integer(Cols.size()) - 1), Integer(Cols.size()) - 1);
                SortUp = Pick(0, 1) == 0;
                What << ", Sort " << C << (SortUp ? " up" : " down");
                Grid->Sort(C, SortUp ? sdAscending : sdDescending);
                SortTree(R, Span, C);
                SettleMerges();
            }
            // An open node moves with its rows too, its own row landing at
            // To, the whole block above the footer rows (drawn from a stream
            // of its own, so that every seed before replays as it did).
            if (!Contract && std::uniform_int_distribution<int>(0, 2)(OpenNodeMoves) == 0) {
                const Integer Node = NodeReal();
                const auto S1 = Shown();
                const Integer D = Integer(std::find(S1.begin(), S1.end(), size_t(Node)) - S1.begin());
                Integer To = std::uniform_int_distribution<Integer>(1, std::max(1, BodyEnd(S1) - 1))(OpenNodeMoves);
                What << ", MoveRow " << D << " " << To;
                Grid->MoveRow(D, To);
                Integer Block = 0;
                for (Integer r = Node; r < Node + Span; ++r)
                    Block += !Rows[size_t(r)].Hidden;
                if (Suppress && D < Integer(S1.size())) {
                    // The rows out of view after the span go along as hidden
                    // ones do, and the block lands before a row in view.
                    const Integer End = InViewFrom(S1, std::min(D + Block, BodyEnd(S1)), BodyEnd(S1));
                    const Integer Before = To < D ? To : DownLanding(S1, D, End, To, BodyEnd(S1));
                    if (To != D) MoveBeforeInView(S1, D, End, Before, BodyEnd(S1));
                } else if (To > D) {
                    To = std::max(D, std::min(To, BodyEnd(S1) - Block));
                }
                if (!Suppress && D < Integer(S1.size()) && To != D) {
                    // Hidden rows after the node's span go along too.
                    Integer End = Node + Span;
                    while (End < Integer(Rows.size()) && Rows[size_t(End)].Hidden)
                        ++End;
                    const std::vector<TRow> Unit(Rows.begin() + Node, Rows.begin() + End);
                    Rows.erase(Rows.begin() + Node, Rows.begin() + End);
                    const auto S2 = Shown();
                    const size_t At = To < Integer(S2.size()) ? S2[size_t(To)] : Rows.size();
                    Rows.insert(Rows.begin() + std::ptrdiff_t(At), Unit.begin(), Unit.end());
                }
                SettleMerges();
            }
            const Integer At = NodeReal();
            // A contracted node goes now and then by clearing its cell (drawn
            // from a stream of its own): that opens it at once, as
            // ExpandNode does, and takes it as RemoveNode does.
            const bool ClearedAway =
                Contract && std::uniform_int_distribution<int>(0, 2)(NodeCellClears) == 0;
            if (Contract) {
                const Integer NodeCol = Grid->CellNode()->NodeColumn();
                if (ClearedAway) {
                    What << ", ClearRect over the node cell";
                    const Integer D = Grid->DisplRowIndex(At);
                    const Integer Before = Grid->NumNodes();
                    Grid->ClearRect(NodeCol, D, NodeCol, D);
                    Rows[size_t(At)].Texts.erase(Cols[size_t(NodeCol)].Id);
                    if (Grid->IsNode(Grid->DisplRowIndex(At)) || Grid->NumNodes() != Before - 1)
                        throw std::runtime_error("the node whose cell was cleared stayed");
                } else {
                    What << ", ExpandNode " << At;
                    Grid->ExpandNode(At);
                }
                for (Integer r = At + 1; r < At + Span && Rows[size_t(r)].Hidden; ++r)
                    if (Rows[size_t(r)].Level == HiddenByNode) Rows[size_t(r)].Hidden = false;
                for (Integer r = At + 1; r < At + Span; ++r)
                    Rows[size_t(r)].ByNode = false;
                SettleMerges();
            }
            if (FilterUnder == 2) RemoveFilterLevel(false);
            if (!ClearedAway) {
                What << ", RemoveNode " << At;
                Grid->RemoveNode(At);
            }
            break;
        }
        case 34: { // nested or crossing nodes over merged cells, open or contracted, a column edit meanwhile, opened, removed
            if (NB < 4) return "nothing";
            const Integer D = Pick(1, NB - 3), R = Integer(S[size_t(D)]);
            const Integer K = std::min(Pick(3, 7), TB - R);
            if (K < 3) return "nothing";
            // Over displayed rows (nodes over hidden ones: case 24).
            for (Integer r = R; r < R + K; ++r)
                if (Rows[size_t(r)].Hidden) return "nothing";
            // The inner node's span may reach past the outer one's: the spans
            // cross.
            const Integer I = R + Pick(1, K - 2), KI = Pick(2, std::min(R + K - I + 2, TB - I));
            const bool Crossing = I + KI > R + K;
            What << "AddNode " << R << " " << K << ", AddNode " << I << " " << KI;
            // A merge over rows of the nodes (and maybe past them), laid first.
            if (Pick(0, 3) > 0 && Integer(Cols.size()) >= 3) {
                const Integer First = Pick(R, R + K - 1), Last = std::min(First + Pick(0, 3), TB - 1);
                const Integer C = Pick(std::max<Integer>(1, FirstCol), Integer(Cols.size()) - 2),
                              W = std::min(Pick(1, 3), Integer(Cols.size()) - C);
                bool Free = (Last - First + 1) * W >= 2;
                TModelMerge Merge;
                for (Integer r = First; Free && r <= Last; ++r) {
                    Free = !Rows[size_t(r)].Hidden;
                    Merge.Rows.push_back(Rows[size_t(r)].Id);
                }
                for (Integer x = C; x < C + W; ++x)
                    Merge.Cols.push_back(Cols[size_t(x)].Id);
                for (const Integer RowId : Merge.Rows)
                    for (const Integer ColId : Merge.Cols)
                        Free = Free && !Merges.Holding(RowId, ColId);
                if (Free) {
                    What << ", MergeCells " << C << " " << D + First - R << " " << W << " " << Last - First + 1;
                    Grid->MergeCells(C, D + First - R, W, Last - First + 1);
                    Merge.Text = Text(Rows[size_t(First)], Cols[size_t(C)]);
                    Merges.Add(Merge);
                }
            }
            Grid->AddNode(R, K);
            Grid->AddNode(I, KI);
            // The node at real row At over Span rows contracts, unless its
            // row is hidden in the other one.
            bool OuterShut = false, InnerShut = false;
            const auto Contract = [&](Integer At, Integer Span, bool& Shut) {
                What << ", ContractNode " << At;
                Grid->ContractNode(At);
                if (Rows[size_t(At)].Hidden) return;
                Shut = true;
                for (Integer r = At + 1; r < At + Span; ++r)
                    if (!Rows[size_t(r)].Hidden) Hide(Rows[size_t(r)], HiddenByNode);
                SettleMerges();
            };
            // The rows a node hid in its span come back.
            const auto Open = [&](Integer At, Integer Span) {
                for (Integer r = At + 1; r < At + Span; ++r)
                    if (Rows[size_t(r)].Hidden && Rows[size_t(r)].Level == HiddenByNode)
                        Rows[size_t(r)].Hidden = false;
                SettleMerges();
            };
            switch (Pick(0, 4)) {
            case 4: // both stay open through the column edit
                break;
            case 0:
                Contract(I, KI, InnerShut);
                break;
            case 1:
                Contract(R, K, OuterShut);
                break;
            case 2:
                Contract(I, KI, InnerShut);
                Contract(R, K, OuterShut);
                InnerShut = false; // it opens with the outer one
                break;
            default:
                Contract(R, K, OuterShut);
                Contract(I, KI, InnerShut);
                break;
            }
            // A column comes in or goes, or columns move, the nodes contracted
            // (their column too: the nodes go with it).
            const auto SC = ShownColIndexes();
            switch (Pick(0, 3)) {
            case 1:
                if (Cols.size() < 10) {
                    const Integer C = Pick(FirstCol, Integer(Cols.size()));
                    What << ", InsertCols " << C;
                    Grid->InsertCols(C, 1);
                    Cols.insert(Cols.begin() + C, TCol{NextId++, false, Grid->DefaultColWidth()});
                    SettleMerges();
                }
                break;
            case 2:
                // The filter's column stays a column of its own.
                if (const Integer C = Pick(FirstCol, Integer(Cols.size()) - 1);
                    (C > FilterColumn || C == 0) && Integer(Cols.size()) > FilterColumn + 1 &&
                    !Cols[size_t(C)].Hidden && ShownCols() >= 2 + FirstCol) {
                    What << ", RemoveCols " << C;
                    Grid->RemoveCols(C, 1);
                    if (C == 0) {
                        // The nodes' column goes: every row shows first and the
                        // nodes go (the grid is no longer filtered); the rows
                        // HideRows hid stay hidden.
                        for (auto& Row : Rows)
                            if (Row.Level != ShownByHideRows) Row.Hidden = false;
                        Level = 0;
                        OuterShut = InnerShut = false;
                    }
                    for (auto& Row : Rows) {
                        Row.Texts.erase(Cols[size_t(C)].Id);
                        Row.Records.erase(Cols[size_t(C)].Id);
                    }
                    Cols.erase(Cols.begin() + C);
                    SettleMerges();
                }
                break;
            case 3:
                if (const Integer From = Pick(FixedCols, Integer(SC.size()) - 1),
                    To = Pick(FixedCols, Integer(SC.size()) - 1);
                    From < Integer(SC.size()) && To < Integer(SC.size())) {
                    const Integer F = SC[size_t(From)], T = SC[size_t(To)];
                    if (Pick(0, 1)) {
                        What << ", MoveColumn " << From << " " << To;
                        Grid->MoveColumn(From, To);
                        const TCol Moved = Cols[size_t(F)];
                        Cols.erase(Cols.begin() + F);
                        Cols.insert(Cols.begin() + T, Moved);
                    } else {
                        What << ", SwapColumns " << From << " " << To;
                        Grid->SwapColumns(From, To);
                        std::swap(Cols[size_t(F)], Cols[size_t(T)]);
                    }
                    SettleMerges();
                }
                break;
            default:
                break;
            }
            // Opened all at once, or node by node from the outer one.
            if (Crossing || Pick(0, 1)) {
                What << ", ExpandAll";
                Grid->ExpandAll();
                Open(R, K);
                Open(I, KI);
            } else {
                What << ", ExpandNode " << R << ", ExpandNode " << I;
                Grid->ExpandNode(R);
                if (OuterShut) Open(R, K);
                Grid->ExpandNode(I);
                if (InnerShut) Open(I, KI);
            }
            What << ", RemoveNode " << I << ", RemoveNode " << R;
            Grid->RemoveNode(I);
            Grid->RemoveNode(R);
            // The node column went with its column; the program puts it back
            // at column 0 for the nodes to come (the other operations keep
            // their nodes there).
            Grid->CellNode()->SetNodeColumn(0);
            break;
        }
        case 25: { // group on a shown column and ungroup
            if (Integer(Cols.size()) <= std::max<Integer>(1, FirstCol)) return "nothing";
            const Integer C = Pick(std::max<Integer>(1, FirstCol), Integer(Cols.size()) - 1);
            // The captions need a normal column besides the grouped one, past
            // the nodes' column: without one the grid refuses the grouping.
            const bool CaptionColumn = Integer(Cols.size()) - std::max<Integer>(1, FirstCol) >= 2;
            if (Footers > 0 || Cols[size_t(C)].Hidden || Cols[size_t(C)].Suppressed || ShownCols() < 2 ||
                !CaptionColumn)
                return "nothing";
            What << "Group " << C << ", UnGroup";
            // The hidden rows come back first (as Group brings them back),
            // taking their places in the merges; the groups read the texts
            // the cells show.
            Grid->ShowEveryRowUnfiltered();
            for (auto& R : Rows)
                R.Hidden = false;
            Level = 0;
            SettleMerges();
            Grid->Group(C);
            Grid->UnGroup();
            // Every row is grouped; the rows sort on the column, whose records
            // go with it while it is out of the grid.
            if (Rows.size() < 2) break;
            const auto All = Shown();
            SortShown(All, 1, Integer(All.size()), C);
            SettleMerges();
            for (auto& R : Rows)
                R.Records.erase(Cols[size_t(C)].Id);
            std::erase_if(SelectedCells, [&](const auto& Cell) { return Cell.second == Cols[size_t(C)].Id; });
            Cols[size_t(C)].Width = -1;
            break;
        }
        case 28: { // a column's width, or it suppressed and back
            auto SC = ShownColIndexes();
            SC.erase(SC.begin(), SC.begin() + std::min<Integer>(FirstCol, Integer(SC.size())));
            if (SC.empty()) return "nothing";
            const Integer D = Pick(0, Integer(SC.size()) - 1);
            TCol& Col = Cols[size_t(SC[size_t(D)])];
            switch (Pick(0, 3)) {
            case 0: {
                if (Col.Suppressed) return "nothing";
                const Integer W = Pick(10, 90);
                What << "SetColWidths " << D + FirstCol << " " << W;
                Grid->SetColWidths(D + FirstCol, W);
                Col.Width = W;
                break;
            }
            case 1:
                What << "SuppressColumn " << D + FirstCol;
                Grid->SuppressColumn(D + FirstCol);
                if (Col.Width != 0) Col.Suppressed = true;
                break;
            case 2:
                // A column not suppressed takes the width it was last remembered with.
                if (!Col.Suppressed) return "nothing";
                What << "UnSuppressColumn " << D + FirstCol;
                Grid->UnSuppressColumn(D + FirstCol);
                Col.Suppressed = false;
                break;
            default:
                What << "UnSuppressAllColumns";
                Grid->UnSuppressAllColumns();
                for (auto& C : Cols)
                    C.Suppressed = false;
                break;
            }
            break;
        }
        case 26: { // the row count changes; rows come in and go above the footer rows
            const Integer V = Pick(0, 3) == 0
                                  ? 1 + Footers
                                  : Pick(1 + Footers, std::min<Integer>(N + 6, 260 - (Total - N)));
            What << "SetRowCount " << V;
            Grid->SetRowCount(V);
            if (V < N) {
                for (Integer d = N - Footers - 1; d >= V - Footers; --d)
                    Rows.erase(Rows.begin() + std::ptrdiff_t(S[size_t(d)]));
            } else {
                const size_t At = Footers > 0 ? S[size_t(N - Footers)] : Rows.size();
                for (Integer k = N; k < V; ++k) {
                    TRow Row;
                    Row.Id = NextId++;
                    Row.Height = Grid->DefaultRowHeight();
                    Rows.insert(Rows.begin() + std::ptrdiff_t(At) + (k - N), Row);
                }
            }
            break;
        }
        case 27: { // a row added, above the footer rows
            if (Total > 260) return "nothing";
            What << "AddRow";
            Grid->AddRow();
            TRow Row;
            Row.Id = NextId++;
            Row.Height = Grid->DefaultRowHeight();
            Rows.insert(Rows.begin() + std::ptrdiff_t(NB < N ? S[size_t(NB)] : Rows.size()), Row);
            break;
        }
        case 31: { // the current cell onto any row and column, the header and footer rows included
            // Only the current cell moves: the disjunct row selection does
            // not follow it meanwhile.
            bool& Disjunct = Grid->MouseActions()->PlainSettings().DisjunctRowSelect;
            Disjunct = false;
            const Integer D = Pick(0, N);
            What << "SetRow " << D;
            Grid->SetRow(D);
            if (Grid->ColCount() > FixedCols) {
                const Integer C = Pick(FixedCols, Grid->ColCount() - 1);
                What << ", SetCol " << C;
                Grid->SetCol(C);
            }
            Disjunct = true;
            break;
        }
        case 23: { // the selected rows removed (with the selection's row edits: or the unselected; or hidden)
            // A suppressing grid hides no rows.
            const int Which = Run.SelectionRowEdits ? std::uniform_int_distribution<int>(0, 11)(Aside) : 11;
            const bool Hiding = Which >= 1 && Which <= 4, Selected = Which >= 2;
            if (Hiding && Suppress) return "nothing";
            // Only normal rows in view are taken: the header row, the footer
            // rows (selected while body rows, before the footer rows grew
            // over them) and the rows out of view stay.
            const std::set<size_t> FooterRows(S.end() - Footers, S.end());
            const auto Taken = [&](size_t i) {
                const TRow& R = Rows[i];
                return i > 0 && !R.Hidden && !R.Suppressed && !R.ByNode && !FooterRows.count(i) &&
                       R.Selected == Selected;
            };
            if (Hiding) {
                What << (Selected ? "HideSelectedRows" : "HideUnSelectedRows");
                if (Selected)
                    Grid->HideSelectedRows();
                else
                    Grid->HideUnSelectedRows();
                for (size_t i = 0; i < Rows.size(); ++i)
                    if (Taken(i)) Hide(Rows[i], ShownByHideRows);
                break;
            }
            What << (Selected ? "RemoveSelectedRows" : "RemoveUnSelectedRows");
            if (Selected)
                Grid->RemoveSelectedRows();
            else
                Grid->RemoveUnSelectedRows();
            std::vector<TRow> Kept;
            for (size_t i = 0; i < Rows.size(); ++i)
                if (!Taken(i)) Kept.push_back(Rows[i]);
            Rows = std::move(Kept);
            // Then the selection is cleared, or, by real row after removing
            // the unselected rows, every normal row in view is selected.
            const bool SelectsAll = !Selected && Run.PersistentSelection;
            const auto After = Shown();
            const std::set<size_t> FootersAfter(After.end() - std::min(Integer(After.size()), Footers),
                                                After.end());
            for (size_t i = 0; i < Rows.size(); ++i) {
                TRow& R = Rows[i];
                if (!SelectsAll)
                    R.Selected = false;
                else if (i > 0 && !R.Hidden && !R.Suppressed && !R.ByNode && !FootersAfter.count(i))
                    R.Selected = true;
            }
            break;
        }
        }
        return What.str();
    }

    // A range of displayed rows turned into the row selection: the current
    // cell goes onto a normal row (the row the range is compared with), the
    // range is selected, reaching into the footer rows now and then, and
    // turned into the row selection, the rows outside it unselected too
    // when All. The rows of the range in view are selected, the footer rows
    // never; a row kept out of view keeps its state, as a hidden row does.
    // A range starting on the current cell's row changes nothing.
    std::string RangeToRowSelect() {
        const auto S = Shown();
        const Integer N = Integer(S.size()), NB = BodyEnd(S);
        const auto Draw = [&](Integer Lo, Integer Hi) {
            return Hi <= Lo ? Lo : std::uniform_int_distribution<Integer>(Lo, Hi)(RangeSelects);
        };
        if (NB < 2 || Grid->ColCount() <= FixedCols) return "no range";
        const Integer Anchor = Draw(1, NB - 1), Top = Draw(1, NB - 1);
        const Integer Bottom = Draw(0, 3) == 0 ? Draw(Top, N - 1) : Draw(Top, std::min(NB - 1, Top + 6));
        const Integer Left = Draw(FixedCols, Grid->ColCount() - 1), Right = Draw(Left, Grid->ColCount() - 1);
        const bool All = Draw(0, 1) == 1;
        std::ostringstream What;
        What << "FocusCell " << Left << " " << Anchor << ", Selection " << Left << " " << Top << " " << Right
             << " " << Bottom << ", SelectionToRowSelect " << All;
        Grid->FocusCell(Left, Anchor);
        Grid->SetSelection(TGridRect{Left, Top, Right, Bottom});
        Grid->SelectionToRowSelect(All);
        if (Top == Anchor) return What.str();
        for (Integer d = 1; d < N; ++d) {
            TRow& R = Rows[S[size_t(d)]];
            const bool Inside = d >= Top && d <= std::min(Bottom, NB - 1);
            if ((Inside || All) && !R.Suppressed && !R.ByNode) R.Selected = Inside;
        }
        return What.str();
    }

    // The texts the rows show before a sort, which it orders them by.
    void TakeSortKeys() {
        const TShownMerges Merged = ShownMerges();
        SortKeys.clear();
        for (const TRow& R : Rows) {
            auto& Keys = SortKeys[R.Id];
            for (const TCol& C : Cols) {
                const TModelMerge* M = TextFrom(Merged, R, C);
                Keys.push_back(M ? M->Text : Text(R, C));
            }
        }
    }
    // Orders two rows on real column C, ties broken by the columns after it,
    // in the direction of the last sort.
    bool SortsBefore(const TRow& A, const TRow& B, Integer C) const {
        const auto &KA = SortKeys.at(A.Id), &KB = SortKeys.at(B.Id);
        for (Integer c = C; c < Integer(Cols.size()); ++c) {
            const int R = CompareTexts(KA[size_t(c)], KB[size_t(c)]);
            if (R != 0) return SortUp ? R < 0 : R > 0;
        }
        return false;
    }

    // The sort of a grid holding the node at real row NodeAt over K real
    // rows. The body's real rows (hidden ones too) are the top level's
    // units, one row each but the node, whose unit is its K rows; the rows
    // under the node are its level's units. A unit whose head is hidden,
    // other than by the node's contraction, or kept out of view by a
    // suppressing filter, takes no part and keeps its slot; the other units (a contracted node's rows as if it were open)
    // fill the remaining slots of their level in sorted order.
    void SortTree(Integer NodeAt, Integer K, Integer C) {
        TakeSortKeys();
        const std::vector<size_t> S = Shown();
        const size_t From = 1, To = Footers > 0 ? S[S.size() - size_t(Footers)] : Rows.size();
        const size_t NodeEnd = std::min(size_t(NodeAt + K), To);
        using TUnit = std::vector<TRow>;
        auto TakesPart = [](const TRow& Head) {
            return Head.Hidden ? Head.Level == HiddenByNode : !Head.Suppressed;
        };
        auto Place = [&](const std::vector<TUnit>& Units) {
            std::vector<TUnit> Sorted;
            for (const TUnit& U : Units)
                if (TakesPart(U.front())) Sorted.push_back(U);
            std::stable_sort(Sorted.begin(), Sorted.end(), [&](const TUnit& A, const TUnit& B) {
                return SortsBefore(A.front(), B.front(), C);
            });
            TUnit Placed;
            size_t Next = 0;
            for (const TUnit& U : Units) {
                const TUnit& Taken = TakesPart(U.front()) ? Sorted[Next++] : U;
                Placed.insert(Placed.end(), Taken.begin(), Taken.end());
            }
            return Placed;
        };
        std::vector<TUnit> Top;
        for (size_t r = From; r < To; ++r) {
            if (r != size_t(NodeAt)) {
                Top.push_back({Rows[r]});
                continue;
            }
            std::vector<TUnit> Children;
            for (size_t c = r + 1; c < NodeEnd; ++c)
                Children.push_back({Rows[c]});
            TUnit Node{Rows[r]};
            const TUnit Under = Place(Children);
            Node.insert(Node.end(), Under.begin(), Under.end());
            Top.push_back(std::move(Node));
            r = NodeEnd - 1;
        }
        const TUnit Placed = Place(Top);
        std::copy(Placed.begin(), Placed.end(), Rows.begin() + std::ptrdiff_t(From));
    }

    // A stable sort of the rows at displayed positions First .. Last - 1 on
    // real column C, ties broken by the columns after it, in the direction
    // of the last sort. A row a suppressing filter keeps out of view keeps
    // its place, as a hidden row does.
    void SortShown(const std::vector<size_t>& S, Integer First, Integer Last, Integer C) {
        TakeSortKeys();
        std::vector<size_t> Places;
        for (Integer i = First; i < Last; ++i)
            if (!Rows[S[size_t(i)]].Suppressed) Places.push_back(S[size_t(i)]);
        std::vector<TRow> Sorted;
        for (const size_t r : Places)
            Sorted.push_back(Rows[r]);
        std::stable_sort(Sorted.begin(), Sorted.end(),
                         [&](const TRow& A, const TRow& B) { return SortsBefore(A, B, C); });
        for (size_t i = 0; i < Places.size(); ++i)
            Rows[Places[i]] = Sorted[i];
    }

    // Rows kept out of view 0 high fare in a move as hidden rows do: a block
    // of Count counts the rows in view and takes those out of view after
    // them along, and it lands before a row in view.
    bool OutOfView(const std::vector<size_t>& S, Integer D) const {
        return Rows[S[size_t(D)]].Suppressed || Rows[S[size_t(D)]].ByNode;
    }
    Integer InViewFrom(const std::vector<size_t>& S, Integer D, Integer End) const {
        while (D < End && OutOfView(S, D)) ++D;
        return D;
    }
    Integer InViewPast(const std::vector<size_t>& S, Integer D, Integer Count, Integer End) const {
        for (D = InViewFrom(S, D, End); Count > 0 && D < End; --Count) D = InViewFrom(S, D + 1, End);
        return D;
    }
    Integer InViewBetween(const std::vector<size_t>& S, Integer From, Integer To) const {
        Integer N = 0;
        for (Integer d = From; d < To; ++d) N += !OutOfView(S, d);
        return N;
    }
    Integer BlockEndInView(const std::vector<size_t>& S, Integer From, Integer Count, Integer End) const {
        return InViewFrom(S, InViewPast(S, From + 1, Count - 1, End), End);
    }
    // Moving down, a row lands at the target counted among the rows in
    // view: past as many rows in view after its block as lie after it up
    // to the target, one out of view standing for the next row in view.
    Integer DownLanding(const std::vector<size_t>& S, Integer From, Integer End, Integer Target,
                        Integer BodyEnd) const {
        Target = std::min(InViewFrom(S, Target, BodyEnd), BodyEnd - 1);
        return InViewPast(S, End, InViewBetween(S, From + 1, Target + 1), BodyEnd);
    }
    // The block From .. End - 1 goes before displayed row Before, moved on
    // to the next row in view; passing over rows out of view alone, it
    // stays put.
    void MoveBeforeInView(const std::vector<size_t>& S, Integer From, Integer End, Integer Before, Integer BodyEnd) {
        Before = InViewFrom(S, std::clamp(Before, Integer(1), BodyEnd), BodyEnd);
        if (Before > From && InViewFrom(S, End, Before) >= Before) Before = From;
        const Integer D = Before <= From ? Before : Before - (End - From);
        if (D != From) MoveBlock(S, From, End - From, D);
    }

    // Displayed rows From .. From + Count - 1 go with the hidden rows after
    // each of them, then stand from displayed D on (counted without them),
    // after the hidden rows before it.
    void MoveBlock(const std::vector<size_t>& S, Integer From, Integer Count, Integer D) {
        const size_t First = S[size_t(From)];
        const size_t End = From + Count < Integer(S.size()) ? S[size_t(From + Count)] : Rows.size();
        std::vector<TRow> Block(Rows.begin() + std::ptrdiff_t(First), Rows.begin() + std::ptrdiff_t(End));
        Rows.erase(Rows.begin() + std::ptrdiff_t(First), Rows.begin() + std::ptrdiff_t(End));
        const auto S2 = Shown();
        const size_t At = D < Integer(S2.size()) ? S2[size_t(D)] : Rows.size();
        Rows.insert(Rows.begin() + std::ptrdiff_t(At), Block.begin(), Block.end());
    }

    // What a program reads back, checked against the model; the message is
    // built only for a difference.
    template <class T>
    static std::string Shown(const T& Value) {
        if constexpr (std::is_same_v<T, String>) {
            return Utf8(Value);
        } else {
            std::ostringstream S;
            S << Value;
            return S.str();
        }
    }
    template <class A, class B>
    bool Differs(const char* What, Integer Real, Integer Col, const A& Got, const B& Expected) {
        if (Got == Expected) return false;
        std::ostringstream S;
        S << What;
        if (Col >= 0) S << " of column " << Col;
        if (Real >= 0) S << " of real row " << Real;
        S << ": grid " << Shown(Got) << ", model " << Shown(Expected);
        Fault = S.str();
        return true;
    }

    std::string Compare() {
        Fault.clear();
        const auto S = Shown();
        if (Differs("RowCount", -1, -1, Grid->RowCount(), Integer(S.size())) ||
            Differs("FixedRows", -1, -1, Grid->FixedRows(), 1) ||
            Differs("the platform grid's FixedRows", -1, -1, Grid->TBaseGrid::FixedRows(), 1) ||
            Differs("FixedCols", -1, -1, Grid->FixedCols(), FixedCols) ||
            Differs("the platform grid's FixedCols", -1, -1, Grid->TBaseGrid::FixedCols(), FixedCols) ||
            Differs("FixedFooters", -1, -1, Grid->FixedFooters(), Footers) ||
            Differs("NumHiddenRows", -1, -1, Grid->NumHiddenRows(), Integer(Rows.size() - S.size())) ||
            Differs("AllColCount", -1, -1, Grid->AllColCount(), Integer(Cols.size())) ||
            Differs("ColCount", -1, -1, Grid->ColCount(), ShownCols()) ||
            (Suppress && Differs("FilterActive", -1, -1, Grid->FilterActive(), FilterOn)))
            return Fault;
        if (Fault = HiddenMergeCellsDisagreement(*Grid->HiddenRows()); !Fault.empty()) return Fault;
        for (Integer c = 0; c < Integer(Cols.size()); ++c) {
            const TCol& C = Cols[size_t(c)];
            if (Differs("IsHiddenColumn", -1, c, Grid->IsHiddenColumn(c), C.Hidden)) return Fault;
            if (C.Hidden && C.Width >= 0 &&
                Differs("AllColWidths", -1, c, Grid->AllColWidths(c), C.Suppressed ? 0 : C.Width))
                return Fault;
        }
        const auto SC = ShownColIndexes();
        for (Integer d = 0; d < Integer(SC.size()); ++d) {
            const TCol& C = Cols[size_t(SC[size_t(d)])];
            if (C.Width >= 0 && Differs("ColWidths", -1, d, Grid->ColWidths(d), C.Suppressed ? 0 : C.Width))
                return Fault;
        }
        // The current cell stands in the normal cells (never in the header
        // or footer rows), or past the last row when no normal row is left,
        // just past the fixed columns when no normal column is.
        const bool NormalRows = Grid->RowCount() - Footers > 1;
        const Integer NormalCols = Grid->ColCount() > FixedCols;
        if (Differs("Row() in the normal rows", -1, -1,
                    NormalRows ? Grid->Row() >= 1 && Grid->Row() < Grid->RowCount() - Footers
                               : Grid->Row() == Grid->RowCount(),
                    true) ||
            Differs("Col() in the normal columns", -1, -1,
                    Grid->Col() >= FixedCols && Grid->Col() <= Grid->ColCount() - NormalCols, true))
            return Fault;
        if (++Compared % 40 == 0 && PaintedFixedDiffers()) return Fault;
        std::map<Integer, const TGridItem*> Parked;
        for (Integer i = 0; i < Grid->HiddenRows()->Count(); ++i) {
            const auto* Item = static_cast<const TGridItem*>(Grid->HiddenRows()->Items(i));
            if (Differs("a hidden entry's real index below the total", Item->Idx(), -1,
                        Item->Idx() >= 0 && Item->Idx() < Integer(Rows.size()), true))
                return Fault;
            Parked[Item->Idx()] = Item;
        }
        const TShownMerges Merged = ShownMerges();
        std::map<Integer, Integer> DisplayedOf; // row id -> displayed index
        for (size_t d = 0; d < S.size(); ++d)
            DisplayedOf[Rows[S[d]].Id] = Integer(d);
        Integer Displayed = 0, Selected = 0, Modified = 0;
        for (Integer r = 0; r < Integer(Rows.size()); ++r) {
            const TRow& R = Rows[size_t(r)];
            if (Differs("IsHiddenRow", r, -1, Grid->IsHiddenRow(r), R.Hidden) ||
                Differs("DisplRowIndex", r, -1, Grid->DisplRowIndex(r), Displayed) ||
                (!R.Hidden &&
                 Differs("RealRowIndex of its displayed row", r, -1, Grid->RealRowIndex(Displayed), r)))
                return Fault;
            const TGridItem* Item = nullptr;
            if (R.Hidden) {
                const auto It = Parked.find(r);
                if (It == Parked.end()) return "no parked entry of hidden real row " + std::to_string(r);
                Item = It->second;
                if (Differs("the level of the hidden entry", r, -1, Item->Level(), R.Level)) return Fault;
            }
            for (Integer c = 0; c < Integer(Cols.size()); ++c) {
                const TCol& C = Cols[size_t(c)];
                const String Got = R.Hidden ? Grid->AllCells(c, r) : Grid->GridCells(c, Displayed);
                // A merge's first cell stores the merge's text.
                const TModelMerge* In = R.Hidden ? nullptr : ShownIn(Merged, R, C);
                const bool Base =
                    In && In->Cols.front() == C.Id && FirstDisplayedRow(*In, DisplayedOf) == R.Id;
                const TModelMerge* Alone = In ? nullptr : AloneInPlaceOfFirst(R, C);
                if (Differs("text", r, c, Got, Base ? In->Text : Alone ? Alone->Text : Text(R, C)))
                    return Fault;
                if (!R.Hidden && MergeDiffers(Merged, R, r, Displayed, c, DisplayedOf)) return Fault;
                // No merge reaches from the body rows into the footer rows.
                if (const Integer FooterStart = Integer(S.size()) - Footers;
                    !R.Hidden && Displayed >= FooterStart && Grid->IsMergedCell(c, Displayed) &&
                    Differs("a footer row's merge starts among the footer rows", r, c,
                            Grid->BaseCell(c, Displayed).Y >= FooterStart, true))
                    return Fault;
                if (c == 0) continue; // tree and group records live in column 0
                const TCellProperties* P = nullptr;
                if (!R.Hidden)
                    P = Grid->GetRawObject(c, Displayed);
                else if (c < Item->Items()->Count())
                    P = static_cast<const TCellProperties*>(Item->Items()->Objects(c));
                const bool HasRecord = P && P->BrushColor() == 0xAB;
                if (Differs("record", r, c, HasRecord, R.Records.count(C.Id) > 0)) return Fault;
            }
            if (Differs("RowModified", r, -1, Grid->RowModified(r), R.Modified) ||
                Differs("RowEnabled", r, -1, Grid->RowEnabled(r), !R.Disabled))
                return Fault;
            // A row kept out of view (0 high under a suppressing filter or
            // contraction) fares in the selection as a hidden row does.
            const bool OutOfView = !R.Hidden && (R.Suppressed || R.ByNode);
            if (!R.Hidden) {
                if (OutOfView &&
                    Differs("the remembered height of the suppressed row", r, -1,
                            Displayed < Grid->SuppressRowSizes()->Count()
                                ? Grid->SuppressRowSizes()->Items(Displayed)
                                : -1,
                            R.Height))
                    return Fault;
                if (Differs("RowHeights", r, -1, Grid->RowHeights(Displayed), ShownHeight(R)) ||
                    ((!OutOfView || Run.PersistentSelection) &&
                     Differs("RowSelect", r, -1, Grid->RowSelect(Grid->RowSelectIndex(Displayed)), R.Selected)))
                    return Fault;
            } else if (Run.PersistentSelection &&
                       Differs("RowSelect", r, -1, Grid->RowSelect(r), R.Selected)) {
                return Fault;
            }
            // Without a persistent selection a hidden row is out of the
            // selection until it comes back.
            Selected += R.Selected && (Run.PersistentSelection || (!R.Hidden && !OutOfView));
            Modified += R.Modified;
            if (!R.Hidden) ++Displayed;
        }
        if (SelectedCellsDiffer()) return Fault;
        if (Differs("RowSelectCount", -1, -1, Grid->RowSelectCount(), Selected) ||
            Differs("SelectedRowCount", -1, -1, Grid->SelectedRowCount(), Selected) ||
            Differs("ModifiedRowCount", -1, -1, Grid->ModifiedRowCount(), Modified))
            return Fault;
        for (Integer i = 0; i < Grid->SelectedRowCount(); ++i) {
            const Integer Index = Grid->SelectedRow(i);
            const Integer r = Run.PersistentSelection ? Index : Grid->RealRowIndex(Index);
            if (Differs("SelectedRow names a selected row", r, -1,
                        r >= 0 && r < Integer(Rows.size()) && Rows[size_t(r)].Selected, true))
                return Fault;
        }
        return {};
    }

    // The lines of the model now, by identity.
    TModelLines Lines() const {
        TModelLines L;
        for (const TRow& R : Rows)
            if (R.Hidden) {
                L.Hidden.insert(R.Id);
                if (R.Level == HiddenByNode) L.UnderNodes.insert(R.Id);
            } else {
                L.Shown.push_back(R.Id);
            }
        for (const TCol& C : Cols)
            L.Cols.push_back(C.Id);
        return L;
    }
    void MarkLines() {
        LastLines = Lines();
        FreshFrom = NextId;
    }
    // The merges follow what the grid's last operation did to the lines.
    void SettleMerges() {
        TModelLines Now = Lines();
        for (const auto& [RowId, ColId, T] : Merges.Settle(LastLines, Now, FreshFrom))
            SetOwnText(RowId, ColId, T);
        LastLines = std::move(Now);
        FreshFrom = NextId;
    }

    // Each cell of a merge shown over more than one cell, by row and column
    // identity, with the merge.
    using TShownMerges = std::map<std::pair<Integer, Integer>, const TModelMerge*>;
    TShownMerges ShownMerges() const {
        std::set<Integer> Hidden;
        for (const TRow& R : Rows)
            if (R.Hidden) Hidden.insert(R.Id);
        TShownMerges Cells;
        for (const TModelMerge& M : Merges.All()) {
            std::vector<Integer> Displayed;
            for (const Integer Id : M.Rows)
                if (!Hidden.count(Id)) Displayed.push_back(Id);
            if (Displayed.size() * M.Cols.size() < 2) continue;
            for (const Integer RowId : Displayed)
                for (const Integer ColId : M.Cols)
                    Cells[{RowId, ColId}] = &M;
        }
        return Cells;
    }
    static const TModelMerge* ShownIn(const TShownMerges& Shown, const TRow& R, const TCol& C) {
        const auto It = Shown.find({R.Id, C.Id});
        return It == Shown.end() ? nullptr : It->second;
    }
    // The merge of a displayed cell left alone of it while its other rows
    // are hidden, showing the merge's text over its own: the cell stands in
    // for the hidden first cell, or is the first cell come in place of one
    // that went (a first cell holding the merge's text shows it anyway).
    const TModelMerge* AloneInPlaceOfFirst(const TRow& R, const TCol& C) const {
        if (R.Hidden) return nullptr;
        const TModelMerge* M = const_cast<TModelMerges&>(Merges).Holding(R.Id, C.Id);
        if (!M || M->Cols.size() != 1 || (M->Rows.front() == R.Id && M->FirstHolds)) return nullptr;
        for (const TRow& Other : Rows)
            if (Other.Id != R.Id && !Other.Hidden && std::count(M->Rows.begin(), M->Rows.end(), Other.Id) > 0)
                return nullptr;
        return M;
    }
    // The merge whose text a displayed cell shows, if any.
    const TModelMerge* TextFrom(const TShownMerges& Shown, const TRow& R, const TCol& C) const {
        if (R.Hidden) return nullptr;
        const TModelMerge* M = ShownIn(Shown, R, C);
        return M ? M : AloneInPlaceOfFirst(R, C);
    }
    // The text a cell shows: its merge's, or its own.
    String ShownText(const TRow& R, const TCol& C) const {
        const TModelMerge* M = TextFrom(ShownMerges(), R, C);
        return M ? M->Text : Text(R, C);
    }
    // The fixed footer rows set to Count, no row out of view but those
    // HideRows hid, no node: the rows shown last become the footer rows, and
    // the hidden rows among or after them go just before them, to come back
    // as body rows. A merge over body rows reaching into rows that become
    // footer rows is cut back to its body rows, and one left a single cell
    // ends, that cell keeping the merge's text as its own; a merge all of
    // whose rows are footer rows stays.
    void SetFooterRows(Integer Count, std::ostringstream& What) {
        const auto S = Shown();
        if (Count == Footers || Integer(S.size()) - Count < 3 || FilterOn || Level > 0 || Grid->NumNodes() > 0)
            return;
        for (const TRow& R : Rows)
            if ((R.Hidden && R.Level != ShownByHideRows) || R.Suppressed || R.ByNode) return;
        What << ", SetFixedFooters " << Count;
        Grid->SetFixedFooters(Count);
        Footers = Count;
        std::set<Integer> FooterIds;
        for (size_t d = S.size() - size_t(Count); d < S.size(); ++d)
            FooterIds.insert(Rows[S[d]].Id);
        if (Count > 0)
            std::stable_partition(Rows.begin() + std::ptrdiff_t(S[S.size() - size_t(Count)]), Rows.end(),
                                  [](const TRow& R) { return R.Hidden; });
        auto& All = Merges.All();
        for (auto It = All.begin(); It != All.end();) {
            TModelMerge& M = *It;
            std::vector<Integer> Body;
            for (const Integer Id : M.Rows)
                if (!FooterIds.count(Id)) Body.push_back(Id);
            if (Body.empty() || Body.size() == M.Rows.size()) {
                ++It;
                continue;
            }
            M.Rows = std::move(Body);
            if (M.Rows.size() * M.Cols.size() >= 2) {
                ++It;
                continue;
            }
            SetOwnText(M.Rows.front(), M.Cols.front(), M.Text);
            It = All.erase(It);
        }
        SettleMerges();
    }

    void SetOwnText(Integer RowId, Integer ColId, const String& T) {
        for (TRow& R : Rows)
            if (R.Id == RowId) {
                if (T.empty())
                    R.Texts.erase(ColId);
                else
                    R.Texts[ColId] = T;
            }
    }
    // A text written into a cell: a merge's when the cell shows one (its
    // first cell's own too while that holds the merge's text), else the
    // cell's own (the merge's too when the cell is the first cell holding it).
    void WriteCell(const TRow& R, const TCol& C, const String& T) {
        const TShownMerges Shown = ShownMerges();
        if (const TModelMerge* In = TextFrom(Shown, R, C)) {
            TModelMerge& M = const_cast<TModelMerge&>(*In);
            M.Text = T;
            // Written while it shows alone, the first cell owns the text.
            if (!ShownIn(Shown, R, C) && M.Rows.front() == R.Id) M.FirstHolds = true;
            if (M.FirstHolds) SetOwnText(M.Rows.front(), M.Cols.front(), T);
            return;
        }
        SetOwnText(R.Id, C.Id, T);
        if (TModelMerge* M = Merges.Holding(R.Id, C.Id);
            M && M->FirstHolds && M->Rows.front() == R.Id && M->Cols.front() == C.Id)
            M->Text = T;
    }

    // A displayed cell's own text: a first cell showing its merge's text
    // keeps its own aside.
    String OwnText(Integer C, Integer D) const {
        if (const auto* P = dynamic_cast<const TCellProperties*>(Grid->TStringGrid::Objects(C, D));
            P && P->HoldsOwnText()) {
            auto* Held = const_cast<TCellProperties*>(P);
            const String Own = Held->ReleaseOwnText();
            Held->HoldOwnText(Own);
            return Own;
        }
        return Grid->GridCells(C, D);
    }

    // The identity of a merge's first displayed row.
    static Integer FirstDisplayedRow(const TModelMerge& M, const std::map<Integer, Integer>& DisplayedOf) {
        for (const Integer Id : M.Rows)
            if (DisplayedOf.count(Id)) return Id;
        return -1;
    }

    // A displayed cell's merge against the model's: its first cell, its
    // spans and the text it shows.
    bool MergeDiffers(const TShownMerges& Merged, const TRow& R, Integer Real, Integer Displayed, Integer c,
                      const std::map<Integer, Integer>& DisplayedOf) {
        const TModelMerge* M = ShownIn(Merged, R, Cols[size_t(c)]);
        if (Differs("IsMergedCell", Real, c, Grid->IsMergedCell(c, Displayed), M != nullptr)) return true;
        if (!M) return false;
        const Integer First = DisplayedOf.at(FirstDisplayedRow(*M, DisplayedOf));
        const auto Count = std::count_if(M->Rows.begin(), M->Rows.end(),
                                         [&](Integer Id) { return DisplayedOf.count(Id) > 0; });
        Integer FirstCol = 0;
        while (Cols[size_t(FirstCol)].Id != M->Cols.front())
            ++FirstCol;
        const TPoint Base{FirstCol, First};
        return Differs("BaseCell (x, y)", Real, c, PointText(Grid->BaseCell(c, Displayed)),
                       PointText(Base)) ||
               Differs("CellSpan (x, y)", Real, c, PointText(Grid->CellSpan(c, Displayed)),
                       PointText(TPoint{Integer(M->Cols.size()) - 1, Integer(Count) - 1})) ||
               Differs("Cells", Real, c, Grid->Cells(c, Displayed), M->Text) ||
               Differs("the own text of the merged cell", Real, c, OwnText(c, Displayed),
                       Text(R, Cols[size_t(c)]));
    }
    static std::string PointText(const TPoint& P) { return std::to_string(P.X) + "," + std::to_string(P.Y); }

    // The selected cells, in the order they were selected, name the same
    // rows and columns; removed rows and columns took theirs along.
    bool SelectedCellsDiffer() {
        std::map<Integer, Integer> RowAt, ColAt; // id -> displayed index, rows in view
        const auto S = Shown();
        for (size_t d = 0; d < S.size(); ++d)
            if (!Rows[S[d]].Suppressed && !Rows[S[d]].ByNode) RowAt[Rows[S[d]].Id] = Integer(d);
        const auto SC = ShownColIndexes();
        for (size_t d = 0; d < SC.size(); ++d)
            ColAt[Cols[size_t(SC[d])].Id] = Integer(d);
        // A cell whose row or column went leaves; one whose row or column
        // is hidden stays selected, out of view.
        std::set<Integer> RowIds, ColIds;
        for (const auto& R : Rows)
            RowIds.insert(R.Id);
        for (const auto& C : Cols)
            ColIds.insert(C.Id);
        std::erase_if(SelectedCells, [&](const auto& Cell) {
            return !RowIds.count(Cell.first) || !ColIds.count(Cell.second);
        });
        std::vector<std::pair<Integer, Integer>> OnView;
        for (const auto& Cell : SelectedCells)
            if (RowAt.count(Cell.first) && ColAt.count(Cell.second)) OnView.push_back(Cell);
        if (Differs("SelectedCellsCount", -1, -1, Grid->SelectedCellsCount(), Integer(OnView.size())))
            return true;
        for (size_t i = 0; i < OnView.size(); ++i) {
            const TGridCoord Got = Grid->SelectedCell(Integer(i));
            const Integer Row = RowAt[OnView[i].first], Col = ColAt[OnView[i].second];
            if (Differs("SelectedCell's displayed row (displayed row, column)", Row, Col, Got.Y, Row) ||
                Differs("SelectedCell's column", Row, Col, Got.X, Col) ||
                Differs("SelectedCells", Row, Col, Grid->SelectedCells(Col, Row), true))
                return true;
        }
        return false;
    }

    // Paints the grid and checks that the header row, the fixed column and
    // the footer rows were painted fixed and every other cell normal.
    bool PaintedFixedDiffers() {
        if (!Grid->Parent() || !Grid->Showing()) return false;
        Grid->PaintedFixed.clear();
        Grid->Invalidate();
        Application->ProcessMessages();
        for (const auto& [Cell, Fixed] : Grid->PaintedFixed) {
            const auto [c, r] = Cell;
            if (Differs("painted as fixed", r, c, Fixed,
                        r < 1 || c < FixedCols || r >= Grid->RowCount() - Footers))
                return true;
        }
        return false;
    }

    TDifferentialGrid* Grid;
    TDifferentialRun Run;
    std::mt19937 Random;
    // Choices of their own stream, so that the sequence of a seed stays
    // what it was without them.
    std::mt19937 Aside;
    std::mt19937 OpenNodeMoves; // an open node moved with its rows
    std::mt19937 NodeCellClears; // a contracted node taken by clearing its cell
    // The footer rows' changes draw apart, leaving the other draws as they were.
    std::mt19937 FooterDraws;
    std::mt19937 Reloads; // when the grid is written out and read back
    std::mt19937 RangeSelects; // a range turned into the row selection, and how
    Integer FixedCols;
    bool Suppress, CommaDecimal;
    Integer Footers;
    bool AlwaysFixed;
    TFormatSettings SavedSettings;
    Integer Compared = 0;
    Integer Attempted = -1; // the kind of operation under way
    std::vector<TRow> Rows;
    std::vector<TCol> Cols;
    std::vector<std::pair<Integer, Integer>> SelectedCells; // row id, column id, in selecting order
    Integer NextId = 0;
    Integer Level = 0;
    bool FilterOn = false; // a suppressing grid's filter is switched on
    bool SortUp = true;
    std::deque<std::string> Recent;
    std::string Fault;
    TModelMerges Merges;
    TModelLines LastLines;                           // the lines the merges last followed
    Integer FreshFrom = 0;                           // the first identity of lines new since then
    std::map<Integer, std::vector<String>> SortKeys; // by row id, by real column
};

} // namespace

std::string RunDifferential(TDifferentialGrid* Grid, const TDifferentialRun& Run) {
    return TSequence(Grid, Run).Go();
}
