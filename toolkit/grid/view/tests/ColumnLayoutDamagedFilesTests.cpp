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

// A save of the widths writes the whole run of its keys: the key of a column
// shown at an earlier save but hidden now goes. Saved on a screen of scale 1
// with its widest column shown, then on a screen of scale 2 with that column
// hidden, the widths read back as saved, in the INI file and in the registry
// alike (the old width, too wide for scale 2, would refuse the section at
// every start).
TEST_F(ColumnLayoutDamagedFilesTest, WidthsSavedWithAColumnHiddenAtAnotherScaleReadBack) {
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
        for (Integer c = 0; c < 4; ++c) G.SetColWidths(c, 10);
        EXPECT_EQ(MessageOf([&] { G.LoadColSizes(); }), u"(no exception)");
        for (Integer c = 0; c < 4; ++c) EXPECT_EQ(G.ColWidths(c), 40 + 10 * c) << c;
        Free(&G);
    }
}

// A registry file whose lines end in a carriage return alone is read line by
// line: a grid's save into it keeps every other value the file held (here
// another program's).
TEST_F(ColumnLayoutDamagedFilesTest, ARegistryFileOfCarriageReturnLinesKeepsItsValuesThroughASave) {
    const TRegistryFolder Registry(Folder);
    const std::string Hive = Folder.Native(u"HKEY_CURRENT_USER.reg");
    const std::string Kept = "; HKEY_CURRENT_USER\r[Software]\r[Software\\Other]\r\"Kept\"=dword:00000007\r";
    WriteFileBytes(FromUtf8(Hive), Kept);
    auto& G = MakeGrid();
    G.ColumnSize()->SetLocation(clRegistry);
    G.ColumnSize()->SetKey(u"Software\\Widths");
    G.ColumnSize()->SetSection(u"Cols");
    EXPECT_EQ(MessageOf([&] { G.SaveColSizes(); }), u"(no exception)");
    const std::string After = ReadFileBytes(FromUtf8(Hive));
    EXPECT_NE(After.find("[Software\\Other]\n\"Kept\"=dword:00000007"), std::string::npos) << After;
    EXPECT_NE(After.find("\"Col4\"=dword:00000050"), std::string::npos) << After;
}
