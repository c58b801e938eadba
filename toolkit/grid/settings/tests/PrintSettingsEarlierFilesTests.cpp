#include "grid/PrintSettings.h"
#include "rtl/IniFile.h"
#include "rtltesting/TestFiles.h"

#include <gtest/gtest.h>

namespace {

const String EarlierSection = u"Print";

// A frame drawn with a user-defined (7) or alternate (8) pen is saved as that
// number. Such a file is the user's own: it loads with every other setting,
// the frame style staying as it was.
TEST(PrintSettingsEarlierFiles, AFrameStyleSavedByAnEarlierReleaseLoadsWithEveryOtherSetting) {
    for (const char* Style : {"7", "8"}) {
        SCOPED_TRACE(Style);
        TTempFolder Folder;
        const String File = Folder / u"print.ini";
        WriteFileBytes(File, std::string("[Print]\r\nColumnSpacing=33\r\nBorders=2\r\nBorderColor=255\r\n"
                                         "BorderStyle=") +
                                 Style +
                                 "\r\nTitleText=Monthly report\r\nFooterSize=40\r\n"
                                 "FontName=Courier New\r\nFontSize=12\r\nOrientation=1\r\n");
        TPrintSettings Settings;
        Settings.SetBorderStyle(psDash);
        EXPECT_NO_THROW(Settings.LoadFromIni(File, EarlierSection));
        EXPECT_EQ(Settings.ColumnSpacing(), 33);
        EXPECT_EQ(Settings.Borders(), pbDouble);
        EXPECT_EQ(Settings.BorderColor(), 255);
        EXPECT_EQ(Settings.TitleText(), u"Monthly report");
        EXPECT_EQ(Settings.FooterSize(), 40);
        EXPECT_EQ(Settings.Font()->Name(), u"Courier New");
        EXPECT_EQ(Settings.Font()->Size(), 12);
        EXPECT_EQ(Settings.Orientation(), poLandscape);
        EXPECT_EQ(Settings.BorderStyle(), psDash);
    }
}

} // namespace
