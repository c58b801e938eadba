#include "grid/PrintSettings.h"
#include "rtl/Exception.h"
#include "rtl/IniFile.h"
#include "rtltesting/TestFiles.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const String Section = u"Print";

// Every published ordinal, string and font of the settings, as one text per
// property, so two settings compare in one expectation.
std::vector<std::string> Snapshot(const TPrintSettings& Settings) {
    std::vector<std::string> Lines;
    for (const TPropInfo* Prop : GetPropList(&Settings)) {
        std::string Line = Utf8(Prop->Name) + "=";
        if (Prop->Kind() == tkUString)
            Line += Utf8(GetStrProp(&Settings, *Prop));
        else if (Prop->Kind() != tkClass)
            Line += std::to_string(GetOrdProp(&Settings, *Prop));
        Lines.push_back(Line);
    }
    for (const TFont* Font :
         {Settings.Font(), Settings.FixedFont(), Settings.HeaderFont(), Settings.FooterFont()})
        Lines.push_back(Utf8(Font->Name()) + " " + std::to_string(Font->Size()) + " " +
                        std::to_string(Font->Style().Mask()) + " " + std::to_string(Font->Color()));
    Lines.push_back("TitleLines=" + Utf8(Settings.TitleLines()->Text()));
    return Lines;
}

// Settings with every persisted property away from its default.
void ChangeEverything(TPrintSettings& Settings) {
    Settings.SetFooterSize(11);
    Settings.SetHeaderSize(12);
    Settings.SetTime(ppTopLeft);
    Settings.SetDate(ppBottomCenter);
    Settings.SetDateFormat(u"yyyy-mm-dd");
    Settings.SetPageNr(ppBottomRight);
    Settings.SetTitle(ppTopCenter);
    Settings.SetTitleText(u"Übersicht");
    Settings.TitleLines()->SetText(u"A\r\nB");
    const struct {
        TFont* Font;
        const char16_t* Name;
    } Fonts[] = {{Settings.Font(), u"Courier New"},
                 {Settings.FixedFont(), u"Times New Roman"},
                 {Settings.HeaderFont(), u"Segoe UI"},
                 {Settings.FooterFont(), u"Tahoma"}};
    Integer Size = 7;
    for (const auto& Entry : Fonts) {
        Entry.Font->SetName(Entry.Name);
        Entry.Font->SetSize(Size++);
        Entry.Font->SetStyle(TFontStyles{fsBold, fsUnderline});
        Entry.Font->SetColor(0x102030 + Size);
    }
    Settings.SetBorders(pbAroundVertical);
    Settings.SetBorderStyle(psDashDot);
    Settings.SetBorderColor(0x00FF00);
    Settings.SetCentered(false);
    Settings.SetRepeatFixedRows(true);
    Settings.SetRepeatFixedCols(true);
    Settings.SetLeftSize(-5);
    Settings.SetRightSize(31);
    Settings.SetColumnSpacing(32);
    Settings.SetRowSpacing(33);
    Settings.SetTitleSpacing(34);
    Settings.SetOrientation(poLandscape);
    Settings.SetPagePrefix(u"Page");
    Settings.SetPageSuffix(u"end");
    Settings.SetFixedWidth(35);
    Settings.SetFixedHeight(36);
    Settings.SetUseFixedHeight(true);
    Settings.SetUseFixedWidth(true);
    Settings.SetFitToPage(fpShrink);
    Settings.SetPageNumSep(u"of");
    Settings.SetNoAutoSize(true);
    Settings.SetNoAutoSizeRow(true);
    Settings.SetPrintGraphics(true);
    Settings.SetUseDisplayFont(false);
    Settings.SetUseDefaultOrientation(true);
}

TEST(PrintSettings, NewSettingsHoldTheirConstructionValues) {
    TPrintSettings Settings;
    const struct {
        const char16_t* Name;
        Int64 Value;
    } Ordinals[] = {
        {u"FooterSize", 0},       {u"HeaderSize", 0},        {u"Time", ppNone},
        {u"Date", ppNone},        {u"PageNr", ppNone},       {u"Title", ppNone},
        {u"Borders", pbSingle},   {u"BorderStyle", psSolid}, {u"BorderColor", 0},
        {u"Centered", 1},         {u"RepeatFixedRows", 0},   {u"RepeatFixedCols", 0},
        {u"LeftSize", 0},         {u"RightSize", 0},         {u"ColumnSpacing", 0},
        {u"RowSpacing", 0},       {u"TitleSpacing", 0},      {u"Orientation", poPortrait},
        {u"PageNumberOffset", 0}, {u"MaxPagesOffset", 0},    {u"FixedWidth", 0},
        {u"FixedHeight", 0},      {u"UseFixedHeight", 0},    {u"UseFixedWidth", 0},
        {u"FitToPage", fpNever},  {u"NoAutoSize", 0},        {u"NoAutoSizeRow", 0},
        {u"PrintGraphics", 0},    {u"UseDisplayFont", 1},    {u"UseDefaultOrientation", 0},
    };
    for (const auto& Row : Ordinals)
        EXPECT_EQ(GetOrdProp(&Settings, Row.Name), Row.Value) << Utf8(Row.Name);
    EXPECT_EQ(Settings.DateFormat(), u"dd/mm/yyyy");
    EXPECT_EQ(Settings.PageNumSep(), u"/");
    EXPECT_EQ(Settings.TitleText(), u"");
    EXPECT_EQ(Settings.TitleLines()->Count(), 0);
    EXPECT_FALSE(Settings.FixedCellsAlways());
    EXPECT_TRUE(Settings.PrintComments());
    EXPECT_TRUE(Settings.ScaleHeader());
    EXPECT_TRUE(Settings.ScaleFooter());
    EXPECT_NE(Settings.Font(), Settings.FixedFont());
}

TEST(PrintSettings, AssignCopiesAllButThreePublicSwitches) {
    TPrintSettings Source, Target;
    ChangeEverything(Source);
    Source.SetJobName(u"Job");
    Source.SetPageNumberOffset(3);
    Source.SetMaxPagesOffset(4);
    Source.SetFixedCellsAlways(true);
    Source.SetPrintComments(false);
    Source.SetScaleHeader(false);
    Source.SetScaleFooter(false);
    Target.Assign(&Source);
    EXPECT_EQ(Snapshot(Target), Snapshot(Source));
    EXPECT_FALSE(Target.PrintComments());
    EXPECT_FALSE(Target.FixedCellsAlways());
    EXPECT_TRUE(Target.ScaleHeader());
    EXPECT_TRUE(Target.ScaleFooter());
    EXPECT_NE(Target.Font(), Source.Font());
}

TEST(PrintSettings, AssignFromAnotherClassRaisesTheInvalidCastError) {
    TPrintSettings Settings;
    TFont Font;
    for (const TPersistent* Source :
         {static_cast<const TPersistent*>(&Font), static_cast<const TPersistent*>(nullptr)}) {
        try {
            Settings.Assign(Source);
            ADD_FAILURE() << "no error";
        } catch (const EInvalidCast& Error) {
            EXPECT_EQ(Error.Message(), u"Invalid class typecast");
        }
    }
}

TEST(PrintSettings, FontSettersCopyAndIgnoreNull) {
    TPrintSettings Settings;
    TFont Font;
    Font.SetName(u"Courier New");
    Settings.SetHeaderFont(&Font);
    Settings.SetHeaderFont(nullptr);
    EXPECT_EQ(Settings.HeaderFont()->Name(), u"Courier New");
    EXPECT_NE(Settings.HeaderFont(), &Font);
}

TEST(PrintSettingsIni, SaveThenLoadIntoFreshSettingsRestoresEveryPersistedProperty) {
    TTempFolder Folder;
    TPrintSettings Saved, Loaded;
    ChangeEverything(Saved);
    Saved.SaveToIni(Folder / u"print.ini", Section);
    Loaded.LoadFromIni(Folder / u"print.ini", Section);
    EXPECT_EQ(Snapshot(Loaded), Snapshot(Saved));
}

TEST(PrintSettingsIni, LoadingSetsTheFontStyleToExactlyTheStoredBits) {
    TTempFolder Folder;
    TPrintSettings Plain, Bold;
    Plain.SaveToIni(Folder / u"plain.ini", Section);
    Bold.Font()->SetStyle(TFontStyles{fsBold});
    Bold.LoadFromIni(Folder / u"plain.ini", Section);
    EXPECT_TRUE(Bold.Font()->Style().Empty());
}

TEST(PrintSettingsIni, AnEmptyOrMissingFileGivesTheKeysDefaultsAndIsNotCreated) {
    TTempFolder Folder;
    WriteFileBytes(Folder / u"empty.ini", "");
    for (const String Name : {u"empty.ini", u"missing.ini"}) {
        TPrintSettings Settings;
        ChangeEverything(Settings);
        Settings.LoadFromIni(Folder / Name, Section);
        EXPECT_EQ(Settings.LeftSize(), 100);
        EXPECT_EQ(Settings.RightSize(), 100);
        EXPECT_EQ(Settings.HeaderSize(), 100);
        EXPECT_EQ(Settings.FooterSize(), 100);
        EXPECT_EQ(Settings.ColumnSpacing(), 20);
        EXPECT_EQ(Settings.RowSpacing(), 20);
        EXPECT_EQ(Settings.TitleSpacing(), 20);
        for (const TFont* Font :
             {Settings.Font(), Settings.FixedFont(), Settings.HeaderFont(), Settings.FooterFont()}) {
            EXPECT_EQ(Font->Name(), u"Arial");
            EXPECT_EQ(Font->Size(), 10);
            EXPECT_EQ(Font->Color(), clBlack);
            EXPECT_TRUE(Font->Style().Empty());
        }
        EXPECT_TRUE(Settings.Centered());
        EXPECT_FALSE(Settings.UseDisplayFont());
        EXPECT_FALSE(Settings.RepeatFixedRows());
        EXPECT_EQ(Settings.DateFormat(), u"");
        EXPECT_EQ(Settings.PageNumSep(), u"");
        EXPECT_EQ(Settings.Borders(), pbNoborder);
        EXPECT_EQ(Settings.BorderStyle(), psSolid);
        EXPECT_EQ(Settings.FitToPage(), fpNever);
        EXPECT_EQ(Settings.Orientation(), poPortrait);
        for (TPrintPosition Position :
             {Settings.Date(), Settings.Time(), Settings.PageNr(), Settings.Title()})
            EXPECT_EQ(Position, ppNone);
        EXPECT_EQ(Settings.TitleLines()->Count(), 0);
    }
    EXPECT_EQ(Folder.FileCount(), 1u) << "loading created no file";
}

// A font name up to 255 characters long loads, and a header or footer text
// up to 1024; a longer one, up to most of the largest file, is damage that
// refuses the whole section: the keys read before it (the spacing, the title
// position) are not applied either. A character outside the basic plane
// counts once (four bytes in the file).
TEST(PrintSettingsIni, ATextPastItsBoundRefusesTheWholeSection) {
    const auto Repeated = [](const std::string& Character, size_t Times) {
        std::string Text;
        for (size_t i = 0; i < Times; ++i)
            Text += Character;
        return Text;
    };
    const auto FontName = [](TFont* (TPrintSettings::*Font)() const) {
        return [Font](const TPrintSettings& S) { return (S.*Font)()->Name(); };
    };
    const struct {
        const char* Key;
        size_t Bound;
        std::function<String(const TPrintSettings&)> Read;
    } Keys[] = {
        {"FontName", 255, FontName(&TPrintSettings::Font)},
        {"FixedFontName", 255, FontName(&TPrintSettings::FixedFont)},
        {"HeaderFontName", 255, FontName(&TPrintSettings::HeaderFont)},
        {"FooterFontName", 255, FontName(&TPrintSettings::FooterFont)},
        {"TitleText", 1024, [](const TPrintSettings& S) { return S.TitleText(); }},
        {"DateFormat", 1024, [](const TPrintSettings& S) { return S.DateFormat(); }},
        {"PagePrefix", 1024, [](const TPrintSettings& S) { return S.PagePrefix(); }},
        {"PageSuffix", 1024, [](const TPrintSettings& S) { return S.PageSuffix(); }},
        {"PageNumSep", 1024, [](const TPrintSettings& S) { return S.PageNumSep(); }},
        {"TitleLines", 1024, [](const TPrintSettings& S) { return S.TitleLines()->Strings(0); }},
    };
    TTempFolder Folder;
    const String File = Folder / u"texts.ini";
    for (const auto& [Key, Bound, Read] : Keys)
        for (const std::string Character : {",", "\U0001D4D0"})
            for (const size_t Length : {Bound, Bound + 1, 900000 / Character.size()}) {
                SCOPED_TRACE(std::string(Key) + " of " + std::to_string(Length) + " x " + Character);
                const std::string Text = "Sans," + Repeated(Character, Length - 5);
                WriteFileBytes(File, "[Print]\r\nColumnSpacing=77\r\nTitle=2\r\n" + std::string(Key) + "=" +
                                         Text + "\r\n");
                TPrintSettings Settings;
                ChangeEverything(Settings);
                const std::vector<std::string> Before = Snapshot(Settings);
                if (Length <= Bound) {
                    Settings.LoadFromIni(File, Section);
                    EXPECT_EQ(Settings.ColumnSpacing(), 77);
                    EXPECT_EQ(Utf8(Read(Settings)), Text);
                    continue;
                }
                try {
                    Settings.LoadFromIni(File, Section);
                    ADD_FAILURE() << "loaded";
                } catch (const EConvertError& E) {
                    EXPECT_EQ(Utf8(E.Message()), "'Sans," + Repeated(Character, 35) + "...' is not a valid " +
                                                     Key + ": it must be at most " + std::to_string(Bound) +
                                                     " characters long (in " + Utf8(File) + " [Print])");
                }
                EXPECT_EQ(Snapshot(Settings), Before);
            }
}

// Every number in the file (length, font size, style and colour, ordinal,
// position) lies within its bounds: one past them either way, a number too
// large for an integer, trailing characters, an empty value or no integer at
// all is damage that refuses the whole section with the key's bounds or the
// integer error, naming the file and section; no setting changes, the keys
// read before it included. A number at its bounds loads, in decimal or as
// hexadecimal after "$".
TEST(PrintSettingsIni, ANumberOutOfItsBoundsOrNoIntegerRefusesTheWholeSection) {
    using S = TPrintSettings;
    using TRead = std::function<Integer(const TPrintSettings&)>;
    const auto Get = [](auto Getter) -> TRead {
        return [Getter](const TPrintSettings& Settings) { return Integer((Settings.*Getter)()); };
    };
    const Integer Least = std::numeric_limits<Integer>::min(), Most = std::numeric_limits<Integer>::max();
    struct TKey {
        std::string Name;
        Integer Min, Max;
        TRead Read;
    };
    std::vector<TKey> Keys = {
        {"ColumnSpacing", -100000, 100000, Get(&S::ColumnSpacing)},
        {"RowSpacing", -100000, 100000, Get(&S::RowSpacing)},
        {"TitleSpacing", -100000, 100000, Get(&S::TitleSpacing)},
        {"FixedHeight", -100000, 100000, Get(&S::FixedHeight)},
        {"FixedWidth", -100000, 100000, Get(&S::FixedWidth)},
        {"FooterSize", -100000, 100000, Get(&S::FooterSize)},
        {"HeaderSize", -100000, 100000, Get(&S::HeaderSize)},
        {"LeftSize", -100000, 100000, Get(&S::LeftSize)},
        {"RightSize", -100000, 100000, Get(&S::RightSize)},
        {"Borders", 0, 8, Get(&S::Borders)},
        {"BorderStyle", 0, 6, Get(&S::BorderStyle)},
        {"BorderColor", Least, Most, Get(&S::BorderColor)},
        {"Date", 0, 6, Get(&S::Date)},
        {"PageNr", 0, 6, Get(&S::PageNr)},
        {"Title", 0, 6, Get(&S::Title)},
        {"Time", 0, 6, Get(&S::Time)},
        {"FitToPage", 0, 4, Get(&S::FitToPage)},
        {"Orientation", 0, 1, Get(&S::Orientation)},
    };
    const std::pair<std::string, TFont* (S::*)() const> Fonts[] = {
        {"Font", &S::Font}, {"FixedFont", &S::FixedFont}, {"HeaderFont", &S::HeaderFont}, {"FooterFont", &S::FooterFont}};
    for (const auto& [Prefix, Font] : Fonts) {
        Keys.push_back({Prefix + "Size", -1638, 1638, [Font](const S& Settings) { return (Settings.*Font)()->Size(); }});
        Keys.push_back({Prefix + "Style", 0, 15,
                        [Font](const S& Settings) { return Integer((Settings.*Font)()->Style().Mask()); }});
        Keys.push_back({Prefix + "Color", Least, Most, [Font](const S& Settings) { return (Settings.*Font)()->Color(); }});
    }
    const std::string NoInteger = "is not a valid integer value";
    TTempFolder Folder;
    const String File = Folder / u"numbers.ini";
    for (const TKey& Key : Keys) {
        const std::string Bounds = "is not a valid " + Key.Name + ": it must lie between " +
                                   std::to_string(Key.Min) + " and " + std::to_string(Key.Max);
        char Hex[16];
        std::snprintf(Hex, sizeof Hex, "$%X", unsigned(Key.Max));
        struct TValue {
            std::string Text;
            Integer Loaded;    // when it loads
            std::string Error; // when it is refused
        };
        std::vector<TValue> Values = {
            {std::to_string(Key.Max), Key.Max, ""},
            {std::to_string(Key.Min), Key.Min, ""},
            {Hex, Key.Max, ""},
            {"2147483648", 0, NoInteger},
            {"-2147483649", 0, NoInteger},
            {"99999999999999999999", 0, NoInteger},
            {"abc", 0, NoInteger},
            {"12abc", 0, NoInteger},
            {"1 2", 0, NoInteger},
            {"1.5", 0, NoInteger},
            {"", 0, NoInteger},
        };
        if (Key.Max < Most) {
            Values.push_back({std::to_string(Int64(Key.Max) + 1), 0, Bounds});
            Values.push_back({"2147483647", 0, Bounds});
        }
        if (Key.Min > Least) {
            Values.push_back({std::to_string(Int64(Key.Min) - 1), 0, Bounds});
            Values.push_back({"-2147483648", 0, Bounds});
        }
        for (const auto& [Value, Loaded, Error] : Values) {
            SCOPED_TRACE(Key.Name + "=" + Value);
            WriteFileBytes(File, "[Print]\r\nCentered=Y\r\nPagePrefix=p\r\n" + Key.Name + "=" + Value + "\r\n");
            TPrintSettings Settings;
            ChangeEverything(Settings);
            const std::vector<std::string> Before = Snapshot(Settings);
            try {
                Settings.LoadFromIni(File, Section);
                EXPECT_EQ(Error, "") << "loaded";
                EXPECT_EQ(Key.Read(Settings), Loaded);
                EXPECT_TRUE(Settings.Centered());
                EXPECT_EQ(Settings.PagePrefix(), u"p");
                continue;
            } catch (const EConvertError& E) {
                EXPECT_EQ(Utf8(E.Message()), "'" + Value + "' " + Error + " (in " + Utf8(File) + " [Print])");
            }
            EXPECT_EQ(Snapshot(Settings), Before);
        }
    }
}

// Settings at the far ends of what the file holds (system colours, every
// style, the last position and ordinals) come back as they were saved; a
// frame style the file does not take (user-defined, alternate) is saved as
// the nearest it takes, so that the file loads.
TEST(PrintSettingsIni, SettingsAtTheEndsOfTheirBoundsSaveAndLoadBack) {
    TTempFolder Folder;
    TPrintSettings Saved, Loaded;
    ChangeEverything(Saved);
    Saved.SetBorderColor(clBtnFace);
    Saved.SetBorders(pbCustom);
    Saved.SetFitToPage(fpCustom);
    Saved.SetTime(ppBottomCenter);
    for (TFont* Font : {Saved.Font(), Saved.FixedFont(), Saved.HeaderFont(), Saved.FooterFont()}) {
        Font->SetStyle(TFontStyles{fsBold, fsItalic, fsUnderline, fsStrikeOut});
        Font->SetColor(clWindowText);
    }
    Saved.SetBorderStyle(psInsideFrame);
    Saved.SaveToIni(Folder / u"ends.ini", Section);
    Loaded.LoadFromIni(Folder / u"ends.ini", Section);
    EXPECT_EQ(Snapshot(Loaded), Snapshot(Saved));

    for (const TPenStyle Style : {psUserStyle, psAlternate}) {
        Saved.SetBorderStyle(Style);
        Saved.SaveToIni(Folder / u"ends.ini", Section);
        Loaded.LoadFromIni(Folder / u"ends.ini", Section);
        EXPECT_EQ(Loaded.BorderStyle(), psInsideFrame);
    }
}

// A text with a blank at either end, starting with a double quote or
// holding a line break is written between double quotes, where a line
// break is escaped and a backslash doubled; any other
// is written as it is, backslashes and all, so files that hold such texts
// read as ever. One pair of quotes around a value is taken off on reading.
TEST(PrintSettingsIni, OnlyTextsThatWouldNotReadBackAsTheyStandAreStoredQuoted) {
    const struct {
        String Text;
        String Stored;
    } Cases[] = {
        {u"of", u"of"},
        {u"  of ", u"\"  of \""},
        {u"\tx", u"\"\tx\""},
        {u"a \"b\" c", u"a \"b\" c"},
        {u"b\"", u"b\""},
        {u"\"b", u"\"\"b\""},
        {u"\"b\"", u"\"\"b\"\""},
        {u"", u""},
        {u"C:\\new\\data", u"C:\\new\\data"},
        {u"\\\\server\\share", u"\\\\server\\share"},
        {u"end\\", u"end\\"},
        {u"a\r\nb", u"\"a\\r\\nb\""},
        {u"a\nb\r", u"\"a\\nb\\r\""},
        {u" \\\\srv\\n ", u"\" \\\\\\\\srv\\\\n \""},
        {u" C:\\data ", u"\" C:\\\\data \""},
        {u"x\\\n", u"\"x\\\\\\n\""},
        {u"\\\n\\", u"\"\\\\\\n\\\\\""},
    };
    TTempFolder Folder;
    for (const auto& [Text, Stored] : Cases) {
        SCOPED_TRACE(Utf8(Text));
        TPrintSettings Saved;
        Saved.SetPageSuffix(Text);
        Saved.SaveToIni(Folder / u"q.ini", Section);
        TMemIniFile Ini(Folder / u"q.ini");
        EXPECT_EQ(Utf8(Ini.ReadString(Section, u"PageSuffix", u"?")), Utf8(Stored));
        WriteFileBytes(Folder / u"hand.ini", "[Print]\r\nPageSuffix=" + Utf8(Stored) + "\r\n");
        TPrintSettings Loaded;
        Loaded.LoadFromIni(Folder / u"hand.ini", Section);
        EXPECT_EQ(Utf8(Loaded.PageSuffix()), Utf8(Text));
    }
}

TEST(PrintSettingsIni, TitleLinesAreStoredOnOneLineWithEscapedBreaks) {
    TTempFolder Folder;
    TPrintSettings Saved, Loaded;
    Saved.TitleLines()->Add(u"A");
    Saved.TitleLines()->Add(u"B");
    Saved.SaveToIni(Folder / u"t.ini", Section);
    TMemIniFile Ini(Folder / u"t.ini");
    EXPECT_EQ(Ini.ReadString(Section, u"TitleLines", u"?"), u"A\\nB\\n");
    Loaded.LoadFromIni(Folder / u"t.ini", Section);
    ASSERT_EQ(Loaded.TitleLines()->Count(), 2);
    EXPECT_EQ(Loaded.TitleLines()->Strings(0), u"A");
    EXPECT_EQ(Loaded.TitleLines()->Strings(1), u"B");
}

// Title lines are stored as always unless a line holds "\n" itself, which
// would read as a break, or the lines start with a blank or a quote: then
// they are stored between quotes, every backslash doubled.
TEST(PrintSettingsIni, TitleLinesAreQuotedOnlyWhenTheyWouldNotReadBackAsTheyStand) {
    const struct {
        String Lines;
        String Stored;
    } Cases[] = {
        {u"\\\\server\\share\r\nC:\\data\r\n", u"\\\\server\\share\\nC:\\data\\n"},
        {u"end\\\r\n", u"end\\\\n"},
        {u"C:\\new\\data\r\n", u"\"C:\\\\new\\\\data\\n\""},
        {u"A\r\n\\n\r\n", u"\"A\\n\\\\n\\n\""},
        {u" A\r\n", u"\" A\\n\""},
        {u"\"A\"\r\n", u"\"\"A\"\\n\""},
    };
    TTempFolder Folder;
    for (const auto& [Lines, Stored] : Cases) {
        SCOPED_TRACE(Utf8(Lines));
        TPrintSettings Saved;
        Saved.TitleLines()->SetText(Lines);
        Saved.SaveToIni(Folder / u"t.ini", Section);
        TMemIniFile Ini(Folder / u"t.ini");
        EXPECT_EQ(Utf8(Ini.ReadString(Section, u"TitleLines", u"?")), Utf8(Stored));
    }
}

TEST(PrintSettingsIni, SavingKeepsOtherSectionsAndWritesUtf8WithoutByteOrderMark) {
    TTempFolder Folder;
    // An old file in UTF-8 with a byte-order mark and a section of its own.
    WriteFileBytes(Folder / u"p.ini", "\xEF\xBB\xBF[Other]\r\nKeep=\xC3\xA9t\xC3\xA9\r\n");
    TPrintSettings Settings;
    Settings.SetTitleText(u"Übersicht");
    Settings.SaveToIni(Folder / u"p.ini", Section);
    const std::string Bytes = ReadFileBytes(Folder / u"p.ini");
    EXPECT_EQ(Bytes.substr(0, 7), "[Other]");
    EXPECT_NE(Bytes.find("Keep=\xC3\xA9t\xC3\xA9\r\n"), std::string::npos);
    EXPECT_NE(Bytes.find("TitleText=\xC3\x9C"
                         "bersicht\r\n"),
              std::string::npos);
}

TEST(PrintSettingsIni, AFileThatIsNotUtf8IsReadAsWindows1252) {
    TTempFolder Folder;
    WriteFileBytes(Folder / u"old.ini", "[Print]\r\nTitleText=\xDC"
                                        "bersicht \x80\r\n");
    TPrintSettings Settings;
    Settings.LoadFromIni(Folder / u"old.ini", Section);
    EXPECT_EQ(Settings.TitleText(), u"Übersicht €");
}

TEST(PrintSettingsIni, LoadingLeavesTheFileUntouchedAndReadsAReadOnlyFile) {
    TTempFolder Folder;
    TPrintSettings Saved;
    ChangeEverything(Saved);
    Saved.SaveToIni(Folder / u"ro.ini", Section);
    const std::string Before = ReadFileBytes(Folder / u"ro.ini");
    ASSERT_EQ(::chmod(Folder.Native(u"ro.ini").c_str(), 0444), 0);
    TPrintSettings Loaded;
    Loaded.LoadFromIni(Folder / u"ro.ini", Section);
    EXPECT_EQ(Loaded.RowSpacing(), 33);
    EXPECT_EQ(ReadFileBytes(Folder / u"ro.ini"), Before);
}

TEST(PrintSettingsIni, AFolderInPlaceOfTheFileRaisesTheFileError) {
    TTempFolder Folder;
    TPrintSettings Settings;
    EXPECT_THROW(Settings.LoadFromIni(Folder.Path(), Section), Exception);
    EXPECT_THROW(Settings.SaveToIni(Folder.Path(), Section), Exception);
}

// The file must read the same in another INI reader: Python's configparser
// (Debian python3) lists the section's keys and values.
TEST(PrintSettingsIni, PythonsConfigParserReadsTheSameKeysAndValues) {
    const char* Python = "/usr/bin/python3";
    if (::access(Python, X_OK) != 0) {
        if (std::getenv("CI")) FAIL() << "python3 is missing";
        GTEST_SKIP() << "python3 is missing";
    }
    TTempFolder Folder;
    TPrintSettings Settings;
    ChangeEverything(Settings);
    Settings.SaveToIni(Folder / u"py.ini", Section);

    const std::string Script =
        "import configparser,sys\n"
        "p=configparser.RawConfigParser()\n"
        "p.optionxform=str\n"
        "p.read(sys.argv[1],encoding='utf-8')\n"
        "sys.stdout.buffer.write(''.join(k+'='+v+'\\n' for k,v in p.items('Print')).encode('utf-8'))\n";
    WriteFileBytes(Folder / u"read.py", Script);
    const std::string Command =
        std::string(Python) + " " + Folder.Native(u"read.py") + " " + Folder.Native(u"py.ini");
    FILE* Pipe = ::popen(Command.c_str(), "r");
    ASSERT_NE(Pipe, nullptr);
    std::string Output;
    char Buffer[4096];
    while (size_t Read = std::fread(Buffer, 1, sizeof Buffer, Pipe))
        Output.append(Buffer, Read);
    ASSERT_EQ(::pclose(Pipe), 0) << Output;

    TMemIniFile Ini(Folder / u"py.ini", &TEncoding::UTF8());
    TStringList Ours;
    Ini.ReadSectionValues(Section, Ours);
    std::string Expected;
    for (Integer I = 0; I < Ours.Count(); ++I)
        Expected += Utf8(Ours.Strings(I)) + "\n";
    EXPECT_EQ(Output, Expected);
    EXPECT_EQ(Ours.Count(), 50);
}

} // namespace
