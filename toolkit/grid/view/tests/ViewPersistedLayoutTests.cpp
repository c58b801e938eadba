// Every reader of a saved column layout (state strings, INI widths and
// positions, column streams) applies a layout whole or refuses it whole:
// one that shows no column besides the fixed ones, or whose widths add up
// past what a grid holds, is refused before anything changes. The INI files
// the grid reads are refused unread past a size no grid writes.

#include "ChildRun.h"
#include "ColumnGridTestSupport.h"
#include "KeptColumnSettingsSupport.h"
#include "os/RegistryIniFile.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/Filer.h"
#include "rtl/IniFile.h"
#include "rtl/Stream.h"
#include "rtl/StringList.h"
#include "rtltesting/TestFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

// Named, not anonymous: a unity build puts this file beside others with
// helpers of the same names.
namespace persisted_layout {

void WriteFile(const std::string& Path, const std::string& Text) {
    std::ofstream(Path, std::ios::binary) << Text;
}

const std::string NoColumnShown = "The column layout shows no column: at least one besides the fixed ones "
                                  "must stay visible and wider than 0";

std::string TooWide(long long Total) {
    return "The column widths add up to " + std::to_string(Total) +
           " pixels: at most 250000000 fit in a grid";
}

// The reason followed by where it was found, as a state string's refusal
// names it: the string quoted, cut after 40 characters.
std::string InState(const std::string& Reason, const std::string& State) {
    return Reason + " (in the column state '" + (State.size() <= 40 ? State : State.substr(0, 40) + "...") +
           "')";
}

// What a child reports.
enum : int { Passed = 0, HalfApplied = 1, AcceptedBadInput = 2, RefusedGoodInput = 3, WrongMessage = 4 };

// A saved layout of columns of the given widths, all shown, in their order.
std::string StateOf(const std::vector<Integer>& Widths) {
    std::string W, O, V;
    for (size_t c = 0; c < Widths.size(); ++c) {
        const std::string Sep = c ? "," : "";
        W += Sep + std::to_string(Widths[c]);
        O += Sep + std::to_string(c);
        V += Sep + "1";
    }
    return std::to_string(Widths.size()) + "#" + W + "#" + O + "#" + V;
}

std::string IniOf(const char* Prefix, const std::vector<Integer>& Values) {
    std::string Text = "[Cols]\r\n";
    for (size_t c = 0; c < Values.size(); ++c)
        Text += Prefix + std::to_string(c) + "=" + std::to_string(Values[c]) + "\r\n";
    return Text;
}

// Widths of N columns adding up to Total (each at most 32767).
std::vector<Integer> WidthsAddingUpTo(Integer N, long long Total) {
    std::vector<Integer> Widths(size_t(N), Integer(Total / N));
    for (long long Rest = Total - (Total / N) * N, c = 0; Rest > 0; --Rest, ++c)
        ++Widths[size_t(c)];
    return Widths;
}

struct TLayoutCase {
    std::string Name;
    std::function<void()> Prepare; // writes the saved form; may set the grid's widths
    std::function<void()> Load;
    std::string Message; // empty: accepted
};

class PersistedLayoutTest : public ColumnGridTest {
protected:
    void SetUp() override {
        ColumnGridTest::SetUp();
        Grid->SetColCount(6);
        Grid->SetFixedCols(1);
        Show();
        KeepColumnSizesInIni(Grid, Folder / u"cols.ini", u"Cols");
    }
    std::string Ini() const { return Folder.Native(u"cols.ini"); }
    void SetWidths(const std::vector<Integer>& Widths) {
        if (Grid->ColCount() != Integer(Widths.size())) Grid->SetColCount(Integer(Widths.size()));
        for (size_t c = 0; c < Widths.size(); ++c)
            Grid->SetColWidths(Integer(c), Widths[c]);
    }
    // A stream of these widths as another program may have written it:
    // past the bounds the grid's own writer keeps to.
    std::string UncheckedStreamOf(const std::vector<Integer>& Widths) {
        std::vector<Integer> Kept;
        for (Integer c = 0; c < Grid->ColCount(); ++c)
            Kept.push_back(Grid->ColWidths(c));
        SetWidths(Widths);
        auto* IO = Create<TVarErozidOvurIO>(Grid);
        TMemoryStream Stream;
        {
            TNoRecursiveUpdate Guard(IO->Items());
            IO->Items()->Assign(Grid->Columns());
            WriteComponent(Stream, IO);
        }
        Free(IO);
        SetWidths(Kept);
        return std::string(reinterpret_cast<const char*>(Stream.Memory()), size_t(Stream.Size()));
    }
    void LoadStream(const std::string& Bytes) {
        TMemoryStream Stream;
        Stream.Write(Bytes.data(), Int64(Bytes.size()));
        Stream.SetPosition(0);
        Grid->LoadColumnsFromStream(Stream);
    }
    // Everything of the grid's layout a load may change.
    std::string Layout() {
        std::string Text = Utf8(Grid->ColumnStatesToString());
        for (Integer c = 0; c < Grid->AllColCount(); ++c)
            Text += "," + std::to_string(Grid->AllColWidths(c));
        return Text;
    }
    // Runs Load in a child: accepted (and painted) when Message is empty,
    // else refused with Message and the layout as it was.
    int Outcome(const std::function<void()>& Load, const std::string& Message) {
        const std::string Before = Layout();
        try {
            Load();
        } catch (const Exception& E) {
            if (Layout() != Before) return HalfApplied;
            if (Message.empty()) {
                std::cerr << "refused: " << Utf8(E.Message()) << "\n";
                return RefusedGoodInput;
            }
            if (Utf8(E.Message()) != Message) {
                std::cerr << "message: " << Utf8(E.Message()) << "\n";
                return WrongMessage;
            }
            return Passed;
        }
        if (!Message.empty()) return AcceptedBadInput;
        Grid->SetLeftCol(Grid->ColCount() - 1);
        Grid->Repaint();
        Pump();
        return Passed;
    }
    // Each case in a child of its own, with a time limit.
    void RunCases(const std::vector<TLayoutCase>& Cases) {
        for (const TLayoutCase& C : Cases) {
            const TChildRun Run = RunInChild(
                [&] {
                    C.Prepare();
                    return Outcome(C.Load, C.Message);
                },
                120);
            EXPECT_EQ(Run.ExitCode, Passed) << C.Name;
        }
    }
    TTempFolder Folder;
};

// A layout whose every normal column is hidden or 0 wide would blank the
// grid for good (and be saved back so): whichever reader brings it.
TEST_F(PersistedLayoutTest, EveryReaderRefusesALayoutShowingNoColumn) {
    std::vector<TLayoutCase> Cases;
    const auto State = [&](const std::string& Name, const std::string& Text, const std::string& Message) {
        Cases.push_back({"state " + Name, [] {}, [this, Text] { Grid->StringToColumnStates(FromUtf8(Text)); },
                         Message.empty() ? Message : InState(Message, Text)});
    };
    State("all 0", "6#0,0,0,0,0,0#0,1,2,3,4,5#1,1,1,1,1,1", NoColumnShown);
    State("only the fixed one wide", "6#64,0,0,0,0,0#0,1,2,3,4,5#1,1,1,1,1,1", NoColumnShown);
    State("only the fixed one wide, reordered", "6#64,0,0,0,0,0#5,4,3,2,1,0#1,1,1,1,1,1", NoColumnShown);
    State("the shown normal one 0", "6#0,0,64,64,64,64#0,1,2,3,4,5#1,0,0,0,0,1", NoColumnShown);
    State("the shown normal one 0 after a wide fixed", "6#64,0,64,64,64,64#0,1,2,3,4,5#1,0,0,0,0,1",
          NoColumnShown);
    State("every one hidden", "6#50,60,70,80,90,100#0,1,2,3,4,5#0,0,0,0,0,0", NoColumnShown);
    State("all but the fixed one hidden", "6#50,60,70,80,90,100#0,1,2,3,4,5#1,0,0,0,0,0", NoColumnShown);
    State("the last one 1 wide", "6#0,0,0,0,0,1#0,1,2,3,4,5#1,1,1,1,1,1", "");
    State("the shown normal one 5 wide", "6#0,5,64,64,64,64#0,1,2,3,4,5#1,0,0,0,0,1", "");

    // An INI section refused names its file and section.
    const std::string In = " (in " + Ini() + " [Cols])";
    const auto Widths = [&](const std::string& Name, const std::string& Text, const std::string& Message) {
        Cases.push_back({"INI widths " + Name, [this, Text] { WriteFile(Ini(), Text); },
                         [this] { Grid->LoadColSizes(); }, Message.empty() ? Message : Message + In});
    };
    Widths("all 0", IniOf("Col", {0, 0, 0, 0, 0, 0}), NoColumnShown);
    Widths("the normal ones 0", IniOf("Col", {64, 0, 0, 0, 0, 0}), NoColumnShown);
    Widths("the normal ones 0, the fixed one kept",
           "[Cols]\r\nCol1=0\r\nCol2=0\r\nCol3=0\r\nCol4=0\r\nCol5=0\r\n", NoColumnShown);
    Widths("all but the last 0", IniOf("Col", {0, 0, 0, 0, 0}), "");

    const auto Stream = [&](const std::string& Name, const std::vector<Integer>& Saved,
                            const std::string& Message) {
        auto Bytes = std::make_shared<std::string>();
        // Written past the grid's own checks, which refuse to save such a layout.
        Cases.push_back({"stream " + Name, [this, Saved, Bytes] { *Bytes = UncheckedStreamOf(Saved); },
                         [this, Bytes] { LoadStream(*Bytes); }, Message});
    };
    Stream("all 0", {0, 0, 0, 0, 0, 0}, NoColumnShown);
    Stream("the normal ones 0", {64, 0, 0, 0, 0, 0}, NoColumnShown);
    Stream("the last one 1 wide", {0, 0, 0, 0, 0, 1}, "");

    // The saved order puts the one wide normal column into the fixed place.
    const auto Positions = [&](const std::string& Name, const char* Prefix, std::function<void()> Load,
                               const std::vector<Integer>& Order, const std::string& Message) {
        const std::string Text = IniOf(Prefix, Order);
        Cases.push_back({"positions " + Name,
                         [this, Text] {
                             SetWidths({0, 0, 0, 50, 0, 0});
                             WriteFile(Ini(), Text);
                         },
                         Load, Message.empty() ? Message : Message + In});
    };
    const auto ColumnGridPositions = [this] { Grid->LoadColPositions(); };
    const auto GridPositions = [this] { Grid->TZirOvararIzaz::LoadColPositions(); };
    Positions("of the column grid, wide one made fixed", "CP", ColumnGridPositions, {3, 1, 2, 0, 4, 5},
              NoColumnShown);
    Positions("of the column grid, wide one kept normal", "CP", ColumnGridPositions, {0, 3, 1, 2, 4, 5}, "");
    Positions("of the grid, wide one made fixed", "Pos", GridPositions, {3, 1, 2, 0, 4, 5}, NoColumnShown);
    Positions("of the grid, wide one kept normal", "Pos", GridPositions, {0, 3, 1, 2, 4, 5}, "");
    RunCases(Cases);
}

// The widths a reader brings add up to at most 250,000,000 pixels, so that
// no sum of them overflows; one past is refused by every reader.
TEST_F(PersistedLayoutTest, EveryReaderRefusesWidthsAddingUpPastWhatAGridHolds) {
    constexpr long long Most = 250000000;
    const Integer N = 7630; // columns enough to pass the bound at 32767 each
    std::vector<TLayoutCase> Cases;
    for (const long long Total : {Most, Most + 1}) {
        const std::vector<Integer> Widths = WidthsAddingUpTo(N, Total);
        const std::string Message = Total > Most ? TooWide(Total) : "";
        const std::string Sum = std::to_string(Total);
        const std::string State = StateOf(Widths);
        Cases.push_back({"state " + Sum, [] {},
                         [this, State] { Grid->StringToColumnStates(FromUtf8(State)); },
                         Message.empty() ? Message : InState(Message, State)});
        Cases.push_back({"INI widths " + Sum,
                         [this, Widths] {
                             SetWidths(std::vector<Integer>(Widths.size(), 64));
                             WriteFile(Ini(), IniOf("Col", Widths));
                         },
                         [this] { Grid->LoadColSizes(); },
                         Message.empty() ? Message : Message + " (in " + Ini() + " [Cols])"});
        auto Bytes = std::make_shared<std::string>();
        Cases.push_back({"stream " + Sum,
                         [this, Widths, Bytes] {
                             SetWidths(std::vector<Integer>(Widths.size(), 64));
                             *Bytes = UncheckedStreamOf(Widths);
                         },
                         [this, Bytes] { LoadStream(*Bytes); }, Message});
    }
    // Many columns each as wide as a column may be.
    {
        const std::string State = StateOf(std::vector<Integer>(70000, 32767));
        Cases.push_back({"state of 70,000 widest", [] {},
                         [this, State] { Grid->StringToColumnStates(FromUtf8(State)); },
                         InState(TooWide(70000LL * 32767), State)});
    }
    RunCases(Cases);
}

// Saved by a grid that comes up with ColumnSize.Save on: a refused section
// is reported, and the widths the grid kept are the ones written back.
TEST_F(PersistedLayoutTest, ARefusedLayoutIsNotWrittenBackAsTheGridGoes) {
    WriteFile(Ini(), IniOf("Col", {0, 0, 0, 0, 0}));
    std::vector<std::string> Reported;
    Application->OnException = [&Reported](TObject*, Exception* E) {
        Reported.push_back(Utf8(E->Message()));
    };
    const auto [F, G] = WidthSavingGridOnItsOwnForm(5, FromUtf8(Ini()), u"Cols");
    const Integer Width = G->DefaultColWidth();
    F->Show();
    Pump();
    Application->OnException = nullptr;
    EXPECT_EQ(Reported, std::vector<std::string>{NoColumnShown + " (in " + Ini() + " [Cols])"});
    for (Integer c = 0; c < 5; ++c)
        EXPECT_EQ(G->ColWidths(c), Width) << c;
    Free(F);
    const std::string Saved = ReadFileBytes(FromUtf8(Ini()));
    EXPECT_EQ(Saved.find("=0"), std::string::npos) << Saved;
    for (Integer c = 0; c < 5; ++c)
        EXPECT_NE(Saved.find("Col" + std::to_string(c) + "=" + std::to_string(Width)), std::string::npos)
            << Saved;
}

// The INI files are bounded above what the grid writes: sizes and positions
// of the most columns a grid may have, in one file, read back.
TEST_F(PersistedLayoutTest, SizesAndPositionsOfTheMostColumnsReadBack) {
    auto* G = Create<TZirOvararIzaz>(Form);
    G->SetParent(Form);
    G->SetColCount(100000);
    G->SetDefaultColWidth(2000);
    KeepColumnSizesInIni(G, FromUtf8(Ini()), u"Cols");
    G->SetColWidths(5, 32767);
    G->SaveColSizes();
    G->SaveColPositions();
    EXPECT_GT(std::filesystem::file_size(Ini()), std::uintmax_t(1) << 20);
    G->SetColWidths(5, 20);
    EXPECT_NO_THROW(G->LoadColSizes());
    EXPECT_NO_THROW(G->LoadColPositions());
    EXPECT_EQ(G->ColWidths(5), 32767);
    Free(G);
}

// A hostile settings file against every reader of the grid's INI files, in a
// child with a time limit and its memory measured: a file too large is
// refused unread with a clear message; any other is applied whole or refused
// with nothing changed.
TEST_F(PersistedLayoutTest, HostileSettingsFilesAreRefusedOrAppliedWhole) {
    const std::string Name = Ini();
    const size_t Most = 8388608;
    const std::string Large =
        "File " + Name + " is too large for column settings (%1 bytes; at most 8388608)";
    struct TFile {
        std::string Name, Text;
        Int64 Size = 0; // past the text, the file is made this long (the rest reads as NULs)
    };
    const std::string Good = "[Cols]\r\nCol1=77\r\nCP0=0\r\nCP1=2\r\nCP2=1\r\nCP3=3\r\nCP4=4\r\nCP5=5\r\n"
                             "Pos0=0\r\nPos1=2\r\nPos2=1\r\nPos3=3\r\nPos4=4\r\nPos5=5\r\n";
    std::string Junk;
    while (Junk.size() <= Most)
        Junk += "junk" + std::to_string(Junk.size()) + "=x\r\n";
    static const char WithNuls[] = "[Cols]\r\nCol1=7\0\0\r\nCP1=\0\r\nPos1=\0\r\n";
    std::vector<TFile> Files = {
        {"exactly the largest", Good + Junk.substr(0, Most - Good.size())},
        {"one byte past", Good + Junk.substr(0, Most + 1 - Good.size())},
        {"150 MB", Good, Int64(150) << 20},
        {"cut in a line", Good.substr(0, Good.size() - 5)},
        {"cut in a name", Good.substr(0, 12)},
        {"more keys than columns",
         Good + IniOf("Col", std::vector<Integer>(5000, 40)).substr(8) + "CP6=6\r\n"},
        {"fewer keys", "[Cols]\r\nCol0=40\r\nCP0=0\r\nCP1=1\r\nPos0=0\r\n"},
        {"NULs in values", std::string(WithNuls, sizeof WithNuls - 1)},
        {"huge numbers", "[Cols]\r\nCol1=99999999999999999999\r\nCP0=2147483648\r\nPos0=2147483648\r\n"},
        {"negative sizes", "[Cols]\r\nCol1=-5\r\nCP0=-1\r\nPos0=-1\r\n"},
        {"a long value", "[Cols]\r\nCol1=" + std::string(500000, '9') + "\r\n"},
    };
    struct TReader {
        std::string Name;
        std::function<void()> Run;
        bool Writes;
    };
    const TReader Readers[] = {
        {"LoadColSizes", [this] { Grid->LoadColSizes(); }, false},
        {"SaveColSizes", [this] { Grid->SaveColSizes(); }, true},
        {"LoadColPositions", [this] { Grid->TZirOvararIzaz::LoadColPositions(); }, false},
        {"SaveColPositions", [this] { Grid->TZirOvararIzaz::SaveColPositions(); }, true},
        {"LoadColumnPositions", [this, Name] { Grid->LoadColumnPositions(FromUtf8(Name), u"Cols"); }, false},
        {"SaveColumnPositions", [this, Name] { Grid->SaveColumnPositions(FromUtf8(Name), u"Cols"); }, true},
    };
    const std::int64_t Resident = ResidentBytesNow();
    for (const TFile& F : Files)
        for (const TReader& R : Readers) {
            { std::ofstream(Name, std::ios::binary | std::ios::trunc) << F.Text; }
            if (F.Size > 0) std::filesystem::resize_file(Name, std::uintmax_t(F.Size));
            const auto FileSize = Int64(std::filesystem::file_size(Name));
            const bool TooLarge = FileSize > Int64(Most);
            std::string Expected = Large;
            Expected.replace(Expected.find("%1"), 2, std::to_string(FileSize));
            const TChildRun Run = RunInChild(
                [&] {
                    const std::string Before = Layout();
                    try {
                        R.Run();
                    } catch (const Exception& E) {
                        if (Layout() != Before) return int(HalfApplied);
                        if (TooLarge && Utf8(E.Message()) != Expected) return int(WrongMessage);
                        if (Int64(std::filesystem::file_size(Name)) != FileSize) return int(HalfApplied);
                        return E.Message().size() > 300 ? int(WrongMessage) : int(Passed);
                    }
                    if (TooLarge) return int(AcceptedBadInput);
                    Grid->Repaint();
                    Pump();
                    return int(Passed);
                },
                120);
            EXPECT_EQ(Run.ExitCode, Passed) << F.Name << " by " << R.Name;
            if (TooLarge) {
                EXPECT_LT(Run.PeakBytes - Resident, std::int64_t(40) << 20) << F.Name << " by " << R.Name;
            }
        }
}

// Every settings file the grid reads (INI files of column sizes, column
// positions and print settings; visual-properties files) is refused at once
// when a named pipe or a device stands in its place, in a child with a time
// limit: nothing waits on a pipe without a writer or reads an endless
// device. A regular file one byte past the reader's bound is refused with
// its size.
TEST_F(PersistedLayoutTest, SettingsFilesThatAreNoRegularFilesOrPastTheirBoundAreRefusedAtOnce) {
    namespace fs = std::filesystem;
    const std::string Name = Ini();
    const String File = FromUtf8(Name);
    enum class TKind { Pipe, Device, PastTheBound };
    struct TReader {
        std::string Name;
        std::function<void()> Run;
        long long Most;
        std::string What; // in the message of a file past the bound
        bool Converts;    // reports an unopened file as "Cannot open file <name>"
    };
    const TReader Readers[] = {
        {"LoadColSizes", [this] { Grid->LoadColSizes(); }, 8388608, "column settings", false},
        {"SaveColSizes", [this] { Grid->SaveColSizes(); }, 8388608, "column settings", false},
        {"LoadColPositions", [this] { Grid->TZirOvararIzaz::LoadColPositions(); }, 8388608, "column settings",
         false},
        {"SaveColPositions", [this] { Grid->TZirOvararIzaz::SaveColPositions(); }, 8388608, "column settings",
         false},
        {"LoadColumnPositions", [this, File] { Grid->LoadColumnPositions(File, u"Cols"); }, 8388608,
         "column settings", false},
        {"SaveColumnPositions", [this, File] { Grid->SaveColumnPositions(File, u"Cols"); }, 8388608,
         "column settings", false},
        {"PrintSettings LoadFromIni", [this, File] { Grid->PrintSettings()->LoadFromIni(File, u"Print"); },
         1048576, "print settings", false},
        {"PrintSettings SaveToIni", [this, File] { Grid->PrintSettings()->SaveToIni(File, u"Print"); },
         1048576, "print settings", false},
        {"LoadVisualProps", [this, File] { Grid->LoadVisualProps(File); }, 1048576, "visual properties",
         true},
    };
    const char* const KindNames[] = {"a named pipe", "/dev/zero", "one byte past the bound"};
    for (const TKind Kind : {TKind::Pipe, TKind::Device, TKind::PastTheBound})
        for (const TReader& R : Readers) {
            const char* KindName = KindNames[int(Kind)];
            fs::remove(Name);
            std::string Expected;
            switch (Kind) {
            case TKind::Pipe:
                ASSERT_EQ(::mkfifo(Name.c_str(), 0600), 0);
                break;
            case TKind::Device:
                fs::create_symlink("/dev/zero", Name);
                break;
            case TKind::PastTheBound:
                std::ofstream(Name, std::ios::binary) << "[Cols]\r\nCol1=40\r\n";
                fs::resize_file(Name, std::uintmax_t(R.Most + 1));
                Expected = "File " + Name + " is too large for " + R.What + " (" +
                           std::to_string(R.Most + 1) + " bytes; at most " + std::to_string(R.Most) + ")";
                break;
            }
            if (Kind == TKind::Pipe || Kind == TKind::Device)
                Expected = R.Converts ? "Cannot open file " + Name
                                      : "Cannot open file \"" + Name + "\". It is not a regular file";
            const fs::file_type Type = fs::symlink_status(Name).type();
            const TChildRun Run = RunInChild(
                [&] {
                    const std::string Before = Layout();
                    try {
                        R.Run();
                    } catch (const Exception& E) {
                        if (Layout() != Before) return int(HalfApplied);
                        if (fs::symlink_status(Name).type() != Type) return int(HalfApplied);
                        return Utf8(E.Message()) == Expected ? int(Passed) : int(WrongMessage);
                    }
                    return int(AcceptedBadInput);
                },
                20);
            EXPECT_EQ(Run.ExitCode, Passed) << KindName << " read by " << R.Name;
        }
    fs::remove(Name);
}

} // namespace persisted_layout

namespace persisted_layout {

// A section refused for what it holds names the store and the section it
// was read from, whichever reader refuses it and whether the program asked
// or the grid read it by itself as its window was made; a file refused as a
// whole names the file. Nothing of the grid, its print settings or the file
// changes.
TEST_F(PersistedLayoutTest, EveryRefusedSettingsSectionNamesItsFileAndSection) {
    const std::string Name = Ini();
    const std::string In = " (in " + Name + " [Cols])";
    const std::string RegistryKey = "Software\\Vandrel\\Refusals";
    const std::string InRegistry = " (in HKEY_CURRENT_USER\\" + RegistryKey + " [Cols])";
    const std::string Width = "' is not a valid column width: it must lie between 0 and 32767";
    const auto PrintSettingsText = [this] {
        TMemIniFile Text(String{});
        Grid->PrintSettings()->WriteTo(Text, u"Print");
        TStringList Lines;
        Text.GetStrings(Lines);
        return Utf8(Lines.Text());
    };
    const auto InRegistryStore = [this, RegistryKey](const std::vector<std::pair<String, String>>& Values) {
        TRegistryIniFile Store(FromUtf8(RegistryKey));
        Store.EraseSection(u"Cols");
        for (const auto& [Key, Value] : Values)
            Store.WriteString(u"Cols", Key, Value);
        Grid->ColumnSize()->SetLocation(clRegistry);
        Grid->ColumnSize()->SetKey(FromUtf8(RegistryKey));
    };
    struct TCase {
        std::string Name;
        std::string File; // the INI file's text
        std::function<void()> Load;
        std::string Message; // empty: accepted
        std::function<void()> Prepare = [] {};
    };
    const auto Sizes = [this] { Grid->LoadColSizes(); };
    const auto GridPositions = [this] { Grid->TZirOvararIzaz::LoadColPositions(); };
    const auto ColumnGridPositions = [this] { Grid->LoadColPositions(); };
    const auto ItemPositions = [this, Name] { Grid->LoadColumnPositions(FromUtf8(Name), u"Cols"); };
    const auto Print = [this, Name] { Grid->LoadPrintSettings(FromUtf8(Name), u"Cols"); };
    // The widths the grid reads as its window is made, reported by the
    // application: a grid of its own on a form of its own.
    const auto AtStart = [this, Name] {
        std::vector<std::string> Reported;
        Application->OnException = [&Reported](TObject*, Exception* E) {
            Reported.push_back(Utf8(E->Message()));
        };
        const auto [F, G] = WidthSavingGridOnItsOwnForm(6, FromUtf8(Name), u"Cols");
        F->Show();
        Pump();
        Application->OnException = nullptr;
        std::vector<Integer> Widths;
        for (Integer c = 0; c < G->ColCount(); ++c)
            Widths.push_back(G->ColWidths(c));
        G->ColumnSize()->SetSave(false);
        const std::vector<Integer> Kept(6, G->DefaultColWidth());
        Free(F);
        if (Widths != Kept) throw Exception(u"widths changed");
        if (Reported.size() != 1)
            throw Exception(u"reported " + IntToStr(Integer(Reported.size())) + u" times");
        throw Exception(FromUtf8(Reported[0]));
    };
    const std::string Nul(1, '\0');
    std::string Huge = "[Cols]\r\nCol1=40\r\n";
    Huge.resize(8388609, ' ');
    std::string HugePrint = "[Cols]\r\nColumnSpacing=40\r\n";
    HugePrint.resize(1048577, ' ');
    std::vector<TCase> Cases = {
        {"widths: not a number", "[Cols]\r\nCol0=40\r\nCol1=4x\r\n", Sizes,
         "'4x' is not a valid integer value" + In},
        {"widths: out of range", "[Cols]\r\nCol2=-5\r\n", Sizes, "'-5" + Width + In},
        {"widths: none shown", IniOf("Col", {40, 0, 0, 0, 0, 0}), Sizes, NoColumnShown + In},
        {"widths: all readable", IniOf("Col", {40, 50, 60, 70, 80, 90}), Sizes, ""},
        {"widths read as the window is made", "[Cols]\r\nCol3=abc\r\n", AtStart,
         "'abc' is not a valid integer value" + In},
        // A control character other than a blank is no part of a number,
        // wherever in the value it stands: the value is damaged, and the
        // message shows the character by its code.
        {"widths: a null byte before the number", "[Cols]\r\nCol0=40\r\nCol1=" + Nul + "71\r\n", Sizes,
         "'<U+0000>71' is not a valid integer value" + In},
        {"widths: a null byte alone before 0", "[Cols]\r\nCol0=" + Nul + "0\r\nCol1=71\r\n", Sizes,
         "'<U+0000>0' is not a valid integer value" + In},
        {"widths: a control character after the number", "[Cols]\r\nCol1=71\x01\r\n", Sizes,
         "'71<U+0001>' is not a valid integer value" + In},
        {"widths: a delete character inside the number", "[Cols]\r\nCol1=7\x7F" "1\r\n", Sizes,
         "'7<U+007F>1' is not a valid integer value" + In},
        {"widths: a null byte read as the window is made", "[Cols]\r\nCol3=" + Nul + "50\r\n", AtStart,
         "'<U+0000>50' is not a valid integer value" + In},
        {"widths in the registry", "",
         [&] {
             InRegistryStore({{u"Col0", u"40"}, {u"Col4", u"99999"}});
             Sizes();
         },
         "'99999" + Width + InRegistry},
        {"positions: not a number", "[Cols]\r\nPos0=0\r\nPos1=z\r\nPos2=2\r\nPos3=3\r\nPos4=4\r\nPos5=5\r\n",
         GridPositions, "'z' is not a valid integer value" + In},
        {"positions: a null byte", "[Cols]\r\nPos0=0\r\nPos1=" + Nul + "1\r\nPos2=2\r\nPos3=3\r\nPos4=4\r\nPos5=5\r\n",
         GridPositions, "'<U+0000>1' is not a valid integer value" + In},
        {"positions: an escape after the number", "[Cols]\r\nPos0=0\r\nPos1=1\r\nPos2=2\x1B\r\nPos3=3\r\nPos4=4\r\nPos5=5\r\n",
         GridPositions, "'2<U+001B>' is not a valid integer value" + In},
        {"positions: a column twice", IniOf("Pos", {0, 1, 2, 2, 4, 5}), GridPositions,
         "The column order names the column of place 2 twice" + In},
        {"positions: a column past the last", IniOf("Pos", {0, 1, 2, 3, 4, 9}), GridPositions,
         "List index out of bounds (9)" + In},
        {"positions: too few", IniOf("Pos", {0, 1, 2, 3, 4}), GridPositions,
         "List index out of bounds (5)" + In},
        {"positions: keys past the columns are not read", IniOf("Pos", {0, 1, 2, 3, 4, 5, 6}), GridPositions,
         ""},
        {"positions in the registry", "",
         [&] {
             InRegistryStore({{u"Pos0", u"0"},
                              {u"Pos1", u"1"},
                              {u"Pos2", u"1"},
                              {u"Pos3", u"3"},
                              {u"Pos4", u"4"},
                              {u"Pos5", u"5"}});
             GridPositions();
         },
         "The column order names the column of place 1 twice" + InRegistry},
        {"column grid positions: a column twice", IniOf("CP", {0, 1, 2, 3, 3, 5}), ColumnGridPositions,
         "The column order names the column of place 3 twice" + In},
        {"column grid positions: a column past the last", IniOf("CP", {0, 1, 2, 3, 4, 6}), ItemPositions,
         "List index out of bounds (6)" + In},
        {"column grid positions: -1 tells no order was saved", IniOf("CP", {0, 1, -1, 3, 4, 5}),
         ColumnGridPositions, ""},
        {"column grid positions: not a number",
         "[Cols]\r\nCP0=0\r\nCP1=1\r\nCP2=2\r\nCP3=x\r\nCP4=4\r\nCP5=5\r\n", ColumnGridPositions,
         ""}, // unreadable: no order was saved
        {"column grid positions: a null byte",
         "[Cols]\r\nCP0=0\r\nCP1=1\r\nCP2=" + Nul + "2\r\nCP3=3\r\nCP4=4\r\nCP5=5\r\n", ColumnGridPositions,
         ""}, // unreadable: no order was saved
        {"column grid positions: too few tell no order was saved", IniOf("CP", {0, 2, 1}),
         ColumnGridPositions, ""},
        {"column grid positions: keys past the columns are not read", IniOf("CP", {0, 2, 1, 3, 4, 5, 6}),
         ItemPositions, ""},
        {"column grid positions: none shown", IniOf("CP", {3, 1, 2, 0, 4, 5}), ItemPositions,
         NoColumnShown + In,
         [this] {
             SetWidths({0, 0, 0, 50, 0, 0});
         }},
        {"positions: none shown", IniOf("Pos", {3, 1, 2, 0, 4, 5}), GridPositions, NoColumnShown + In,
         [this] {
             SetWidths({0, 0, 0, 50, 0, 0});
         }},
        {"column sizes file too large", Huge, Sizes,
         "File " + Name + " is too large for column settings (8388609 bytes; at most 8388608)"},
        {"column positions file too large", Huge, ItemPositions,
         "File " + Name + " is too large for column settings (8388609 bytes; at most 8388608)"},
        {"print settings file too large", HugePrint, Print,
         "File " + Name + " is too large for print settings (1048577 bytes; at most 1048576)"},
        {"print settings: a length that is no number",
         "[Cols]\r\nColumnSpacing=x\r\nFontSize=?\r\n", Print, "'x' is not a valid integer value" + In},
    };
    // A damaged value is quoted character by character, cut after 40
    // characters (one outside the basic plane counts once and is never cut
    // in half), each character that would not show, or would break, reorder
    // or hide the message, written as its code: by every reader, in the box
    // of a grid reading its widths as its window is made too. A file that is
    // no valid UTF-8 reads as Windows-1252; one in UTF-16 may hold a lone
    // surrogate.
    struct TDamaged {
        std::string Name;
        std::string Bytes;    // the value in a UTF-8 (or Windows-1252) file
        std::u16string Units; // else the value in a UTF-16 file
        std::string Quote;
    };
    const std::string Sevens(40, '7');
    const std::string Smile = "\U0001F600";
    const std::vector<TDamaged> Damaged = {
        {"a line separator", "7\u2028" "1", {}, "7<U+2028>1"},
        {"a paragraph separator", "\u2029" "1", {}, "<U+2029>1"},
        {"bidirectional embeddings and overrides", "\u202A\u202B\u202C\u202D\u202E" "1", {},
         "<U+202A><U+202B><U+202C><U+202D><U+202E>1"},
        {"bidirectional isolates", "\u2066" "7\u2067\u2068\u2069", {}, "<U+2066>7<U+2067><U+2068><U+2069>"},
        {"a byte-order mark inside", "7\uFEFF" "1", {}, "7<U+FEFF>1"},
        {"zero-width and soft-hyphen characters", "7\u200B\u200D\u00AD\u2060" "1", {},
         "7<U+200B><U+200D><U+00AD><U+2060>1"},
        {"a format character outside the basic plane", "7\U000E0041", {}, "7<U+E0041>"},
        {"a character outside the basic plane shows", "7" + Smile, {}, "7" + Smile},
        {"a pair straddling the cut", Sevens.substr(1) + Smile + "1", {}, Sevens.substr(1) + Smile + "..."},
        {"forty characters in forty-one code units", Sevens.substr(2) + Smile + "1", {},
         Sevens.substr(2) + Smile + "1"},
        {"a pair just past the cut", Sevens + Smile, {}, Sevens + "..."},
        {"a separator just past the cut", Sevens + "\u2028", {}, Sevens + "..."},
        {"a separator at the cut", Sevens.substr(1) + "\u2028" "1", {}, Sevens.substr(1) + "<U+2028>..."},
        {"invalid UTF-8 read as Windows-1252", "7\xE9\x81" "1", {}, "7\u00E9<U+0081>1"},
        {"a UTF-8 sequence cut short", "7\xF0\x9F\x98", {}, "7\u00F0\u0178\u02DC"},
        {"a lone high surrogate", {}, u"7\xD83D" "1", "7<U+D83D>1"},
        {"a lone low surrogate", {}, u"7\xDE00", "7<U+DE00>"},
    };
    // The file of Before, the value and After, in the value's encoding.
    const auto FileOf = [](const std::string& Before, const TDamaged& D, const std::string& After) {
        if (D.Units.empty()) return Before + D.Bytes + After;
        const std::u16string Text = FromUtf8(Before) + D.Units + FromUtf8(After);
        std::string Bytes = "\xFF\xFE";
        for (const char16_t Unit : Text)
            Bytes += {char(Unit & 0xFF), char(Unit >> 8)};
        return Bytes;
    };
    for (const TDamaged& D : Damaged) {
        const std::string Message = "'" + D.Quote + "' is not a valid integer value" + In;
        Cases.push_back({"widths: " + D.Name, FileOf("[Cols]\r\nCol0=40\r\nCol1=", D, "\r\n"), Sizes, Message});
        Cases.push_back({"positions: " + D.Name,
                         FileOf("[Cols]\r\nPos0=0\r\nPos1=", D, "\r\nPos2=2\r\nPos3=3\r\nPos4=4\r\nPos5=5\r\n"),
                         GridPositions, Message});
        Cases.push_back({"widths read as the window is made: " + D.Name, FileOf("[Cols]\r\nCol3=", D, "\r\n"),
                         AtStart, Message});
        Cases.push_back({"print settings: " + D.Name, FileOf("[Cols]\r\nFontSize=", D, "\r\n"), Print, Message});
    }
    for (const TCase& C : Cases) {
        WriteFile(Name, C.File);
        Grid->ColumnSize()->SetLocation(clIniFile);
        Grid->ColumnSize()->SetKey(FromUtf8(Name));
        C.Prepare();
        const std::string Before = Layout();
        const std::string PrintBefore = PrintSettingsText();
        std::string Message;
        try {
            C.Load();
        } catch (const Exception& E) {
            Message = Utf8(E.Message());
            EXPECT_EQ(Layout(), Before) << C.Name;
            EXPECT_EQ(PrintSettingsText(), PrintBefore) << C.Name;
        }
        EXPECT_EQ(Message, C.Message) << C.Name;
        EXPECT_EQ(ReadFileBytes(FromUtf8(Name)), C.File) << C.Name;
        Grid->UnHideColumnsAll();
        for (Integer c = 0; c < Grid->ColCount(); ++c)
            Grid->SetColWidths(c, Grid->DefaultColWidth());
    }
}

} // namespace persisted_layout

namespace persisted_layout {

// The widths a grid saves by itself are those of its shown columns, by shown
// index. A fresh grid gets each back on its own column however the program
// restores the arrangement of then (the saved order, the columns it had
// hidden): in any order, before its window is made or after. A column
// hidden at the save keeps the width it has, and a hide after the restore
// moves no width onto another column. A seeded chain of program moves,
// hides, shows and widths makes each saved arrangement.
TEST_F(PersistedLayoutTest, SavedWidthsComeBackOnTheirColumnsWhereverTheProgramRestoresTheArrangement) {
    const String File = FromUtf8(Ini());
    const String RegistryKey = u"Software\\Vandrel\\RestoredWidths";
    for (int Seed = 0; Seed < 48; ++Seed) {
        std::mt19937 Random{unsigned(Seed)};
        const bool ColumnGrid = Seed % 2 == 1;
        const Integer N = 4 + Seed % 5;
        const Integer Fixed = Seed % 3 == 0 ? 1 : 0;
        // Every store, and every save: the form's close, or the program's own.
        const bool Registry = Seed / 2 % 2 == 1;
        const bool ExplicitSave = Seed / 4 % 2 == 1;
        std::filesystem::remove(Ini());
        TRegistryIniFile(RegistryKey).EraseSection(u"Cols");
        const auto Design = [](Integer Id) { return 40 + 7 * Id; };
        // A grid as the program makes it; row 1 names each column.
        const auto Make = [&](TForm*& F) -> TZirOvararIzaz* {
            F = Create<TForm>(nullptr);
            F->SetBounds(0, 0, 900, 200);
            TZirOvararIzaz* G = ColumnGrid ? static_cast<TZirOvararIzaz*>(Create<TVarErozidOvur>(F))
                                           : Create<TZirOvararIzaz>(F);
            G->SetParent(F);
            G->SetColCount(N);
            G->SetRowCount(3);
            G->SetFixedCols(Fixed);
            for (Integer k = 0; k < N; ++k) {
                G->SetCells(k, 1, u"C" + IntToStr(k));
                G->SetColWidths(k, Design(k));
            }
            G->ColumnSize()->SetLocation(Registry ? clRegistry : clIniFile);
            G->ColumnSize()->SetKey(Registry ? RegistryKey : File);
            G->ColumnSize()->SetSection(u"Cols");
            G->ColumnSize()->SetSave(true);
            return G;
        };
        const auto Id = [](TZirOvararIzaz* G, Integer Real) {
            return StrToInt(G->AllGridCells(Real, 1).substr(1));
        };
        const auto RealOf = [&](TZirOvararIzaz* G, Integer Wanted) {
            for (Integer c = 0; c < G->AllColCount(); ++c)
                if (Id(G, c) == Wanted) return c;
            return -1;
        };
        // Each column's width by its name, and the names in their order.
        const auto Widths = [&](TZirOvararIzaz* G) {
            std::vector<Integer> W(size_t(N), -1);
            for (Integer c = 0; c < G->AllColCount(); ++c)
                W[size_t(Id(G, c))] = G->AllColWidths(c);
            return W;
        };
        const auto Order = [&](TZirOvararIzaz* G) {
            std::string Text;
            for (Integer c = 0; c < G->AllColCount(); ++c)
                Text += std::to_string(Id(G, c)) + (G->IsHiddenColumn(c) ? "h " : " ");
            return Text;
        };

        TForm* F = nullptr;
        TZirOvararIzaz* G = Make(F);
        F->Show();
        Pump();
        std::string Chain;
        for (int Step = 0; Step < 10; ++Step) {
            const Integer Normal = G->ColCount() - Fixed;
            switch (Random() % 4) {
            case 0:
                if (Normal >= 2) {
                    const Integer From = Fixed + Integer(Random() % unsigned(Normal));
                    const Integer To = Fixed + Integer(Random() % unsigned(Normal));
                    G->MoveColumn(From, To);
                    Chain += "move " + std::to_string(From) + ">" + std::to_string(To) + "; ";
                }
                break;
            case 1:
                if (Normal >= 3) {
                    const Integer Real = G->RealColIndex(Fixed + Integer(Random() % unsigned(Normal)));
                    G->HideColumn(Real);
                    Chain += "hide " + std::to_string(Real) + "; ";
                }
                break;
            case 2:
                if (G->NumHiddenColumns() > 0) {
                    std::vector<Integer> Hidden;
                    for (Integer c = 0; c < G->AllColCount(); ++c)
                        if (G->IsHiddenColumn(c)) Hidden.push_back(c);
                    const Integer Real = Hidden[Random() % Hidden.size()];
                    G->UnHideColumn(Real);
                    Chain += "show " + std::to_string(Real) + "; ";
                }
                break;
            default: {
                const Integer Col = Integer(Random() % unsigned(G->ColCount()));
                const Integer Width = 20 + Integer(Random() % 150);
                G->SetColWidths(Col, Width);
                Chain += "width " + std::to_string(Col) + "=" + std::to_string(Width) + "; ";
            }
            }
        }
        // The shown columns come back with their widths; a hidden one keeps
        // the width it is made with.
        std::vector<Integer> Expected = Widths(G);
        std::vector<Integer> HiddenIds;
        for (Integer c = 0; c < G->AllColCount(); ++c)
            if (G->IsHiddenColumn(c)) {
                HiddenIds.push_back(Id(G, c));
                Expected[size_t(Id(G, c))] = Design(Id(G, c));
            }
        const std::string Arrangement = Order(G);
        G->SaveColPositions();
        if (ExplicitSave) {
            G->SaveColSizes();
            G->ColumnSize()->SetSave(false);
        }
        Free(F);

        // The restore: the order and each hide, shuffled, the window made
        // at any point among them.
        std::vector<Integer> Steps(HiddenIds.begin(), HiddenIds.end());
        Steps.push_back(-1); // the saved order
        std::shuffle(Steps.begin(), Steps.end(), Random);
        const size_t Window = Random() % (Steps.size() + 1);
        TForm* F2 = nullptr;
        TZirOvararIzaz* G2 = Make(F2);
        std::string Restore;
        for (size_t k = 0; k <= Steps.size(); ++k) {
            if (k == Window) {
                F2->Show();
                Pump();
                Restore += "window; ";
            }
            if (k == Steps.size()) break;
            if (Steps[k] < 0) {
                G2->LoadColPositions();
                Restore += "positions; ";
            } else {
                G2->HideColumn(RealOf(G2, Steps[k]));
                Restore += "hide C" + std::to_string(Steps[k]) + "; ";
            }
        }
        const std::string Trace = "seed " + std::to_string(Seed) + (ColumnGrid ? " column grid" : " grid") +
                                  (Registry ? " registry" : " INI") + (ExplicitSave ? " saved" : " closed") +
                                  "\n chain: " + Chain + "\n restore: " + Restore;
        EXPECT_EQ(Order(G2), Arrangement) << Trace;
        EXPECT_EQ(Widths(G2), Expected) << Trace;
        // A hide after the restore leaves every width on its column.
        if (G2->ColCount() - Fixed >= 2) {
            const Integer Real = G2->RealColIndex(Fixed);
            const std::vector<Integer> Before = Widths(G2);
            G2->HideColumn(Real);
            EXPECT_EQ(Widths(G2), Before) << Trace << "\n then hide " << Real;
        }
        G2->ColumnSize()->SetSave(false);
        Free(F2);
    }
}

// A saved layout is taken in exactly the shape the grid writes it, or refused
// whole with a message saying what is wrong: one table of damaged column
// orders, each brought by a state string, by the string grid's "Pos" keys and
// by the column grid's "CP" keys, and of damaged state strings; nothing of
// the grid or the file changes. What the grid writes, arranged and with a
// column hidden, reads back as it was.
TEST_F(PersistedLayoutTest, DamagedStatesAndPositionsAreRefusedWholeSayingWhatIsWrong) {
    const std::string Name = Ini();
    const std::string In = " (in " + Name + " [Cols])";
    const std::string Widths = "40,50,60,70,80,90", Shown = "1,1,1,1,1,1";
    // The reasons for the state string, the string grid's "Pos" keys and the
    // column grid's "CP" keys; empty: accepted. A "CP" key of a column that
    // is missing, unreadable or -1 tells that no order was saved.
    struct TOrderCase {
        std::string Name;
        std::vector<std::string> Places;
        std::string StateReason, PosReason, CpReason;
    };
    const std::string Twice = "The column order names the column of place 1 twice";
    const std::vector<TOrderCase> Orders = {
        {"sound", {"0", "2", "1", "3", "4", "5"}, "", "", ""},
        {"a place too few",
         {"0", "2", "1", "3", "4"},
         "List index out of bounds (5)",
         "List index out of bounds (5)",
         ""},
        {"a place too many",
         {"0", "2", "1", "3", "4", "5", "6"},
         "The column state holds 7 places for 6 columns",
         "",
         ""}, // keys past the columns are not read
        {"a negative place",
         {"0", "2", "-1", "3", "4", "5"},
         "List index out of bounds (-1)",
         "List index out of bounds (-1)",
         ""},
        {"a place past the last",
         {"0", "2", "1", "3", "4", "99999"},
         "List index out of bounds (99999)",
         "List index out of bounds (99999)",
         "List index out of bounds (99999)"},
        {"a place twice", {"0", "1", "1", "3", "4", "5"}, Twice, Twice, Twice},
        {"a place that is no number",
         {"0", "2", "1", "x", "4", "5"},
         "'x' is not a valid integer value",
         "'x' is not a valid integer value",
         ""},
        {"a place beyond an integer",
         {"0", "2", "1", "3", "4", "2147483648"},
         "'2147483648' is not a valid integer value",
         "'2147483648' is not a valid integer value",
         ""},
    };
    struct TRoute {
        std::string Name, Prefix;
        std::function<void()> Load;
    };
    const TRoute Routes[] = {
        {"string grid positions", "Pos", [this] { Grid->TZirOvararIzaz::LoadColPositions(); }},
        {"column grid positions", "CP", [this] { Grid->LoadColPositions(); }},
    };
    // Loads and checks: the message (empty: accepted), and nothing changed
    // by a refusal, the file least of all.
    const auto Check = [&](const std::string& What, const std::string& File,
                           const std::function<void()>& Load, const std::string& Message) {
        WriteFile(Name, File);
        const std::string Before = Layout();
        std::string Got;
        try {
            Load();
        } catch (const Exception& E) {
            Got = Utf8(E.Message());
            EXPECT_EQ(Layout(), Before) << What;
        }
        EXPECT_EQ(Got, Message) << What;
        EXPECT_EQ(ReadFileBytes(FromUtf8(Name)), File) << What;
        Grid->ResetColumnOrder();
        Grid->UnHideColumnsAll();
        Grid->SetColCount(6);
    };
    for (const TOrderCase& C : Orders) {
        std::string Joined, Keys;
        for (size_t k = 0; k < C.Places.size(); ++k) {
            Joined += (k ? "," : "") + C.Places[k];
            Keys += "%K" + std::to_string(k) + "=" + C.Places[k] + "\r\n";
        }
        const std::string State = "6#" + Widths + "#" + Joined + "#" + Shown;
        Check(
            "state string, " + C.Name, "", [&] { Grid->StringToColumnStates(FromUtf8(State)); },
            C.StateReason.empty() ? "" : InState(C.StateReason, State));
        for (const TRoute& R : Routes) {
            const auto WithPrefix = [&](std::string Text) {
                for (size_t At = Text.find("%K"); At != std::string::npos; At = Text.find("%K", At))
                    Text.replace(At, 2, R.Prefix);
                return Text;
            };
            const std::string& Reason = R.Prefix == "CP" ? C.CpReason : C.PosReason;
            Check(R.Name + ", " + C.Name, "[Cols]\r\n" + WithPrefix(Keys), R.Load,
                  Reason.empty() ? "" : Reason + In);
        }
    }
    // Sections without positions hold no saved order: nothing happens. A
    // key of another name is no position.
    for (const TRoute& R : Routes) {
        Check(R.Name + ", none saved", "[Cols]\r\nCol1=40\r\nOther=1\r\n", R.Load, "");
        Check(R.Name + ", a number with a leading zero", "[Cols]\r\n" + R.Prefix + "01=1\r\n", R.Load, "");
    }

    // Every other damage of a state string: its fields, widths, count and
    // visibilities, each entry written as the grid writes integers.
    const std::string Order = "0,1,2,3,4,5";
    const std::string Width = "' is not a valid column width: it must lie between 0 and 32767";
    const std::string Visibility = "' is not a valid column visibility: it must lie between 0 and 1";
    const std::string Count = "' is not a valid column count: it must lie between 2 and 100000";
    const std::string NoInteger = "' is not a valid integer value";
    const std::vector<std::pair<std::string, std::string>> States = {
        {"6#" + Widths + "#" + Order + "#" + Shown, ""},
        {"6#" + Widths + "##" + Shown, ""}, // the columns in their initial order
        {"6#" + Widths + "#" + Order + "#1,1,2,1,1,1", "'2" + Visibility},
        {"6#" + Widths + "#" + Order + "#1,1,1,1,-1,1", "'-1" + Visibility},
        {"6#" + Widths + "#" + Order + "#1,1,1,1,1,1,0,0",
         "The column state holds 8 visibilities for 6 columns"},
        {"6#" + Widths + "#" + Order + "#1,1,1,1,1", "List index out of bounds (5)"},
        {"6#" + Widths + "#" + Order + "#", "List index out of bounds (0)"},
        {"6#" + Widths + "#" + Order,
         "The column state holds 3 fields: it must hold 4 (count, widths, order and visibility)"},
        {"6#" + Widths,
         "The column state holds 2 fields: it must hold 4 (count, widths, order and visibility)"},
        {"6#" + Widths + "#" + Order + "#" + Shown + "#junk",
         "The column state holds 5 fields: it must hold 4 (count, widths, order and visibility)"},
        {"6#40,50,,70,80,90#" + Order + "#" + Shown, "'" + NoInteger},
        {"6# 40,50,60,70,80,90#" + Order + "#" + Shown, "' 40" + NoInteger},
        {"6#40,+50,60,70,80,90#" + Order + "#" + Shown, "'+50" + NoInteger},
        {"6#40,$32,60,70,80,90#" + Order + "#" + Shown, "'$32" + NoInteger},
        {"6#40,050,60,70,80,90#" + Order + "#" + Shown, "'050" + NoInteger},
        {"6#40,-0,60,70,80,90#" + Order + "#" + Shown, "'-0" + NoInteger},
        {"6#40,32768,60,70,80,90#" + Order + "#" + Shown, "'32768" + Width},
        {"6#40,-5,60,70,80,90#" + Order + "#" + Shown, "'-5" + Width},
        {"6#40,50,60#" + Order + "#" + Shown, "List index out of bounds (3)"},
        {"6#40,50,60,70,80#" + Order + "#1,1,0,1,1,1", ""}, // widths of the shown columns only
        {"6#40,50,60,70#" + Order + "#1,1,0,1,1,1", "List index out of bounds (4)"},
        {"6#" + Widths + ",100#" + Order + "#" + Shown, "The column state holds 7 widths for 6 columns"},
        {"06#" + Widths + "#" + Order + "#" + Shown, "'06" + NoInteger},
        {"1#40#0#1", "'1" + Count},
        {"100001#40#0#1", "'100001" + Count},
        {"#", "The column state holds 2 fields: it must hold 4 (count, widths, order and visibility)"},
        {"6#40,0,0,0,0,0#" + Order + "#" + Shown, NoColumnShown},
    };
    for (const auto& [State, Reason] : States)
        Check(
            "state string " + State, "", [&] { Grid->StringToColumnStates(FromUtf8(State)); },
            Reason.empty() ? "" : InState(Reason, State));

    // What the grid writes reads back: arranged, a column hidden, widths set.
    // The column first at place 2 is hidden: it stands at 3 once arranged.
    Grid->ArrangeColumn(4, 2);
    Grid->HideColumn(3);
    Grid->SetColWidths(1, 33);
    const String Written = Grid->ColumnStatesToString();
    // Saved over the longer runs a grid of more columns left: the keys past
    // the columns go, the section's other keys stay.
    WriteFile(Name, "[Cols]\r\nOther=1\r\n" + IniOf("Pos", {0, 1, 2, 3, 4, 5, 6, 7}).substr(8) +
                        IniOf("CP", {7, 6, 5, 4, 3, 2, 1, 0}).substr(8));
    Grid->TZirOvararIzaz::SaveColPositions();
    Grid->SaveColPositions();
    const std::string Saved = ReadFileBytes(FromUtf8(Name));
    EXPECT_EQ(Saved.find("Other=1\r\n"), Saved.find("[Cols]\r\n") + 8) << Saved;
    EXPECT_EQ(Saved.find("Pos6="), std::string::npos) << Saved;
    EXPECT_EQ(Saved.find("CP6="), std::string::npos) << Saved;
    const std::string Arranged = Layout();
    for (const auto& Load : std::vector<std::function<void()>>{
             [&] { Grid->StringToColumnStates(Written); },
             [this] { Grid->TZirOvararIzaz::LoadColPositions(); }, [this] { Grid->LoadColPositions(); }}) {
        Grid->ResetColumnOrder();
        Grid->HideColumn(2);
        Grid->SetColWidths(1, 33);
        ASSERT_NE(Layout(), Arranged);
        EXPECT_NO_THROW(Load());
        EXPECT_EQ(Layout(), Arranged);
    }
}

} // namespace persisted_layout
