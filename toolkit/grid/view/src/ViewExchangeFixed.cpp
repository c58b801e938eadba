// Fixed-width text export and import.

#include "grid/ZirOvararIzaz.h"
#include "grid/GridError.h"
#include "gridbase/IntList.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/ReplacingFileStream.h"
#include "rtl/Stream.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"

#include <algorithm>
#include <memory>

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
        return T;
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
    try {
        Lines.LoadFromFile(FileName, &TEncoding::ANSI());
    } catch (const Exception&) {
        throw EKelGridError(u"File " + FileName + u" not found");
    }
    const Integer n = Positions->Count();
    std::vector<Integer> Sorted;
    for (Integer k = 0; k < n; ++k) Sorted.push_back(Positions->Items(k));
    std::sort(Sorted.begin(), Sorted.end());
    for (Integer k = 0; k < n; ++k)
        if (Positions->Items(k) != Sorted[size_t(k)]) Positions->SetItems(k, Sorted[size_t(k)]);
    SetColCount(std::max(FixedCols() + n - 1, 1));
    Integer Row = SaveStartRow();
    BeginUpdate();
    try {
        Integer Counter = 1;
        for (Integer i = 0; i < Lines.Count(); ++i) {
            if (Row >= RowCount()) SetRowCount(Row + 1);
            const String Line = Lines.Strings(i);
            for (Integer k = 1; k < n; ++k) {
                String Field = Copy(Line, Sorted[size_t(k - 1)], Sorted[size_t(k)] - Sorted[size_t(k - 1)]);
                if (DoTrim) Field = Trim(Field);
                DoLoadCell(SaveStartCol() + k - 1, Row, Field);
            }
            ++Counter;
            if (MaxRows != -1 && Counter > MaxRows) break;
            if (Row + 1 >= RowCount() && i + 1 < Lines.Count()) SetRowCount(Row + 2);
            ++Row;
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    CellsChanged(TRect(0, 0, ColCount(), RowCount()));
    RecalcFooter(-1);
}
