// A column layout a writer saves is one its reader loads: a layout whose
// reader would refuse it is refused as it is saved, with the reader's
// reason, rather than written and lost at the next start.

#include "ColumnGridTestSupport.h"
#include "rtl/Stream.h"
#include "rtltesting/ExceptionMessage.h"
#include "rtltesting/TestFiles.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// A writer of a layout with its reader.
struct TSavedLayoutRoute {
    const char* Name;
    bool ColumnGrid; // a column grid's writer (else the string grid's)
    bool IniFile;    // it writes an INI file
    std::function<std::string(TZirOvararIzaz&)> Save;
    std::function<void(TZirOvararIzaz&, const std::string&)> Load;
};

std::string BytesOf(TMemoryStream& Stream) {
    return std::string(reinterpret_cast<const char*>(Stream.Memory()), size_t(Stream.Size()));
}

const TSavedLayoutRoute SavedLayoutRoutes[] = {
    {"the column state", false, false, [](TZirOvararIzaz& G) { return Utf8(G.ColumnStatesToString()); },
     [](TZirOvararIzaz& G, const std::string& Saved) { G.StringToColumnStates(FromUtf8(Saved)); }},
    {"the column stream", true, false,
     [](TZirOvararIzaz& G) {
         TMemoryStream Stream;
         dynamic_cast<TVarErozidOvur&>(G).SaveColumnsToStream(Stream);
         return BytesOf(Stream);
     },
     [](TZirOvararIzaz& G, const std::string& Saved) {
         TMemoryStream Stream;
         Stream.WriteBuffer(Saved.data(), Int64(Saved.size()));
         Stream.SetPosition(0);
         dynamic_cast<TVarErozidOvur&>(G).LoadColumnsFromStream(Stream);
     }},
    {"the sizes", false, true,
     [](TZirOvararIzaz& G) {
         G.SaveColSizes();
         return std::string();
     },
     [](TZirOvararIzaz& G, const std::string&) { G.LoadColSizes(); }},
    {"the string grid's positions", false, true,
     [](TZirOvararIzaz& G) {
         G.SaveColPositions();
         return std::string();
     },
     [](TZirOvararIzaz& G, const std::string&) { G.LoadColPositions(); }},
    {"the column grid's positions", true, true,
     [](TZirOvararIzaz& G) {
         G.SaveColPositions();
         return std::string();
     },
     [](TZirOvararIzaz& G, const std::string&) { G.LoadColPositions(); }},
};

} // namespace

class ColumnLayoutSavedLoadsTest : public ColumnGridTest {
protected:
    TZirOvararIzaz& Make(const TSavedLayoutRoute& R, const std::vector<Integer>& Widths) {
        TZirOvararIzaz* G = R.ColumnGrid ? Create<TTestColumnGrid>(Form) : Create<TZirOvararIzaz>(Form);
        G->SetFixedCols(0);
        G->SetColCount(Integer(Widths.size()));
        {
            TCustomGrid::TColWidthsBatch Batch(*G);
            for (Integer c = 0; c < Integer(Widths.size()); ++c) G->SetColWidths(c, Widths[size_t(c)]);
        }
        if (R.IniFile) {
            G->ColumnSize()->SetLocation(clIniFile);
            G->ColumnSize()->SetKey(File);
            G->ColumnSize()->SetSection(u"Columns");
        }
        return *G;
    }
    TTempFolder Folder;
    const String File = Folder / u"layout.ini";
};

// Every column 0 wide: the readers refuse such a layout ("shows no
// column"), so every writer refuses it too, and the layout saved before
// stays.
TEST_F(ColumnLayoutSavedLoadsTest, ALayoutOfOnlyEmptyColumnsIsRefusedAsItIsSaved) {
    const std::vector<Integer> Widths = {0, 0, 0};
    const String NoColumn = u"The column layout shows no column: at least one besides the fixed ones must "
                            u"stay visible and wider than 0";
    for (const TSavedLayoutRoute& R : SavedLayoutRoutes) {
        SCOPED_TRACE(R.Name);
        const std::string Before = "[Columns]\r\nCol0=64\r\nCol1=64\r\nCol2=64\r\nPos0=0\r\nPos1=1\r\nPos2=2\r\n"
                                   "CP0=0\r\nCP1=1\r\nCP2=2\r\n";
        if (R.IniFile) WriteFileBytes(File, Before);
        TZirOvararIzaz& G = Make(R, Widths);
        std::string Saved;
        const String Refusal = MessageOf([&] { Saved = R.Save(G); });
        EXPECT_TRUE(Refusal.find(NoColumn) == 0) << Utf8(Refusal);
        if (R.IniFile) {
            EXPECT_TRUE(ReadFileBytes(File) == Before);
        }
        // Saved all the same, it does not load back.
        if (Refusal == u"(no exception)") {
            TZirOvararIzaz& Loaded = Make(R, Widths);
            EXPECT_EQ(Utf8(MessageOf([&] { R.Load(Loaded, Saved); })), "(no exception)");
            Free(&Loaded);
        }
        Free(&G);
    }
}
