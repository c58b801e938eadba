/*
 * Carries unsaved input from one run of the program to the next. KeepUnsavedChanges copies the
 * cells and texts of an open editing window into a TUnsavedChanges, turns it into keyed text lines
 * and writes them to one file in the data folder. OfferUnsavedChanges reads that file back, asks
 * the user, checks that a stored project still has the same name and fills a fresh window. Writer
 * and reader share the lists that pair row keys with columns, which keeps their order equal. The
 * file goes once it is used or declined, and is renamed aside when it cannot be opened.
 */
#include "ui/UnsavedChanges.h"

#include "core/DataModule.h"
#include "core/Folders.h"
#include "core/Project.h"
#include "core/UserInteraction.h"
#include "grid/VarErozidOvur.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/TextCompare.h"
#include "ui/PeakInput.h"
#include "ui/PecPeak.h"
#include "ui/RCA.h"
#include "ui/Refinements.h"
#include "ui/UiGlobals.h"
#include "ui/UserWizard.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr Integer ColFactor = 1;
constexpr Integer ColShare = 3;
const char* const FirstLine = "Vandrel unsaved changes";
const char* const RefinementsLine = "window refinements";
const char* const PeaksLine = "window peaks";
const char* const WizardLine = "window wizard";
constexpr Integer PeakCols[] = {PeakColGrouping, PeakColPeak, PeakColDate, PeakColCausedBy};

// A value on one line: backslash, CR and LF escaped.
std::string Escaped(const String& Text) {
    std::string Result;
    // Going byte by byte cannot split a letter: the bytes of a multi-byte UTF-8 character are all
    // 0x80 or higher and so match none of the three cases.
    for (const char C : Utf8(Text)) {
        if (C == '\\')
            Result += "\\\\";
        else if (C == '\n')
            Result += "\\n";
        else if (C == '\r')
            Result += "\\r";
        else
            Result += C;
    }
    return Result;
}

String Unescaped(const std::string& Text, Integer LineNumber) {
    std::string Result;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] != '\\') {
            Result += Text[I];
            continue;
        }
        // The backslash takes the next byte with it, so two backslashes followed by n give a
        // backslash and the letter n, not a line break. A backslash at the very end leaves Next
        // zero, which fits no case and ends in the error.
        const char Next = I + 1 < Text.size() ? Text[++I] : '\0';
        if (Next == '\\')
            Result += '\\';
        else if (Next == 'n')
            Result += '\n';
        else if (Next == 'r')
            Result += '\r';
        else
            throw EConvertError(u"line %d holds an unknown escape", {LineNumber});
    }
    return FromUtf8(Result);
}

// A kind of row of the file: its lines, one per column, in turn.
using TRowLines = std::vector<std::pair<const char*, std::vector<String>*>>;

// The order here is the order of the lines in the file, for writing and for reading. The pointers
// lead into Values, so the list may be used only while that object stays in place.
TRowLines PeakRowLines(TUnsavedChanges& Values) {
    return {{"grouping", &Values.Groupings},
            {"peak", &Values.Peaks},
            {"date", &Values.Dates},
            {"route", &Values.Routes}};
}
TRowLines WizardRunLines(TUnsavedChanges& Values) {
    return {{"crop", &Values.Crops},
            {"grouping", &Values.Groupings},
            {"peak", &Values.Peaks},
            {"date", &Values.Dates},
            {"route", &Values.Routes}};
}
// These keys differ from crop and grouping of the run rows, so the key alone tells the reader
// which of the two kinds of row a line belongs to.
TRowLines WizardChoiceLines(TUnsavedChanges& Values) {
    return {{"choice-crop", &Values.ChoiceCrops}, {"choice-grouping", &Values.ChoiceGroupings}};
}

// The column the line of Key fills, or null when Key is not the line due:
// the rows read whole so far have every column, the row being read those
// before Key.
std::vector<String>* RowColumn(const std::string& Key, const TRowLines& Lines) {
    // The last column grows only when a row is completed, so its size counts the whole rows. With
    // peak columns of sizes 2, 2, 1, 1 Row is 1 and the line due is date: the columns before it
    // have 2 entries, it and route have 1. A second grouping line at that point finds 2 instead of
    // 1 and is refused.
    const std::size_t Row = Lines.back().second->size();
    bool Before = true;
    std::vector<String>* Due = nullptr;
    for (const auto& [Name, Column] : Lines) {
        if (Key == Name) {
            Before = false;
            Due = Column;
        }
        // An unknown key is refused here too: Before then stays true up to the last column, which
        // would need Row + 1 entries but has Row by definition.
        if (Column->size() != (Before ? Row + 1 : Row)) return nullptr;
    }
    return Due;
}

// RowColumn checks a row only when its next line arrives, so a last row that breaks off is found
// by comparing the sizes after reading. Columns that are all empty count as whole.
bool RowsWhole(const TRowLines& Lines) {
    for (const auto& Line : Lines)
        if (Line.second->size() != Lines.begin()->second->size()) return false;
    return true;
}

void WriteRows(std::ostream& Text, const TRowLines& Lines) {
    // The first column sets the number of rows; at() throws if another column is shorter, instead
    // of reading past its end.
    for (std::size_t Row = 0; Row < Lines.begin()->second->size(); ++Row)
        for (const auto& [Name, Column] : Lines)
            Text << Name << ' ' << Escaped(Column->at(Row)) << '\n';
}

String PresentTime() {
    const std::time_t Now = std::time(nullptr);
    std::tm Local{};
    localtime_r(&Now, &Local);
    char Text[32];
    std::strftime(Text, sizeof Text, "%d-%m-%Y %H:%M", &Local);
    return FromUtf8(Text);
}

// Writes the bytes under a temporary name beside the file, flushed to disk,
// then renames it: the file is whole or absent. False when any step fails.
bool WriteWhole(const std::string& Path, const std::string& Bytes) {
    const std::string Temporary = Path + ".tmp";
    // Mode 0600 lets only the user read the values. O_TRUNC empties a temporary file that an
    // interrupted earlier attempt left behind.
    const int File = ::open(Temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (File < 0) return false;
    std::size_t Done = 0;
    while (Done < Bytes.size()) {
        // write may take only part of the bytes: after 6 of 10 the next turn starts at offset 6. A
        // call interrupted by a signal is simply repeated; any other failure leaves Done short,
        // which makes Whole false.
        const ssize_t Written = ::write(File, Bytes.data() + Done, Bytes.size() - Done);
        if (Written < 0 && errno == EINTR) continue;
        if (Written <= 0) break;
        Done += static_cast<std::size_t>(Written);
    }
    const bool Whole = Done == Bytes.size() && ::fsync(File) == 0;
    // close stands first so that the descriptor is released even when writing failed. Since the
    // rename comes last, a failure before it leaves an earlier file under Path as it was.
    if (::close(File) != 0 || !Whole || std::rename(Temporary.c_str(), Path.c_str()) != 0) {
        std::remove(Temporary.c_str());
        return false;
    }
    return true;
}

// The values of the open window that edits a project, if any.
bool TakeFromOpenWindow(TUnsavedChanges& Values) {
    if (!Screen) return false;
    // The first visible window that has a project wins and the search ends there. The project is
    // tested before the values are taken, because the functions for refinements and peaks
    // dereference it without a check.
    for (Integer I = 0; I < Screen->CustomFormCount(); ++I) {
        TCustomForm* Form = Screen->CustomForms(I);
        if (!Form->Visible()) continue;
        if (auto* Refinements = dynamic_cast<TfrmRefinements*>(Form); Refinements && Refinements->Project()) {
            Values = TakeUnsavedChanges(*Refinements);
            return true;
        }
        if (auto* Peaks = dynamic_cast<TfrmPecPeak*>(Form); Peaks && Peaks->Project()) {
            Values = TakeUnsavedChanges(*Peaks);
            return true;
        }
        if (auto* Wizard = dynamic_cast<TfrmUserWizard*>(Form); Wizard && Wizard->DWProject()) {
            Values = TakeUnsavedChanges(*Wizard);
            return true;
        }
    }
    return false;
}

// The question of the next start.
String OpenAgainQuestion(const TUnsavedChanges& Values) {
    const String When = u" not saved when the program was ended on " + Values.EndedAt;
    switch (Values.Window) {
    case TUnsavedWindow::Wizard:
        // A new project may not have a name yet; the text then reads "The new project was not
        // saved when" with no doubled space.
        return u"The new project " + (Values.ProjectName.empty() ? String() : Values.ProjectName + u" ") +
               u"was" + When + u". Open it again?";
    case TUnsavedWindow::Peaks:
        return u"Changes to the peaks of project " + Values.ProjectName + u" were" + When +
               u". Open them again?";
    default:
        return u"Changes to the refinements of project " + Values.ProjectName + u" were" + When +
               u". Open them again?";
    }
}

} // namespace

String UnsavedChangesFile() {
    return GetDataPath() + u"unsaved-changes.txt";
}

// Window is not set here: the text writer takes every value other than Peaks and Wizard as the
// refinements window. Cells are kept as the text they show, so half-typed or invalid input
// survives as well.
TUnsavedChanges TakeUnsavedChanges(const TfrmRefinements& Form) {
    TUnsavedChanges Values;
    TDWProject& Project = *Form.Project();
    Values.ProjectID = Project.ID;
    Values.ProjectName = Project.Name();
    Values.EndedAt = PresentTime();
    Values.CropAreaFile = Project.AbstractionPoints()->FileName();
    TVarErozidOvur& Factors = *Form.grdADF();
    // Row 0 is passed over, so entry 0 of the list belongs to grid row 1; FillUnsavedChanges adds
    // the 1 again.
    for (Integer Row = 1; Row < Factors.RowCount(); ++Row)
        Values.Factors.push_back(Factors.Cells(ColFactor, Row));
    TVarErozidOvur& Shares = *Form.fraRCA1()->grdAbsPoints1();
    for (Integer Row = 1; Row < Shares.RowCount(); ++Row)
        Values.Shares.push_back(Shares.Cells(ColShare, Row));
    return Values;
}

TUnsavedChanges TakeUnsavedChanges(const TfrmPecPeak& Form) {
    TUnsavedChanges Values;
    Values.Window = TUnsavedWindow::Peaks;
    Values.ProjectID = Form.Project()->ID;
    Values.ProjectName = Form.Project()->Name();
    Values.EndedAt = PresentTime();
    TVarErozidOvur& Grid = *Form.grdPec();
    // Every row is kept, also one without a crop, so that an entry's position still gives its row.
    // The crop itself is not stored; the window gets it from the project.
    for (Integer Row = 1; Row < Grid.RowCount(); ++Row) {
        Values.Groupings.push_back(Grid.Cells(PeakColGrouping, Row));
        Values.Peaks.push_back(Grid.Cells(PeakColPeak, Row));
        Values.Dates.push_back(Grid.Cells(PeakColDate, Row));
        Values.Routes.push_back(Grid.Cells(PeakColCausedBy, Row));
    }
    return Values;
}

// Needs a form that already has its project, since the crop cells decide which rows are filled.
// Rows are matched by position, the grid is not enlarged, and values beyond its last row are
// dropped.
void FillUnsavedChanges(TfrmPecPeak& Form, const TUnsavedChanges& Values) {
    TVarErozidOvur& Grid = *Form.grdPec();
    // Must list the columns in the same order as PeakCols, because one index runs through both.
    const std::vector<String>* Columns[] = {&Values.Groupings, &Values.Peaks, &Values.Dates, &Values.Routes};
    for (std::size_t C = 0; C < std::size(PeakCols); ++C)
        for (std::size_t I = 0; I < Columns[C]->size() && static_cast<Integer>(I) + 1 < Grid.RowCount(); ++I)
            if (!Grid.Cells(PeakColCrop, static_cast<Integer>(I) + 1).empty())
                Grid.SetCells(PeakCols[C], static_cast<Integer>(I) + 1, (*Columns[C])[I]);
}

TUnsavedChanges TakeUnsavedChanges(const TfrmUserWizard& Form) {
    TUnsavedChanges Values;
    Values.Window = TUnsavedWindow::Wizard;
    Values.ProjectName = Form.edtName()->Text();
    Values.EndedAt = PresentTime();
    const TComboBox& Scenarios = *Form.cmbTravoProjects();
    if (Scenarios.ItemIndex() >= 0) Values.Scenario = Scenarios.Items()->Strings(Scenarios.ItemIndex());
    Values.Description = Form.edtDescription()->Text();
    TVarErozidOvur& Choices = *Form.grdCrops();
    // Rows without a crop are left out, so positions in these lists are not row numbers. That is
    // why the grouping choices are put back by crop name.
    for (Integer Row = 1; Row < Choices.RowCount(); ++Row)
        if (const String Crop = Choices.Cells(PeakColCrop, Row); !Crop.empty()) {
            Values.ChoiceCrops.push_back(Crop);
            Values.ChoiceGroupings.push_back(Choices.Cells(PeakColGrouping, Row));
        }
    TVarErozidOvur& Runs = *Form.grdPec();
    // The run rows close up in the same way: with crops in rows 1 and 3, the entries 0 and 1 come
    // back in rows 1 and 2.
    for (Integer Row = 1; Row < Runs.RowCount(); ++Row)
        if (const String Crop = Runs.Cells(PeakColCrop, Row); !Crop.empty()) {
            Values.Crops.push_back(Crop);
            Values.Groupings.push_back(Runs.Cells(PeakColGrouping, Row));
            Values.Peaks.push_back(Runs.Cells(PeakColPeak, Row));
            Values.Dates.push_back(Runs.Cells(PeakColDate, Row));
            Values.Routes.push_back(Runs.Cells(PeakColCausedBy, Row));
        }
    return Values;
}

void FillUnsavedChanges(TfrmUserWizard& Form, const TUnsavedChanges& Values) {
    TComboBox& Scenarios = *Form.cmbTravoProjects();
    // The scenario is looked up by its text, as its position in the list may have changed since.
    // Throwing before anything in the form is touched lets OfferUnsavedChanges keep the file
    // aside.
    const Integer Scenario = Scenarios.Items()->IndexOf(Values.Scenario);
    if (Scenario < 0)
        throw EConvertError(u"the scenario project " + Values.Scenario +
                            u" is no longer in the project database");
    Scenarios.SetItemIndex(Scenario);
    // The handler is called directly so that the form follows the chosen scenario before the grids
    // are filled. Filling them first would leave the kept values open to being replaced by it.
    Form.cmbTravoProjectsChange(&Form);
    // A crop's grouping goes to the row of the same crop, in turn.
    TVarErozidOvur& Choices = *Form.grdCrops();
    // Marks the entries already given out, so that equal crops are served in order. With kept
    // crops Wheat, Maize, Wheat the first Wheat row takes entry 0 and the second takes entry 2. A
    // row whose crop was not kept retains the grouping it has.
    std::vector<bool> Used(Values.ChoiceCrops.size());
    for (Integer Row = 1; Row < Choices.RowCount(); ++Row) {
        const String Crop = Choices.Cells(PeakColCrop, Row);
        for (std::size_t I = 0; I < Used.size() && !Crop.empty(); ++I)
            if (!Used[I] && Values.ChoiceCrops[I] == Crop) {
                Used[I] = true;
                Choices.SetCells(PeakColGrouping, Row, Values.ChoiceGroupings[I]);
                break;
            }
    }
    // The peak rows as they were; leaving the groupings' page keeps those
    // of every run whose grouping stays.
    TVarErozidOvur& Runs = *Form.grdPec();
    // One row for the header plus one per run, but at least two: 3 runs give 4 rows, and none
    // gives the header and one blank row.
    Runs.SetRowCount(std::max<Integer>(static_cast<Integer>(Values.Crops.size()) + 1, 2));
    Runs.ClearNormalRows(1, Runs.RowCount() - 1);
    const std::vector<String>* Columns[] = {&Values.Crops, &Values.Groupings, &Values.Peaks, &Values.Dates,
                                            &Values.Routes};
    const Integer RunCols[] = {PeakColCrop, PeakColGrouping, PeakColPeak, PeakColDate, PeakColCausedBy};
    for (std::size_t C = 0; C < std::size(RunCols); ++C)
        for (std::size_t I = 0; I < Columns[C]->size(); ++I)
            Runs.SetCells(RunCols[C], static_cast<Integer>(I) + 1, (*Columns[C])[I]);
    // Set after the scenario's handler has run, so the kept name and description stand whatever it
    // put into these fields.
    Form.edtName()->SetText(Values.ProjectName);
    Form.edtDescription()->SetText(Values.Description);
}

void FillUnsavedChanges(TfrmRefinements& Form, const TUnsavedChanges& Values) {
    TDWProject& Project = *Form.Project();
    TAbstractionPoints& Points = *Project.AbstractionPoints();
    // The file is read again only when another one was chosen; a difference in letter case alone
    // does not count.
    if (!SameText(Points.FileName(), Values.CropAreaFile)) {
        // A failed read may leave Points partly changed, so the copy puts them back. The user is
        // told, and the window still opens with the project's own points.
        const std::unique_ptr<TAbstractionPoints> Before = Points.Copy();
        try {
            Points.SetFileName(Values.CropAreaFile);
        } catch (const Exception& E) {
            Before->CopyData(Points);
            ShowError(u"The crop-area file " + Values.CropAreaFile + u" cannot be read again: " +
                      E.Message());
        }
    }
    // Assigned again so that the form shows the points as they now are, and before the cells are
    // written, so that the kept texts come on top of what it loads.
    Form.AssignProject(&Project);
    TVarErozidOvur& Factors = *Form.grdADF();
    for (std::size_t I = 0; I < Values.Factors.size() && static_cast<Integer>(I) + 1 < Factors.RowCount();
         ++I)
        Factors.SetCells(ColFactor, static_cast<Integer>(I) + 1, Values.Factors[I]);
    TVarErozidOvur& Shares = *Form.fraRCA1()->grdAbsPoints1();
    // A share is put back only where the cell to its left holds something; other rows stay as the
    // form made them.
    for (std::size_t I = 0; I < Values.Shares.size() && static_cast<Integer>(I) + 1 < Shares.RowCount(); ++I)
        if (!Shares.Cells(ColShare - 1, static_cast<Integer>(I) + 1).empty())
            Shares.SetCells(ColShare, static_cast<Integer>(I) + 1, Values.Shares[I]);
}

std::string UnsavedChangesText(const TUnsavedChanges& Kept) {
    TUnsavedChanges Values = Kept; // the row lines name its columns
    const bool Peaks = Values.Window == TUnsavedWindow::Peaks;
    const bool Wizard = Values.Window == TUnsavedWindow::Wizard;
    std::ostringstream Text;
    Text << FirstLine << '\n' << (Peaks ? PeaksLine : Wizard ? WizardLine : RefinementsLine) << '\n';
    // The wizard's project is not stored yet, so its text has no project line, and the reader
    // refuses one there.
    if (!Wizard) Text << "project " << Values.ProjectID << '\n';
    Text << "name " << Escaped(Values.ProjectName) << '\n';
    Text << "ended " << Escaped(Values.EndedAt) << '\n';
    if (Peaks) {
        WriteRows(Text, PeakRowLines(Values));
    } else if (Wizard) {
        Text << "scenario " << Escaped(Values.Scenario) << '\n';
        Text << "description " << Escaped(Values.Description) << '\n';
        WriteRows(Text, WizardChoiceLines(Values));
        WriteRows(Text, WizardRunLines(Values));
    } else {
        Text << "file " << Escaped(Values.CropAreaFile) << '\n';
        for (const String& Factor : Values.Factors)
            Text << "factor " << Escaped(Factor) << '\n';
        for (const String& Share : Values.Shares)
            Text << "share " << Escaped(Share) << '\n';
    }
    Text << "end\n";
    return Text.str();
}

// Strict on purpose of keeping half-read values out: a line that is unknown, repeated or out of
// turn throws, with its number where that helps to find it. The result is returned only when the
// whole text has passed.
TUnsavedChanges ReadUnsavedChanges(const std::string& Text) {
    std::istringstream Lines(Text);
    std::string Line;
    Integer Number = 0;
    auto Next = [&]() {
        if (!std::getline(Lines, Line)) throw EConvertError(u"it ends after line %d", {Number});
        ++Number;
    };
    Next();
    if (Line != FirstLine) throw EConvertError(u"it is not a file of unsaved changes");
    Next();
    TUnsavedChanges Values;
    if (Line == PeaksLine)
        Values.Window = TUnsavedWindow::Peaks;
    else if (Line == WizardLine)
        Values.Window = TUnsavedWindow::Wizard;
    else if (Line != RefinementsLine)
        throw EConvertError(u"line 2 names no window the program knows");
    const bool Peaks = Values.Window == TUnsavedWindow::Peaks;
    const bool Wizard = Values.Window == TUnsavedWindow::Wizard;
    const bool Refinements = !Peaks && !Wizard;
    bool HasProject = false, HasName = false, HasEnded = false, HasFile = false, HasScenario = false,
         HasDescription = false;
    for (;;) {
        Next();
        // The closing line proves that the text is complete; running out of lines before it makes
        // Next throw.
        if (Line == "end") break;
        const std::size_t Space = Line.find(' ');
        const std::string Key = Line.substr(0, Space);
        // A line without a space is all key with an empty value. Only the first space separates,
        // so values may hold spaces of their own.
        const std::string Value = Space == std::string::npos ? std::string() : Line.substr(Space + 1);
        if (Key == "project" && !Wizard && !HasProject) {
            // Text that is no number becomes -1 and fails the same test as zero and negative
            // numbers.
            Values.ProjectID = StrToIntDef(FromUtf8(Value), -1);
            if (Values.ProjectID <= 0) throw EConvertError(u"line %d holds no project number", {Number});
            HasProject = true;
        } else if (Key == "name" && !HasName) {
            Values.ProjectName = Unescaped(Value, Number);
            HasName = true;
        } else if (Key == "ended" && !HasEnded) {
            Values.EndedAt = Unescaped(Value, Number);
            HasEnded = true;
        } else if (Refinements && Key == "file" && !HasFile) {
            Values.CropAreaFile = Unescaped(Value, Number);
            HasFile = true;
        } else if (Refinements && Key == "factor") {
            Values.Factors.push_back(Unescaped(Value, Number));
        } else if (Refinements && Key == "share") {
            Values.Shares.push_back(Unescaped(Value, Number));
        } else if (Wizard && Key == "scenario" && !HasScenario) {
            Values.Scenario = Unescaped(Value, Number);
            HasScenario = true;
        } else if (Wizard && Key == "description" && !HasDescription) {
            Values.Description = Unescaped(Value, Number);
            HasDescription = true;
        } else if (std::vector<String>* Column = Peaks    ? RowColumn(Key, PeakRowLines(Values))
                                                 : Wizard ? RowColumn(Key, WizardRunLines(Values))
                                                          : nullptr) {
            // Reached only when the key is the line due in its row. The row lists are built anew
            // for each line, so the sizes they compare are current.
            Column->push_back(Unescaped(Value, Number));
        } else if (std::vector<String>* Choice =
                       Wizard ? RowColumn(Key, WizardChoiceLines(Values)) : nullptr) {
            Choice->push_back(Unescaped(Value, Number));
        } else {
            throw EConvertError(u"line %d is not understood", {Number});
        }
    }
    // A description may be missing and then stays empty; the other single values of the window's
    // kind are required.
    if ((!Wizard && !HasProject) || !HasName || !HasEnded || (Refinements && !HasFile) ||
        (Wizard && !HasScenario))
        throw EConvertError(u"the project is not named in full");
    // For the refinements window the peak columns are all empty and pass, so no separate case is
    // needed.
    if (!RowsWhole(Wizard ? WizardRunLines(Values) : PeakRowLines(Values)))
        throw EConvertError(u"its last peak row is not whole");
    if (!RowsWhole(WizardChoiceLines(Values))) throw EConvertError(u"its last grouping choice is not whole");
    if (std::getline(Lines, Line)) throw EConvertError(u"lines follow its end");
    return Values;
}

// Standard exceptions end here with a line on stderr, as no window is asked to show anything at
// this point. With no editing window open nothing is written and an existing file stays.
void KeepUnsavedChanges() {
    try {
        TUnsavedChanges Values;
        if (!TakeFromOpenWindow(Values)) return;
        const std::string Path = Utf8(UnsavedChangesFile());
        if (!WriteWhole(Path, UnsavedChangesText(Values)))
            std::fprintf(stderr, "Vandrel could not keep the unsaved changes in %s\n", Path.c_str());
    } catch (const std::exception& E) {
        std::fprintf(stderr, "Vandrel could not keep the unsaved changes: %s\n", E.what());
    }
}

// Returns what the wizard's Execute returns when a new project is reopened, and -1 in every other
// case. dmDataObjects must be set before the call, as it is used here without a check.
Integer OfferUnsavedChanges(TComponent* Owner) {
    String FileName;
    try {
        FileName = UnsavedChangesFile();
    } catch (const Exception&) {
        return -1; // no data path: no session of this user has kept anything
    }
    const std::string Path = Utf8(FileName);
    std::ifstream File(Path, std::ios::binary);
    if (!File) return -1;
    std::ostringstream Bytes;
    Bytes << File.rdbuf();
    File.close();
    // A file that cannot be opened again is kept aside, never read again by
    // a start and never lost.
    auto KeepAside = [&](const Exception& E) {
        // One kept aside before stays as it is: each gets a name of its own.
        std::string Aside = Path + ".damaged";
        // lstat succeeds for anything that has the name, even a link leading nowhere. The names
        // tried are .damaged, then .damaged.2, .damaged.3 and so on until one is free.
        struct stat Taken {};
        for (int Number = 2; lstat(Aside.c_str(), &Taken) == 0; ++Number)
            Aside = Path + ".damaged." + std::to_string(Number);
        std::rename(Path.c_str(), Aside.c_str());
        ShowError(u"The unsaved changes in " + FileName + u" cannot be opened: " + E.Message() +
                  u". The file is kept as " + FromUtf8(Aside) + u".");
    };
    TUnsavedChanges Values;
    TDWProject Project;
    try {
        Values = ReadUnsavedChanges(Bytes.str());
        // Declining deletes the file, so the same question does not return at the next start.
        if (!Confirm(OpenAgainQuestion(Values))) {
            std::remove(Path.c_str());
            return -1;
        }
        if (Values.Window != TUnsavedWindow::Wizard) {
            dmDataObjects->ReadDWTProject(Project, Values.ProjectID);
            // The number alone is not enough: it could now belong to a project with another name,
            // which must not receive these values.
            if (Project.Name() != Values.ProjectName)
                throw EConvertError(u"project " + Values.ProjectName +
                                    u" is no longer in the project database");
        }
    } catch (const Exception& E) {
        KeepAside(E);
        return -1;
    }
    if (Values.Window == TUnsavedWindow::Wizard) {
        dmDataObjects->OpenProjectsTable();
        // Tells a failed fill from an error later in the wizard. Before it is set the file still
        // exists and can be kept aside; afterwards the file is gone and the exception is passed
        // on.
        bool Filled = false;
        try {
            return TfrmUserWizard::Execute([&](TfrmUserWizard& Wizard) {
                FillUnsavedChanges(Wizard, Values);
                Filled = true;
                std::remove(Path.c_str());
            });
        } catch (const Exception& E) {
            if (Filled) throw;
            KeepAside(E);
            return -1;
        }
    }
    // Removed before the window runs, because KeepUnsavedChanges may write a newer file under the
    // same name while it is open, and that one must stay.
    std::remove(Path.c_str());
    if (Values.Window == TUnsavedWindow::Peaks) {
        TOwnedForm<TfrmPecPeak> Form(Create<TfrmPecPeak>(Owner));
        Form->AssignProject(&Project);
        FillUnsavedChanges(*Form, Values);
        Form->ShowModal();
        return -1;
    }
    TOwnedForm<TfrmRefinements> Form(Create<TfrmRefinements>(Owner));
    Form->AssignProject(&Project);
    FillUnsavedChanges(*Form, Values);
    Form->ShowModal();
    return -1;
}
