// Every writer of a column layout keeps to the bounds its reader keeps: a
// layout at a bound is saved and loads back; one past a bound (columns,
// widths added up, bytes of the INI file) is refused before anything is
// written, with the reason, and a file written before stays as it was.

#include "ColumnGridTestSupport.h"
#include "rtl/Stream.h"
#include "rtltesting/ExceptionMessage.h"
#include "rtltesting/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The bounds the readers keep.
constexpr Integer MostColumns = 100000;
constexpr Int64 MostTotalWidth = 250000000;
constexpr Int64 MostIniBytes = 8 * 1024 * 1024;
// The widest column a grid keeps.
constexpr Integer Widest = 32767;

// Columns whose widths add up to Total: as many as Widest as fit, and the
// rest in one more.
std::vector<Integer> WidthsAddingUpTo(Int64 Total) {
    std::vector<Integer> Widths(size_t(Total / Widest), Widest);
    if (Total % Widest) Widths.push_back(Integer(Total % Widest));
    return Widths;
}

std::vector<Integer> WidthsOf(TZirOvararIzaz& G) {
    std::vector<Integer> Widths;
    for (Integer c = 0; c < G.ColCount(); ++c) Widths.push_back(G.ColWidths(c));
    return Widths;
}

// A writer of layouts, with the reader that takes them back.
struct TLayoutWriter {
    const char* Name;
    bool ColumnGrid;  // a column grid's writer (else the string grid's)
    bool IniFile;     // it writes the INI file File, section "Columns"
    bool CountBound;  // its reader takes at most MostColumns columns
    // Saves G's layout; what it gives is kept for Load.
    std::function<std::string(TZirOvararIzaz&)> Save;
    std::function<void(TZirOvararIzaz&, const std::string&)> Load;
};

void UseIniFile(TZirOvararIzaz& G, const String& File) {
    G.ColumnSize()->SetLocation(clIniFile);
    G.ColumnSize()->SetKey(File);
    G.ColumnSize()->SetSection(u"Columns");
}

std::string StreamBytes(TMemoryStream& Stream) {
    return std::string(reinterpret_cast<const char*>(Stream.Memory()), size_t(Stream.Size()));
}

const TLayoutWriter Writers[] = {
    {"the column state", false, false, true,
     [](TZirOvararIzaz& G) { return Utf8(G.ColumnStatesToString()); },
     [](TZirOvararIzaz& G, const std::string& Saved) { G.StringToColumnStates(FromUtf8(Saved)); }},
    {"the column stream", true, false, true,
     [](TZirOvararIzaz& G) {
         TMemoryStream Stream;
         dynamic_cast<TVarErozidOvur&>(G).SaveColumnsToStream(Stream);
         return StreamBytes(Stream);
     },
     [](TZirOvararIzaz& G, const std::string& Saved) {
         TMemoryStream Stream;
         Stream.WriteBuffer(Saved.data(), Int64(Saved.size()));
         Stream.SetPosition(0);
         dynamic_cast<TVarErozidOvur&>(G).LoadColumnsFromStream(Stream);
     }},
    {"the sizes", false, true, false,
     [](TZirOvararIzaz& G) {
         G.SaveColSizes();
         return std::string();
     },
     [](TZirOvararIzaz& G, const std::string&) { G.LoadColSizes(); }},
    {"the string grid's positions", false, true, false,
     [](TZirOvararIzaz& G) {
         G.SaveColPositions();
         return std::string();
     },
     [](TZirOvararIzaz& G, const std::string&) { G.LoadColPositions(); }},
    {"the column grid's positions", true, true, false,
     [](TZirOvararIzaz& G) {
         G.SaveColPositions();
         return std::string();
     },
     [](TZirOvararIzaz& G, const std::string&) { G.LoadColPositions(); }},
};

} // namespace

class ColumnLayoutBoundsTest : public ColumnGridTest {
protected:
    // A grid of the writer's kind with these widths, its last column moved
    // to the front, saving into File.
    TZirOvararIzaz& Make(const TLayoutWriter& W, const std::vector<Integer>& Widths) {
        TZirOvararIzaz* G = W.ColumnGrid ? Create<TTestColumnGrid>(Form) : Create<TZirOvararIzaz>(Form);
        G->SetFixedCols(0);
        G->SetColCount(Integer(Widths.size()));
        {
            TCustomGrid::TColWidthsBatch Batch(*G);
            for (Integer c = 0; c < Integer(Widths.size()); ++c) G->SetColWidths(c, Widths[size_t(c)]);
        }
        if (W.IniFile) UseIniFile(*G, File);
        return *G;
    }
    // Saves a grid of these widths and loads it into another alike: the
    // widths and the order come back.
    void ExpectSavedAndReadBack(const TLayoutWriter& W, const std::vector<Integer>& Widths) {
        TZirOvararIzaz& Saved = Make(W, Widths);
        Saved.MoveColumn(Saved.ColCount() - 1, 0);
        std::string Text;
        ASSERT_NO_THROW(Text = W.Save(Saved));
        TZirOvararIzaz& Loaded = Make(W, Widths);
        Loaded.MoveColumn(Loaded.ColCount() - 1, 0);
        ASSERT_NO_THROW(W.Load(Loaded, Text));
        EXPECT_EQ(WidthsOf(Loaded), WidthsOf(Saved));
        EXPECT_EQ(Loaded.InitialColumnPlaces(), Saved.InitialColumnPlaces());
        Free(&Saved);
        Free(&Loaded);
    }
    // A grid of these widths is refused with Message, and the file written
    // before (an earlier layout of the grid) stays byte for byte.
    void ExpectRefused(const TLayoutWriter& W, const std::vector<Integer>& Widths, const String& Message) {
        if (W.IniFile) WriteFileBytes(File, Before);
        TZirOvararIzaz& G = Make(W, Widths);
        EXPECT_EQ(MessageOf([&] { W.Save(G); }), Message);
        if (W.IniFile) {
            EXPECT_TRUE(ReadFileBytes(File) == Before);
        }
        Free(&G);
    }
    TTempFolder Folder;
    const String File = Folder / u"layout.ini";
    const std::string Before = "[Columns]\r\nCol0=64\r\nPos0=0\r\nCP0=0\r\n";
};

TEST_F(ColumnLayoutBoundsTest, EveryWriterSavesATotalWidthAtTheBoundAndRefusesOnePast) {
    for (const TLayoutWriter& W : Writers) {
        SCOPED_TRACE(W.Name);
        ExpectSavedAndReadBack(W, WidthsAddingUpTo(MostTotalWidth));
        ExpectRefused(W, WidthsAddingUpTo(MostTotalWidth + 1),
                      u"The column widths add up to 250000001 pixels: at most 250000000 fit in a grid");
    }
}

// Only the column state and the column stream name their columns' count;
// the INI sections take as many columns as the grid has. (A stream of the
// most columns takes minutes to write under the sanitizers: the stream's
// bound is shown by its refusal, which comes before anything is copied.)
TEST_F(ColumnLayoutBoundsTest, WritersOfACountSaveTheMostColumnsAndRefuseOneMore) {
    for (const TLayoutWriter& W : Writers) {
        if (!W.CountBound) continue;
        SCOPED_TRACE(W.Name);
        if (!W.ColumnGrid) ExpectSavedAndReadBack(W, std::vector<Integer>(size_t(MostColumns), 20));
        ExpectRefused(W, std::vector<Integer>(size_t(MostColumns) + 1, 20),
                      u"The column layout holds 100001 columns: at most 100000 fit in a grid");
    }
}

// An INI file that the save would make one byte longer than its reader
// takes is left as it was; one that it makes exactly as long is written and
// read back. The file's other sections take the room.
TEST_F(ColumnLayoutBoundsTest, IniWritersFillTheFileToTheBoundAndRefuseOneByteMore) {
    const std::vector<Integer> Widths = {64, 80, 100};
    const auto Other = [](Int64 Fill) { return "[Other]\r\nFill=" + std::string(size_t(Fill), 'x') + "\r\n"; };
    for (const TLayoutWriter& W : Writers) {
        if (!W.IniFile) continue;
        SCOPED_TRACE(W.Name);
        // The file's size after a save, for a filler of 1000 bytes.
        WriteFileBytes(File, Other(1000));
        W.Save(Make(W, Widths));
        const Int64 Fill = 1000 + MostIniBytes - Int64(ReadFileBytes(File).size());

        WriteFileBytes(File, Other(Fill));
        ExpectSavedAndReadBack(W, Widths);
        EXPECT_EQ(Int64(ReadFileBytes(File).size()), MostIniBytes);

        const std::string Unsaved = Other(Fill + 1);
        WriteFileBytes(File, Unsaved);
        TZirOvararIzaz& G = Make(W, Widths);
        EXPECT_EQ(MessageOf([&] { W.Save(G); }),
                  u"File " + File + u" is too large for column settings (8388609 bytes; at most 8388608)");
        EXPECT_TRUE(ReadFileBytes(File) == Unsaved);
        Free(&G);
    }
}

// The lists of a column stream (each column's combo items and filter) hold
// at most a million lines together.
TEST_F(ColumnLayoutBoundsTest, TheColumnStreamSavesTheMostListLinesAndRefusesOneMore) {
    const TLayoutWriter& W = Writers[1];
    for (const Integer Lines : {1000000, 1000001}) {
        SCOPED_TRACE(Lines);
        auto& G = dynamic_cast<TVarErozidOvur&>(Make(W, {64, 80}));
        TStringList List;
        for (Integer k = 0; k < Lines / 2; ++k) List.Add(u"l");
        G.Columns()->Items(0)->SetComboItems(&List);
        if (Lines % 2) List.Add(u"l");
        G.Columns()->Items(1)->SetFilter(&List);
        if (Lines == 1000000) {
            std::string Saved;
            ASSERT_NO_THROW(Saved = W.Save(G));
            auto& Loaded = dynamic_cast<TVarErozidOvur&>(Make(W, {64, 80}));
            ASSERT_NO_THROW(W.Load(Loaded, Saved));
            EXPECT_EQ(Loaded.Columns()->Items(0)->ComboItems()->Count() +
                          Loaded.Columns()->Items(1)->Filter()->Count(),
                      Lines);
            Free(&Loaded);
        } else {
            EXPECT_EQ(MessageOf([&] { W.Save(G); }),
                      u"The column lists hold 1000001 lines: at most 1000000 are kept");
        }
        Free(&G);
    }
}
