// The engine's three input files, built from the project in memory. The
// engine reads them by position and word by word, so the line counts and the
// words of every line are part of the format.

#include "core/EngineInputFiles.h"

#include "VORN/VORNInterface.h"
#include "core/Folders.h"
#include "core/Project.h"
#include "os/FileUtils.h"
#include "rtl/Convert.h"
#include "rtl/Format.h"
#include "rtl/ReplacingFileStream.h"
#include "rtl/StringUtils.h"

#include <utility>

namespace {

// Builds the texts of the three files in string lists, after checking the project, and writes them
// only when all three are complete. Each file goes first to the project's folder and then to the
// engine's; a failure on the way removes the engine's copies. Before CropPEC is written, the valid
// runs that share a crop grouping compete on their peak, and the resulting used flags decide which
// runs get a market-share row. The texts depend on blanks between words and on fixed numbers of
// lines, so a change of wording or layout here is a change for the engine.
constexpr const Char* ProgramVersion = u"1.4.2";
constexpr Double CelsiusToKelvin = 273.15;
constexpr Integer FirstGroupingCode = 1;
constexpr Integer LastGroupingCode = 26;

// Shared by all projects; while it is empty, HeaderTime takes the system time.
TInputFilesClock gClock;

TDateTime HeaderTime() {
    return gClock ? gClock() : Now();
}

// ------------------------------------------------------------------ checks

[[noreturn]] void RaiseUnreadable(const String& what) {
    throw EEngineInputError(u"Cannot write the engine's input files: " + what);
}

// Messages count runs from 1, while the code counts from 0: index 0 with crop code MAIZE becomes
// "run 1 (MAIZE)". The crop may be missing, since this also describes runs that fail for that very
// reason.
String RunDescription(Integer runIndex, const TRun& run) {
    String crop = run.FOCUS_D3_Crop() ? run.FOCUS_D3_Crop()->CropCodeDWT() : String();
    if (crop.empty()) return Format(u"run %d", {runIndex + 1});
    return Format(u"run %d (%s)", {runIndex + 1, crop});
}

// The engine reads these values as single words.
void CheckWord(Integer runIndex, const TRun& run, const String& field, const String& value) {
    // An empty value would leave no word at all, and the engine would take the next one in its
    // place. The loop below also refuses tabs and other control characters, as they sort below the
    // blank.
    if (value.empty()) RaiseUnreadable(Format(u"%s has no %s", {RunDescription(runIndex, run), field}));
    for (Char c : value)
        if (c <= u' ')
            RaiseUnreadable(
                Format(u"the %s \"%s\" of %s holds a blank", {field, value, RunDescription(runIndex, run)}));
}

// The market-share rows of CropPEC.inp hold the grouping name in a column of
// 40 characters; a longer name runs into the first share and the engine
// stops on a read error.
constexpr Integer GroupingNameWidth = 40;

// The row's format gives the name 41 characters, so a name of exactly 40 still has a blank before
// the first share.
void CheckGroupingNameWidth(Integer runIndex, const TRun& run, const String& name) {
    if (Integer(name.size()) > GroupingNameWidth)
        RaiseUnreadable(Format(u"the crop grouping name \"%s\" of %s is longer than %d characters",
                               {name, RunDescription(runIndex, run), GroupingNameWidth}));
}

// The code arrives as text. An empty one, as passed for a run without a grouping, does not convert
// and is refused with the same message as 0 or 27.
void CheckGroupingCode(Integer runIndex, const TRun& run, const String& code) {
    Integer value = 0;
    if (!TryStrToInt(code, value) || value < FirstGroupingCode || value > LastGroupingCode)
        RaiseUnreadable(Format(u"the crop grouping code \"%s\" of %s is not a whole number from 1 to 26",
                               {code, RunDescription(runIndex, run)}));
}

// WriteCropPEC dereferences each application up to NumberOfApplications, so a count higher than
// the list must stop here.
void CheckApplications(Integer runIndex, const TRun& run) {
    for (Integer a = 0; a < run.NumberOfApplications; ++a)
        if (!run.GetApplication(a))
            RaiseUnreadable(Format(
                u"%s counts %d applications but holds %d",
                {RunDescription(runIndex, run), run.NumberOfApplications, run.Applications().Count()}));
}

// Everything the engine reads as a word or uses as an index, checked before
// any file is written.
void CheckEngineCanRead(const TDWProject& project) {
    // Runs that are not valid are skipped here as they are when the files are written, so an
    // unfinished run does not block the others. For the valid ones, this establishes that crop and
    // grouping are present, which the writers rely on without testing again.
    if (project.Name().empty()) RaiseUnreadable(u"the project has no name");
    const Integer pointCount = project.AbstractionPoints()->Count();
    if (pointCount != EngineAbstractionPointCount)
        RaiseUnreadable(Format(u"the project has %d abstraction points; the engine needs %d",
                               {pointCount, EngineAbstractionPointCount}));
    const TOwnedList<TRun>& runs = project.TRAVOProject()->Runs();
    for (Integer i = 0; i < runs.Count(); ++i) {
        const TRun& run = *runs.Items(i);
        if (!run.valid) continue;
        CheckWord(i, run, u"FOCUS crop code",
                  run.FOCUS_D3_Crop() ? run.FOCUS_D3_Crop()->CropCodeDWT() : String());
        const TKorvalisCrop* grouping = run.KorvalisCrop();
        CheckGroupingCode(i, run, grouping ? grouping->ID : String());
        CheckWord(i, run, u"crop grouping name", grouping ? grouping->KV_NameDWT : String());
        // The grouping cannot be null at this point: a missing one has already raised in
        // CheckGroupingCode.
        CheckGroupingNameWidth(i, run, grouping->KV_NameDWT);
        CheckWord(i, run, u"peak date", run.Date_peak);
        CheckApplications(i, run);
    }
}

// ------------------------------------------------------------------ files

// Whole or not at all: on a full disk the file keeps its earlier contents.
void SaveAnsi(const TStrings& lines, const String& fileName) {
    TReplacingFileStream file(fileName);
    lines.SaveToStream(file, &TEncoding::ANSI());
    // Commit must come last. If the saving above throws, it is not reached and the earlier file
    // stays in place.
    file.Commit();
}

} // namespace

// Returns the clock it replaces, so that a caller can put it back afterwards. An empty clock
// restores the system time.
TInputFilesClock SetInputFilesClock(TInputFilesClock clock) {
    return std::exchange(gClock, std::move(clock));
}

// The order carries the guarantees: checks first, then all three texts in memory, then the disk. A
// property that is no number, or a crop area file that cannot be loaded, therefore raises while
// the files in both folders are still untouched.
void TDWProject::CreateInputFiles() {
    CheckEngineCanRead(*this);
    TStringList cropPEC, compoundProperties, cropArea;
    WriteCropPEC(cropPEC);
    WriteCompoundProperties(compoundProperties);
    WriteCropArea(cropArea);

    // Used for writing and, after a failure, for deleting, so a file added here is covered by
    // both. The entries point to the lists above and are valid only within this method.
    const std::pair<const Char*, const TStringList*> files[] = {
        {CropPECFileName, &cropPEC},
        {CompoundPropertiesFileName, &compoundProperties},
        {CropAreaInputFileName, &cropArea},
    };
    // File names are appended directly to both folders, so each path must end with its separator.
    const String projectDir = Path();
    const String engineDir = GetPECDir();
    // A project folder removed by hand is made again: the files belong there.
    CreateProjectDir();
    // Stays false if the very first save fails. The project's folder then still holds its earlier
    // files, and the summary that goes with them may stay.
    bool projectFileReplaced = false;
    try {
        for (const auto& [name, lines] : files) {
            SaveAnsi(*lines, projectDir + name);
            projectFileReplaced = true;
            SaveAnsi(*lines, engineDir + name);
        }
    } catch (...) {
        // The engine must never run on a mix of this project's files and an
        // earlier project's.
        for (const auto& [name, lines] : files)
            DeleteFile(engineDir + name);
        // Nor may results pass for those of the project's files once one of
        // them is new.
        if (projectFileReplaced) DeleteFile(projectDir + SummaryFileName);
        throw;
    }
}

// Adds exactly four lines to each file; as the engine reads by position, adding or dropping one
// shifts everything after it. The time is taken anew on each call, so the three files may differ
// by a moment.
void TDWProject::AddHeader(TStrings& list) const {
    list.Add(u"* Project name        : " + Name());
    list.Add(u"* Created at          : " + DateTimeToStr(HeaderTime()));
    list.Add(String(u"* Version VANDREL GUI : ") + ProgramVersion);
    list.Add(u"*");
}

void TDWProject::WriteCropPEC(TStrings& list) {
    // Must come first: the number of used runs, the YES or NO on each PEC line and the choice of
    // market-share rows all depend on the flags it sets.
    CheckHighestPecPeak();
    list.Clear();
    const TTRAVOProject& scenario = *TRAVOProject();
    const TAbstractionPoints& points = *AbstractionPoints();

    list.Add(u"* Relevant crops and PEC values for " + Substance()->Caption() +
             u" compound, market share and additional dilution factors");
    list.Add(u"*");
    AddHeader(list);
    list.Add(u"* This file contains crop & PEC data and the market share for the substance used in the "
             u"VANDREL project");
    list.Add(u"* and it contains additional dilution factors for abstraction points");
    list.Add(
        u"* PEC_FOCUS_NL,D3 = Global maximum concentration [ug/L] for step 3 FOCUS D3 run (MIRETH output)");
    list.Add(u"* PEC_code        = Code indicating main contributer to global maximum concentration; (SPRAY "
             u"DRIFT = 1; "
             u"DRAINAGE = 2)");
    list.Add(u"* fmarket         = market share of the pesticide [-]; DEFAULT = 0.4");
    list.Add(u"* codeID          = Korvalis code for crop groupings; values must correspond with codes in "
             u"CropArea.inp "
             u"file;");
    list.Add(u"*\t\t    NB: >> Korvalis crops groupings may not be used more than once in a simulation <<");
    list.Add(u"* KV_crop         = name of Korvalis crop grouping");
    list.Add(u"* D3_FOCUS_crop   = name of the crop grouping in the FOCUS SW D3 scenario that corresponds "
             u"with used "
             u"Korvalis crop groupings");
    list.Add(u"*");
    list.Add(Format(u"%d total number of crops with different Korvalis crop grouping codeIDs",
                    {scenario.GetNrOfUsedRuns()}));
    list.Add(Format(u"%d total number of crops in FOCUS-SW D3 project", {scenario.GetNrOfValidRuns()}));
    list.Add(Format(u"%d total number of applications for all FOCUS-SW D3 crops", {scenario.TotalApps()}));
    list.Add(u"*");
    list.Add(u"* |--FOCUS D3 crop---| |---Number of applications---| |--application rate (kg/ha)--| "
             u"|---application date---|");

    for (const TRun* run : scenario.Runs()) {
        if (!run->valid) continue;
        for (Integer a = 0; a < run->NumberOfApplications; ++a) {
            const TRunApplication& application = *run->GetApplication(a);
            // Only a run's first application names the crop and the number of applications. Both
            // formats end the rate at character 72 (4+29+1+2+1+35 and 8+64), so the rates and
            // dates stay in line.
            if (a == 0)
                list.Add(Format(u"    %-29s %2d %35.3f %31s",
                                {run->FOCUS_D3_Crop()->CropCodeDWT(), run->NumberOfApplications,
                                 application.Rate, application.ApplDate}));
            else
                list.Add(Format(u"        %64.3f %31s", {application.Rate, application.ApplDate}));
        }
    }

    list.Add(u"*");
    list.Add(u"*");
    list.Add(u"*    |------------------D3------------------| |----------Korvalis-crops----------| "
             u"|-----------FOCUS-SW D3-crops-----------|");
    list.Add(u"*      PEC_FOCUS_NL,D3  date peak   PEC_code   codeID KV_crop                       FOCUS-SW "
             u"D3-crop    "
             u"used in calculation");
    list.Add(u"*       [ug/L]         [dd-mm-yyyy]  [-]        [-]");
    // Every valid run gets a line here, including those that lost to a higher peak; these are
    // marked NO and are left out of the market-share rows further down.
    for (Integer i = 0; i < scenario.Runs().Count(); ++i)
        if (scenario.Runs().Items(i)->valid) list.Add(FormatPECLine(i));

    list.Add(u"*");
    list.Add(
        u"* In case two or more FOCUS-SW D3-crop are connected to the same Korvalis crop grouping, only the "
        u"FOCUS-SW D3-crop with the highest PEC_FOCUS_NL,D3");
    list.Add(u"* will be used for the calculation of the PEC_Tier I at the abstraction points.");
    list.Add(u"* In case of NO the PEC_FOCUS_NL,D3 of this FOCUS-SW D3-crop is lower than the "
             u"PEC_FOCUS_NL,D3 of the "
             u"crop connected to the same");
    list.Add(u"* Korvalis crop grouping and therefore there this FOCUS-SW D3-crop will NOT be used for the "
             u"calculation "
             u"of the PEC_Tier I at the abstraction points.");
    list.Add(u"*");
    list.Add(u"* ID abstraction point                          1        2        3        4        5        "
             u"6        7  "
             u"      8        9        6b");
    // These names and the IDs above are fixed text, while the values below follow the order of the
    // project's points. The points must therefore stand in this same order, or a factor appears
    // under another point's name.
    list.Add(u"* Name abstraction point (KIWA)                 DE_PUNT  ANDIJK   N'GEIN   HEEL     A'DAM    "
             u"BRAKEL   "
             u"PETRUS   TWENTE   SCHEELH  BOMMELERW");
    list.Add(u"* Additional pesticide dilution factor");

    // 48 characters match the front of a market-share row: 6 for the code, a blank and 41 for the
    // name. The factors thus start in the same column as the shares, and both take 9 characters
    // per point.
    String dilution = StringOfChar(u' ', 48);
    for (Integer k = 0; k < points.Count(); ++k)
        dilution += Format(u"%-9.2f", {points.Items(k)->ADF()});
    list.Add(dilution);

    list.Add(u"*");
    list.Add(u"* fmarket [-] per KV_crop and abstraction point");
    for (const TRun* run : scenario.Runs()) {
        if (!run->valid || !run->used) continue;
        const TKorvalisCrop& grouping = *run->KorvalisCrop();
        String line = Format(u"%-6s %-41s", {grouping.ID, grouping.KV_NameDWT});
        for (Integer k = 0; k < points.Count(); ++k)
            line += Format(u"%-9.2f", {GetMarketShare(grouping.ID, k)});
        list.Add(line);
    }
}

// The values are read from info, not through infoList, so the library call has to fill the list it
// is handed.
void TDWProject::WriteCompoundProperties(TStrings& list) const {
    TStringList info;
    TStringList* infoList = &info;
    TVORNInterface::GetSingleton().GetSubstanceInfoListByGUID(Substance()->GUID(), true, infoList);
    // A substance the library holds incomplete lacks some of these: the
    // message names the property, not only the text that is no number.
    auto number = [&info](const Char* name) {
        // Serves for a missing property too: Values then gives an empty text, which does not
        // convert, and the message shows it between the quotes.
        Double value = 0;
        if (!TryStrToFloat(info.Values(name), value))
            RaiseUnreadable(Format(u"the substance's property %s is \"%s\", not a number", {name, info.Values(name)}));
        return value;
    };

    const String substanceCode = info.Values(u"SubstanceCode");
    if (Trim(substanceCode).empty()) RaiseUnreadable(u"the substance has no substance code");
    // The elements are evaluated from top to bottom, so the first bad property in this order is
    // the one reported. The row at the end picks them by index and must change along with this
    // order. Temperatures go from Celsius to Kelvin, 20 becoming 293.15, and the last value is
    // multiplied by 1000 to suit its [J/mol] heading, 54 becoming 54000.
    const Double values[] = {
        number(u"DT50WatRef"),
        number(u"TemRefTraWat") + CelsiusToKelvin,
        number(u"SlbWatRef"),
        number(u"TemRefSlb") + CelsiusToKelvin,
        number(u"MolMass"),
        number(u"PreVapRef"),
        number(u"TemRefVap") + CelsiusToKelvin,
        number(u"KomSed"),
        number(u"MolEntTraWat") * 1000,
    };

    list.Clear();
    list.Add(u"* Summary of used pesticide property data");
    list.Add(u"*");
    AddHeader(list);
    list.Add(u"* DT50-w & T_w  = half-life time in water [d] and temperature [K]");
    list.Add(u"* Solub & T_sol = Solubility [mg/L] & temperature at which this is determined [K]");
    list.Add(u"* M_mass        = Molar mass of pesticide [g]");
    list.Add(
        u"* Psat & T_vap\t= Saturated vapour pressure [Pa] & temperature at which this is determined [K]");
    list.Add(u"* KOM           = \"General\" or \"detailed sediment\" organic matter-water partitioning "
             u"coefficient "
             u"[L/kg]");
    list.Add(u"* E_arrh        = molar Arrhenius activation energy for transformation rate");
    list.Add(u"*");
    // The widths are minimums. A solubility of 12.5 is written as 1.250000e+01, twelve characters
    // in a field of nine, so a data row runs past its headings; the blank between the fields still
    // keeps the words apart. Blanks in the substance code become underscores for the same reason:
    // "AB 12" must remain one word.
    const Char* columns = u"* %-24s %-9s %-9s %-9s %-9s %-9s %-9s %-9s %-9s %-9s";
    list.Add(Format(columns, {u"pesticide", u"DT50-w", u"T_w", u"Solub", u"T_sol", u"M_mass", u"Psat",
                              u"T_vap", u"Kom", u"E_arrh"}));
    list.Add(Format(columns, {u"", u"[d]", u"[K]", u"[mg/L]", u"[K]", u"[g/mol]", u"[Pa]", u"[K]", u"[L/kg]",
                              u"[J/mol]"}));
    // Solubility and vapour pressure keep six significant digits and the
    // temperatures two decimals, so the engine receives the values the
    // substance library holds.
    list.Add(Format(u"  %-24s %-9.1f %-9.2f %-9.6e %-9.2f %-9.2f %-9.6e %-9.2f %-9f %-9.1f",
                    {StringReplace(substanceCode, u" ", u"_", {rfReplaceAll}), values[0], values[1],
                     values[2], values[3], values[4], values[5], values[6], values[7], values[8]}));
}

// Copies the project's crop area file line by line below the header, without checking its
// contents. The list is loaded before the output is cleared, so a failed load leaves the output as
// it was.
void TDWProject::WriteCropArea(TStrings& list) const {
    TStringList cropAreaFile;
    cropAreaFile.LoadFromFile(AbstractionPoints()->FileName());
    list.Clear();
    AddHeader(list);
    list.AddStrings(cropAreaFile);
}

// Gives an empty text for a run that is not valid or lacks its crop or grouping. After
// CheckEngineCanRead that cannot happen for the valid runs WriteCropPEC passes in. The used flag
// must already be settled, as it becomes the YES or NO at the end.
String TDWProject::FormatPECLine(Integer runIndex) const {
    const TRun& run = *TRAVOProject()->Runs().Items(runIndex);
    const TFOCUS_D3_Crop* crop = run.FOCUS_D3_Crop();
    const TKorvalisCrop* grouping = run.KorvalisCrop();
    if (!run.valid || !crop || !grouping) return String();
    return Format(u"%14.3f %20s %3d  %10s   %-29s %-29s %4s",
                  {run.PEC_peak, run.Date_peak, run.CausedBy(), grouping->ID, grouping->KV_NameDWT,
                   crop->CropCodeDWT(), run.used ? u"YES" : u"NO"});
}

// A grouping the point has no data for counts as a share of 0, so the row still gets a value in
// every column.
Double TDWProject::GetMarketShare(const String& codeID, Integer pointIndex) const {
    const TCropData* data = AbstractionPoints()->Items(pointIndex)->Find(codeID);
    return data ? data->MarketShare() : 0;
}

// Compares each pair of valid runs with the same grouping ID. With peaks 3, 5 and 4 in one
// grouping, the first run falls to the second, and the third falls to the second as well, leaving
// only the 5. Of two equal peaks the earlier run stays. Each valid run needs a grouping, since its
// ID is read without a test.
void TDWProject::CheckHighestPecPeak() {
    const TOwnedList<TRun>& runs = TRAVOProject()->Runs();
    // Every valid run takes part again first, so a run dropped under an
    // earlier grouping or peak comes back when it is now the highest.
    for (TRun* run : runs)
        if (run->valid) run->used = true;
    for (Integer i = 0; i < runs.Count(); ++i) {
        TRun& first = *runs.Items(i);
        if (!first.valid) continue;
        for (Integer j = i + 1; j < runs.Count(); ++j) {
            TRun& second = *runs.Items(j);
            if (!second.valid || first.KorvalisCrop()->ID != second.KorvalisCrop()->ID) continue;
            // A later higher peak, or peaks that cannot be compared, drop the
            // earlier run; a lower or equal one is dropped itself.
            if (!(second.PEC_peak <= first.PEC_peak))
                first.used = false;
            else
                second.used = false;
        }
    }
}

// Looks at valid runs whether used or not, so the answer does not depend on CheckHighestPecPeak
// having run.
bool TDWProject::MultipleKorvalisGrouping() const {
    const TOwnedList<TRun>& runs = TRAVOProject()->Runs();
    for (Integer i = 0; i < runs.Count(); ++i) {
        if (!runs.Items(i)->valid) continue;
        for (Integer j = i + 1; j < runs.Count(); ++j)
            if (runs.Items(j)->valid &&
                runs.Items(i)->KorvalisCrop()->ID == runs.Items(j)->KorvalisCrop()->ID)
                return true;
    }
    return false;
}

// Returns grouping IDs in the order of the runs, based on the used flags as they stand. After a
// change of peaks or groupings, CheckHighestPecPeak has to run first for the list to be current.
std::unique_ptr<TStringList> TDWProject::GetUsedCrops() const {
    auto crops = std::make_unique<TStringList>();
    for (const TRun* run : TRAVOProject()->Runs())
        if (run->valid && run->used) crops->Add(run->KorvalisCrop()->ID);
    return crops;
}
