// Column settings a grid saves read back as they were saved, whatever an
// earlier save of the same section left there, and a save keeps every other
// value of the store it writes.

#include "ColumnGridTestSupport.h"
#include "KeptColumnSettingsSupport.h"
#include "rtltesting/ExceptionMessage.h"
#include "rtltesting/TestFiles.h"

namespace {

// A column grid whose screen scale a test sets.
class TScaledColumnGrid : public TTestColumnGrid {
public:
    using TTestColumnGrid::TTestColumnGrid;
    using TTestColumnGrid::SetDPIScaleValue;
};

} // namespace

class ColumnLayoutDamagedFilesTest : public ColumnGridTest {
protected:
    TScaledColumnGrid& MakeGrid() {
        auto* G = Create<TScaledColumnGrid>(Form);
        G->SetColCount(5);
        for (Integer c = 0; c < 5; ++c) G->SetColWidths(c, 40 + 10 * c);
        return *G;
    }
    TTempFolder Folder;
};

// A save of the widths writes a key for each shown column only: the keys of
// columns shown at an earlier save stay. Saved on a screen of scale 1 with
// its widest column shown, then on a screen of scale 2 with that column
// hidden, the section keeps the widest column's width for scale 1, which
// the reader checks against scale 2 and refuses: the widths the grid has
// just saved are refused at this load and at every start after, in the INI
// file and in the registry alike.
TEST_F(ColumnLayoutDamagedFilesTest, DISABLED_WidthsSavedWithAColumnHiddenAtAnotherScaleReadBack) {
    const TRegistryFolder Registry(Folder);
    for (const bool InRegistry : {false, true}) {
        SCOPED_TRACE(InRegistry ? "registry" : "INI file");
        auto& G = MakeGrid();
        if (InRegistry) {
            G.ColumnSize()->SetLocation(clRegistry);
            G.ColumnSize()->SetKey(u"Software\\ScaledWidths");
            G.ColumnSize()->SetSection(u"Cols");
        } else {
            KeepColumnSizesInIni(&G, Folder / u"cols.ini", u"Cols");
        }
        G.SetDPIScaleValue(1.0f);
        G.SetColWidths(4, 32767);
        G.SaveColSizes();
        G.HideColumn(4);
        G.SetDPIScaleValue(2.0f);
        ASSERT_NO_THROW(G.SaveColSizes());
        EXPECT_EQ(MessageOf([&] { G.LoadColSizes(); }), u"(no exception)");
        Free(&G);
    }
}

// A registry file whose lines end in a carriage return alone reads as one
// comment line: the store holds nothing, without a word. The grid's next
// save then writes the file anew with its widths only, and every other
// value the file held (here another program's) is gone. Such a file must be
// read with its lines, or refused with nothing written.
TEST_F(ColumnLayoutDamagedFilesTest, DISABLED_ARegistryFileOfCarriageReturnLinesKeepsItsValuesThroughASave) {
    const TRegistryFolder Registry(Folder);
    const std::string Hive = Folder.Native(u"HKEY_CURRENT_USER.reg");
    const std::string Kept = "; HKEY_CURRENT_USER\r[Software]\r[Software\\Other]\r\"Kept\"=dword:00000007\r";
    WriteFileBytes(FromUtf8(Hive), Kept);
    auto& G = MakeGrid();
    G.ColumnSize()->SetLocation(clRegistry);
    G.ColumnSize()->SetKey(u"Software\\Widths");
    G.ColumnSize()->SetSection(u"Cols");
    const String Message = MessageOf([&] { G.SaveColSizes(); });
    const std::string After = ReadFileBytes(FromUtf8(Hive));
    if (Message == u"(no exception)") {
        EXPECT_NE(After.find("\"Kept\"=dword:00000007"), std::string::npos) << After;
    } else {
        EXPECT_TRUE(After == Kept) << Utf8(Message) << "\n" << After;
    }
}
