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
#include "vcl/Forms.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

constexpr Integer ColFactor = 1;
constexpr Integer ColShare = 3;
const char* const FirstLine = "Vandrel unsaved changes";
const char* const RefinementsLine = "window refinements";
const char* const PeaksLine = "window peaks";
constexpr Integer PeakCols[] = {PeakColGrouping, PeakColPeak, PeakColDate, PeakColCausedBy};

// A value on one line: backslash, CR and LF escaped.
std::string Escaped(const String& Text) {
    std::string Result;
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

// The column a peak row's line fills, or null when the key is not the one
// due: a row's four lines come in turn (grouping, peak, date, route).
std::vector<String>* PeakRowColumn(const std::string& Key, TUnsavedChanges& Values) {
    const std::size_t Row = Values.Routes.size(); // the rows read whole
    if (Key == "grouping" && Values.Groupings.size() == Row) return &Values.Groupings;
    if (Key == "peak" && Values.Groupings.size() == Row + 1 && Values.Peaks.size() == Row)
        return &Values.Peaks;
    if (Key == "date" && Values.Peaks.size() == Row + 1 && Values.Dates.size() == Row) return &Values.Dates;
    if (Key == "route" && Values.Dates.size() == Row + 1) return &Values.Routes;
    return nullptr;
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
    const int File = ::open(Temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (File < 0) return false;
    std::size_t Done = 0;
    while (Done < Bytes.size()) {
        const ssize_t Written = ::write(File, Bytes.data() + Done, Bytes.size() - Done);
        if (Written < 0 && errno == EINTR) continue;
        if (Written <= 0) break;
        Done += static_cast<std::size_t>(Written);
    }
    const bool Whole = Done == Bytes.size() && ::fsync(File) == 0;
    if (::close(File) != 0 || !Whole || std::rename(Temporary.c_str(), Path.c_str()) != 0) {
        std::remove(Temporary.c_str());
        return false;
    }
    return true;
}

// The values of the open window that edits a project, if any.
bool TakeFromOpenWindow(TUnsavedChanges& Values) {
    if (!Screen) return false;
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
    }
    return false;
}

// The first words of the question of the next start.
String WhatWasChanged(TUnsavedWindow Window) {
    return Window == TUnsavedWindow::Peaks ? u"Changes to the peaks of project "
                                           : u"Changes to the refinements of project ";
}

} // namespace

String UnsavedChangesFile() {
    return GetDataPath() + u"unsaved-changes.txt";
}

TUnsavedChanges TakeUnsavedChanges(const TfrmRefinements& Form) {
    TUnsavedChanges Values;
    TDWProject& Project = *Form.Project();
    Values.ProjectID = Project.ID;
    Values.ProjectName = Project.Name();
    Values.EndedAt = PresentTime();
    Values.CropAreaFile = Project.AbstractionPoints()->FileName();
    TVarErozidOvur& Factors = *Form.grdADF();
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
    for (Integer Row = 1; Row < Grid.RowCount(); ++Row) {
        Values.Groupings.push_back(Grid.Cells(PeakColGrouping, Row));
        Values.Peaks.push_back(Grid.Cells(PeakColPeak, Row));
        Values.Dates.push_back(Grid.Cells(PeakColDate, Row));
        Values.Routes.push_back(Grid.Cells(PeakColCausedBy, Row));
    }
    return Values;
}

void FillUnsavedChanges(TfrmPecPeak& Form, const TUnsavedChanges& Values) {
    TVarErozidOvur& Grid = *Form.grdPec();
    const std::vector<String>* Columns[] = {&Values.Groupings, &Values.Peaks, &Values.Dates, &Values.Routes};
    for (std::size_t C = 0; C < std::size(PeakCols); ++C)
        for (std::size_t I = 0; I < Columns[C]->size() && static_cast<Integer>(I) + 1 < Grid.RowCount(); ++I)
            if (!Grid.Cells(PeakColCrop, static_cast<Integer>(I) + 1).empty())
                Grid.SetCells(PeakCols[C], static_cast<Integer>(I) + 1, (*Columns[C])[I]);
}

void FillUnsavedChanges(TfrmRefinements& Form, const TUnsavedChanges& Values) {
    TDWProject& Project = *Form.Project();
    TAbstractionPoints& Points = *Project.AbstractionPoints();
    if (!SameText(Points.FileName(), Values.CropAreaFile)) {
        const std::unique_ptr<TAbstractionPoints> Before = Points.Copy();
        try {
            Points.SetFileName(Values.CropAreaFile);
        } catch (const Exception& E) {
            Before->CopyData(Points);
            ShowError(u"The crop-area file " + Values.CropAreaFile + u" cannot be read again: " +
                      E.Message());
        }
    }
    Form.AssignProject(&Project);
    TVarErozidOvur& Factors = *Form.grdADF();
    for (std::size_t I = 0; I < Values.Factors.size() && static_cast<Integer>(I) + 1 < Factors.RowCount();
         ++I)
        Factors.SetCells(ColFactor, static_cast<Integer>(I) + 1, Values.Factors[I]);
    TVarErozidOvur& Shares = *Form.fraRCA1()->grdAbsPoints1();
    for (std::size_t I = 0; I < Values.Shares.size() && static_cast<Integer>(I) + 1 < Shares.RowCount(); ++I)
        if (!Shares.Cells(ColShare - 1, static_cast<Integer>(I) + 1).empty())
            Shares.SetCells(ColShare, static_cast<Integer>(I) + 1, Values.Shares[I]);
}

std::string UnsavedChangesText(const TUnsavedChanges& Values) {
    const bool Peaks = Values.Window == TUnsavedWindow::Peaks;
    std::ostringstream Text;
    Text << FirstLine << '\n' << (Peaks ? PeaksLine : RefinementsLine) << '\n';
    Text << "project " << Values.ProjectID << '\n';
    Text << "name " << Escaped(Values.ProjectName) << '\n';
    Text << "ended " << Escaped(Values.EndedAt) << '\n';
    if (Peaks) {
        for (std::size_t I = 0; I < Values.Groupings.size(); ++I)
            Text << "grouping " << Escaped(Values.Groupings[I]) << "\npeak " << Escaped(Values.Peaks.at(I))
                 << "\ndate " << Escaped(Values.Dates.at(I)) << "\nroute " << Escaped(Values.Routes.at(I))
                 << '\n';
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
    else if (Line != RefinementsLine)
        throw EConvertError(u"line 2 names no window the program knows");
    const bool Peaks = Values.Window == TUnsavedWindow::Peaks;
    bool HasProject = false, HasName = false, HasEnded = false, HasFile = false;
    for (;;) {
        Next();
        if (Line == "end") break;
        const std::size_t Space = Line.find(' ');
        const std::string Key = Line.substr(0, Space);
        const std::string Value = Space == std::string::npos ? std::string() : Line.substr(Space + 1);
        if (Key == "project" && !HasProject) {
            Values.ProjectID = StrToIntDef(FromUtf8(Value), -1);
            if (Values.ProjectID <= 0) throw EConvertError(u"line %d holds no project number", {Number});
            HasProject = true;
        } else if (Key == "name" && !HasName) {
            Values.ProjectName = Unescaped(Value, Number);
            HasName = true;
        } else if (Key == "ended" && !HasEnded) {
            Values.EndedAt = Unescaped(Value, Number);
            HasEnded = true;
        } else if (!Peaks && Key == "file" && !HasFile) {
            Values.CropAreaFile = Unescaped(Value, Number);
            HasFile = true;
        } else if (!Peaks && Key == "factor") {
            Values.Factors.push_back(Unescaped(Value, Number));
        } else if (!Peaks && Key == "share") {
            Values.Shares.push_back(Unescaped(Value, Number));
        } else if (std::vector<String>* Column = Peaks ? PeakRowColumn(Key, Values) : nullptr) {
            Column->push_back(Unescaped(Value, Number));
        } else {
            throw EConvertError(u"line %d is not understood", {Number});
        }
    }
    if (!HasProject || !HasName || !HasEnded || (!Peaks && !HasFile))
        throw EConvertError(u"the project is not named in full");
    if (Values.Routes.size() != Values.Groupings.size())
        throw EConvertError(u"its last peak row is not whole");
    if (std::getline(Lines, Line)) throw EConvertError(u"lines follow its end");
    return Values;
}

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

void OfferUnsavedChanges(TComponent* Owner) {
    String FileName;
    try {
        FileName = UnsavedChangesFile();
    } catch (const Exception&) {
        return; // no data path: no session of this user has kept anything
    }
    const std::string Path = Utf8(FileName);
    std::ifstream File(Path, std::ios::binary);
    if (!File) return;
    std::ostringstream Bytes;
    Bytes << File.rdbuf();
    File.close();
    TUnsavedChanges Values;
    TDWProject Project;
    try {
        Values = ReadUnsavedChanges(Bytes.str());
        if (!Confirm(WhatWasChanged(Values.Window) + Values.ProjectName +
                     u" were not saved when the program was ended on " + Values.EndedAt +
                     u". Open them again?")) {
            std::remove(Path.c_str());
            return;
        }
        dmDataObjects->ReadDWTProject(Project, Values.ProjectID);
        if (Project.Name() != Values.ProjectName)
            throw EConvertError(u"project " + Values.ProjectName + u" is no longer in the project database");
    } catch (const Exception& E) {
        // Kept aside, never read again by a start and never lost.
        const std::string Aside = Path + ".damaged";
        std::rename(Path.c_str(), Aside.c_str());
        ShowError(u"The unsaved changes in " + FileName + u" cannot be opened: " + E.Message() +
                  u". The file is kept as " + FromUtf8(Aside) + u".");
        return;
    }
    std::remove(Path.c_str());
    if (Values.Window == TUnsavedWindow::Peaks) {
        TOwnedForm<TfrmPecPeak> Form(Create<TfrmPecPeak>(Owner));
        Form->AssignProject(&Project);
        FillUnsavedChanges(*Form, Values);
        Form->ShowModal();
        return;
    }
    TOwnedForm<TfrmRefinements> Form(Create<TfrmRefinements>(Owner));
    Form->AssignProject(&Project);
    FillUnsavedChanges(*Form, Values);
    Form->ShowModal();
}
