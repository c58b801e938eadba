#include "ViewTestSupport.h"

#include "rtl/Encoding.h"
#include "rtltesting/TestFiles.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

class ViewVisualPropsTest : public ViewTest {
protected:
    String File(const char* Name) const { return Folder.Path() + FromUtf8(Name); }
    static std::string Bytes(const String& Path) {
        std::ifstream In(Utf8(Path), std::ios::binary);
        std::ostringstream S;
        S << In.rdbuf();
        return S.str();
    }
    static void WriteBytes(const String& Path, const std::string& Text) {
        std::ofstream(Utf8(Path), std::ios::binary) << Text;
    }
    // The saved file with the line of one key replaced (or removed, for an
    // empty Line).
    std::string Edited(TZirOvararIzaz* From, const std::string& Key, const std::string& Line) {
        From->SaveVisualProps(File("edit.txt"));
        std::string Text = Bytes(File("edit.txt"));
        const size_t At = Text.find("\r\n" + Key + "=");
        EXPECT_NE(At, std::string::npos) << Key;
        const size_t End = Text.find("\r\n", At + 2);
        Text.replace(At + 2, End + 2 - (At + 2), Line.empty() ? "" : Line + "\r\n");
        return Text;
    }
    // The saved file of a grid, as the settings it holds.
    std::string Saved(TZirOvararIzaz* G) {
        G->SaveVisualProps(File("state.txt"));
        return Bytes(File("state.txt"));
    }
    static std::string WithoutLook(std::string Text) {
        const size_t At = Text.find("\r\nLook=");
        return Text.erase(At, Text.find("\r\n", At + 2) - At);
    }

    TTempFolder Folder;
};

} // namespace

TEST_F(ViewVisualPropsTest, SaveThenLoadReproducesTheSettings) {
    Grid->SetStyle(gsOffice2016Black);
    // The loaded control look follows the grid's gradient, as saving keeps it.
    Grid->ControlLook()->SetFixedGradientFrom(Grid->DOVGradientFrom());
    Grid->ControlLook()->SetFixedGradientTo(Grid->DOVGradientTo());
    Grid->SetSelectionColor(0x102030);
    Grid->SetSelectionColorTo(0x203040);
    Grid->SetSelectionMirrorColor(0x304050);
    Grid->SetSelectionMirrorColorTo(0x405060);
    Grid->SetSelectionTextColor(clYellow);
    Grid->SetSelectionStyle(ssWin7);
    Grid->Font()->SetStyle(TFontStyles{fsBold, fsUnderline});
    Grid->Font()->SetSize(12);
    Grid->FixedFont()->SetName(u"Courier New");
    Grid->SetURLShow(true);
    Grid->SetURLColor(clGreen);
    Grid->Bands()->SetActive(true);
    Grid->Balloon()->SetTransparency(200);
    Grid->Grouping()->SetSummaryLineWidth(5);
    Grid->BackGround()->SetDisplay(bdGradientVert);
    Grid->BackGround()->SetCells(bcAll);
    Grid->ControlLook()->SetControlStyle(ZirOvararIzaz::csFlat);
    Grid->SetActiveRowShow(true);
    const std::string Original = Saved(Grid);
    EXPECT_NE(Original.find("\r\nFont.Style=fsBold,fsUnderline\r\n"), std::string::npos);

    auto* Other = Create<TTestGrid>(Form);
    Other->SetLook(glStandard);
    Grid->SaveVisualProps(File("look.txt"));
    Other->LoadVisualProps(File("look.txt"));
    EXPECT_EQ(Other->Look(), glCustom);
    EXPECT_EQ(Other->SelectionColor(), 0x102030);
    EXPECT_EQ(Other->SelectionMirrorColorTo(), 0x405060);
    EXPECT_EQ(WithoutLook(Saved(Other)), WithoutLook(Original));
}

TEST_F(ViewVisualPropsTest, FontStylesAreFoundAnywhereInTheValue) {
    WriteBytes(File("f.txt"), Edited(Grid, "Font.Style", "Font.Style=fsItalic,fsBold"));
    Grid->LoadVisualProps(File("f.txt"));
    EXPECT_EQ(Grid->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
}

TEST_F(ViewVisualPropsTest, AnEmptyLookAppliesNoPreset) {
    Grid->SetFixedColor(0x123456);
    WriteBytes(File("f.txt"), Edited(Grid, "Look", "Look="));
    Grid->LoadVisualProps(File("f.txt"));
    EXPECT_EQ(Grid->FixedColor(), 0x123456);

    WriteBytes(File("f.txt"), Edited(Grid, "Look", "look=GLCLASSIC"));
    Grid->LoadVisualProps(File("f.txt"));
    EXPECT_EQ(Grid->FixedColor(), clBtnFace);
    EXPECT_EQ(Grid->Look(), glCustom);
}

TEST_F(ViewVisualPropsTest, BooleansAndMissingKeys) {
    const struct {
        const char* Line;
        bool Expected;
    } Cases[] = {{"URLShow=True", true},
                 {"URLShow=TRUE", true},
                 {"urlshow=true", true},
                 {"URLShow=1", false},
                 {"URLShow=", false},
                 {"", false},
                 // The first line of a key counts, whatever the case of either.
                 {"urlshow=TRUE\r\nURLShow=false", true},
                 {"URLShow=x\r\nURLSHOW=true", false},
                 {"URLShow\r\nURLShow=true", true}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Line);
        Grid->SetURLShow(!C.Expected);
        WriteBytes(File("f.txt"), Edited(Grid, "URLShow", C.Line));
        Grid->LoadVisualProps(File("f.txt"));
        EXPECT_EQ(Grid->URLShow(), C.Expected);
    }
    // A missing colour is no colour.
    WriteBytes(File("f.txt"), Edited(Grid, "GridLineColor", ""));
    Grid->LoadVisualProps(File("f.txt"));
    EXPECT_EQ(Grid->GridLineColor(), clNone);
}

TEST_F(ViewVisualPropsTest, ABadValueLeavesTheGridAsItWas) {
    auto* Source = Create<TTestGrid>(Form);
    Source->SetStyle(gsOffice2010Black);
    const struct {
        const char* Key;
        const char* Line;
        const char16_t* Message;
    } Cases[] = {
        {"Font.Size", "Font.Size=", u"'' is not a valid integer value"},
        {"GridLineColor", "GridLineColor=clNoSuchColour", u"'clNoSuchColour' is not a valid integer value"},
        {"SelectionStyle", "SelectionStyle=x", u"'x' is not a valid integer value"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Line);
        const std::string Before = Saved(Grid);
        WriteBytes(File("f.txt"), Edited(Source, C.Key, C.Line));
        try {
            Grid->LoadVisualProps(File("f.txt"));
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& E) {
            EXPECT_EQ(E.Message(), C.Message);
        }
        EXPECT_EQ(Saved(Grid), Before);
        EXPECT_EQ(Grid->Look(), glXP);
    }
}

// Every integer the grid keeps in a narrower type or a bounded property (a
// byte, an ordinal, a size) is refused just past either of its bounds, with
// the reader's message, and nothing of the grid changes; at the bounds the
// file is taken.
TEST_F(ViewVisualPropsTest, EveryBoundedValueJustPastItsBoundsRefusesTheFile) {
    auto* Source = Create<TTestGrid>(Form);
    Source->SetStyle(gsOffice2010Black);
    const struct {
        const char* Key;
        Integer Min, Max;
    } Keys[] = {
        {"Balloon.Transparency", 0, 255},      {"SelectionStyle", 0, 3},
        {"ControlLook.CheckSize", 0, 64},      {"ControlLook.RadioSize", 0, 64},
        {"Grouping.HeaderLineWidth", 0, 64},   {"Grouping.SummaryLineWidth", 0, 64},
        {"BackGround.Top", -32767, 32767},     {"BackGround.Left", -32767, 32767},
        {"Font.Size", -1638, 1638},            {"ActiveCellFont.Size", -1638, 1638},
        {"FixedFont.Size", -1638, 1638},
    };
    for (const auto& K : Keys) {
        const std::string Bounds = "it must lie between " + std::to_string(K.Min) + " and " + std::to_string(K.Max);
        for (const Int64 Value : {Int64(K.Min) - 1, Int64(K.Max) + 1, Int64(2147483647), Int64(-2147483647) - 1}) {
            const std::string V = std::to_string(Value);
            SCOPED_TRACE(std::string(K.Key) + "=" + V);
            const std::string Before = Saved(Grid);
            WriteBytes(File("f.txt"), Edited(Source, K.Key, std::string(K.Key) + "=" + V));
            try {
                Grid->LoadVisualProps(File("f.txt"));
                ADD_FAILURE() << "taken";
            } catch (const EConvertError& E) {
                EXPECT_EQ(Utf8(E.Message()), "'" + V + "' is not a valid " + K.Key + ": " + Bounds);
            }
            EXPECT_EQ(Saved(Grid), Before);
        }
        for (const Integer Value : {K.Min, K.Max}) {
            SCOPED_TRACE(std::string(K.Key) + "=" + std::to_string(Value) + " is taken");
            WriteBytes(File("f.txt"), Edited(Source, K.Key, std::string(K.Key) + "=" + std::to_string(Value)));
            EXPECT_NO_THROW(Grid->LoadVisualProps(File("f.txt")));
        }
    }
}

TEST_F(ViewVisualPropsTest, FilesThatCannotBeOpened) {
    const String Missing = File("no/such/folder/look.txt");
    try {
        Grid->SaveVisualProps(Missing);
        ADD_FAILURE() << "no error";
    } catch (const EKelGridError& E) {
        EXPECT_EQ(E.Message(), u"Cannot Create " + Missing);
    }
    // A missing file, a missing folder and a folder: nothing of the grid changes.
    const std::string Before = Saved(Grid);
    for (const String& Name : {File("missing.txt"), Missing, File("")}) {
        try {
            Grid->LoadVisualProps(Name);
            ADD_FAILURE() << "no error for " << Utf8(Name);
        } catch (const EKelGridError& E) {
            EXPECT_EQ(E.Message(), u"Cannot open file " + Name);
        }
        EXPECT_EQ(Saved(Grid), Before);
    }
}

TEST_F(ViewVisualPropsTest, TheFileIsWindows1252WithCRLF) {
    Grid->Font()->SetName(u"Caf\u00E9 \u0161\u20AC");
    Grid->SaveVisualProps(File("ansi.txt"));
    const std::string Text = Bytes(File("ansi.txt"));
    ASSERT_GE(Text.size(), 2u);
    EXPECT_EQ(Text.substr(Text.size() - 2), "\r\n");
    for (size_t i = 0; i < Text.size(); ++i)
        if (Text[i] == '\n') {
            ASSERT_EQ(Text[i - 1], '\r') << "at byte " << i;
        }
    // é, š and € are all in the code page.
    EXPECT_NE(Text.substr(0, 3), "\xEF\xBB\xBF") << "a byte-order mark before a file the code page holds";
    EXPECT_NE(Text.find("\r\nFont.Name=Caf\xE9 \x9A\x80\r\n"), std::string::npos);
    const std::string Command = "iconv -f WINDOWS-1252 -t UTF-8 '" + Folder.Native(u"ansi.txt") + "' > '" +
                                Folder.Native(u"utf8.txt") + "'";
    ASSERT_EQ(std::system(Command.c_str()), 0);
    EXPECT_NE(Bytes(File("utf8.txt")).find("Font.Name=Caf\xC3\xA9 \xC5\xA1\xE2\x82\xAC"), std::string::npos);
}

// A font name keeps every character through a save and a load, whichever
// fonts carry it: a name the code page holds is saved in Windows-1252 as
// before, any other in UTF-8 behind a byte-order mark.
TEST_F(ViewVisualPropsTest, FontNamesOfEveryScriptSurviveASaveAndALoad) {
    struct TCase {
        String Name;
        bool FitsTheCodePage;
    };
    const TCase Cases[] = {
        {u"Arial", true},
        {u"Caf\u00E9 Cr\u00E8me \u00C5ngstr\u00F6m", true},
        {u"\u20ACuro Sans \u2013 \u0152uvre", true},
        {u"Noto Sans CJK JP \u6E38\u30B4\u30B7\u30C3\u30AF", false},
        {u"Emoji \U0001F600 One", false},
        {u"\u0160umava \u0141\u00F3d\u017A", false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Utf8(Case.Name));
        Grid->Font()->SetName(Case.Name);
        Grid->FixedFont()->SetName(Case.Name + u" Fixed");
        Grid->ActiveCellFont()->SetName(Case.Name + u" Active");
        Grid->SaveVisualProps(File("look.txt"));
        const std::string Text = Bytes(File("look.txt"));
        const bool Marked = Text.starts_with("\xEF\xBB\xBF");
        EXPECT_EQ(Marked, !Case.FitsTheCodePage);
        EXPECT_NE(Text.find("\r\nFont.Name=" + (Marked ? Utf8(Case.Name) : ToAnsi(Case.Name)) + "\r\n"),
                  std::string::npos);

        auto* Other = Create<TTestGrid>(Form);
        Other->LoadVisualProps(File("look.txt"));
        EXPECT_EQ(Utf8(Other->Font()->Name()), Utf8(Case.Name));
        EXPECT_EQ(Utf8(Other->FixedFont()->Name()), Utf8(Case.Name + u" Fixed"));
        EXPECT_EQ(Utf8(Other->ActiveCellFont()->Name()), Utf8(Case.Name + u" Active"));
        Free(Other);
    }
}

// Without a byte-order mark a file reads as the other settings files do:
// valid UTF-8 as UTF-8 (a file an editor saved without its mark), anything
// else byte by byte as Windows-1252 (files written in that code page).
TEST_F(ViewVisualPropsTest, FilesWithoutAByteOrderMarkReadAsUtf8WhenValidElseAsWindows1252) {
    const std::pair<std::string, String> Cases[] = {
        {"Caf\xE9 \x80 \x9A", u"Caf\u00E9 \u20AC \u0161"},
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xC3\xA9t\xE9", u"\u00C3\u00A9t\u00E9"},
    };
    for (const auto& [Bytes, Name] : Cases) {
        SCOPED_TRACE(Bytes);
        WriteBytes(File("old.txt"), Edited(Grid, "Font.Name", "Font.Name=" + Bytes));
        auto* Other = Create<TTestGrid>(Form);
        Other->LoadVisualProps(File("old.txt"));
        EXPECT_EQ(Utf8(Other->Font()->Name()), Utf8(Name));
        Free(Other);
    }
}

// Every font name of the file comes back as it was saved, whatever it
// holds: a name a value shows as it stands is written so, any other between
// quotes with its line breaks and backslashes escaped; unquoted values of
// files written before read as they always did.
TEST_F(ViewVisualPropsTest, FontNamesWithBreaksQuotesAndBlanksComeBackExactly) {
    using G = TZirOvararIzaz;
    const struct {
        const char* Key;
        TFont* (G::*Font)() const;
    } Keys[] = {{"Font.Name", &G::Font}, {"ActiveCellFont.Name", &G::ActiveCellFont},
                {"FixedFont.Name", &G::FixedFont}};
    const struct {
        String Name;
        std::string Written;
    } Names[] = {
        {u"Arial", "Arial"},
        {u"DejaVu Sans Mono", "DejaVu Sans Mono"},
        {u"Say \"Hi\"", "Say \"Hi\""},
        {u"\"Quoted\"", "\"\"Quoted\"\""},
        {u"C:\\new\\fonts", "C:\\new\\fonts"},
        {u"Sans\r\nFont.Size=5", "\"Sans\\r\\nFont.Size=5\""},
        {u"Two\nLines", "\"Two\\nLines\""},
        {u"Return\rAlone", "\"Return\\rAlone\""},
        {u"Break\nand C:\\new", "\"Break\\nand C:\\\\new\""},
        {u"  Blanks around\t", "\"  Blanks around\t\""},
    };
    for (const auto& K : Keys)
        for (const auto& N : Names) {
            SCOPED_TRACE(std::string(K.Key) + " " + Utf8(N.Name));
            (Grid->*K.Font)()->SetName(N.Name);
            Grid->SaveVisualProps(File("names.txt"));
            EXPECT_NE(Bytes(File("names.txt")).find("\r\n" + std::string(K.Key) + "=" + N.Written + "\r\n"),
                      std::string::npos);
            auto* Other = Create<TTestGrid>(Form);
            Other->LoadVisualProps(File("names.txt"));
            EXPECT_EQ(Utf8((Other->*K.Font)()->Name()), Utf8(N.Name));
            // Nothing of the name was read as another key.
            EXPECT_EQ(Other->Font()->Size(), Grid->Font()->Size());
            Free(Other);
            (Grid->*K.Font)()->SetName(u"Arial");
        }
    // Values of files written before, not between quotes: as they stand.
    const std::pair<std::string, String> Old[] = {
        {"C:\\new\\fonts", u"C:\\new\\fonts"},
        {" Blank Sans ", u" Blank Sans "},
        {"Say \"Hi\"", u"Say \"Hi\""},
        {"\"", u"\""},
    };
    for (const auto& [Written, Name] : Old) {
        SCOPED_TRACE(Written);
        WriteBytes(File("old.txt"), Edited(Grid, "Font.Name", "Font.Name=" + Written));
        auto* Other = Create<TTestGrid>(Form);
        Other->LoadVisualProps(File("old.txt"));
        EXPECT_EQ(Utf8(Other->Font()->Name()), Utf8(Name));
        Free(Other);
    }
}

namespace {

String RepeatedText(std::u16string_view Piece, size_t Times) {
    String Text;
    for (size_t i = 0; i < Times; ++i)
        Text += Piece;
    return Text;
}

// One value set on a grid, and what a fresh grid shows of it after the
// grid's look was saved and that file loaded.
struct TLookRoundTrip {
    std::string What;
    std::function<void(TZirOvararIzaz&)> Set;
    std::function<String(TZirOvararIzaz&)> Read;
    String Expected;
};

std::vector<TLookRoundTrip> BoundedLookValues() {
    std::vector<TLookRoundTrip> Cases;
    using G = TZirOvararIzaz;
    const struct {
        const char* What;
        TFont* (G::*Font)() const;
    } Fonts[] = {{"Font", &G::Font}, {"ActiveCellFont", &G::ActiveCellFont}, {"FixedFont", &G::FixedFont}};
    for (const auto& F : Fonts) {
        const auto Font = F.Font;
        // A name is cut to 255 characters between two characters a reader
        // sees; its line breaks are kept.
        const String A = u"a";
        const std::pair<String, String> Names[] = {
            {RepeatedText(A, 254), RepeatedText(A, 254)},
            {RepeatedText(A, 255), RepeatedText(A, 255)},
            {RepeatedText(A, 256), RepeatedText(A, 255)},
            {RepeatedText(u"\u00E9", 2000), RepeatedText(u"\u00E9", 255)},
            {RepeatedText(A, 254) + u"\U0001F600b", RepeatedText(A, 254) + u"\U0001F600"},
            {RepeatedText(A, 254) + u"e\u0301", RepeatedText(A, 254)},
            {RepeatedText(A, 253) + u"\U0001F469\u200D\U0001F4BB", RepeatedText(A, 253)},
            {u"Sans Mono\r\nFixedFont.Name=Other", u"Sans Mono\r\nFixedFont.Name=Other"},
            {u"Sans Mono\rFont.Size=5", u"Sans Mono\rFont.Size=5"},
        };
        for (const auto& [Name, Expected] : Names)
            Cases.push_back({std::string(F.What) + ".Name of " + std::to_string(Name.size()) +
                                 " units ending " + Utf8(Name.substr(Name.size() - 3)),
                             [Font, Name = Name](G& Grid) { (Grid.*Font)()->SetName(Name); },
                             [Font](G& Grid) { return (Grid.*Font)()->Name(); }, Expected});
    }
    // A size set near and far past its bounds is written as the bound.
    const struct {
        std::string What;
        struct {
            Integer Min, Max;
        } Range;
        std::function<void(G&, Integer)> Set;
        std::function<Integer(G&)> Get;
    } Sizes[] = {
        {"Font.Size",
         {-1638, 1638},
         [](G& Grid, Integer V) { Grid.Font()->SetSize(V); },
         [](G& Grid) { return Grid.Font()->Size(); }},
        {"ActiveCellFont.Size",
         {-1638, 1638},
         [](G& Grid, Integer V) { Grid.ActiveCellFont()->SetSize(V); },
         [](G& Grid) { return Grid.ActiveCellFont()->Size(); }},
        {"FixedFont.Size",
         {-1638, 1638},
         [](G& Grid, Integer V) { Grid.FixedFont()->SetSize(V); },
         [](G& Grid) { return Grid.FixedFont()->Size(); }},
        {"ControlLook.CheckSize",
         {0, 64},
         [](G& Grid, Integer V) { Grid.ControlLook()->SetCheckSize(V); },
         [](G& Grid) { return Grid.ControlLook()->CheckSize(); }},
        {"ControlLook.RadioSize",
         {0, 64},
         [](G& Grid, Integer V) { Grid.ControlLook()->SetRadioSize(V); },
         [](G& Grid) { return Grid.ControlLook()->RadioSize(); }},
        {"Grouping.HeaderLineWidth",
         {0, 64},
         [](G& Grid, Integer V) { Grid.Grouping()->SetHeaderLineWidth(V); },
         [](G& Grid) { return Grid.Grouping()->HeaderLineWidth(); }},
        {"Grouping.SummaryLineWidth",
         {0, 64},
         [](G& Grid, Integer V) { Grid.Grouping()->SetSummaryLineWidth(V); },
         [](G& Grid) { return Grid.Grouping()->SummaryLineWidth(); }},
        {"BackGround.Top",
         {-32767, 32767},
         [](G& Grid, Integer V) { Grid.BackGround()->SetTop(V); },
         [](G& Grid) { return Grid.BackGround()->Top(); }},
        {"BackGround.Left",
         {-32767, 32767},
         [](G& Grid, Integer V) { Grid.BackGround()->SetLeft(V); },
         [](G& Grid) { return Grid.BackGround()->Left(); }},
    };
    for (const auto& S : Sizes) {
        const Integer Far = S.Range.Max > 10000 ? INT_MAX : 50000;
        for (const Integer Value :
             {S.Range.Min, S.Range.Min - 1, S.Range.Max - 1, S.Range.Max, S.Range.Max + 1, Far, -Far}) {
            const Integer Expected = std::clamp(Value, S.Range.Min, S.Range.Max);
            Cases.push_back({S.What + " " + std::to_string(Value),
                             [Set = S.Set, Value](G& Grid) { Set(Grid, Value); },
                             [Get = S.Get](G& Grid) { return IntToStr(Get(Grid)); }, IntToStr(Expected)});
        }
    }
    return Cases;
}

} // namespace

// Each bounded value of a look set just inside, at and far past its bounds
// is saved within them: the file loads into a fresh grid, which shows the
// value kept and saves the same file again.
TEST_F(ViewVisualPropsTest, EveryValueSetPastItsBoundsIsSavedAsItLoads) {
    // A grid whose look went through a file once: it saves what it loads.
    auto* Source = Create<TTestGrid>(Form);
    Source->SaveVisualProps(File("base.txt"));
    Source->LoadVisualProps(File("base.txt"));
    Source->SaveVisualProps(File("base.txt"));
    for (const TLookRoundTrip& Case : BoundedLookValues()) {
        SCOPED_TRACE(Case.What);
        Source->LoadVisualProps(File("base.txt"));
        Case.Set(*Source);
        const std::string First = Saved(Source);
        auto* Fresh = Create<TTestGrid>(Form);
        try {
            Fresh->LoadVisualProps(File("state.txt"));
            EXPECT_EQ(Utf8(Case.Read(*Fresh)), Utf8(Case.Expected));
            EXPECT_EQ(Saved(Fresh), First);
        } catch (const Exception& E) {
            ADD_FAILURE() << "refused: " << Utf8(E.Message());
        }
        Free(Fresh);
    }
}
