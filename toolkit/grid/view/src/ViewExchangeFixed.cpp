// Fixed-width text export and import.

#include "LoadTransaction.h"
#include "grid/GridError.h"
#include "grid/LoadLimits.h"
#include "grid/ZirOvararIzaz.h"
#include "gridbase/IntList.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/ReplacingFileStream.h"
#include "rtl/Stream.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

void TZirOvararIzaz::SaveToFixed(const String& FileName, TIntList* Positions) {
    // The old file stays until the new one is whole.
    std::unique_ptr<TReplacingFileStream> File;
    try {
        File = std::make_unique<TReplacingFileStream>(FileName);
    } catch (const Exception&) {
        throw EKelGridError(u"Cannot Create file " + FileName);
    }
    const Integer Hidden = SaveHiddenCells() ? NumHiddenColumns() : 0;
    const Integer First = SaveStartCol(), Last = SaveEndCol() + Hidden;
    // A row stays one line: each line break in a cell is written as a blank.
    auto FieldText = [this](Integer ACol, Integer ARow) {
        String T;
        SaveCell(ACol, ARow, T);
        T = StringReplace(T, u"\r\n", u" ", {rfReplaceAll});
        std::replace_if(T.begin(), T.end(), [](Char Ch) { return Ch == u'\r' || Ch == u'\n'; }, u' ');
        // The file holds one byte a code point ("?" for one beyond the basic
        // plane): widths, padding and cuts count what the file holds.
        String Out;
        Out.reserve(T.size());
        for (size_t i = 0; i < T.size(); ++i) {
            const bool High = T[i] >= 0xD800 && T[i] <= 0xDBFF;
            if (High && i + 1 < T.size() && T[i + 1] >= 0xDC00 && T[i + 1] <= 0xDFFF) ++i;
            Out += T[i] >= 0xD800 && T[i] <= 0xDFFF ? u'?' : T[i];
        }
        return Out;
    };
    // A column without a width gets its longest field's.
    for (Integer a = First; a <= Last; ++a)
        if (Positions->Count() <= a - First) {
            Integer Widest = 0;
            for (Integer r = SaveStartRow(); r <= SaveEndRow(); ++r)
                Widest = std::max(Widest, Integer(FieldText(SaveColumnIndex(a), r).size()));
            Positions->Add(Widest + 1);
        }
    String Text;
    ExportNotification(esExportStart, SaveStartRow());
    for (Integer r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        for (Integer d = First; d <= Last; ++d) {
            String T = FieldText(SaveColumnIndex(d), r);
            const size_t W = size_t(std::max(0, Positions->Items(d - First)));
            if (T.size() > W)
                T.resize(W);
            else
                T.append(W - T.size(), u' ');
            Text += T;
        }
        Text += u"\r\n";
    }
    ExportNotification(esExportDone, -1);
    const std::string Bytes = ToAnsi(Text);
    File->WriteBuffer(Bytes.data(), Int64(Bytes.size()));
    File->Commit();
}

void TZirOvararIzaz::LoadFromFixed(const String& FileName, TIntList* Positions, bool DoTrim, Integer MaxRows) {
    TStringList Lines;
    {
        std::unique_ptr<TFileStream> File;
        try {
            File = std::make_unique<TFileStream>(FileName, fmOpenRead | fmShareDenyWrite);
        } catch (const Exception&) {
            throw EKelGridError(u"File " + FileName + u" not found");
        }
        // A line longer than a cell may hold, or more lines than a grid may
        // have rows, is refused before the file is decoded.
        CheckLoadedTextBytes(*File, std::string_view(), MaxRows == -1 ? MaxLoadedCellCount : -1);
        Lines.LoadFromStream(*File, &TEncoding::ANSI());
    }
    const Integer n = Positions->Count();
    std::vector<Integer> Sorted;
    for (Integer k = 0; k < n; ++k) Sorted.push_back(Positions->Items(k));
    std::sort(Sorted.begin(), Sorted.end());

    // Every field is cut out and the size checked before the grid changes.
    const Integer Cols = std::max(FixedCols() + n - 1, 1);
    // MaxRows -1 reads every line, any other value at least one.
    const Integer Rows = MaxRows == -1 ? Lines.Count() : std::min(Lines.Count(), std::max(MaxRows, 1));
    CheckLoadedGridSize(std::max(Cols, SaveStartCol() + n - 1), Int64(SaveStartRow()) + Rows);
    // A column's length, however far apart the caller's positions lie.
    std::vector<Integer> Lengths;
    for (Integer k = 1; k < n; ++k)
        Lengths.push_back(Integer(std::min<Int64>(Int64(Sorted[size_t(k)]) - Sorted[size_t(k - 1)],
                                                  std::numeric_limits<Integer>::max())));
    std::vector<String> Fields;
    Fields.reserve(size_t(Rows) * size_t(std::max(n - 1, 0)));
    for (Integer i = 0; i < Rows; ++i) {
        const String& Line = Lines.Strings(i);
        for (Integer k = 1; k < n; ++k) {
            String Field = Copy(Line, Sorted[size_t(k - 1)], Lengths[size_t(k - 1)]);
            Fields.push_back(DoTrim ? Trim(Field) : std::move(Field));
        }
    }
    Lines.Clear();

    for (Integer k = 0; k < n; ++k)
        if (Positions->Items(k) != Sorted[size_t(k)]) Positions->SetItems(k, Sorted[size_t(k)]);
    TLoadTransaction Load(*this);
    SetColCount(Cols);
    const Integer FirstRow = SaveStartRow();
    if (FirstRow + Rows > RowCount()) SetRowCount(FirstRow + Rows);
    BeginUpdate();
    try {
        size_t At = 0;
        for (Integer i = 0; i < Rows; ++i)
            for (Integer k = 1; k < n; ++k)
                DoLoadCell(SaveStartCol() + k - 1, FirstRow + i, Fields[At++]);
    } catch (...) {
        EndUpdate();
        throw;
    }
    Load.Commit();
    EndUpdate();
    CellsChanged(TRect(0, 0, ColCount(), RowCount()));
    RecalcFooter(-1);
}
