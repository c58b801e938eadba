// The column settings read from outside: a column grid's item stream, and
// the column widths and order in an INI file as the column grid ("CP" keys)
// and the string grid ("Pos" keys) read them. The input's first byte picks
// the reader, the rest is the stream or file. A refused load leaves every
// column as it was; a taken one paints.

#include "GridReaderFuzz.h"
#include "grid/VarErozidOvur.h"
#include "vcl/Forms.h"
#include "graphics/Graphic.h"
#include "rtl/Stream.h"

#include <string>

namespace {

// Both grids on one headless form, so that they paint.
TForm& FuzzForm() {
    static TForm* Form = [] {
        FuzzGrid();
        auto* F = Create<TForm>(nullptr);
        F->SetBounds(0, 0, 400, 200);
        FuzzGrid().SetParent(F);
        F->Show();
        return F;
    }();
    return *Form;
}

TVarErozidOvur& FuzzColumnGrid() {
    static TVarErozidOvur* Grid = [] {
        auto* G = Create<TVarErozidOvur>(&FuzzForm());
        G->SetParent(&FuzzForm());
        return G;
    }();
    return *Grid;
}

// Everything of the columns a load may change.
std::string ColumnState(TZirOvararIzaz& Grid) {
    std::string State = Utf8(Grid.ColumnStatesToString());
    if (auto* Columns = dynamic_cast<TVarErozidOvur*>(&Grid)) {
        TMemoryStream Items;
        Columns->SaveColumnsToStream(Items);
        State.append(reinterpret_cast<const char*>(Items.Memory()), size_t(Items.Size()));
    }
    for (const String& Cell : FuzzGridState(Grid)) State += Utf8(Cell) + '\n';
    return State;
}

void Paint(TZirOvararIzaz& Grid) {
    auto* Bitmap = Create<TBitmap>();
    Bitmap->SetSize(400, 200);
    Grid.SetBounds(0, 0, 400, 200);
    Grid.AutoSizeColumns(false, 0);
    Grid.PaintTo(Bitmap->Canvas()->Handle(), 0, 0);
    Free(Bitmap);
}

template <class F>
void LoadColumns(TZirOvararIzaz& Grid, F&& Load) {
    Grid.ClearAll();
    Grid.SetColCount(5);
    Grid.SetRowCount(4);
    for (Integer c = 0; c < 5; ++c) {
        Grid.SetColWidths(c, 40 + c);
        Grid.SetCells(c, 0, u"h" + IntToStr(c));
    }
    const std::string Before = ColumnState(Grid);
    try {
        Load(Grid);
    } catch (const Exception&) {
        if (ColumnState(Grid) != Before) std::abort();
        return;
    }
    Paint(Grid);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0) return 0;
    const std::uint8_t Reader = Data[0];
    ++Data;
    --Size;
    if (Reader % 3 == 0) {
        LoadColumns(FuzzColumnGrid(), [&](TZirOvararIzaz& Grid) {
            TMemoryStream Stream;
            Stream.WriteBuffer(Data, Int64(Size));
            Stream.SetPosition(0);
            static_cast<TVarErozidOvur&>(Grid).LoadColumnsFromStream(Stream);
        });
        return 0;
    }
    // Widths and order from one INI file: each reader takes what it reads
    // whole or refuses it whole.
    FuzzForm();
    TZirOvararIzaz& Grid = Reader % 3 == 1 ? FuzzColumnGrid() : FuzzGrid();
    Grid.ColumnSize()->SetLocation(clIniFile);
    Grid.ColumnSize()->SetKey(FuzzFileName("columns.ini", Data, Size));
    Grid.ColumnSize()->SetSection(u"Columns");
    LoadColumns(Grid, [](TZirOvararIzaz& G) { G.LoadColSizes(); });
    LoadColumns(Grid, [](TZirOvararIzaz& G) { G.LoadColPositions(); });
    return 0;
}
