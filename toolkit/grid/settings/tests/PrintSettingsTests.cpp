/*
 * Checks a print settings object both in memory and through an INI file: its construction values,
 * what Assign and the font setters copy, the text that saving writes, and what loading accepts,
 * replaces by a default or refuses. ChangeEverything moves settings off their defaults and
 * Snapshot turns them into lines of text, so a round trip, or a refused load that must change
 * nothing, comes down to comparing two vectors. Several INI tests write the file bytes by hand,
 * which checks the reader apart from the writer. The INI tests work in temporary folders of their
 * own and the tests share nothing but the constant section name, so their order does not matter.
 */
#include "grid/PrintSettings.h"
#include "rtl/Exception.h"
#include "rtl/IniFile.h"
#include "rtltesting/TestFiles.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Must stay equal to the "[Print]" headers that the tests write by hand and to the section name
// inside the Python script.
const String Section = u"Print";

// Every published ordinal, string and font of the settings, as one text per
// property, so two settings compare in one expectation.
std::vector<std::string> Snapshot(const TPrintSettings& Settings) {
    // Walks the published properties through their runtime type information, so a newly published
    // ordinal or string property is compared without a change here.
    std::vector<std::string> Lines;
    for (const TPropInfo* Prop : GetPropList(&Settings)) {
        std::string Line = Utf8(Prop->Name) + "=";
        // A string is read as text and other kinds as an ordinal, which covers numbers,
        // enumerations and booleans. A class property adds just its name and "=", because its
        // content has to be read from the object itself, as is done below for the fonts and the
        // title lines.
        if (Prop->Kind() == tkUString)
            Line += Utf8(GetStrProp(&Settings, *Prop));
        else if (Prop->Kind() != tkClass)
            Line += std::to_string(GetOrdProp(&Settings, *Prop));
        Lines.push_back(Line);
    }
    // The order is fixed, so the same position in two snapshots stands for the same font. The
    // style goes in as its bit mask, which shows a single differing style bit.
    for (const TFont* Font :
         {Settings.Font(), Settings.FixedFont(), Settings.HeaderFont(), Settings.FooterFont()})
        Lines.push_back(Utf8(Font->Name()) + " " + std::to_string(Font->Size()) + " " +
                        std::to_string(Font->Style().Mask()) + " " + std::to_string(Font->Color()));
    Lines.push_back("TitleLines=" + Utf8(Settings.TitleLines()->Text()));
    return Lines;
}

// Settings with every persisted property away from its default.
void ChangeEverything(TPrintSettings& Settings) {
    // The lengths set in this function differ from one another, so a save, load or copy that mixes
    // up two of them shows in Snapshot. PageNumberOffset, MaxPagesOffset, JobName and the public
    // switches are not touched here; the Assign test sets those itself.
    Settings.SetFooterSize(11);
    Settings.SetHeaderSize(12);
    Settings.SetTime(ppTopLeft);
    Settings.SetDate(ppBottomCenter);
    Settings.SetDateFormat(u"yyyy-mm-dd");
    Settings.SetPageNr(ppBottomRight);
    Settings.SetTitle(ppTopCenter);
    // The first letter lies outside ASCII, so a round trip also depends on the file's encoding
    // being written and read alike.
    Settings.SetTitleText(u"Übersicht");
    // Two lines with no break after the second, so the stored text has to carry a line break
    // inside one INI value.
    Settings.TitleLines()->SetText(u"A\r\nB");
    const struct {
        TFont* Font;
        const char16_t* Name;
    } Fonts[] = {{Settings.Font(), u"Courier New"},
                 {Settings.FixedFont(), u"Times New Roman"},
                 {Settings.HeaderFont(), u"Segoe UI"},
                 {Settings.FooterFont(), u"Tahoma"}};
    // Size goes up between the two uses in the loop: the first font gets size 7 and colour
    // 0x102030 + 8, the last size 10 and colour 0x102030 + 11. The fonts therefore differ in name,
    // size and colour, and a swap of two is noticed.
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
    // A negative length is valid and has to survive saving and loading with its sign.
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

// These are the values of a new object, which are not the values that loading gives for an absent
// key. LeftSize, for instance, is 0 here but 100 after loading a missing file, and UseDisplayFont
// is true here but false there.
TEST(PrintSettings, NewSettingsHoldTheirConstructionValues) {
    TPrintSettings Settings;
    // The properties are looked up by their published names, so renaming one, or no longer
    // publishing it, breaks this test as well as changing its value.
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
    // These switches are read through their getters and are not part of the table of published
    // names above.
    EXPECT_FALSE(Settings.FixedCellsAlways());
    EXPECT_TRUE(Settings.PrintComments());
    EXPECT_TRUE(Settings.ScaleHeader());
    EXPECT_TRUE(Settings.ScaleFooter());
    // Compares pointers: the two fonts must be separate objects, or a change to one would also
    // change the other.
    EXPECT_NE(Settings.Font(), Settings.FixedFont());
}

// FixedCellsAlways, ScaleHeader and ScaleFooter stay behind on Assign, while PrintComments is
// copied. The source holds the opposite of the construction value for these four, so the target
// shows which of them moved.
TEST(PrintSettings, AssignCopiesAllButThreePublicSwitches) {
    TPrintSettings Source, Target;
    ChangeEverything(Source);
    Source.SetJobName(u"Job");
    // ChangeEverything leaves these two offsets at 0, where a forgotten copy would go unnoticed,
    // so they are set here. Both are published and therefore appear in Snapshot.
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
    // Assign copies the content of the fonts and leaves the target its own objects; a shared
    // pointer value would tie the two settings together.
    EXPECT_NE(Target.Font(), Source.Font());
}

TEST(PrintSettings, AssignFromAnotherClassRaisesTheInvalidCastError) {
    TPrintSettings Settings;
    TFont Font;
    // The casts give both entries one type, which the braced list needs before the loop can deduce
    // it. A null source has to raise the same error as an object of an unrelated class.
    for (const TPersistent* Source :
         {static_cast<const TPersistent*>(&Font), static_cast<const TPersistent*>(nullptr)}) {
        // The error is caught by hand because its message is checked too. An exception of another
        // class leaves the test body and fails the test.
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
    // Null has to leave the font as the call before set it, neither clearing nor resetting it.
    Settings.SetHeaderFont(nullptr);
    EXPECT_EQ(Settings.HeaderFont()->Name(), u"Courier New");
    // The font passed in is a local of the caller, so the settings must not keep its address.
    EXPECT_NE(Settings.HeaderFont(), &Font);
}

TEST(PrintSettingsIni, SaveThenLoadIntoFreshSettingsRestoresEveryPersistedProperty) {
    TTempFolder Folder;
    TPrintSettings Saved, Loaded;
    // Only Saved is changed. Loaded still has its construction values, so what it shares with
    // Saved beyond those has to come from the file.
    ChangeEverything(Saved);
    Saved.SaveToIni(Folder / u"print.ini", Section);
    Loaded.LoadFromIni(Folder / u"print.ini", Section);
    EXPECT_EQ(Snapshot(Loaded), Snapshot(Saved));
}

TEST(PrintSettingsIni, LoadingSetsTheFontStyleToExactlyTheStoredBits) {
    TTempFolder Folder;
    TPrintSettings Plain, Bold;
    Plain.SaveToIni(Folder / u"plain.ini", Section);
    // The bold bit is set before loading a file saved with a plain font. If loading merely added
    // the stored bits to the current style, bold would remain.
    Bold.Font()->SetStyle(TFontStyles{fsBold});
    Bold.LoadFromIni(Folder / u"plain.ini", Section);
    EXPECT_TRUE(Bold.Font()->Style().Empty());
}

// An absent key does not keep the current value: loading replaces it with that key's own default.
// The settings are changed first, so a value left alone would be seen.
TEST(PrintSettingsIni, AnEmptyOrMissingFileGivesTheKeysDefaultsAndIsNotCreated) {
    TTempFolder Folder;
    WriteFileBytes(Folder / u"empty.ini", "");
    for (const String Name : {u"empty.ini", u"missing.ini"}) {
        TPrintSettings Settings;
        ChangeEverything(Settings);
        Settings.LoadFromIni(Folder / Name, Section);
        // These are the defaults for loading, 100 for the four outer sizes and 20 for the three
        // spacings, where a new object has 0.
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
        // An absent text key gives the empty string and not the construction value, which is
        // "dd/mm/yyyy" for the date format and "/" for the page number separator.
        EXPECT_EQ(Settings.DateFormat(), u"");
        EXPECT_EQ(Settings.PageNumSep(), u"");
        // An absent Borders key gives no border, whereas an out-of-range number, as the next test
        // shows, keeps the border in force.
        EXPECT_EQ(Settings.Borders(), pbNoborder);
        EXPECT_EQ(Settings.BorderStyle(), psSolid);
        EXPECT_EQ(Settings.FitToPage(), fpNever);
        EXPECT_EQ(Settings.Orientation(), poPortrait);
        for (TPrintPosition Position :
             {Settings.Date(), Settings.Time(), Settings.PageNr(), Settings.Title()})
            EXPECT_EQ(Position, ppNone);
        EXPECT_EQ(Settings.TitleLines()->Count(), 0);
    }
    // The one file is the empty one written at the start, so loading the missing name has not
    // created it.
    EXPECT_EQ(Folder.FileCount(), 1u) << "loading created no file";
}

// The current values are those of ChangeEverything. Borders=12 therefore leaves pbAroundVertical,
// while Borders=3 is in range and gives pbVertical. The print positions work differently: Date=9
// gives ppNone although the date stood at ppBottomCenter. For Centered, a capital Y means true and
// a small y does not.
TEST(PrintSettingsIni, OutOfRangeValuesKeepTheCurrentValueOrGiveNone) {
    const struct {
        const char* Line;
        // Returns Int64 so that enumerations, booleans and lengths fit in one table and compare
        // with one expectation.
        std::function<Int64(const TPrintSettings&)> Read;
        Int64 Expected;
    } Cases[] = {
        {"Borders=12", [](const TPrintSettings& S) { return S.Borders(); }, pbAroundVertical},
        {"Borders=3", [](const TPrintSettings& S) { return S.Borders(); }, pbVertical},
        {"BorderStyle=7", [](const TPrintSettings& S) { return S.BorderStyle(); }, psDashDot},
        {"BorderStyle=6", [](const TPrintSettings& S) { return S.BorderStyle(); }, psInsideFrame},
        {"FitToPage=9", [](const TPrintSettings& S) { return S.FitToPage(); }, fpShrink},
        {"FitToPage=-1", [](const TPrintSettings& S) { return S.FitToPage(); }, fpShrink},
        {"Orientation=2", [](const TPrintSettings& S) { return S.Orientation(); }, poLandscape},
        {"Orientation=0", [](const TPrintSettings& S) { return S.Orientation(); }, poPortrait},
        {"Date=9", [](const TPrintSettings& S) { return S.Date(); }, ppNone},
        {"Date=6", [](const TPrintSettings& S) { return S.Date(); }, ppBottomCenter},
        {"Time=0", [](const TPrintSettings& S) { return S.Time(); }, ppNone},
        {"PageNr=x", [](const TPrintSettings& S) { return S.PageNr(); }, ppNone},
        {"Centered=y", [](const TPrintSettings& S) { return S.Centered(); }, 0},
        {"Centered=Y", [](const TPrintSettings& S) { return S.Centered(); }, 1},
        {"LeftSize=-40", [](const TPrintSettings& S) { return S.LeftSize(); }, -40},
    };
    TTempFolder Folder;
    for (const auto& Case : Cases) {
        // The file holds a single key, so the other properties take their loading defaults and
        // only the one under test is read back.
        WriteFileBytes(Folder / u"case.ini", "[Print]\r\n" + std::string(Case.Line) + "\r\n");
        TPrintSettings Settings;
        ChangeEverything(Settings);
        Settings.LoadFromIni(Folder / u"case.ini", Section);
        EXPECT_EQ(Case.Read(Settings), Case.Expected) << Case.Line;
    }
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
    // Turns a font getter into a function that reads that font's name, so the four font rows of
    // the table differ in the getter alone.
    const auto FontName = [](TFont* (TPrintSettings::*Font)() const) {
        return [Font](const TPrintSettings& S) { return (S.*Font)()->Name(); };
    };
    const struct {
        const char* Key;
        // The bound counts characters, not bytes or UTF-16 units.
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
    // The three lengths are the bound, one past it and a text of about 900000 bytes. For the
    // four-byte character the last is 900000 / 4 = 225000 characters, which keeps the file about
    // as large as with the comma.
    for (const auto& [Key, Bound, Read] : Keys)
        for (const std::string Character : {",", "\U0001D4D0"})
            for (const size_t Length : {Bound, Bound + 1, 900000 / Character.size()}) {
                SCOPED_TRACE(std::string(Key) + " of " + std::to_string(Length) + " x " + Character);
                // "Sans," is five characters, so Length - 5 repeats make a text of exactly Length.
                // With the four-byte character at a bound of 255, that is 5 + 250 characters, or
                // 1005 bytes in the file.
                const std::string Text = "Sans," + Repeated(Character, Length - 5);
                // ColumnSpacing and Title stand before the long text with valid values of their
                // own. They tell whether a refused load has applied part of the section.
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
                    // The message quotes the first 40 characters of the bad value, "Sans," plus 35
                    // repeats, followed by dots, so a huge value does not end up in the error
                    // text. The cut counts characters as well and does not split a four-byte one.
                    EXPECT_EQ(Utf8(E.Message()), "'Sans," + Repeated(Character, 35) + "...' is not a valid " +
                                                     Key + ": it must be at most " + std::to_string(Bound) +
                                                     " characters long (in " + Utf8(File) + " [Print])");
                }
                // The snapshot taken before the load must still match, so loading has to check the
                // whole section before it changes the first property.
                EXPECT_EQ(Snapshot(Settings), Before);
            }
}

// Every length and font size in the file is a number within its bounds: one
// past them either way, or no integer at all, is damage that refuses the
// whole section with the key's bounds or the integer error, naming the file
// and section; the keys read before it are not applied either. A number at
// its bounds loads, in decimal or as hexadecimal after "$".
TEST(PrintSettingsIni, ALengthOrFontSizeOutOfItsBoundsOrNoIntegerRefusesTheWholeSection) {
    const auto Length = [](Integer (TPrintSettings::*Get)() const) {
        return [Get](const TPrintSettings& S) { return (S.*Get)(); };
    };
    const auto FontSize = [](TFont* (TPrintSettings::*Font)() const) {
        return [Font](const TPrintSettings& S) { return (S.*Font)()->Size(); };
    };
    using S = TPrintSettings;
    const struct {
        const char* Key;
        // The bound holds in both directions, from -Most to Most.
        Integer Most;
        std::function<Integer(const TPrintSettings&)> Read;
    } Keys[] = {
        {"ColumnSpacing", 100000, Length(&S::ColumnSpacing)},
        {"RowSpacing", 100000, Length(&S::RowSpacing)},
        {"TitleSpacing", 100000, Length(&S::TitleSpacing)},
        {"FixedHeight", 100000, Length(&S::FixedHeight)},
        {"FixedWidth", 100000, Length(&S::FixedWidth)},
        {"FooterSize", 100000, Length(&S::FooterSize)},
        {"HeaderSize", 100000, Length(&S::HeaderSize)},
        {"LeftSize", 100000, Length(&S::LeftSize)},
        {"RightSize", 100000, Length(&S::RightSize)},
        {"FontSize", 1638, FontSize(&S::Font)},
        {"FixedFontSize", 1638, FontSize(&S::FixedFont)},
        {"HeaderFontSize", 1638, FontSize(&S::HeaderFont)},
        {"FooterFontSize", 1638, FontSize(&S::FooterFont)},
    };
    TTempFolder Folder;
    const String File = Folder / u"sizes.ini";
    for (const auto& [Key, Most, Read] : Keys) {
        // This ending names the key and its limits, while the integer error below does not name
        // the key. The expected message further down puts the quoted value in front and the file
        // and section behind.
        const std::string Bounds = std::string(Key) + ": it must lie between -" + std::to_string(Most) +
                                   " and " + std::to_string(Most);
        const std::string NoInteger = "is not a valid integer value";
        // The two errors part at the 32-bit limit: 2147483647 is still an integer and fails the
        // key's bounds, 2147483648 no longer fits and gives the integer error. "$10" is
        // hexadecimal and loads as 16. The empty value is a key that is present without a number,
        // so it is refused, while an absent key gets its default.
        const struct {
            std::string Value;
            Integer Loaded;    // when it loads
            std::string Error; // when it is refused
        } Values[] = {
            {std::to_string(Most), Most, ""},
            {"-" + std::to_string(Most), -Most, ""},
            {"$10", 16, ""},
            {std::to_string(Most + 1), 0, "is not a valid " + Bounds},
            {"-" + std::to_string(Most + 1), 0, "is not a valid " + Bounds},
            {"2147483647", 0, "is not a valid " + Bounds},
            {"-2147483648", 0, "is not a valid " + Bounds},
            {"$7FFFFFFF", 0, "is not a valid " + Bounds},
            {"2147483648", 0, NoInteger},
            {"99999999999999999999", 0, NoInteger},
            {"abc", 0, NoInteger},
            {"12abc", 0, NoInteger},
            {"1.5", 0, NoInteger},
            {"", 0, NoInteger},
        };
        for (const auto& [Value, Loaded, Error] : Values) {
            SCOPED_TRACE(std::string(Key) + "=" + Value);
            // Title and PagePrefix are valid and come first. PagePrefix has to become "p" when the
            // number is accepted and stay "Page" when it is refused.
            WriteFileBytes(File, "[Print]\r\nTitle=2\r\nPagePrefix=p\r\n" + std::string(Key) + "=" + Value +
                                     "\r\n");
            TPrintSettings Settings;
            ChangeEverything(Settings);
            const std::vector<std::string> Before = Snapshot(Settings);
            try {
                Settings.LoadFromIni(File, Section);
                // An empty Error marks a value that should load, so reaching this line with a
                // refused value fails here and prints the error that was expected.
                EXPECT_EQ(Error, "") << "loaded";
                EXPECT_EQ(Read(Settings), Loaded);
                EXPECT_EQ(Settings.PagePrefix(), u"p");
                continue;
            } catch (const EConvertError& E) {
                EXPECT_EQ(Utf8(E.Message()), "'" + Value + "' " + Error + " (in " + Utf8(File) + " [Print])");
            }
            // Reached after a refusal; the accepted values have left through the continue above.
            EXPECT_EQ(Snapshot(Settings), Before);
        }
    }
}

// A text with a blank at either end, starting with a double quote or
// holding a line break is written between double quotes, where a line
// break is escaped and a backslash doubled; any other
// is written as it is, backslashes and all, so files that hold such texts
// read as ever. One pair of quotes around a value is taken off on reading.
TEST(PrintSettingsIni, OnlyTextsThatWouldNotReadBackAsTheyStandAreStoredQuoted) {
    // Quotes inside the text are not escaped, since reading takes off just the outer pair: a text
    // of "b" with its own quotes is stored with two at each end. A quote at the end alone needs no
    // quoting. Doubling the backslash matters before a break: x, backslash, line feed would
    // otherwise be stored as x\\n, which reads back as a backslash and the letter n.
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
        // TMemIniFile hands back the stored form with its quotes. The default "?" tells a key that
        // was not written from one written with an empty value.
        EXPECT_EQ(Utf8(Ini.ReadString(Section, u"PageSuffix", u"?")), Utf8(Stored));
        // The expected form is written by hand and loaded on its own, so a matching mistake in
        // writing and reading cannot cancel out.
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
    // The break after the last line is stored too, and each break becomes a plain \n, unlike in
    // the other texts, where a carriage return is kept as \r.
    EXPECT_EQ(Ini.ReadString(Section, u"TitleLines", u"?"), u"A\\nB\\n");
    Loaded.LoadFromIni(Folder / u"t.ini", Section);
    // The final stored break ends the second line and must not produce an empty third one.
    ASSERT_EQ(Loaded.TitleLines()->Count(), 2);
    EXPECT_EQ(Loaded.TitleLines()->Strings(0), u"A");
    EXPECT_EQ(Loaded.TitleLines()->Strings(1), u"B");
}

// Title lines are stored as always unless a line holds "\n" itself, which
// would read as a break, or the lines start with a blank or a quote: then
// they are stored between quotes, every backslash doubled.
TEST(PrintSettingsIni, TitleLinesAreQuotedOnlyWhenTheyWouldNotReadBackAsTheyStand) {
    // C:\new\data is quoted because \new begins with the two characters that stand for a break,
    // while \\server\share and C:\data contain no such pair. A line ending in a backslash stays
    // unquoted too: its own backslash is simply followed by the stored break.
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
    // The section name now starts at the first byte, so the byte-order mark is gone after saving.
    EXPECT_EQ(Bytes.substr(0, 7), "[Other]");
    EXPECT_NE(Bytes.find("Keep=\xC3\xA9t\xC3\xA9\r\n"), std::string::npos);
    // The literal is split after \x9C because a hexadecimal escape takes in as many hex digits as
    // follow, and the "b" and "e" of the next letters are hex digits.
    EXPECT_NE(Bytes.find("TitleText=\xC3\x9C"
                         "bersicht\r\n"),
              std::string::npos);
}

TEST(PrintSettingsIni, AFileThatIsNotUtf8IsReadAsWindows1252) {
    TTempFolder Folder;
    // 0xDC followed by a plain letter is not valid UTF-8, which makes the reader fall back. Byte
    // 0x80 is the euro sign in Windows-1252 but a control character in ISO 8859-1, so it tells
    // those two apart.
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
    // The file becomes read-only after it is saved, so a loader that opens it for writing fails
    // here. A process running as root is not held back by the mode, and there the comparison of
    // the bytes still catches a rewrite.
    ASSERT_EQ(::chmod(Folder.Native(u"ro.ini").c_str(), 0444), 0);
    TPrintSettings Loaded;
    Loaded.LoadFromIni(Folder / u"ro.ini", Section);
    // 33 comes from ChangeEverything. A load that failed quietly would give the default of 20 or
    // leave the construction value of 0.
    EXPECT_EQ(Loaded.RowSpacing(), 33);
    EXPECT_EQ(ReadFileBytes(Folder / u"ro.ini"), Before);
}

TEST(PrintSettingsIni, AFolderInPlaceOfTheFileRaisesTheFileError) {
    TTempFolder Folder;
    TPrintSettings Settings;
    // A missing file loads as defaults, but a path that exists and cannot be read as a file must
    // raise. The base class is named, so a derived exception passes as well.
    EXPECT_THROW(Settings.LoadFromIni(Folder.Path(), Section), Exception);
    EXPECT_THROW(Settings.SaveToIni(Folder.Path(), Section), Exception);
}

// The file must read the same in another INI reader: Python's configparser
// (Debian python3) lists the section's keys and values.
TEST(PrintSettingsIni, PythonsConfigParserReadsTheSameKeysAndValues) {
    const char* Python = "/usr/bin/python3";
    // Without Python the test is skipped on a developer's machine but fails where the CI variable
    // is set, so the check cannot drop out there unnoticed.
    if (::access(Python, X_OK) != 0) {
        if (std::getenv("CI")) FAIL() << "python3 is missing";
        GTEST_SKIP() << "python3 is missing";
    }
    TTempFolder Folder;
    TPrintSettings Settings;
    ChangeEverything(Settings);
    Settings.SaveToIni(Folder / u"py.ini", Section);

    // RawConfigParser leaves percent signs alone, and setting optionxform to str keeps the case of
    // the keys, which configparser otherwise turns to lower case. The output goes out as UTF-8
    // bytes, whatever the locale says.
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
    // Reads until the pipe is at its end before closing it, so the script can finish writing and
    // its exit status tells whether it succeeded.
    while (size_t Read = std::fread(Buffer, 1, sizeof Buffer, Pipe))
        Output.append(Buffer, Read);
    ASSERT_EQ(::pclose(Pipe), 0) << Output;

    TMemIniFile Ini(Folder / u"py.ini", &TEncoding::UTF8());
    TStringList Ours;
    // Gives the section as "Key=Value" lines, the same form the script prints, so the comparison
    // covers the order of the keys too.
    Ini.ReadSectionValues(Section, Ours);
    std::string Expected;
    for (Integer I = 0; I < Ours.Count(); ++I)
        Expected += Utf8(Ours.Strings(I)) + "\n";
    EXPECT_EQ(Output, Expected);
    // Two empty lists would also compare equal, so the count shows that the section was really
    // read. It has to change whenever a key is added to or removed from the saved section.
    EXPECT_EQ(Ours.Count(), 50);
}

} // namespace
