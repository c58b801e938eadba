#include "os/RegistryIniFile.h"

#include "RegistryTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/StringList.h"

#include <random>
#include <utility>
#include <vector>

using RegistryIniFile = RegistryFixture;

TEST_F(RegistryIniFile, SectionsAreSubkeysAndIntegersStayIntegers) {
    TRegistryIniFile Ini(u"Software\\Brennhoven\\Grid");
    Ini.WriteInteger(u"Columns", u"Col0", 64);
    Ini.WriteBool(u"Columns", u"Visible", true);
    Ini.WriteString(u"Columns", u"Title", u"Crop µ");

    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKeyReadOnly(u"Software\\Brennhoven\\Grid\\Columns"));
    EXPECT_EQ(Registry.GetDataType(u"Col0"), rdInteger);
    EXPECT_EQ(Registry.GetDataType(u"Visible"), rdInteger);
    EXPECT_EQ(Registry.GetDataType(u"Title"), rdString);

    EXPECT_EQ(Ini.ReadInteger(u"columns", u"col0", -1), 64);
    EXPECT_EQ(Ini.ReadString(u"Columns", u"Col0", u""), u"64");
    EXPECT_TRUE(Ini.ReadBool(u"Columns", u"Visible", false));
    EXPECT_EQ(Ini.ReadString(u"Columns", u"Title", u""), u"Crop µ");
    EXPECT_EQ(Ini.ReadInteger(u"Columns", u"Title", 7), 7);
    EXPECT_EQ(Ini.ReadInteger(u"Missing", u"Col0", 9), 9);
    EXPECT_TRUE(Ini.ValueExists(u"Columns", u"TITLE"));
    EXPECT_TRUE(Ini.SectionExists(u"Columns"));
    EXPECT_FALSE(Ini.SectionExists(u"Missing"));
}

TEST_F(RegistryIniFile, ListsErasesAndDeletes) {
    TRegistryIniFile Ini(u"Software\\Brennhoven\\Grid");
    Ini.WriteInteger(u"A", u"Pos0", 2);
    Ini.WriteString(u"A", u"Name", u"x");
    Ini.WriteInteger(u"B", u"Pos0", 1);

    TStringList List;
    Ini.ReadSections(List);
    EXPECT_EQ(List.CommaText(), u"A,B");
    Ini.ReadSectionValues(u"A", List);
    EXPECT_EQ(List.CommaText(), u"Pos0=2,Name=x");

    Ini.DeleteKey(u"A", u"Name");
    Ini.ReadSection(u"A", List);
    EXPECT_EQ(List.CommaText(), u"Pos0");
    Ini.DeleteKey(u"Missing", u"Name");  // nothing to delete, no key created

    Ini.EraseSection(u"A");
    Ini.ReadSections(List);
    EXPECT_EQ(List.CommaText(), u"B");
    Ini.ReadSection(u"A", List);
    EXPECT_EQ(List.Count(), 0);
}

// Values written together, and a hive read back, end as the same values
// written one by one: names compare without regard to case and keep the
// case they were created with, a repeated name takes its last value, a
// value that does not change stays, and the section reads back whole.
TEST_F(RegistryIniFile, ValuesWrittenTogetherEndAsWrittenOneByOne) {
    std::mt19937 Random(7);
    const String Names[] = {u"Col0", u"COL0", u"col1", u"Pos0", u"Gr\u00f6\u00dfe", u"GR\u00d6SSE", u"x"};
    for (int Round = 0; Round < 40; ++Round) {
        SCOPED_TRACE(Round);
        TRegistryIniFile Ini(u"Software\\Brennhoven\\Round" + IntToStr(Round));
        std::vector<std::pair<String, Integer>> Values;
        for (int i = std::uniform_int_distribution<int>(0, 12)(Random); i > 0; --i)
            Values.emplace_back(Names[std::uniform_int_distribution<int>(0, 6)(Random)],
                                std::uniform_int_distribution<int>(-3, 3)(Random));
        // Both sections start with the same values, some of them met again.
        for (const char16_t* Section : {u"Together", u"OneByOne"}) {
            Ini.WriteInteger(Section, u"col0", 1);
            Ini.WriteString(Section, u"Note", u"kept");
        }
        Ini.WriteIntegers(u"Together", Values);
        for (const auto& [Name, Value] : Values)
            Ini.WriteInteger(u"OneByOne", Name, Value);
        TStringList Together, OneByOne;
        Ini.ReadSectionValues(u"Together", Together);
        Ini.ReadSectionValues(u"OneByOne", OneByOne);
        EXPECT_EQ(Together.Text(), OneByOne.Text());
        for (Integer i = 0; i < OneByOne.Count(); ++i)
            EXPECT_EQ(Ini.ReadString(u"Together", OneByOne.Names(i), u"?"), OneByOne.ValueFromIndex(i));
    }
    // A hive written by hand that names a value twice reads its last data
    // under its first name.
    WriteFileBytes(Hives() / u"HKEY_CURRENT_USER.reg",
                   "[Software\\Hand]\n\"Col0\"=dword:00000001\n\"a\"=\"1\"\n\"COL0\"=dword:00000002\n");
    TStringList Hand;
    TRegistryIniFile(u"Software").ReadSectionValues(u"Hand", Hand);
    EXPECT_EQ(Hand.CommaText(), u"Col0=2,a=1");
}
