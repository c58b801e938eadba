// Settings a grid reads back from outside (column-state strings, column
// sizes and positions in INI files, visual-properties files) are bounded to
// what a screen can show and applied whole or refused whole; hostile inputs
// run in a child with a time limit, so a hang or a crash fails one case.
// The widths a user set are saved however the grid goes.

#include "ChildRun.h"
#include "ColumnGridTestSupport.h"
#include "KeptColumnSettingsSupport.h"
#include "ViewTestSupport.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtltesting/TestFiles.h"
#include "vcl/FormLayout.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs Body in a child that a time limit ends when it hangs; 0 is a pass.
TChildRun Limited(const std::function<int()>& Body) { return RunInChild(Body, 120); }

// What a child reports.
enum : int {
    Passed = 0,
    HalfApplied = 1,
    AcceptedBadInput = 2,
    RefusedGoodInput = 3,
    LongMessage = 4,
    OtherMessage = 5
};

class PersistedSettingsTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        Form->SetBounds(0, 0, 800, 300);
        Grid->SetAlign(alClient);
        Grid->SetColCount(6);
        Grid->SetRowCount(20);
        for (Integer c = 0; c < 6; ++c)
            for (Integer r = 0; r < 20; ++r)
                Grid->SetCells(c, r, IntToStr(c * 100 + r));
        Show();
    }
    // A repaint, a resize and a scroll to the last column: each must end.
    void PaintAndResize() {
        Grid->Repaint();
        Pump();
        Form->SetBounds(0, 0, 700, 280);
        Pump();
        Grid->SetLeftCol(Grid->ColCount() - 1);
        Grid->Repaint();
        Pump();
    }
    // Applies a column-state string in a child: accepted whole, or refused
    // with the grid as it was.
    int ApplyState(const String& Text, bool Acceptable) {
        const String Before = Grid->ColumnStatesToString();
        try {
            Grid->StringToColumnStates(Text);
        } catch (const Exception& E) {
            if (Grid->ColumnStatesToString() != Before) return int(HalfApplied);
            if (E.Message().size() > 200) return int(LongMessage);
            return int(Acceptable ? RefusedGoodInput : Passed);
        }
        if (!Acceptable) return int(AcceptedBadInput);
        PaintAndResize();
        return int(Passed);
    }
    TTempFolder Folder;
};

TEST_F(PersistedSettingsTest, ColumnStateStringsOutOfBoundsAreRefusedWhole) {
    struct Case {
        std::string Text;
        bool Acceptable;
    };
    std::vector<Case> Cases;
    // Every width field at the edges of a screen's coordinates and beyond.
    for (const auto& [Width, Fits] : std::vector<std::pair<std::string, bool>>{{"-1", false},
                                                                               {"0", true},
                                                                               {"32767", true},
                                                                               {"32768", false},
                                                                               {"100000", false},
                                                                               {"2147483647", false},
                                                                               {"2147483648", false}})
        for (int Column : {1, 5})
            Cases.push_back(
                {"6#50" + std::string(Column == 1 ? "," + Width + ",70,80,90,100" : ",60,70,80,90," + Width) +
                     "#0,1,2,3,4,5#1,1,1,1,1,1",
                 Fits});
    // Every column hidden, or all but the fixed one.
    Cases.push_back({"6#50,60,70,80,90,100#0,1,2,3,4,5#0,0,0,0,0,0", false});
    Cases.push_back({"6#50,60,70,80,90,100#0,1,2,3,4,5#1,0,0,0,0,0", false});
    Cases.push_back({"6#50,60,70,80,90,100#5,4,3,2,1,0#0,1,1,0,0,0", true});
    // Wrong counts.
    Cases.push_back({"6#50,60#0,1,2,3,4,5#1,1,1,1,1,1", false});
    Cases.push_back({"6#50,60,70,80,90,100#0,1,2#1,1,1,1,1,1", false});
    Cases.push_back({"6#50,60,70,80,90,100#0,1,2,3,4,5#1,1,1", false});
    Cases.push_back({"100001#50#0#1", false});
    // Every width within a screen's coordinates, their sum far beyond what a
    // grid holds: refused.
    {
        std::string Widths, Shown;
        for (int c = 0; c < 70000; ++c) {
            Widths += (c ? "," : "") + std::string("32767");
            Shown += (c ? "," : "") + std::string("1");
        }
        Cases.push_back({"70000#" + Widths + "##" + Shown, false});
    }
    Cases.push_back({"0#50#0#1", false});
    // A long unreadable entry in each field: refused with a short message.
    {
        const std::string Junk(10000, 'x');
        const std::string Fields[4] = {"6", "50,60,70,80,90,100", "0,1,2,3,4,5", "1,1,1,1,1,1"};
        for (int Damaged = 0; Damaged < 4; ++Damaged) {
            std::string Text;
            for (int f = 0; f < 4; ++f)
                Text += (f ? "#" : "") + (f == Damaged ? (f == 0 ? Junk : "1," + Junk) : Fields[f]);
            Cases.push_back({Text, false});
        }
    }
    Cases.push_back({"6#50,60,70,80,90,100#0,0,2,3,4,5#1,1,1,1,1,1", false});
    Cases.push_back({"6#50,60,70,80,90,100#0,1,2,3,4,9#1,1,1,1,1,1", false});
    for (const Case& C : Cases) {
        const TChildRun Run = Limited([&] { return ApplyState(FromUtf8(C.Text), C.Acceptable); });
        EXPECT_EQ(Run.ExitCode, Passed) << C.Text;
    }
}

// A saved layout holds no widths adding up past what a grid holds, but a
// program may give 70,000 columns the largest width each: the grid's walks
// over all columns (painting, stretching a column, the search footer's
// place, proportional scroll bars, the floating footer) take it without an
// overflow.
TEST_F(PersistedSettingsTest, WidthsAProgramSetsSummingBeyondAScreenPaintAndScrollWithoutAnOverflow) {
    const std::pair<const char*, std::function<void()>> Settings[] = {
        {"plain", [] {}},
        {"a stretched column", [&] { Grid->ColumnSize()->SetStretch(true); }},
        {"the search footer", [&] { Grid->SearchFooter()->SetVisible(true); }},
        {"proportional scroll bars", [&] { Grid->SetScrollProportional(true); }},
        {"the floating footer", [&] { Grid->FloatingFooter()->SetVisible(true); }},
    };
    for (const auto& [Name, Set] : Settings) {
        const TChildRun Run = Limited([&] {
            Set();
            Grid->SetColCount(70000);
            Grid->SetDefaultColWidth(32767);
            if (Grid->ColWidths(69999) != 32767) return 6;
            Grid->SetColWidths(0, 20); // the fixed column leaves room for the others
            PaintAndResize();
            Grid->SetLeftCol(3);
            Grid->Repaint();
            Pump();
            // The first scrolled column starts after the fixed one.
            const TRect R = Grid->CellRect(Grid->LeftCol(), 1);
            return R.Left >= 20 && R.Right > R.Left ? int(Passed) : 5;
        });
        EXPECT_EQ(Run.ExitCode, Passed) << Name;
    }
}

TEST_F(PersistedSettingsTest, EveryTruncationOfAStateStringIsAppliedWholeOrRefused) {
    Grid->HideColumn(2);
    Grid->SetColWidths(3, 222);
    const std::string Saved = Utf8(Grid->ColumnStatesToString());
    const TChildRun Run = Limited([&] {
        for (size_t Length = 0; Length < Saved.size(); ++Length) {
            // A prefix that still reads whole (it ends after a complete
            // entry) may apply; the rest must refuse.
            const String Before = Grid->ColumnStatesToString();
            try {
                Grid->StringToColumnStates(FromUtf8(Saved.substr(0, Length)));
            } catch (const Exception&) {
                if (Grid->ColumnStatesToString() != Before) return int(HalfApplied);
                continue;
            }
            PaintAndResize();
            Grid->StringToColumnStates(FromUtf8(Saved));
        }
        return int(Passed);
    });
    EXPECT_EQ(Run.ExitCode, Passed);
}

// The stored width is at the plain scale; the bound holds for the width
// the screen's scale makes of it. A width that cannot be read or lies
// beyond that bound refuses the whole section, with the conversion's
// message naming it and the file and section it is in, and no width
// changes.
TEST_F(PersistedSettingsTest, IniWidthsBeyondAScreenRefuseTheSectionWhole) {
    const std::string Ini = Folder.Native(u"cols.ini");
    const struct {
        std::string Stored;
        Single Scale;
        Integer Expected; // -1: refused
        std::string Message;
    } Cases[] = {
        {"2147483647", 1, -1, "'2147483647' is not a valid column width: it must lie between 0 and 32767"},
        {"100000", 1, -1, "'100000' is not a valid column width: it must lie between 0 and 32767"},
        {"32768", 1, -1, "'32768' is not a valid column width: it must lie between 0 and 32767"},
        {"32767", 1, 32767, ""},
        {"99999999999", 1, -1, "'99999999999' is not a valid integer value"},
        {"abc", 1, -1, "'abc' is not a valid integer value"},
        {"", 1, -1, "'' is not a valid integer value"},
        {"120", 1, 120, ""},
        {"0", 1, 0, ""},
        {"-50", 1, -1, "'-50' is not a valid column width: it must lie between 0 and 32767"},
        {"-2147483648", 1, -1, "'-2147483648' is not a valid column width: it must lie between 0 and 32767"},
        {"32767", 2, -1, "'32767' is not a valid column width: it must lie between 0 and 16383"},
        {"16384", 2, -1, "'16384' is not a valid column width: it must lie between 0 and 16383"},
        {"16383", 2, 32766, ""},
        {"120", 2, 240, ""},
        {"-50", 2, -1, "'-50' is not a valid column width: it must lie between 0 and 16383"},
        {"21844", 1.5f, 32766, ""},
        {"21845", 1.5f, -1, "'21845' is not a valid column width: it must lie between 0 and 21844"},
        {"2147483647", 2, -1, "'2147483647' is not a valid column width: it must lie between 0 and 16383"},
        {std::string(10000, '7'), 1, -1, "'" + std::string(40, '7') + "...' is not a valid integer value"}};
    KeepColumnSizesInIni(Grid, FromUtf8(Ini), u"Cols");
    for (const auto& C : Cases) {
        // The damaged width comes last, after widths that would apply.
        WriteFileBytes(FromUtf8(Ini), "[Cols]\r\nCol0=30\r\nCol2=34\r\nCol1=" + C.Stored + "\r\n");
        for (Integer c = 0; c < 3; ++c)
            Grid->SetColWidths(c, 64);
        const TChildRun Run = Limited([&] {
            Grid->SetDPIScaleValue(C.Scale);
            try {
                Grid->LoadColSizes();
            } catch (const Exception& E) {
                for (Integer c = 0; c < 3; ++c)
                    if (Grid->ColWidths(c) != 64) return int(HalfApplied);
                return C.Expected == -1 && Utf8(E.Message()) == C.Message + " (in " + Ini + " [Cols])"
                           ? int(Passed)
                           : int(RefusedGoodInput);
            }
            if (C.Expected == -1) return int(AcceptedBadInput);
            if (Grid->ColWidths(1) != C.Expected) return 10;
            if (Grid->ColWidths(0) != Integer(30 * C.Scale) || Grid->ColWidths(2) != Integer(34 * C.Scale))
                return 11;
            PaintAndResize();
            return int(Passed);
        });
        EXPECT_EQ(Run.ExitCode, Passed) << "Col1=" << C.Stored.substr(0, 20) << " at " << C.Scale;
    }
}

// Whatever widths a grid has at whatever scale, the section it saves is one
// it reads back: each width within a rounding of the scale of its own.
TEST_F(PersistedSettingsTest, IniWidthsTheGridSavesReadBackAtEveryScale) {
    const std::string Ini = Folder.Native(u"saved.ini");
    KeepColumnSizesInIni(Grid, FromUtf8(Ini), u"Cols");
    const Integer Widths[] = {0, 1, 64, 32766, 32767, 32765};
    for (const Single Scale : {1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 3.0f, 0.75f}) {
        SCOPED_TRACE("scale " + std::to_string(Scale));
        Grid->SetDPIScaleValue(Scale);
        for (Integer c = 0; c < 6; ++c)
            Grid->SetColWidths(c, Widths[c]);
        Grid->SaveColSizes();
        for (Integer c = 0; c < 6; ++c)
            Grid->SetColWidths(c, 50);
        ASSERT_NO_THROW(Grid->LoadColSizes());
        for (Integer c = 0; c < 6; ++c)
            EXPECT_LE(std::abs(Grid->ColWidths(c) - Widths[c]), Integer(std::ceil(Scale))) << "column " << c;
    }
}

// A section holds the widths of the grid's columns, of fewer or more
// columns, or is cut anywhere: it applies whole (the columns it names take
// their widths, the others keep theirs) or is refused with no width changed.
TEST_F(PersistedSettingsTest, IniWidthSectionsOfAnyLengthApplyWholeOrNotAtAll) {
    const std::string Ini = Folder.Native(u"cols.ini");
    KeepColumnSizesInIni(Grid, FromUtf8(Ini), u"Cols");
    const auto Section = [](Integer Columns, Integer Damaged = -1) {
        std::string Text = "[Other]\r\nCol0=5\r\n[Cols]\r\n";
        for (Integer c = 0; c < Columns; ++c)
            Text += "Col" + std::to_string(c) + "=" + (c == Damaged ? "x" : std::to_string(30 + c)) + "\r\n";
        return Text + "[Later]\r\nCol1=abc\r\n";
    };
    // The widths the grid's six columns have after a load: 64 where kept.
    const auto Applied = [](Integer Columns) {
        std::vector<Integer> Widths(6, 64);
        for (Integer c = 0; c < 6 && c < Columns; ++c)
            Widths[size_t(c)] = 30 + c;
        return Widths;
    };
    struct Case {
        std::string Name, Text;
        std::vector<Integer> Widths; // empty: refused
    };
    std::vector<Case> Cases = {{"all six", Section(6), Applied(6)},
                               {"two of six", Section(2), Applied(2)},
                               {"none", Section(0), Applied(0)},
                               {"no section", "[Other]\r\nCol0=5\r\n", Applied(0)},
                               {"5,000 for six", Section(5000), Applied(6)},
                               {"the first damaged", Section(6, 0), {}},
                               {"the last damaged", Section(6, 5), {}},
                               {"one past the grid damaged", Section(9, 8), {}},
                               {"one of 5,000 damaged", Section(5000, 4321), {}}};
    // Every cut of a saved section: a cut inside a number leaves a shorter
    // number, read as it stands.
    Grid->ColumnSize()->SetKey(FromUtf8(Folder.Native(u"saved.ini")));
    for (Integer c = 0; c < 6; ++c)
        Grid->SetColWidths(c, 110 + c);
    Grid->SaveColSizes();
    Grid->ColumnSize()->SetKey(FromUtf8(Ini));
    const std::string Saved = ReadFileBytes(FromUtf8(Folder.Native(u"saved.ini")));
    for (size_t Length = 0; Length < Saved.size(); ++Length) {
        const std::string Cut = Saved.substr(0, Length);
        std::vector<Integer> Widths(6, 64);
        bool Refused = false;
        for (Integer c = 0; c < 6; ++c) {
            const std::string Key = "Col" + std::to_string(c) + "=";
            const size_t At = Cut.find(Key);
            if (At == std::string::npos) continue;
            const std::string Value = Cut.substr(At + Key.size(), Cut.find('\r', At) - At - Key.size());
            if (Value.empty())
                Refused = true;
            else
                Widths[size_t(c)] = std::stoi(Value);
        }
        Cases.push_back({"cut at " + std::to_string(Length), Cut, Refused ? std::vector<Integer>() : Widths});
    }
    const TChildRun Run = Limited([&] {
        for (const Case& C : Cases) {
            // The case that fails is named on the child's error output.
            const auto Failed = [&C](int Code) {
                std::cerr << C.Name << " failed with " << Code << "\n";
                return Code;
            };
            WriteFileBytes(FromUtf8(Ini), C.Text);
            for (Integer c = 0; c < 6; ++c)
                Grid->SetColWidths(c, 64);
            try {
                Grid->LoadColSizes();
            } catch (const Exception& E) {
                for (Integer c = 0; c < 6; ++c)
                    if (Grid->ColWidths(c) != 64) return Failed(HalfApplied);
                if (!C.Widths.empty()) return Failed(RefusedGoodInput);
                if (Utf8(E.Message()).find("is not a valid integer value") == std::string::npos)
                    return Failed(LongMessage);
                continue;
            }
            if (C.Widths.empty()) return Failed(AcceptedBadInput);
            for (Integer c = 0; c < 6; ++c)
                if (Grid->ColWidths(c) != C.Widths[size_t(c)]) return Failed(20 + c);
        }
        return int(Passed);
    });
    EXPECT_EQ(Run.ExitCode, Passed);
}

TEST_F(PersistedSettingsTest, VisualPropertiesOutOfBoundsAreRefusedWhole) {
    Grid->AddCheckBox(1, 1, true, false);
    Grid->AddRadioButton(2, 2, true);
    Grid->ControlLook()->SetControlStyle(ZirOvararIzaz::csBorland);
    const std::string File = Folder.Native(u"look.txt");
    Grid->SaveVisualProps(FromUtf8(File));
    const std::string Saved = ReadFileBytes(FromUtf8(File));
    struct Case {
        std::string Key, Value;
        bool Acceptable;
        // The refusal's message, when the case tells it.
        std::string Message = {};
    };
    std::vector<Case> Cases;
    for (const char* Key : {"ControlLook.CheckSize", "ControlLook.RadioSize"})
        for (const auto& [Value, Fits] : std::vector<std::pair<std::string, bool>>{{"-20", false},
                                                                                   {"0", true},
                                                                                   {"64", true},
                                                                                   {"65", false},
                                                                                   {"100000", false},
                                                                                   {"2147483647", false},
                                                                                   {"2147483648", false}})
            Cases.push_back({Key, Value, Fits});
    for (const char* Key : {"Grouping.HeaderLineWidth", "Grouping.SummaryLineWidth"})
        for (const auto& [Value, Fits] :
             std::vector<std::pair<std::string, bool>>{{"-1", false}, {"2", true}, {"100000", false}})
            Cases.push_back({Key, Value, Fits});
    for (const char* Key : {"Font.Size", "FixedFont.Size", "ActiveCellFont.Size"})
        for (const auto& [Value, Fits] : std::vector<std::pair<std::string, bool>>{{"12", true},
                                                                                   {"1638", true},
                                                                                   {"1639", false},
                                                                                   {"100000", false},
                                                                                   {"2147483647", false},
                                                                                   {"", false}})
            Cases.push_back({Key, Value, Fits});
    for (const char* Key : {"BackGround.Top", "BackGround.Left"})
        for (const auto& [Value, Fits] : std::vector<std::pair<std::string, bool>>{
                 {"-32767", true}, {"32768", false}, {"2147483647", false}})
            Cases.push_back({Key, Value, Fits});
    Cases.push_back({"Color", std::string(10000, 'x'), false});
    Cases.push_back({"ControlLook.CheckSize", std::string(10000, '9'), false});
    // A font name up to 255 characters long loads, and paints as its start
    // names the face; a longer one, up to most of a megabyte, is damage. A
    // character outside the basic plane counts once (four bytes in the file).
    const auto Repeated = [](const std::string& Character, size_t Times) {
        std::string Text;
        for (size_t i = 0; i < Times; ++i) Text += Character;
        return Text;
    };
    for (const char* Key : {"Font.Name", "FixedFont.Name", "ActiveCellFont.Name"})
        for (const std::string Character : {",", "\U0001D4D0"})
            for (const auto& [Length, Fits] :
                 std::vector<std::pair<size_t, bool>>{{255, true}, {256, false}, {900000 / Character.size(), false}})
                Cases.push_back({Key, "Sans," + Repeated(Character, Length - 5), Fits,
                                 Fits ? ""
                                      : "'Sans," + Repeated(Character, 35) + "...' is not a valid " + Key +
                                            ": it must be at most 255 characters long"});
    for (const Case& C : Cases) {
        std::string Text = Saved;
        const size_t At = Text.rfind(C.Key + "=", 0) == 0 ? 0 : Text.find("\r\n" + C.Key + "=");
        ASSERT_NE(At, std::string::npos) << C.Key;
        const size_t From = At + (At == 0 ? 0 : 2) + C.Key.size() + 1;
        Text.replace(From, Text.find('\r', From) - From, C.Value);
        // A value beyond ASCII comes in a UTF-8 file, as the grid writes one.
        if (std::any_of(C.Value.begin(), C.Value.end(), [](char B) { return B & 0x80; }))
            Text = "\xEF\xBB\xBF" + Text;
        WriteFileBytes(FromUtf8(File), Text);
        const TChildRun Run = Limited([&] {
            const std::string Before = Folder.Native(u"before.txt"), After = Folder.Native(u"after.txt");
            Grid->SaveVisualProps(FromUtf8(Before));
            try {
                Grid->LoadVisualProps(FromUtf8(File));
            } catch (const Exception& E) {
                Grid->SaveVisualProps(FromUtf8(After));
                if (ReadFileBytes(FromUtf8(After)) != ReadFileBytes(FromUtf8(Before))) return int(HalfApplied);
                if (E.Message().size() > 200) return int(LongMessage);
                if (!C.Message.empty() && Utf8(E.Message()) != C.Message) return int(OtherMessage);
                return int(C.Acceptable ? RefusedGoodInput : Passed);
            }
            if (!C.Acceptable) return int(AcceptedBadInput);
            PaintAndResize();
            return int(Passed);
        });
        EXPECT_EQ(Run.ExitCode, Passed)
            << C.Key << "=" << C.Value.substr(0, 20) << " (" << C.Value.size() << " characters)";
    }
}

// A program may set a size no screen shows; the file the grid writes then
// holds the nearest size the reader takes, so the grid always reads back the
// file it wrote, every other setting with it.
TEST_F(PersistedSettingsTest, AVisualPropertiesFileTheGridWritesIsOneItReadsBack) {
    const struct {
        const char* Name;
        std::function<void(TTestGrid*, Integer)> Set;
        std::function<Integer(TTestGrid*)> Get;
        Integer Least, Most;
    } Sizes[] = {
        {"CheckSize", [](TTestGrid* G, Integer V) { G->ControlLook()->SetCheckSize(V); },
         [](TTestGrid* G) { return G->ControlLook()->CheckSize(); }, 0, 64},
        {"RadioSize", [](TTestGrid* G, Integer V) { G->ControlLook()->SetRadioSize(V); },
         [](TTestGrid* G) { return G->ControlLook()->RadioSize(); }, 0, 64},
        {"HeaderLineWidth", [](TTestGrid* G, Integer V) { G->Grouping()->SetHeaderLineWidth(V); },
         [](TTestGrid* G) { return G->Grouping()->HeaderLineWidth(); }, 0, 64},
        {"SummaryLineWidth", [](TTestGrid* G, Integer V) { G->Grouping()->SetSummaryLineWidth(V); },
         [](TTestGrid* G) { return G->Grouping()->SummaryLineWidth(); }, 0, 64},
        {"BackGround.Top", [](TTestGrid* G, Integer V) { G->BackGround()->SetTop(V); },
         [](TTestGrid* G) { return G->BackGround()->Top(); }, -32767, 32767},
        {"BackGround.Left", [](TTestGrid* G, Integer V) { G->BackGround()->SetLeft(V); },
         [](TTestGrid* G) { return G->BackGround()->Left(); }, -32767, 32767},
        {"Font.Size", [](TTestGrid* G, Integer V) { G->Font()->SetSize(V); },
         [](TTestGrid* G) { return G->Font()->Size(); }, -1638, 1638},
        {"FixedFont.Size", [](TTestGrid* G, Integer V) { G->FixedFont()->SetSize(V); },
         [](TTestGrid* G) { return G->FixedFont()->Size(); }, -1638, 1638},
        {"ActiveCellFont.Size", [](TTestGrid* G, Integer V) { G->ActiveCellFont()->SetSize(V); },
         [](TTestGrid* G) { return G->ActiveCellFont()->Size(); }, -1638, 1638},
    };
    const String File = FromUtf8(Folder.Native(u"written.txt"));
    for (const auto& S : Sizes)
        for (const Integer Value : {100000, -100000, 2147483647, -2147483647, 9}) {
            SCOPED_TRACE(std::string(S.Name) + "=" + std::to_string(Value));
            S.Set(Grid, Value);
            Grid->SetGridLineColor(clRed);
            const Integer Set = S.Get(Grid);
            Grid->SaveVisualProps(File);
            EXPECT_EQ(S.Get(Grid), Set); // writing changes nothing in the grid
            S.Set(Grid, 5);
            Grid->SetGridLineColor(clBlue);
            ASSERT_NO_THROW(Grid->LoadVisualProps(File));
            EXPECT_EQ(Grid->GridLineColor(), clRed);
            EXPECT_EQ(S.Get(Grid), std::clamp(Set, S.Least, S.Most));
            S.Set(Grid, 9);
        }
}

TEST_F(PersistedSettingsTest, EveryTruncationOfAVisualPropertiesFileIsRefusedWithTheGridUnchanged) {
    const std::string File = Folder.Native(u"look.txt"), Before = Folder.Native(u"before.txt"),
                      After = Folder.Native(u"after.txt");
    Grid->SetLook(glOffice2007);
    Grid->SaveVisualProps(FromUtf8(File));
    const std::string Saved = ReadFileBytes(FromUtf8(File));
    const TChildRun Run = Limited([&] {
        const size_t Step = std::max<size_t>(1, Saved.size() / 300);
        for (size_t Length = 0; Length < Saved.size(); Length += Step) {
            WriteFileBytes(FromUtf8(File), Saved.substr(0, Length));
            Grid->SaveVisualProps(FromUtf8(Before));
            try {
                Grid->LoadVisualProps(FromUtf8(File));
            } catch (const Exception&) {
                Grid->SaveVisualProps(FromUtf8(After));
                if (ReadFileBytes(FromUtf8(After)) != ReadFileBytes(FromUtf8(Before))) return int(HalfApplied);
            }
        }
        return int(Passed);
    });
    EXPECT_EQ(Run.ExitCode, Passed);
}

TEST_F(PersistedSettingsTest, VisualPropertiesLoadWithAnyLineEnds) {
    const std::string File = Folder.Native(u"look.txt"), Again = Folder.Native(u"again.txt");
    Grid->SetLook(glOffice2007);
    Grid->Font()->SetSize(13);
    Grid->SaveVisualProps(FromUtf8(File));
    const std::string Saved = ReadFileBytes(FromUtf8(File));
    auto Ends = [&](const std::string& End, bool Mixed) {
        std::string Text;
        bool Odd = false;
        for (size_t p = 0; p < Saved.size(); ++p) {
            if (Saved.compare(p, 2, "\r\n") == 0) {
                Text += Mixed && (Odd = !Odd) ? std::string("\r\n") : End;
                ++p;
            } else {
                Text += Saved[p];
            }
        }
        return Text;
    };
    for (const auto& [Text, Name] :
         {std::pair{Ends("\r", false), "CR"}, std::pair{Ends("\n", false), "LF"},
          std::pair{Ends("\r", true), "CR and CR LF"}, std::pair{Ends("\n", true), "LF and CR LF"}}) {
        WriteFileBytes(FromUtf8(File), Text);
        Grid->SetLook(glStandard);
        Grid->Font()->SetSize(8);
        EXPECT_NO_THROW(Grid->LoadVisualProps(FromUtf8(File))) << Name;
        Grid->SaveVisualProps(FromUtf8(Again));
        EXPECT_EQ(Grid->Font()->Size(), 13) << Name;
        std::string Reloaded = ReadFileBytes(FromUtf8(Again));
        // A load ends with the custom look; everything else comes back.
        const size_t Look = Saved.find("\r\nLook=");
        EXPECT_EQ(Reloaded.substr(0, Look), Saved.substr(0, Look)) << Name;
    }
}

TEST_F(PersistedSettingsTest, AHugeVisualPropertiesFileIsRefusedInLittleMemory) {
    const std::string File = Folder.Native(u"huge.txt");
    Grid->SaveVisualProps(FromUtf8(File));
    {
        std::ofstream Out(File, std::ios::binary | std::ios::app);
        const std::string Line = "Comment=" + std::string(1000, 'x') + "\r\n";
        for (int i = 0; i < 50000; ++i)
            Out << Line;
    }
    const std::int64_t Resident = ResidentBytesNow();
    const TChildRun Run = Limited([&] {
        try {
            Grid->LoadVisualProps(FromUtf8(File));
        } catch (const Exception& E) {
            const std::string Message = Utf8(E.Message());
            return Message.find("too large") != std::string::npos && Message.size() < 300 ? 0 : 5;
        }
        return int(AcceptedBadInput);
    });
    EXPECT_EQ(Run.ExitCode, Passed);
    EXPECT_LT(Run.PeakBytes - Resident, std::int64_t(40) << 20);
}

// ---- Sizes and positions in INI files ----

TEST_F(ColumnGridTest, TheWidthsAreSavedHoweverTheGridGoes) {
    TTempFolder Folder;
    enum TWay { Alone, WithItsForm, FormClosedAndFreed };
    for (const TWay Way : {Alone, WithItsForm, FormClosedAndFreed}) {
        const std::string Ini = Folder.Native(u"way" + IntToStr(Integer(Way)) + u".ini");
        const auto [F, G] = WidthSavingGridOnItsOwnForm(4, FromUtf8(Ini), u"Grid");
        F->Show();
        Pump();
        G->SetColWidths(1, 111);
        if (Way == Alone) Free(G);
        if (Way == FormClosedAndFreed) {
            // Closed as the user closes it; the form goes once its messages are handled.
            F->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
            F->Close();
            Pump();
        } else {
            Free(F);
        }
        EXPECT_NE(ReadFileBytes(FromUtf8(Ini)).find("Col1=111"), std::string::npos) << "way " << int(Way);

        // A new grid with the same store shows them.
        const auto [Next, H] = WidthSavingGridOnItsOwnForm(4, FromUtf8(Ini), u"Grid");
        Next->Show();
        Pump();
        EXPECT_EQ(H->ColWidths(1), 111);
        H->ColumnSize()->SetSave(false);
        Free(Next);
    }
}

// A grid that reads its widths as its window is made still makes the
// window when the section is damaged: the refusal reaches the program as an
// exception inside a message does, and no width changes.
TEST_F(ColumnGridTest, ADamagedWidthSectionReadAsTheWindowIsMadeIsReportedAndChangesNoWidth) {
    TTempFolder Folder;
    WriteFileBytes(FromUtf8(Folder.Native(u"sizes.ini")), "[Grid]\r\nCol0=111\r\nCol1=-5\r\nCol2=113\r\n");
    std::vector<std::string> Reported;
    Application->OnException = [&Reported](TObject*, Exception* E) {
        Reported.push_back(Utf8(E->Message()));
    };
    const auto [F, G] = WidthSavingGridOnItsOwnForm(4, Folder / u"sizes.ini", u"Grid");
    const Integer Width = G->ColWidths(0);
    F->Show();
    Pump();
    Application->OnException = nullptr;
    EXPECT_TRUE(G->HandleAllocated());
    EXPECT_EQ(Reported,
              std::vector<std::string>{"'-5' is not a valid column width: it must lie between 0 and "
                                       "32767 (in " +
                                       Folder.Native(u"sizes.ini") + " [Grid])"});
    for (Integer c = 0; c < 4; ++c)
        EXPECT_EQ(G->ColWidths(c), Width) << c;
    G->ColumnSize()->SetSave(false);
    Free(F);
}

namespace {

// A program's own column grid that keeps its widths in the INI file named
// here, set up as it is made.
String GSizesFile;
class TSizesKeepingGrid : public TVarErozidOvur {
    RTL_CLASS(TSizesKeepingGrid)
public:
    using TVarErozidOvur::TVarErozidOvur;
    void AfterConstruction() override {
        TVarErozidOvur::AfterConstruction();
        KeepColumnSizesInIni(this, GSizesFile, u"Grid");
        ColumnSize()->SetSave(true);
    }
};

} // namespace

const TClassInfo& TSizesKeepingGrid::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TSizesKeepingGrid, TVarErozidOvur>().Build();
    return Info;
}

// Such a grid read from a form's layout reads its widths once the layout
// has loaded: a damaged section is reported as one read as the window is
// made is, the form is made and no width changes.
TEST_F(ColumnGridTest, ADamagedWidthSectionReadAsTheLayoutLoadsIsReportedAndTheFormIsMade) {
    TTempFolder Folder;
    WriteFileBytes(FromUtf8(Folder.Native(u"sizes.ini")), "[Grid]\r\nCol0=111\r\nCol1=-5\r\nCol2=113\r\n");
    GSizesFile = Folder / u"sizes.ini";
    RegisterClass(TSizesKeepingGrid::StaticClassInfo());
    std::vector<std::string> Reported;
    Application->OnException = [&Reported](TObject*, Exception* E) {
        Reported.push_back(Utf8(E->Message()));
    };
    auto* F = Create<TForm>(nullptr);
    String Failure;
    try {
        ReadLayoutText(F,
                       u"object Host: TForm\n"
                       u"  object Sized: TSizesKeepingGrid\n"
                       u"    ColCount = 4\n"
                       u"  end\n"
                       u"end\n",
                       u"sizes layout");
    } catch (const Exception& E) {
        Failure = E.Message();
    }
    Application->OnException = nullptr;
    UnRegisterClass(TSizesKeepingGrid::StaticClassInfo());
    EXPECT_EQ(Utf8(Failure), "");
    auto* G = dynamic_cast<TVarErozidOvur*>(F->FindComponent(u"Sized"));
    ASSERT_NE(G, nullptr);
    EXPECT_EQ(Reported,
              std::vector<std::string>{"'-5' is not a valid column width: it must lie between 0 and "
                                       "32767 (in " +
                                       Folder.Native(u"sizes.ini") + " [Grid])"});
    for (Integer c = 0; c < 4; ++c)
        EXPECT_EQ(G->ColWidths(c), G->DefaultColWidth()) << c;
    G->ColumnSize()->SetSave(false);
    Free(F);
}

namespace {

// The grid's column sizes and positions, saved where its settings say, come
// back after the layout was reset and every width changed.
void ExpectSizesAndPositionsComeBack(TVarErozidOvur* Grid) {
    const String Saved = Grid->ColumnStatesToString();
    Grid->SaveColSizes();
    Grid->SaveColPositions();
    Grid->ResetColumnOrder();
    for (Integer c = 0; c < Grid->ColCount(); ++c)
        Grid->SetColWidths(c, 40);
    Grid->LoadColPositions();
    Grid->LoadColSizes();
    EXPECT_EQ(Grid->ColumnStatesToString(), Saved);
}

} // namespace

TEST_F(ColumnGridTest, SizesAndPositionsComeBackUnderANonAsciiSection) {
    TTempFolder Folder;
    Grid->SetColCount(6);
    Show();
    KeepColumnSizesInIni(Grid, Folder / u"sizes.ini", u"Sp\u00e4lten \u2713");
    Grid->ArrangeColumn(0, 3); // a layout moves the fixed column too
    Grid->SetColWidths(2, 123);
    ExpectSizesAndPositionsComeBack(Grid);
    EXPECT_NE(ReadFileBytes(FromUtf8(Folder.Native(u"sizes.ini"))).find("[Sp\xc3\xa4lten \xe2\x9c\x93]"), std::string::npos);
}

// The file keeps no blanks around a section name: sizes and positions saved
// under such a name still come back under it.
TEST_F(ColumnGridTest, SizesAndPositionsComeBackUnderASectionWithBlanksAroundIt) {
    Grid->SetColCount(6);
    Show();
    Grid->ColumnSize()->SetLocation(clIniFile);
    for (const char16_t* Section : {u" Grid ", u"\tGrid", u"Grid  "}) {
        SCOPED_TRACE(Utf8(Section));
        TTempFolder Folder;
        Grid->ResetColumnOrder();
        Grid->ColumnSize()->SetKey(Folder / u"sizes.ini");
        Grid->ColumnSize()->SetSection(Section);
        Grid->ArrangeColumn(1, 4);
        Grid->SetColWidths(2, 123);
        ExpectSizesAndPositionsComeBack(Grid);
    }
}

TEST_F(ColumnGridTest, IniSectionsAreFoundInUtf8AndInWindows1252) {
    TTempFolder Folder;
    const std::pair<std::string, const char*> Files[] = {{"[Gr\xc3\xb6\xc3\x9f"
                                                          "e]\r\nCol0=11\r\n",
                                                          "UTF-8"},
                                                         {"\xef\xbb\xbf[Gr\xc3\xb6\xc3\x9f"
                                                          "e]\r\nCol0=11\r\n",
                                                          "UTF-8 with a byte-order mark"},
                                                         {"[Gr\xf6\xdf"
                                                          "e]\r\nCol0=11\r\n",
                                                          "Windows-1252"}};
    Grid->SetColCount(3);
    KeepColumnSizesInIni(Grid, Folder / u"sizes.ini", u"Gr\u00f6\u00dfe");
    for (const auto& [Text, Name] : Files) {
        WriteFileBytes(FromUtf8(Folder.Native(u"sizes.ini")), Text);
        Grid->SetColWidths(0, 64);
        Grid->LoadColSizes();
        EXPECT_EQ(Grid->ColWidths(0), 11) << Name;
    }
}

} // namespace
