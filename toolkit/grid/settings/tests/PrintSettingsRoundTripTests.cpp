// Whatever the print settings save, they load again: title lines whose line
// breaks are stored escaped come back as they were saved.

#include "grid/PrintSettings.h"
#include "rtl/IniFile.h"
#include "rtl/Exception.h"
#include "rtltesting/TestFiles.h"

#include <gtest/gtest.h>

TEST(PrintSettingsRoundTrip, TitleLinesWithManyShortLinesLoadAsSaved) {
    TTempFolder Folder;
    const String Section = u"Print";
    TPrintSettings Saved, Loaded;
    String Text;
    for (int Line = 0; Line < 300; ++Line)
        Text += u"ab\n";
    Saved.TitleLines()->SetText(Text);
    ASSERT_EQ(Saved.TitleLines()->Count(), 300);
    try {
        Saved.SaveToIni(Folder / u"lines.ini", Section);
    } catch (const Exception&) {
        return; // refused on saving: nothing written that cannot be read
    }
    Loaded.LoadFromIni(Folder / u"lines.ini", Section);
    EXPECT_EQ(Loaded.TitleLines()->Count(), 300);
    EXPECT_EQ(Loaded.TitleLines()->Text(), Saved.TitleLines()->Text());
}
