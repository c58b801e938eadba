// The new-project wizard and the peak editor on the real core: a copy of the
// installed project database and of the example scenario database, with the
// example lateral-entry files.

#include "OddsAndEnds/VANDRELRegistry.h"
#include "ProjectDatabaseFixture.h"
#include "UiTestSupport.h"
#include "core/CropGroupCache.h"
#include "grid/GridCombo.h"
#include "grid/VarErozidOvur.h"
#include "os/WindowsPath.h"
#include "rtltesting/TestFiles.h"
#include "ui/PeakInput.h"
#include "ui/PecPeak.h"
#include "ui/UiGlobals.h"
#include "ui/UnsavedChanges.h"
#include "ui/UserWizard.h"
#include "vcl/Dialogs.h"
#include "vcl/PageControl.h"
#include "vcl/StdCtrls.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/Paint.h"

#include <filesystem>

// The embedded Firebird engine keeps its converters and plugin records for
// the life of the process; LeakSanitizer cannot scan its thread-local
// storage.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
}

using namespace winapi;

namespace {

using TKind = TScriptedUserInteraction::TCallKind;

const String ExampleFolder = FromUtf8(VANDREL_EXAMPLE_SCENARIO "/");

class TWizardDataModule : public TdmDataObjects {
public:
    TWizardDataModule() : TdmDataObjects(nullptr) {}
    using TdmData::OpenProjectDatabase;
    using TdmDataObjects::OpenScenarioDatabase;
};

class TExampleLibrary : public ISubstanceLibrary {
public:
    String GetSubstanceChecksumByGUID(const String& GUID) override { return u"sum of " + GUID; }
    String GetSubstanceCode(const String&) override { return u"Examplofen"; }
};

class UiWizard : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        TVANDRELRegistry::CreateSingleton(ProgramKeyName);
        os::SetDriveRoot(u'C', ExampleFolder);
        {
            TRegistry Registry;
            ASSERT_TRUE(Registry.OpenKey(u"SOFTWARE\\Brennhoven\\VANDREL142", true));
            Registry.WriteString(u"Datapath", Folder.Path());
        }
        ClearDataPath();
        GetDataPath();
        ASSERT_TRUE(ForceDirectories(GetDataDir()));
        ASSERT_TRUE(ForceDirectories(GetProjectsDir()));
        ASSERT_TRUE(CopyFile(FromUtf8(VANDREL_PROJECT_DATABASE), GetDataDir() + u"VANDREL.db", false));
        ASSERT_TRUE(CopyFile(FromUtf8(VANDREL_EXAMPLE_SCENARIO_DATABASE), Folder / u"travo.fdb", false));
        TVANDRELRegistry::GetSingleton().HKCUSetStr(TravoDBValueName, Folder / u"travo.fdb");
        dm = Create<TWizardDataModule>();
        dm->SetSubstanceLibrary(&Library);
        dm->OpenScenarioDatabase();
        dm->OpenProjectDatabase(GetDataDir() + u"VANDREL.db");
        dmDataObjects = dm;
        dm->ExecDWTQuery(u"INSERT INTO Projects (Name) VALUES ('Stored')");
    }
    void TearDown() override {
        dmDataObjects = nullptr;
        Free(dm);
        FreeCropGroupCache();
        ClearDataPath();
        TVANDRELRegistry::DestroySingleton();
        UiTest::TearDown();
    }

    // The wizard being shown.
    TfrmUserWizard* W() {
        auto* Wizard = dynamic_cast<TfrmUserWizard*>(Screen->ActiveForm());
        EXPECT_NE(Wizard, nullptr);
        return Wizard;
    }
    // A click on the control's middle, handled by the modal loop.
    void ClickLater(const TControl& Control) {
        const TPoint Centre = Control.ClientToScreen(TPoint{Control.Width() / 2, Control.Height() / 2});
        Backend->Click(Centre.X, Centre.Y);
    }
    // Page 1 with the fruit and vegetables project chosen.
    void ChooseFruitAndVegetables() {
        TComboBox& Combo = *W()->cmbTravoProjects();
        Combo.SetItemIndex(Combo.Items()->IndexOf(u"Examplofen_fruit_veg"));
        W()->cmbTravoProjectsChange(&Combo);
    }
    // Page 2 with a grouping for each run (every crop here has several).
    void ChooseGroupings() {
        W()->grdCrops()->SetCells(1, 1, u"Apples and pears");
        W()->grdCrops()->SetCells(1, 4, u"Leafy vegetables");
        W()->grdCrops()->SetCells(1, 5, u"Cabbages");
    }
    void FillPeakRow(Integer Row, const String& Peak, const String& Date, const String& Cause) {
        TVarErozidOvur& Grid = *W()->grdPec();
        // A refusal left its cell's editor open; it would write its own text
        // back over what is set here.
        Grid.HideInplaceEdit();
        Grid.SetCells(PeakColPeak, Row, Peak);
        Grid.SetCells(PeakColDate, Row, Date);
        Grid.SetCells(PeakColCausedBy, Row, Cause);
    }
    void FillPeaks() {
        FillPeakRow(1, u"1.25", u"18-may-1985", u"spray drift");
        FillPeakRow(2, u"0.5", u"10-apr-1985", u"drainage");
        FillPeakRow(3, u"2", u"26-jul-1985", u"spray drift");
    }
    // A click in the middle of a cell of a grid.
    void ClickCell(TVarErozidOvur& Grid, Integer Col, Integer Row) {
        const TRect R = Grid.CellRect(Col, Row);
        const TPoint P = Grid.ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
        Backend->Click(P.X, P.Y);
    }
    // Steps that pick a grouping in a row's list editor: a click on the
    // cell, then the first letter of the grouping and Enter.
    void PickGrouping(std::vector<std::function<void()>>& Script, Integer Row, const String& Letter) {
        Script.push_back([this, Row] { ClickCell(*W()->grdCrops(), 1, Row); });
        Script.push_back([this, Letter] {
            Backend->TypeText(Letter);
            Backend->TypeKey(VK_RETURN);
        });
    }
    // Steps that type a peak, a date and pick a cause in a peak grid row.
    void TypePeakRow(std::vector<std::function<void()>>& Script, const std::function<TVarErozidOvur&()>& Grid,
                     Integer Row, const String& Peak, const String& Date, const String& Cause) {
        Script.push_back([=, this] { ClickCell(Grid(), PeakColPeak, Row); });
        Script.push_back([=, this] { Backend->TypeText(Peak); });
        Script.push_back([=, this] { ClickCell(Grid(), PeakColDate, Row); });
        Script.push_back([=, this] { Backend->TypeText(Date); });
        Script.push_back([=, this] { ClickCell(Grid(), PeakColCausedBy, Row); });
        Script.push_back([=, this] {
            Backend->TypeText(Cause);
            Backend->TypeKey(VK_RETURN);
        });
    }
    // Steps that empty a masked date cell with keys: a click on the cell and
    // one in its editor (after a pick in a list editor the grid shows the
    // next editor only then), the caret to its end, then Backspace over
    // every position.
    void EmptyDate(std::vector<std::function<void()>>& Script, const std::function<TVarErozidOvur&()>& Grid,
                   Integer Row) {
        Script.push_back([=, this] { ClickCell(Grid(), PeakColDate, Row); });
        Script.push_back([=, this] { ClickCell(Grid(), PeakColDate, Row); });
        Script.push_back([this] {
            Backend->TypeKey(VK_END);
            for (Integer I = 0; I < 11; ++I) Backend->TypeKey(VK_BACK);
        });
    }
    // Steps from page 1 to the name on page 4: the fruit and vegetables
    // project, a grouping for each run, the peaks.
    std::vector<std::function<void()>> StepsToTheName() {
        return {[this] {
                    ChooseFruitAndVegetables();
                    ClickLater(*W()->btnNext());
                },
                [this] {
                    ChooseGroupings();
                    ClickLater(*W()->btnNext());
                },
                [this] {
                    FillPeaks();
                    ClickLater(*W()->btnNext());
                }};
    }
    Integer Page() { return W()->pagPages()->ActivePageIndex(); }
    Integer ProjectCount() { return dm->ExecDWTQuery(u"SELECT count(*) FROM Projects")->Fields(0)->AsInteger(); }

    TRegistrySandbox Registry;
    TTestFolder Folder;
    TExampleLibrary Library;
    TWizardDataModule* dm = nullptr;
};

} // namespace

TEST_F(UiWizard, RunsFromTheFirstPageToFinishAndStoresTheProject) {
    std::vector<String> Captions;
    Steps({
        [&] {
            Captions.push_back(W()->Caption());
            EXPECT_FALSE(W()->btnBack()->Enabled());
            EXPECT_FALSE(W()->btnFinish()->Enabled());
            ChooseFruitAndVegetables();
            ClickLater(*W()->btnNext());
        },
        [&] {
            Captions.push_back(W()->Caption());
            TVarErozidOvur& Crops = *W()->grdCrops();
            // Three runs with three, one and two applications.
            EXPECT_EQ(Crops.RowCount(), 7);
            EXPECT_EQ(Crops.Cells(0, 0), u"FOCUS D3 Crop");
            EXPECT_EQ(Crops.Cells(3, 0), u"Appl. rate [kg/ha]");
            EXPECT_EQ(Crops.ColWidths(1), 187);
            EXPECT_EQ(Crops.Cells(3, 1), u"0.7500");
            EXPECT_EQ(Crops.Cells(0, 4), u"Vegetables, leafy_2");
            EXPECT_EQ(Crops.Cells(1, 4), u"<select Korvalis crop>");
            EXPECT_EQ(Crops.Cells(0, 2) + Crops.Cells(1, 2) + Crops.Cells(2, 2), u"");
            EXPECT_EQ(Crops.Cells(4, 3), u"18-may-1985");
            ChooseGroupings();
            ClickLater(*W()->btnNext());
        },
        [&] {
            Captions.push_back(W()->Caption());
            EXPECT_EQ(W()->grdPec()->RowCount(), 4);
            EXPECT_EQ(W()->grdPec()->Cells(2, 0), u"PEC_FOCUS_NL,D3 [ug/l] *");
            // The hint comes through the event the layout binds.
            String Hint;
            ASSERT_TRUE(W()->grdPec()->OnGridHint);
            W()->grdPec()->OnGridHint(W()->grdPec(), 1, PeakColDate, Hint);
            EXPECT_EQ(Hint, u"Fill in correct date ([dd-mon-yyyy], e.g. 12-apr-2008)");
            EXPECT_EQ(W()->grdPec()->Cells(1, 3), u"Cabbages");
            FillPeaks();
            ClickLater(*W()->btnNext());
        },
        [&] {
            Captions.push_back(W()->Caption());
            EXPECT_EQ(W()->ActiveControl(), W()->edtName());
            EXPECT_TRUE(W()->btnFinish()->Enabled());
            EXPECT_FALSE(W()->btnNext()->Enabled());
            Backend->TypeText(u"Wizard_project");
        },
        [&] {
            W()->edtDescription()->SetText(u"made by the wizard");
            ClickLater(*W()->btnFinish());
        },
    });
    const Integer ID = TfrmUserWizard::Execute();
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(Captions, (std::vector<String>{u"Wizard: Select MIRETH project (1/4)",
                                             u"Wizard: View applications (2/4)", u"Wizard: Enter Peak (3/4)",
                                             u"Wizard: Finish VANDREL project info (4/4)"}));
    ASSERT_GT(ID, 0);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_TRUE(User.Calls().empty());

    TDWProject Stored;
    dm->ReadDWTProject(Stored, ID);
    EXPECT_EQ(Stored.Name(), u"Wizard_project");
    EXPECT_EQ(Stored.Description, u"made by the wizard");
    EXPECT_TRUE(DirectoryExists(GetProjectsDir() + u"Wizard_project"));
    EXPECT_EQ(Stored.Substance()->GUID(), u"{6A0E2F4C-1B7D-4E59-9C31-2D8F0A4B7E11}");
    const TOwnedList<TRun>& Runs = Stored.TRAVOProject()->Runs();
    ASSERT_EQ(Runs.Count(), 3);
    struct TExpected {
        Double Peak;
        String Date, Cause, Grouping;
    };
    const TExpected Expected[] = {{1.25, u"18-may-1985", u"spray drift", u"Apples and pears"},
                                  {0.5, u"10-apr-1985", u"drainage", u"Leafy vegetables"},
                                  {2, u"26-jul-1985", u"spray drift", u"Cabbages"}};
    for (Integer I = 0; I < 3; ++I) {
        const TRun& Run = *Runs.Items(I);
        EXPECT_TRUE(Run.valid) << I;
        EXPECT_DOUBLE_EQ(Run.PEC_peak, Expected[I].Peak) << I;
        EXPECT_EQ(Run.Date_peak, Expected[I].Date) << I;
        EXPECT_EQ(Run.sCausedBy, Expected[I].Cause) << I;
        if (!Expected[I].Grouping.empty()) {
            EXPECT_EQ(Run.KorvalisCrop()->KV_NameE, Expected[I].Grouping) << I;
        }
        EXPECT_FALSE(Run.KorvalisCrop()->ID.empty()) << I;
    }
}

// A peak cell takes only the digits a peak is read from; other number
// characters are refused while typing, as letters are.
TEST_F(UiWizard, APeakCellRefusesDigitsOfOtherScriptsWhileTyping) {
    struct TCase {
        String Typed, Shown;
    };
    const TCase Cases[] = {
        {u"1.75", u"1.75"},
        {u"\u0663\u0665", u""},             // Arabic-Indic
        {u"3\u06F55", u"35"},                // extended Arabic-Indic
        {u"\u0969.\u096B", u"."},           // Devanagari
        {u"\uFF13\uFF15", u""},             // fullwidth
        {u"1\u00BD", u"1"},                  // one half
        {u"2\u00B2", u"2"},                  // superscript two
        {u"1x5", u"15"},                      // a letter
    };
    std::vector<std::function<void()>> Script{
        [&] {
            ChooseFruitAndVegetables();
            ClickLater(*W()->btnNext());
        },
        [&] {
            ChooseGroupings();
            ClickLater(*W()->btnNext());
        },
    };
    for (const TCase& C : Cases) {
        Script.push_back([&] {
            ASSERT_EQ(Page(), 2);
            FillPeakRow(1, u"", u"18-may-1985", u"drainage");
            ClickCell(*W()->grdPec(), PeakColPeak, 1);
        });
        Script.push_back([&] {
            Backend->TypeText(C.Typed);
            Backend->TypeKey(VK_RETURN);
        });
        Script.push_back([&] { EXPECT_EQ(W()->grdPec()->Cells(PeakColPeak, 1), C.Shown) << Narrow(C.Typed); });
    }
    Script.push_back([&] { Backend->TypeKey(VK_ESCAPE); });
    Steps(Script);
    TfrmUserWizard::Execute();
    EXPECT_TRUE(StepsDone());
}

TEST_F(UiWizard, PeakRowsAreCheckedInOrderWithTheirMessagesAndTheRangeQuestion) {
    struct TCase {
        String Peak, Date, Cause;
        String Error;       // the error box, empty: none
        bool Asks = false;  // the range question (answered No)
        Integer Col = -1;   // the current column after a refusal
    };
    const TCase Cases[] = {
        {u"", u"18-may-1985", u"drainage", u"Enter a value", false, PeakColPeak},
        {u"1", u"", u"drainage", u"Enter a value", false, PeakColDate},
        {u"1", u"18-may-1985", u"", u"Enter a value", false, PeakColCausedBy},
        {u"1,5", u"18-may-1985", u"drainage", u"Invalid input", false, PeakColPeak},
        {u"0.0009", u"18-may-1985", u"drainage", u"", true, PeakColPeak},
        {u"1000001", u"18-may-1985", u"drainage", u"", true, PeakColPeak},
        {u"1", u"29-feb-2007", u"drainage", u"Invalid Date peak", false, PeakColDate},
        {u"1", u"31-apr-2008", u"drainage", u"Invalid Date peak", false, PeakColDate},
        {u"1", u"00-apr-2008", u"drainage", u"Invalid Date peak", false, PeakColDate},
        {u"0.001", u"29-feb-2008", u"drainage", u""},
        {u"1000000", u"12-APR-2008", u"drainage", u""},
    };
    std::vector<std::function<void()>> Script{
        [&] {
            ChooseFruitAndVegetables();
            ClickLater(*W()->btnNext());
        },
        [&] {
            ChooseGroupings();
            ClickLater(*W()->btnNext());
        },
    };
    for (const TCase& C : Cases) {
        Script.push_back([&] {
            ASSERT_EQ(Page(), 2);
            FillPeaks();
            FillPeakRow(2, C.Peak, C.Date, C.Cause);
            Boxes.clear();
            if (C.Asks) User.AnswerConfirm(false);
            ClickLater(*W()->btnNext());
        });
        Script.push_back([&] {
            const bool Refused = !C.Error.empty() || C.Asks;
            EXPECT_EQ(Page(), Refused ? 2 : 3) << Narrow(C.Peak + u" " + C.Date);
            EXPECT_EQ(Boxes, C.Error.empty() ? std::vector<String>{} : std::vector<String>{C.Error})
                << Narrow(C.Peak + u" " + C.Date);
            if (Refused) {
                EXPECT_EQ(W()->grdPec()->Row(), 2);
                EXPECT_EQ(W()->grdPec()->Col(), C.Col) << Narrow(C.Peak + u" " + C.Date);
            } else {
                ClickLater(*W()->btnBack());
            }
        });
    }
    Script.push_back([&] { Backend->TypeKey(VK_ESCAPE); });
    Steps(Script);
    const Integer Before = ProjectCount();
    EXPECT_EQ(TfrmUserWizard::Execute(), -1);
    EXPECT_TRUE(StepsDone());
    EXPECT_TRUE(User.AllAnswersUsed());
    EXPECT_EQ(User.Texts(TKind::Confirm),
              std::vector<String>(2, u"Are you sure the PEC value for crop Vegetables, leafy_2 is correct?"));
    EXPECT_EQ(ProjectCount(), Before); // Escape stores nothing
}

// The grouping of a run is picked with keys in its row's list editor,
// which offers that crop's groupings; a row the cursor leaves without a
// pick keeps its "<select Korvalis crop>".
TEST_F(UiWizard, AGroupingIsPickedInTheListEditorOfItsRow) {
    String Listed, LeftBehind, Picked;
    bool EditorFocused = false;
    Steps({
        [&] {
            ChooseFruitAndVegetables();
            ClickLater(*W()->btnNext());
        },
        [&] {
            TVarErozidOvur& Crops = *W()->grdCrops();
            Crops.SetFocus();
            Crops.FocusCell(1, 1);
            Backend->TypeKey(VK_DOWN);
        },
        [&] {
            TVarErozidOvur& Crops = *W()->grdCrops();
            EXPECT_EQ(Crops.Row(), 4);
            LeftBehind = Crops.Cells(1, 1);
            TGridCombo& Combo = *Crops.Combobox();
            EditorFocused = Combo.Visible() && FindControl(GetFocus()) == &Combo;
            Listed = Combo.Items()->CommaText();
            Backend->TypeText(u"C");
            Backend->TypeKey(VK_RETURN);
        },
        [&] {
            Picked = W()->grdCrops()->Cells(1, 4);
            ClickLater(*W()->btnCancel());
        },
    });
    EXPECT_EQ(TfrmUserWizard::Execute(), -1);
    EXPECT_TRUE(StepsDone());
    EXPECT_TRUE(EditorFocused);
    EXPECT_EQ(Listed, u"\"Leafy vegetables\",Cabbages");
    EXPECT_EQ(LeftBehind, u"<select Korvalis crop>");
    EXPECT_EQ(Picked, u"Cabbages");
}

TEST_F(UiWizard, AGroupingMustBeChosenAndTheCropCursorVisitsOnlyARunsFirstRow) {
    std::vector<Integer> Rows;
    // The grid's own cursor keys (in the always-shown list editor Up and
    // Down step the groupings instead).
    const auto GridKey = [&](Word Key) { SendMessage(W()->grdCrops()->Handle(), WM_KEYDOWN, Key, 0); };
    Steps({
        [&] {
            ChooseFruitAndVegetables();
            ClickLater(*W()->btnNext());
        },
        [&] {
            W()->grdCrops()->SetCells(1, 1, u"Apples and pears");
            ClickLater(*W()->btnNext());
        },
        [&] {
            EXPECT_EQ(Page(), 1);
            EXPECT_EQ(Boxes, std::vector<String>{u"Select Korvalis crop"});
            EXPECT_EQ(W()->grdCrops()->Row(), 4);
            EXPECT_EQ(W()->grdCrops()->Col(), 1);
            W()->grdCrops()->SetFocus();
            W()->grdCrops()->FocusCell(1, 1);
            Rows.push_back(W()->grdCrops()->Row());
            GridKey(VK_DOWN);
        },
        [&] {
            Rows.push_back(W()->grdCrops()->Row());
            GridKey(VK_DOWN);
        },
        [&] {
            Rows.push_back(W()->grdCrops()->Row());
            GridKey(VK_UP);
        },
        [&] {
            Rows.push_back(W()->grdCrops()->Row());
            GridKey(VK_UP);
        },
        [&] {
            Rows.push_back(W()->grdCrops()->Row());
            EXPECT_EQ(W()->grdCrops()->Col(), 1);
            ClickLater(*W()->btnCancel());
        },
    });
    EXPECT_EQ(TfrmUserWizard::Execute(), -1);
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(Rows, (std::vector<Integer>{1, 4, 5, 4, 1}));
}

TEST_F(UiWizard, BackThenNextKeepsThePeaksAndTheNameIsCheckedWhileTypingAndAtFinish) {
    std::vector<String> Kept;
    Steps({
        [&] {
            ChooseFruitAndVegetables();
            ClickLater(*W()->btnNext());
        },
        [&] {
            ChooseGroupings();
            ClickLater(*W()->btnNext());
        },
        [&] {
            FillPeaks();
            ClickLater(*W()->btnNext());
        },
        [&] { ClickLater(*W()->btnBack()); },
        [&] { ClickLater(*W()->btnBack()); },
        [&] {
            EXPECT_EQ(Page(), 1);
            ClickLater(*W()->btnNext());
        },
        [&] {
            for (Integer Row = 1; Row <= 3; ++Row)
                Kept.push_back(W()->grdPec()->Cells(PeakColPeak, Row) + u"|" +
                               W()->grdPec()->Cells(PeakColDate, Row) + u"|" +
                               W()->grdPec()->Cells(PeakColCausedBy, Row));
            ClickLater(*W()->btnNext());
        },
        [&] {
            Boxes.clear();
            Backend->TypeText(u"ab c");
        },
        [&] {
            // The blank is refused with the name setter's message.
            EXPECT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(W()->edtName()->Text().find(u' '), String::npos);
            W()->edtName()->SetText(u"");
            ClickLater(*W()->btnFinish());
        },
        [&] {
            W()->edtName()->SetText(u"stored");
            ClickLater(*W()->btnFinish());
        },
        [&] {
            EXPECT_EQ(W()->ActiveControl(), W()->edtName());
            ClickLater(*W()->btnCancel());
        },
    });
    EXPECT_EQ(TfrmUserWizard::Execute(), -1);
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(Kept, (std::vector<String>{u"1.25|18-may-1985|spray drift", u"0.5|10-apr-1985|drainage",
                                         u"2|26-jul-1985|spray drift"}));
    EXPECT_EQ(User.Texts(TKind::Error), (std::vector<String>{u"Enter a name", u"Name already exists"}));
}

// Back from the peak page and Next again keeps what was typed in every row,
// also in rows no check has passed yet; only a run whose grouping changed on
// the crop page starts afresh.
TEST_F(UiWizard, BackAndNextKeepEveryTypedPeakUnlessItsGroupingChanged) {
    auto PeakRows = [&] {
        std::vector<String> Rows;
        for (Integer Row = 1; Row <= 3; ++Row)
            Rows.push_back(W()->grdPec()->Cells(PeakColPeak, Row) + u"|" +
                           W()->grdPec()->Cells(PeakColDate, Row) + u"|" +
                           W()->grdPec()->Cells(PeakColCausedBy, Row));
        return Rows;
    };
    std::vector<String> Typed, AfterBack, AfterChange;
    Steps({
        [&] {
            ChooseFruitAndVegetables();
            ClickLater(*W()->btnNext());
        },
        [&] {
            ChooseGroupings();
            ClickLater(*W()->btnNext());
        },
        [&] {
            FillPeaks();
            Typed = PeakRows();
            ClickLater(*W()->btnBack());
        },
        [&] {
            EXPECT_EQ(Page(), 1);
            ClickLater(*W()->btnNext());
        },
        [&] {
            AfterBack = PeakRows();
            ClickLater(*W()->btnBack());
        },
        [&] {
            // The second run (crop row 4) takes another of its crop's groupings.
            TStringList Names;
            GetKorvalisCropNames(W()->grdCrops()->Cells(0, 4), Names);
            ASSERT_GT(Names.Count(), 1);
            W()->grdCrops()->SetCells(
                1, 4, Names.Strings(0) == u"Leafy vegetables" ? Names.Strings(1) : Names.Strings(0));
            ClickLater(*W()->btnNext());
        },
        [&] {
            AfterChange = PeakRows();
            ClickLater(*W()->btnCancel());
        },
    });
    EXPECT_EQ(TfrmUserWizard::Execute(), -1);
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(Typed, (std::vector<String>{u"1.25|18-may-1985|spray drift", u"0.5|10-apr-1985|drainage",
                                          u"2|26-jul-1985|spray drift"}));
    EXPECT_EQ(AfterBack, Typed);
    EXPECT_EQ(AfterChange, (std::vector<String>{Typed[0], u"||", Typed[2]}));
}

// ---- the peak editor

namespace {

class UiPecPeak : public UiWizard {
protected:
    // A stored project made by the wizard's steps, read back.
    void StoreProject() {
        Steps(StepsToTheName());
        Steps({[&] { Backend->TypeText(u"Peaks"); }, [&] { ClickLater(*W()->btnFinish()); }});
        ID = TfrmUserWizard::Execute();
        ASSERT_GT(ID, 0);
        dm->ReadDWTProject(Project, ID);
    }
    TfrmPecPeak* Editor() {
        auto* Form = dynamic_cast<TfrmPecPeak*>(Screen->ActiveForm());
        EXPECT_NE(Form, nullptr);
        return Form;
    }
    Integer Edit() {
        auto* Form = Create<TfrmPecPeak>(Application);
        Form->AssignProject(&Project);
        const Integer Result = Form->ShowModal();
        Free(Form);
        return Result;
    }
    Integer ID = 0;
    TDWProject Project;
};

} // namespace

TEST_F(UiPecPeak, ListsTheValidRunsWithGroupingChoicesPerRowAndSavesWithTheSharedGroupingWarning) {
    StoreProject();
    Project.TRAVOProject()->Runs().Items(0)->valid = false; // never completed
    std::vector<String> FirstChoices, ThirdChoices;
    Steps({[&] {
               TVarErozidOvur& Grid = *Editor()->grdPec();
               EXPECT_EQ(Grid.RowCount(), 3);
               EXPECT_EQ(Grid.Cells(0, 1), u"Vegetables, leafy_2");
               EXPECT_EQ(Grid.Cells(2, 1), u"0.5");
               EXPECT_EQ(Grid.Col(), 1);
               TStrings* Choices = Grid.Columns()->Items(1)->ComboItems();
               for (Integer I = 0; I < Choices->Count(); ++I)
                   FirstChoices.push_back(Choices->Strings(I));
               // Both runs in one grouping, and a new peak.
               Grid.SetCells(1, 2, u"Leafy vegetables");
               Grid.SetCells(2, 2, u"3.5");
               ClickLater(*Editor()->btnOK());
           }});
    EXPECT_EQ(Edit(), mrOk);
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(FirstChoices, (std::vector<String>{u"Leafy vegetables", u"Cabbages"}));
    EXPECT_EQ(User.Texts(TKind::Warning), std::vector<String>{MultipleGroupingWarning()});
    TDWProject Stored;
    dm->ReadDWTProject(Stored, ID);
    EXPECT_DOUBLE_EQ(Stored.TRAVOProject()->Runs().Items(2)->PEC_peak, 3.5);
    EXPECT_EQ(Stored.TRAVOProject()->Runs().Items(2)->KorvalisCrop()->KV_NameE, u"Leafy vegetables");
}

TEST_F(UiPecPeak, OKWithAnEmptyDateStaysOpenAndCancelThenStoresNothing) {
    StoreProject();
    Steps({[&] {
               Editor()->grdPec()->SetCells(PeakColDate, 2, u"");
               Editor()->grdPec()->SetCells(PeakColPeak, 1, u"9");
               ClickLater(*Editor()->btnOK());
           },
           [&] {
               EXPECT_EQ(Boxes, std::vector<String>{u"Enter a value"});
               EXPECT_EQ(Editor()->grdPec()->Row(), 2);
               EXPECT_EQ(Editor()->grdPec()->Col(), PeakColDate);
               ClickLater(*Editor()->btnCancel());
           }});
    EXPECT_EQ(Edit(), mrCancel);
    EXPECT_TRUE(StepsDone());
    TDWProject Stored;
    dm->ReadDWTProject(Stored, ID);
    EXPECT_DOUBLE_EQ(Stored.TRAVOProject()->Runs().Items(0)->PEC_peak, 1.25);
}

// After each refusal of OK and its box, the keys typed next land in the
// refused cell: its editor is open and has the keyboard, and one more OK
// stores the correction.
TEST_F(UiPecPeak, TheCorrectionTypedAfterARefusalLandsInTheRefusedCell) {
    StoreProject();
    struct TCase {
        const char* Path;
        Integer Col;
        String Bad, Message, Correction, Stored;
    };
    const TCase Cases[] = {
        {"an empty peak", PeakColPeak, u"", u"Enter a value", u"3.5", u"3.5"},
        {"a peak that is no number", PeakColPeak, u"3.5.1", u"Invalid input", u"3.5", u"3.5"},
        {"an empty date", PeakColDate, u"", u"Enter a value", u"12apr2008", u"12-apr-2008"},
        {"a date that does not exist", PeakColDate, u"31-feb-1985", u"Invalid Date peak", u"12apr2008",
         u"12-apr-2008"},
        {"an empty cause", PeakColCausedBy, u"", u"Enter a value", u"d\r", u"drainage"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Path);
        Boxes.clear();
        Integer Row = -1, Col = -1;
        Steps({[&] {
                   Editor()->grdPec()->SetCells(C.Col, 2, C.Bad);
                   ClickLater(*Editor()->btnOK());
               },
               [&] {
                   Row = Editor()->grdPec()->Row();
                   Col = Editor()->grdPec()->Col();
                   for (const Char Typed : C.Correction)
                       if (Typed == u'\r')
                           Backend->TypeKey(VK_RETURN);
                       else
                           Backend->TypeText(String(1, Typed));
               },
               [&] { ClickLater(*Editor()->btnOK()); }});
        EXPECT_EQ(Edit(), mrOk);
        EXPECT_TRUE(StepsDone());
        EXPECT_EQ(Boxes, std::vector<String>{C.Message});
        EXPECT_EQ(Row, 2);
        EXPECT_EQ(Col, C.Col);
        dm->ReadDWTProject(Project, ID);
        const TRun& Run = *Project.TRAVOProject()->Runs().Items(1);
        const String Stored = C.Col == PeakColPeak   ? FloatToStr(Run.PEC_peak)
                              : C.Col == PeakColDate ? Run.Date_peak
                                                     : Run.sCausedBy;
        EXPECT_EQ(Stored, C.Stored);
    }
}

// The peak grid's three editors through typed keys: a number in the float
// column, a date in the masked column, and an entry route picked in the
// list editor of "Caused by"; OK stores them.
TEST_F(UiPecPeak, APeakADateAndACauseAreTypedAndPickedInTheGridsEditors) {
    StoreProject();
    String Listed, Typed;
    // A click in the middle of a cell of the editor's grid.
    auto ClickCell = [&](Integer Col, Integer Row) {
        TVarErozidOvur& Grid = *Editor()->grdPec();
        const TRect R = Grid.CellRect(Col, Row);
        const TPoint P = Grid.ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
        Backend->Click(P.X, P.Y);
    };
    Steps({[&] { ClickCell(PeakColPeak, 1); },
           // The peak's text is replaced from its end.
           [&] {
               Backend->TypeKey(VK_END);
               for (Integer I = 0; I < 4; ++I) Backend->TypeKey(VK_BACK);
               Backend->TypeText(u"1.5");
           },
           [&] { ClickCell(PeakColDate, 1); },
           // The date's literals come from the mask.
           [&] { Backend->TypeText(u"12apr2008"); },
           [&] { ClickCell(PeakColCausedBy, 1); },
           [&] {
               TVarErozidOvur& Grid = *Editor()->grdPec();
               Typed = Grid.Cells(PeakColPeak, 1) + u" " + Grid.Cells(PeakColDate, 1);
               Listed = Grid.Columns()->Items(PeakColCausedBy)->ComboItems()->CommaText();
               Backend->TypeText(u"d");
               Backend->TypeKey(VK_RETURN);
           },
           [&] { ClickLater(*Editor()->btnOK()); }});
    EXPECT_EQ(Edit(), mrOk);
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(Typed, u"1.5 12-apr-2008");
    EXPECT_EQ(Listed, u"\"spray drift\",drainage");
    TDWProject Stored;
    dm->ReadDWTProject(Stored, ID);
    const TRun& Run = *Stored.TRAVOProject()->Runs().Items(0);
    EXPECT_DOUBLE_EQ(Run.PEC_peak, 1.5);
    EXPECT_EQ(Run.Date_peak, u"12-apr-2008");
    EXPECT_EQ(Run.sCausedBy, u"drainage");
}

// The first run's editor shows its cell's grouping when the run has only
// one, whichever scenario project was shown before: chosen at once, or
// after Back from another project's crop page.
TEST_F(UiWizard, TheFirstRunsOnlyGroupingShowsInItsEditor) {
    const auto Choose = [this](const String& Name) {
        TComboBox& Combo = *W()->cmbTravoProjects();
        Combo.SetItemIndex(Combo.Items()->IndexOf(Name));
        W()->cmbTravoProjectsChange(&Combo);
        ClickLater(*W()->btnNext());
    };
    for (const bool OtherFirst : {false, true}) {
        SCOPED_TRACE(OtherFirst ? "after another project" : "at once");
        String Cell, Shown;
        std::vector<std::function<void()>> Script;
        if (OtherFirst) {
            Script.push_back([&] { Choose(u"Examplofen_fruit_veg"); });
            Script.push_back([&] { ClickLater(*W()->btnBack()); });
        }
        Script.push_back([&] { Choose(u"Examplofen_arable"); });
        Script.push_back([&] {
            TVarErozidOvur& Crops = *W()->grdCrops();
            Cell = Crops.Cells(1, 1);
            Shown = Crops.Combobox()->Visible() ? Crops.Combobox()->Text() : u"(no editor)";
            ClickLater(*W()->btnCancel());
        });
        Steps(Script);
        EXPECT_EQ(TfrmUserWizard::Execute(), -1);
        EXPECT_TRUE(StepsDone());
        EXPECT_EQ(Cell, u"Winter cereals");
        EXPECT_EQ(Shown, u"Winter cereals");
    }
}

// The list editor of the first run is up before the cursor ever moved: a
// click on it, Down and Enter pick from that run's groupings, also after
// another scenario project was chosen.
TEST_F(UiWizard, TheFirstRunsGroupingIsPickedBeforeTheCursorMoved) {
    String Listed, Picked;
    Steps({
        [&] {
            ChooseFruitAndVegetables();
            ClickLater(*W()->btnNext());
        },
        [&] {
            TVarErozidOvur& Crops = *W()->grdCrops();
            EXPECT_EQ(Crops.Row(), 1);
            Listed = Crops.Combobox()->Items()->CommaText();
            const TRect Cell = Crops.CellRect(1, 1);
            const TPoint At = Crops.ClientToScreen(TPoint{(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2});
            Backend->Click(At.X, At.Y);
            Backend->TypeKey(VK_DOWN);
            Backend->TypeKey(VK_RETURN);
        },
        [&] {
            Picked = W()->grdCrops()->Cells(1, 1);
            ClickLater(*W()->btnCancel());
        },
    });
    EXPECT_EQ(TfrmUserWizard::Execute(), -1);
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(Listed, u"\"Apples and pears\",\"Stone fruit\",\"Small fruit\",\"Tree nurseries\"");
    EXPECT_EQ(Picked, u"Apples and pears");
}

// The wizard's refusals as a user meets them, with clicks on the grids and
// typed keys only: each path ends on the refusing page with its message and
// the refused cell current, and nothing is stored.
TEST_F(UiWizard, RefusalsReachedWithClicksAndKeysKeepThePageAndTheCell) {
    using TScript = std::vector<std::function<void()>>;
    const auto Pec = [this]() -> TVarErozidOvur& { return *W()->grdPec(); };
    struct TCase {
        const char* Path;
        std::function<void(TScript&)> Act; // from page 2 with row 1's grouping picked
        Integer Page, Row, Col;
        std::vector<String> Messages;
        String Choices; // the grouping choices offered afterwards, when checked
    };
    const TCase Cases[] = {
        {"next with a run's grouping unchosen", [](TScript&) {}, 1, 4, 1, {u"Select Korvalis crop"},
         u"\"Leafy vegetables\",Cabbages"},
        // The second click opens the cell's list editor on a text that names
        // none of its groupings: nothing is chosen for the user.
        {"two clicks on an unchosen grouping cell",
         [&](TScript& S) {
             S.push_back([&] { ClickCell(*W()->grdCrops(), 1, 4); });
             S.push_back([&] { ClickCell(*W()->grdCrops(), 1, 4); });
         },
         1, 4, 1, {u"Select Korvalis crop"}, u"\"Leafy vegetables\",Cabbages"},
        {"an emptied date",
         [&](TScript& S) {
             PickGrouping(S, 4, u"L");
             PickGrouping(S, 5, u"C");
             S.push_back([&] { ClickLater(*W()->btnNext()); });
             TypePeakRow(S, Pec, 1, u"1.25", u"18may1985", u"s");
             TypePeakRow(S, Pec, 2, u"0.5", u"10apr1985", u"d");
             TypePeakRow(S, Pec, 3, u"2", u"26jul1985", u"s");
             EmptyDate(S, Pec, 2);
         },
         // One Next: the page's check finds the cell empty; the editor itself
         // has nothing to say about a date with no digit left.
         2, 2, PeakColDate, {u"Enter a value"}, u""},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Path);
        Boxes.clear();
        String Choices, Grouping4;
        Integer Row = -1, Col = -1, AtPage = -1;
        TScript Script{[&] {
            ChooseFruitAndVegetables();
            ClickLater(*W()->btnNext());
        }};
        PickGrouping(Script, 1, u"A");
        C.Act(Script);
        Script.push_back([&] { ClickLater(*W()->btnNext()); });
        Script.push_back([&] {
            AtPage = Page();
            TVarErozidOvur& Grid = AtPage == 2 ? *W()->grdPec() : *W()->grdCrops();
            Row = Grid.Row();
            Col = Grid.Col();
            Grouping4 = W()->grdCrops()->Cells(1, 4);
            // The list the user opens in the refused cell.
            if (AtPage == 1) ClickCell(Grid, Col, Row);
        });
        Script.push_back([&] {
            if (AtPage == 1) Choices = W()->grdCrops()->Combobox()->Items()->CommaText();
            ClickLater(*W()->btnCancel());
        });
        Steps(Script);
        const Integer Before = ProjectCount();
        EXPECT_EQ(TfrmUserWizard::Execute(), -1);
        EXPECT_TRUE(StepsDone());
        EXPECT_EQ(AtPage, C.Page);
        EXPECT_EQ(Row, C.Row);
        EXPECT_EQ(Col, C.Col);
        EXPECT_EQ(Boxes, C.Messages);
        if (!C.Choices.empty()) {
            EXPECT_EQ(Choices, C.Choices);
        }
        if (C.Page == 1) {
            EXPECT_EQ(Grouping4, u"<select Korvalis crop>");
        }
        EXPECT_EQ(ProjectCount(), Before);
    }
}

// A grouping that is not among the run's crop's groupings never reaches the
// project: it is refused like an unchosen one.
TEST_F(UiWizard, AGroupingOfAnotherCropIsRefused) {
    Integer Row = -1;
    Steps({
        [&] {
            ChooseFruitAndVegetables();
            ClickLater(*W()->btnNext());
        },
        [&] {
            ChooseGroupings();
            W()->grdCrops()->SetCells(1, 4, u"Tree nurseries"); // a grouping of the pome-fruit crop
            ClickLater(*W()->btnNext());
        },
        [&] {
            Row = W()->grdCrops()->Row();
            ClickLater(*W()->btnCancel());
        },
    });
    EXPECT_EQ(TfrmUserWizard::Execute(), -1);
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(Boxes, std::vector<String>{u"Select Korvalis crop"});
    EXPECT_EQ(Row, 4);
}

// Up and Down move between the runs, from the grid after a pick and from a
// list editor whose list is closed, and never step a run's grouping or
// cause on the way.
TEST_F(UiWizard, UpAndDownMoveBetweenRunsAndKeepTheirChoices) {
    std::vector<Integer> CropRows, PecRows;
    std::vector<String> Groupings, Causes;
    const auto Column = [](TVarErozidOvur& Grid, Integer Col) {
        String Text;
        for (Integer Row = 1; Row < Grid.RowCount(); ++Row)
            if (!Grid.Cells(0, Row).empty()) Text += Grid.Cells(Col, Row) + u"|";
        return Text;
    };
    // Down, Down, Up, Up, each followed by a look at the grid.
    const auto DownAndUp = [&](std::vector<std::function<void()>>& Script, const std::function<void()>& Look) {
        for (Integer Key : {VK_DOWN, VK_DOWN, VK_UP, VK_UP}) {
            Script.push_back([=, this] { Backend->TypeKey(Key); });
            Script.push_back(Look);
        }
    };
    std::vector<std::function<void()>> Script{[&] {
        ChooseFruitAndVegetables();
        ClickLater(*W()->btnNext());
    }};
    PickGrouping(Script, 1, u"S");
    DownAndUp(Script, [&] {
        CropRows.push_back(W()->grdCrops()->Row());
        Groupings.push_back(Column(*W()->grdCrops(), 1));
    });
    Script.push_back([&] {
        ChooseGroupings();
        ClickLater(*W()->btnNext());
    });
    Script.push_back([&] {
        FillPeaks();
        ClickCell(*W()->grdPec(), PeakColCausedBy, 1);
    });
    Script.push_back([&] {
        Backend->TypeText(u"s");
        Backend->TypeKey(VK_RETURN);
    });
    DownAndUp(Script, [&] {
        PecRows.push_back(W()->grdPec()->Row());
        Causes.push_back(Column(*W()->grdPec(), PeakColCausedBy));
    });
    Script.push_back([&] { ClickLater(*W()->btnCancel()); });
    Steps(Script);
    EXPECT_EQ(TfrmUserWizard::Execute(), -1);
    EXPECT_TRUE(StepsDone());
    // The cursor visits the runs' first rows only: 1, 4 and 5.
    EXPECT_EQ(CropRows, (std::vector<Integer>{4, 5, 4, 1}));
    EXPECT_EQ(Groupings, std::vector<String>(4, u"Stone fruit|<select Korvalis crop>|<select Korvalis crop>|"));
    EXPECT_EQ(PecRows, (std::vector<Integer>{2, 3, 2, 1}));
    EXPECT_EQ(Causes, std::vector<String>(4, u"spray drift|drainage|spray drift|"));
}

// The peak editor: a date emptied with keys, then OK, is "Enter a value";
// a grouping of another crop is refused; nothing is stored either way.
TEST_F(UiPecPeak, AnEmptiedDateAndAForeignGroupingAreRefusedAtOK) {
    StoreProject();
    const auto Grid = [this]() -> TVarErozidOvur& { return *Editor()->grdPec(); };
    std::vector<std::function<void()>> Script;
    EmptyDate(Script, Grid, 2);
    Script.push_back([&] { ClickLater(*Editor()->btnOK()); });
    Integer DateRow = -1, DateCol = -1, GroupingRow = -1;
    std::vector<String> DateBoxes;
    Script.push_back([&] {
        DateBoxes = Boxes;
        DateRow = Grid().Row();
        DateCol = Grid().Col();
        Boxes.clear();
        Grid().HideInplaceEdit(); // the refused date's editor, open again
        Grid().SetCells(PeakColDate, 2, u"10-apr-1985");
        Grid().SetCells(PeakColGrouping, 3, u"Tree nurseries"); // a grouping of the pome-fruit crop
        ClickLater(*Editor()->btnOK());
    });
    Script.push_back([&] {
        GroupingRow = Grid().Row();
        ClickLater(*Editor()->btnCancel());
    });
    Steps(Script);
    EXPECT_EQ(Edit(), mrCancel);
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(DateBoxes, std::vector<String>{u"Enter a value"});
    EXPECT_EQ(DateRow, 2);
    EXPECT_EQ(DateCol, PeakColDate);
    EXPECT_EQ(Boxes, std::vector<String>{u"Select Korvalis crop"});
    EXPECT_EQ(GroupingRow, 3);
    TDWProject Stored;
    dm->ReadDWTProject(Stored, ID);
    EXPECT_EQ(Stored.TRAVOProject()->Runs().Items(1)->Date_peak, u"10-apr-1985");
    EXPECT_EQ(Stored.TRAVOProject()->Runs().Items(2)->KorvalisCrop()->KV_NameE, u"Cabbages");
}

// Finish never gives a new project the folder an earlier one left behind.
TEST_F(UiWizard, FinishWithANameWhoseFolderExistsIsRefusedWithTheFolder) {
    ASSERT_TRUE(ForceDirectories(GetProjectsDir() + u"Taken"));
    Integer AtPage = -1;
    Steps(StepsToTheName());
    Steps({
        [&] { Backend->TypeText(u"Taken"); },
        [&] { ClickLater(*W()->btnFinish()); },
        [&] {
            AtPage = Page();
            ClickLater(*W()->btnCancel());
        },
    });
    const Integer Before = ProjectCount();
    EXPECT_EQ(TfrmUserWizard::Execute(), -1);
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(AtPage, 3);
    EXPECT_EQ(User.Texts(TKind::Error),
              std::vector<String>{u"The folder " + GetProjectsDir() + u"Taken already exists; choose another name"});
    EXPECT_EQ(ProjectCount(), Before);
}

TEST_F(UiWizard, AFinishTheDatabaseRefusesNamesTheProjectAndKeepsThePageAndNoFolder) {
    dm->ExecDWTQuery(
        u"CREATE TRIGGER refuse_save BEFORE INSERT ON Projects BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    Integer AtPage = -1;
    Steps(StepsToTheName());
    Steps({
        [&] { Backend->TypeText(u"Refused"); },
        [&] { ClickLater(*W()->btnFinish()); },
        [&] {
            AtPage = Page();
            ClickLater(*W()->btnCancel());
        },
    });
    const Integer Before = ProjectCount();
    EXPECT_EQ(TfrmUserWizard::Execute(), -1);
    dm->ExecDWTQuery(u"DROP TRIGGER refuse_save");
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(AtPage, 3);
    const std::vector<String> Errors = User.Texts(TKind::Error);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_TRUE(Errors[0].starts_with(u"Cannot save the new project Refused: ")) << Narrow(Errors[0]);
    EXPECT_NE(Errors[0].find(u"disk I/O error"), String::npos);
    EXPECT_EQ(ProjectCount(), Before);
    EXPECT_FALSE(DirectoryExists(GetProjectsDir() + u"Refused"));
}

// The peak editor's note is shown whole, wrapped on its three lines.
TEST_F(UiPecPeak, TheNoteFitsItsLines) {
    auto* Form = Create<TfrmPecPeak>(Application);
    auto* Note = static_cast<TLabel*>(Form->FindComponent(u"lblNote"));
    ASSERT_NE(Note, nullptr);
    EXPECT_TRUE(Note->WordWrap());
    EXPECT_TRUE(Note->Caption().starts_with(u"* Please check that PEC_FOCUS_NL,D3 has been calculated"));
    EXPECT_TRUE(Note->Caption().ends_with(u"compound properties as FOCUS_MACRO and MIRETH did."));
    // Three lines of 13 pixels hold it, and they lie inside the window.
    EXPECT_LE(TextWidthIn(*Note, Note->Caption()), 3 * Note->Width() - 80);
    EXPECT_GE(Note->Height(), 39);
    EXPECT_LE(Note->Left() + Note->Width(), Form->ClientWidth());
    EXPECT_LE(Note->Top() + Note->Height(), Form->btnOK()->Top());
    Free(Form);
}

// Page 3 follows page 2 whose crop grid is longer: the place below the
// peak grid's last row shows the grid's colour, not a row of page 2.
TEST_F(UiWizard, ThePeakPageShowsNothingOfTheCropPageBelowItsRows) {
    std::vector<TColor> Below;
    TColor GridColour = clNone;
    Steps({
        [&] {
            ChooseFruitAndVegetables();
            ClickLater(*W()->btnNext());
        },
        [&] {
            ChooseGroupings();
            ClickLater(*W()->btnNext());
        },
        [&] {
            Pump();
            TVarErozidOvur& Grid = *W()->grdPec();
            GridColour = Grid.Color();
            const TRect Last = Grid.CellRect(0, Grid.RowCount() - 1);
            for (Integer X : {10, 200, 400, 600})
                Below.push_back(WindowPixel(Grid.Handle(), X, Last.Bottom + 8));
            ClickLater(*W()->btnCancel());
        },
    });
    EXPECT_EQ(TfrmUserWizard::Execute(), -1);
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(Below, std::vector<TColor>(4, ColorToRGB(GridColour)));
}

// The real refusal box, answered by a key or a click as a user does: the
// box takes the keyboard while it is up, and the correction typed after it,
// with no click, lands in the refused cell; one more Next passes. Every
// refusal of the groupings' and the peaks' pages.
TEST_F(UiWizard, ACorrectionTypedAfterTheRealRefusalBoxLandsInTheRefusedCell) {
    struct TCase {
        const char* Path;
        Integer Page, Row, Col;
        String Peak, Date, Cause; // row 2 of the peaks' page
        String Message, Correction, Corrected;
    };
    const TCase Cases[] = {
        {"no grouping", 1, 4, 1, u"", u"", u"", u"Select Korvalis crop", u"L\r", u"Leafy vegetables"},
        {"an empty peak", 2, 2, PeakColPeak, u"", u"10-apr-1985", u"drainage", u"Enter a value", u"3.5",
         u"3.5"},
        {"a peak that is no number", 2, 2, PeakColPeak, u"3,5", u"10-apr-1985", u"drainage", u"Invalid input",
         u"\b\b\b3.5", u"3.5"},
        {"an empty date", 2, 2, PeakColDate, u"0.5", u"", u"drainage", u"Enter a value", u"12apr2008",
         u"12-apr-2008"},
        {"a date that does not exist", 2, 2, PeakColDate, u"0.5", u"31-apr-2008", u"drainage",
         u"Invalid Date peak", u"$12apr2008", u"12-apr-2008"},
        {"an empty cause", 2, 2, PeakColCausedBy, u"0.5", u"10-apr-1985", u"", u"Enter a value", u"d\r",
         u"drainage"},
    };
    // How each box is answered, in turn.
    const std::vector<std::function<void(TForm&)>> Answers = {
        [this](TForm&) { Backend->TypeKey(VK_RETURN); },
        [this](TForm&) { Backend->TypeKey(VK_ESCAPE); },
        [this](TForm&) { Backend->TypeKey(VK_SPACE); },
        [this](TForm& Box) { ClickLater(*dynamic_cast<TControl*>(Box.FindComponent(u"OK"))); },
    };
    SetMessageBoxHandler(nullptr);
    TForm* Box = nullptr;
    SetMessageDialogDriver([&](TForm* Dialog) {
        Box = Dialog;
        Boxes.push_back(dynamic_cast<TLabel*>(Dialog->FindComponent(u"Message"))->Caption());
    });
    size_t Answer = 0;
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Path);
        Boxes.clear();
        String Shown;
        Integer PageAfter = -1;
        std::vector<std::function<void()>> Script{[&] {
            ChooseFruitAndVegetables();
            ClickLater(*W()->btnNext());
        }};
        if (C.Page == 1)
            Script.push_back([&] {
                W()->grdCrops()->SetCells(1, 1, u"Apples and pears");
                W()->grdCrops()->SetCells(1, 5, u"Cabbages");
                ClickLater(*W()->btnNext());
            });
        else
            Script.push_back([&] {
                ChooseGroupings();
                ClickLater(*W()->btnNext());
            });
        if (C.Page == 2)
            Script.push_back([&] {
                FillPeaks();
                FillPeakRow(C.Row, C.Peak, C.Date, C.Cause);
                ClickLater(*W()->btnNext());
            });
        Script.push_back([&] { Answers[Answer++ % Answers.size()](*Box); });
        Script.push_back([&] {
            for (const Char Typed : C.Correction)
                if (Typed == u'\r')
                    Backend->TypeKey(VK_RETURN);
                else if (Typed == u'\b')
                    Backend->TypeKey(VK_BACK);
                else if (Typed == u'$')
                    Backend->TypeKey(VK_HOME);
                else
                    Backend->TypeText(String(1, Typed));
        });
        Script.push_back([&] {
            TVarErozidOvur& Grid = C.Page == 1 ? *W()->grdCrops() : *W()->grdPec();
            Grid.HideInplaceEdit(); // takes what the editor holds
            Shown = Grid.Cells(C.Col, C.Row);
            ClickLater(*W()->btnNext());
        });
        Script.push_back([&] {
            PageAfter = Page();
            ClickLater(*W()->btnCancel());
        });
        Steps(Script);
        TfrmUserWizard::Execute();
        EXPECT_TRUE(StepsDone());
        EXPECT_EQ(Boxes, std::vector<String>{C.Message});
        EXPECT_EQ(Narrow(Shown), Narrow(C.Corrected));
        EXPECT_EQ(PageAfter, C.Page + 1);
    }
    SetMessageDialogDriver(nullptr);
}

// The session ends on each page with what was typed up to there (nothing
// saved, nothing asked); the next start offers it with its own question. Yes
// opens the wizard with every value in: the pages typed before the end are
// only passed with Next, and Finish stores the project as one pass would
// have. No deletes the file; a scenario project no longer listed is refused
// and the file kept aside.
TEST_F(UiWizard, TheSessionsEndKeepsWhatEveryPageHoldsAndTheNextStartOffersItUnsaved) {
    const std::string Kept = Narrow(UnsavedChangesFile());
    const std::function<void()> Fill[] = {[&] { ChooseFruitAndVegetables(); }, [&] { ChooseGroupings(); },
                                          [&] { FillPeaks(); },
                                          [&] {
                                              W()->edtName()->SetText(u"Kept_project");
                                              W()->edtDescription()->SetText(u"typed\\before the end");
                                          }};
    for (Integer EndPage = 0; EndPage < 4; ++EndPage) {
        SCOPED_TRACE(EndPage);
        const Integer ProjectsBefore = ProjectCount();
        std::vector<std::function<void()>> Script;
        for (Integer P = 0; P < EndPage; ++P)
            Script.push_back([&, P] {
                Fill[P]();
                ClickLater(*W()->btnNext());
            });
        Script.push_back([&] {
            EXPECT_EQ(Page(), EndPage);
            Fill[EndPage]();
            KeepUnsavedChanges();
            ClickLater(*W()->btnCancel());
        });
        Steps(Script);
        EXPECT_EQ(TfrmUserWizard::Execute(), -1);
        EXPECT_TRUE(StepsDone());
        ASSERT_TRUE(std::filesystem::exists(Kept));
        EXPECT_FALSE(std::filesystem::exists(Kept + ".tmp"));
        EXPECT_EQ(ProjectCount(), ProjectsBefore);
        const TUnsavedChanges Values = ReadUnsavedChanges(ReadFileBytes(FromUtf8(Kept)));
        EXPECT_EQ(Values.Window, TUnsavedWindow::Wizard);
        EXPECT_EQ(Values.Scenario, u"Examplofen_fruit_veg");
        EXPECT_EQ(Values.ProjectName, EndPage == 3 ? u"Kept_project" : u"");
        EXPECT_EQ(Values.ChoiceCrops.size(), 3u); // the runs' first rows
        EXPECT_EQ(Values.Peaks.size(), EndPage >= 2 ? 3u : 0u);

        // No: the file goes, no wizard opens.
        User.AnswerConfirm(false);
        EXPECT_EQ(OfferUnsavedChanges(Application), -1);
        EXPECT_FALSE(std::filesystem::exists(Kept));
        const String Named = EndPage == 3 ? u"Kept_project " : u"";
        EXPECT_EQ(User.Texts(TKind::Confirm).back(), u"The new project " + Named +
                                                         u"was not saved when the program was ended on " +
                                                         Values.EndedAt + u". Open it again?");

        // Yes: the wizard on its first page with everything typed in.
        WriteFileBytes(FromUtf8(Kept), UnsavedChangesText(Values));
        User.AnswerConfirm(true);
        Script.clear();
        for (Integer P = 0; P < 4; ++P)
            Script.push_back([&, P] {
                EXPECT_EQ(Page(), P);
                EXPECT_FALSE(std::filesystem::exists(Kept));
                if (P == 0) {
                    EXPECT_EQ(W()->cmbTravoProjects()->Text(), u"Examplofen_fruit_veg");
                }
                if (P == 1 && EndPage >= 1) {
                    EXPECT_EQ(W()->grdCrops()->Cells(1, 4), u"Leafy vegetables");
                }
                if (P == 2 && EndPage >= 2) {
                    EXPECT_EQ(W()->grdPec()->Cells(PeakColDate, 2), u"10-apr-1985");
                }
                if (P > EndPage) Fill[P]();
                ClickLater(P < 3 ? *W()->btnNext() : *W()->btnFinish());
            });
        Steps(Script);
        const Integer ID = OfferUnsavedChanges(Application);
        EXPECT_TRUE(StepsDone());
        EXPECT_TRUE(User.AllAnswersUsed());
        ASSERT_GT(ID, 0);
        EXPECT_FALSE(std::filesystem::exists(Kept));
        TDWProject Stored;
        dm->ReadDWTProject(Stored, ID);
        EXPECT_EQ(Stored.Name(), u"Kept_project");
        EXPECT_EQ(Stored.Description, u"typed\\before the end");
        const TOwnedList<TRun>& Runs = Stored.TRAVOProject()->Runs();
        ASSERT_EQ(Runs.Count(), 3);
        const String Groupings[] = {u"Apples and pears", u"Leafy vegetables", u"Cabbages"};
        const Double Peaks[] = {1.25, 0.5, 2};
        const String Dates[] = {u"18-may-1985", u"10-apr-1985", u"26-jul-1985"};
        for (Integer I = 0; I < 3; ++I) {
            EXPECT_EQ(Runs.Items(I)->KorvalisCrop()->KV_NameE, Groupings[I]) << I;
            EXPECT_DOUBLE_EQ(Runs.Items(I)->PEC_peak, Peaks[I]) << I;
            EXPECT_EQ(Runs.Items(I)->Date_peak, Dates[I]) << I;
        }
        // The next round makes the same project again.
        dm->ExecDWTQuery(u"DELETE FROM Projects WHERE Name = 'Kept_project'");
        std::filesystem::remove_all(Narrow(GetProjectsDir() + u"Kept_project"));
    }

    // A scenario project the list no longer holds: named, and the file kept.
    TUnsavedChanges Gone;
    Gone.Window = TUnsavedWindow::Wizard;
    Gone.EndedAt = u"12-05-2025 16:27";
    Gone.Scenario = u"Examplofen_gone";
    WriteFileBytes(FromUtf8(Kept), UnsavedChangesText(Gone));
    User.AnswerConfirm(true);
    EXPECT_EQ(OfferUnsavedChanges(Application), -1);
    EXPECT_EQ(
        User.Texts(TKind::Error).back(),
        u"The unsaved changes in " + FromUtf8(Kept) +
            u" cannot be opened: the scenario project Examplofen_gone is no longer in the project database. "
            u"The file is kept as " +
            FromUtf8(Kept) + u".damaged.");
    EXPECT_FALSE(std::filesystem::exists(Kept));
    EXPECT_EQ(ReadFileBytes(FromUtf8(Kept + ".damaged")), UnsavedChangesText(Gone));
    EXPECT_TRUE(User.AllAnswersUsed());
}
