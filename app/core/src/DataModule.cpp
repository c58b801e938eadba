// The data module's own-database side: its components, opening the project
// database, the table routines and the projects table's delete handler.

#include "core/DataModule.h"

#include "core/AbstractionPoints.h"
#include "core/CropGroupCache.h"
#include "core/Folders.h"
#include "core/Project.h"
#include "core/TextChecks.h"
#include "core/UserInteraction.h"
#include "os/FileUtils.h"
#include "rtl/StringUtils.h"
#include "rtl/TextCompare.h"

#include <utility>

namespace {

// One persistent field of the substances table: a double with its display
// format, precision and range, or a field of another type without them.
struct TSubstanceFieldDef {
    const Char* Name;
    TFieldType Type;
    const Char* DisplayFormat = u"";
    Integer Precision = 0; // 0: the default
    double MinValue = 0;
    double MaxValue = 0;   // both 0: no range
};

// The substances table's columns in their order, with the checks a value
// assigned through them gets.
const TSubstanceFieldDef SubstanceFields[] = {
    {u"ProjectID", ftInteger},
    {u"SubstanceCode", ftString},
    {u"Name", ftString},
    {u"IsParent", ftBoolean},
    {u"MolMass", ftFloat, u"0.0#", 0, 10.0, 9999.99},
    {u"MolEntVap", ftFloat, u"0.0", 0, -1000000.0, 1000000.0},
    {u"SlbWatRef", ftFloat, u"", 4, 1e-06, 2000000.0},
    {u"TemRefSlb", ftFloat, u"0.0", 0, 0, 40.0},
    {u"MolEntSlb", ftFloat, u"0.0", 0, -1000000.0, 1000000.0},
    {u"CofDifAirRef", ftFloat, u"0.00"},
    {u"DetailedSorption", ftBoolean},
    {u"Kom", ftFloat, u"0.00", 0, 0, 10000000.0},
    {u"ExpFre", ftFloat, u"0.00", 0, 0.1, 2.0},
    {u"ConLiqRef", ftFloat, u"", 3},
    {u"KomSus", ftFloat, u"0.00", 0, 0, 10000000.0},
    {u"KocSus", ftFloat, u"0.00", 0, 0, 17240000.0},
    {u"ExpFreSus", ftFloat, u"0.00", 0, 0.1, 2.0},
    {u"ConLiqRefSus", ftFloat, u"", 3, 0.01, 100.0},
    {u"KomSed", ftFloat, u"0.00", 0, 0, 10000000.0},
    {u"KocSed", ftFloat, u"0.00", 0, 0, 17240000.0},
    {u"ExpFreSed", ftFloat, u"0.00", 0, 0.1, 2.0},
    {u"ConLiqRefSed", ftFloat, u"", 0, 0.01, 100.0},
    {u"KomSol", ftFloat, u"0.00", 0, 0, 10000000.0},
    {u"KocSol", ftFloat, u"0.00", 0, 0, 17240000.0},
    {u"ConLiqRefSol", ftFloat, u"", 3},
    {u"KsorMph", ftFloat},
    {u"MolEntTra", ftFloat, u"0.0", 0, 0, 1000000.0},
    {u"DT50WatRef", ftFloat, u"0.00", 0, 0.1, 1000.0},
    {u"TemRefTraWat", ftFloat, u"0.0", 0, 0, 40.0},
    {u"DT50SedRef", ftFloat, u"0.00", 0, 0.1, 1000.0},
    {u"TemRefTraSed", ftFloat, u"0.0", 0, 0, 40.0},
    {u"Locked", ftBoolean},
    {u"DiffersFromOriginal", ftBoolean},
    {u"MACRO_fext", ftFloat, u"0.0", 3, 0, 0.5},
    {u"MACRO_fstar", ftFloat, u"0.00"},
    {u"MACRO_Koc", ftFloat, u"0.00"},
    {u"MACRO_freund", ftFloat, u"0.00", 0, 0.1, 2.0},
    {u"MACRO_vap", ftFloat, u"", 4, 0, 250000.0},
    {u"MACRO_VpTemp", ftFloat, u"0.0", 0, 0, 40.0},
    {u"MACRO_halflife", ftFloat, u"0.00", 0, 0, 1000.0},
    {u"MACRO_tref", ftFloat, u"0.0"},
    {u"MACRO_candeg", ftFloat, u"0.00"},
};

// The crop table's fields as the crop-grouping window shows them.
struct TLabelledFieldDef {
    const Char* Name;
    const Char* DisplayLabel;
    Integer DisplayWidth;
};
const TLabelledFieldDef CropFields[] = {
    {u"FOCUScrop", u"FOCUS D3 crops", 40},
    {u"Korvaliscrop", u"Korvalis crop grouping (UK)", 40},
    {u"KorvaliscropNL", u"Korvalis crop grouping (NL)", 40},
    {u"CropID", u"codeID", 10},
};

// Types other than integer, float and boolean get a string field. The owner frees the field.
TField* NewField(TComponent* Owner, TFieldType Type) {
    switch (Type) {
    case ftInteger:
        return new TIntegerField(Owner);
    case ftFloat:
        return new TFloatField(Owner);
    case ftBoolean:
        return new TBooleanField(Owner);
    default:
        return new TStringField(Owner);
    }
}

// The table is returned closed and belongs to Owner. Order holds the sort fields separated by
// semicolons; an empty text asks for no order.
TADOTable* NewTable(TComponent* Owner, const Char* Name, const Char* TableName, const Char* Order,
                    TADOConnection* Connection) {
    auto* Table = new TADOTable(Owner);
    Table->SetName(Name);
    Table->SetConnection(Connection);
    Table->SetTableName(TableName);
    Table->SetIndexFieldNames(Order);
    return Table;
}

// Looks at the first six characters in any letter case. Leading blanks would hide the word, so
// ExecDWTQuery trims the statement before it is tested.
bool StartsWithSelect(const String& Text) {
    return SameText(Copy(Text, 1, 6), u"SELECT");
}

} // namespace

// Creates the components; opening the databases is left to Initialise.
TdmData::TdmData(TComponent* AOwner) : TComponent(AOwner) {
    CreateProjectDatabaseComponents();
    CreateScenarioDatabaseComponents();
}

// The components made here have this module as their owner, which frees them, so nothing is
// deleted by hand.
TdmData::~TdmData() = default;

void TdmData::CreateProjectDatabaseComponents() {
    // The connection comes first because the tables and the query below are attached to it.
    ADOConnectionDWT = new TADOConnection(this);
    ADOConnectionDWT->SetName(u"ADOConnectionDWT");
    ADOConnectionDWT->SetLoginPrompt(false);

    tblDWTProjects = NewTable(this, u"tblDWTProjects", u"Projects", u"ID", ADOConnectionDWT);
    // The three handlers share FDeletedProjectFolder: the first asks the user and notes the
    // folder, the second removes that folder once the row is gone, and the third forgets it when
    // the database refuses the delete.
    tblDWTProjects->BeforeDelete = [this](TDataSet* DataSet) { tblDWTProjectsBeforeDelete(DataSet); };
    tblDWTProjects->AfterDelete = [this](TDataSet* DataSet) { tblDWTProjectsAfterDelete(DataSet); };
    tblDWTProjects->OnDeleteError = [this](TDataSet* DataSet, EDatabaseError& E, TDataAction& Action) {
        tblDWTProjectsDeleteError(DataSet, E, Action);
    };

    tblDWTSubstances = NewTable(this, u"tblDWTSubstances", u"substances", u"ProjectID", ADOConnectionDWT);
    for (const TSubstanceFieldDef& Def : SubstanceFields) {
        TField* Field = NewField(this, Def.Type);
        Field->SetFieldName(Def.Name);
        // The cast gives null for integer, string and boolean fields, which take no format or
        // range.
        if (auto* Float = dynamic_cast<TFloatField*>(Field)) {
            Float->SetDisplayFormat(Def.DisplayFormat);
            // A precision of 0 in the table above leaves the field's own default in place.
            if (Def.Precision > 0) Float->SetPrecision(Def.Precision);
            // A definition without limits passes 0 and 0, which stands for no range; TemRefSlb
            // passes 0 and 40, so there 0 is a real lower limit.
            Float->SetMinValue(Def.MinValue);
            Float->SetMaxValue(Def.MaxValue);
        }
        Field->SetDataSet(tblDWTSubstances);
    }

    tblAbstractionPoints =
        NewTable(this, u"tblAbstractionPoints", u"AbstractionPoints", u"ID", ADOConnectionDWT);
    tblProjectParameters = NewTable(this, u"tblProjectParameters", u"ProjectParameters", u"", ADOConnectionDWT);

    tblDWTCrops = NewTable(this, u"tblDWTCrops", u"Crops", u"FOCUScrop;CropID", ADOConnectionDWT);
    for (const TLabelledFieldDef& Def : CropFields) {
        auto* Field = new TStringField(this);
        Field->SetFieldName(Def.Name);
        Field->SetDisplayLabel(Def.DisplayLabel);
        Field->SetDisplayWidth(Def.DisplayWidth);
        Field->SetDataSet(tblDWTCrops);
    }

    // This one query object serves every ExecDWTQuery call.
    qryDWT = new TADOQuery(this);
    qryDWT->SetName(u"qryDWT");
    qryDWT->SetConnection(ADOConnectionDWT);
}

void TdmData::Initialise() {
    OpenScenarioDatabase();
    OpenProjectDatabase();
}

void TdmData::OpenProjectDatabase() {
    OpenProjectDatabase(GetDataDir() + ProjectDatabaseFileName);
}

void TdmData::OpenProjectDatabase(const String& FileName) {
    try {
        // Closing first lets a second call switch to another database file, since the connection
        // string is changed on a closed connection.
        ADOConnectionDWT->Close();
        // Quoted, so that the path may hold a semicolon.
        ADOConnectionDWT->SetConnectionString(u"Provider=SQLite;Data Source=" + AnsiQuotedStr(FileName, u'"'));
        ADOConnectionDWT->Open();
        // The empty filter makes all points visible; a filter left from an earlier call would make
        // the count below too low.
        FilterAbstractionPoints(u"");
        FAbstractionPointCount = tblAbstractionPoints->RecordCount();
        // A new TKorvalisCrop sizes its areas by this number and TAbstractionPoints::Load checks
        // the file against it, so the database must be open before a crop-area file is loaded.
        SetNumberOfAbstractionPoints(FAbstractionPointCount);
        tblDWTSubstances->Open();
        tblProjectParameters->Open();
    } catch (const Exception& E) {
        // The caller gets a plain Exception whatever class was raised; the original message is
        // kept between quotes.
        throw Exception(Format(u"error opening the %s database: ", {ProgramTitle}) + u"\"" + E.Message() + u"\"");
    }
}

void TdmData::UpdateProjectDatasourceStatus(bool /*bEnabled*/) {}

// Moves the table's current row to the project; false means that no row has this ID.
bool TdmData::FocusDWTProject(Integer ProjectID) {
    return tblDWTProjects->Locate(u"ID", Variant(ProjectID));
}

// The argument is a project's ID: the substances table is searched by ProjectID.
bool TdmData::FocusDWTSubstance(Integer anID) {
    return tblDWTSubstances->Locate(u"ProjectID", Variant(anID));
}

// Runs one statement with its values in the order of its parameters. A SELECT answers the open
// shared query, which the caller must not free and must finish reading before the next call,
// because that call closes it. Other statements are executed and answer null.
TADOQuery* TdmData::ExecDWTQuery(const String& SQL, const std::vector<Variant>& Values) {
    qryDWT->Close();
    qryDWT->SQL()->SetText(Trim(SQL));
    TParameters* Parameters = qryDWT->Parameters();
    // The parameters come from the statement's text, so they can be counted once that is set. A
    // mismatch raises before anything runs, and the loop below can then index Values without going
    // outside it.
    if (static_cast<size_t>(Parameters->Count()) != Values.size())
        throw EInvalidOperation(u"%d values given for the %d parameters of a query",
                                {static_cast<Integer>(Values.size()), Parameters->Count()});
    for (Integer i = 0; i < Parameters->Count(); ++i)
        Parameters->Items(i)->SetValue(Values[static_cast<size_t>(i)]);
    if (StartsWithSelect(qryDWT->SQL()->Text())) {
        qryDWT->Open();
        return qryDWT;
    }
    qryDWT->ExecSQL();
    return nullptr;
}

// Reopens the shared table with the filter and puts it on the first row. The filter stays in force
// for later users of the table until the next call, and an empty text turns filtering off.
void TdmData::FilterAbstractionPoints(const String& Filter) {
    tblAbstractionPoints->Close();
    tblAbstractionPoints->SetFilter(Filter);
    tblAbstractionPoints->SetFiltered(!Filter.empty());
    tblAbstractionPoints->Open();
    tblAbstractionPoints->First();
}

void TdmData::GetAllAbstractionPoints() {
    // Point 9 is included and point 10 is not; GetDetailsBrakel is the one that shows point 10,
    // together with point 6.
    FilterAbstractionPoints(u"ID<10");
}

void TdmData::GetDetailsBrakel() {
    FilterAbstractionPoints(u"ID=6 or ID=10");
}

void TdmData::OpenProjectsTable() {
    UpdateProjectDatasourceStatus(false);
    try {
        tblDWTProjects->Open();
    } catch (...) {
        // The status is set back on failure too, and the same exception then goes on to the
        // caller.
        UpdateProjectDatasourceStatus(true);
        throw;
    }
    UpdateProjectDatasourceStatus(true);
}

// The rows go first, the folder after them: a database that refuses the
// delete keeps the project whole, and a folder that stays is reported, so
// that no later project of the same name is given its files.
void TdmData::tblDWTProjectsBeforeDelete(TDataSet* DataSet) {
    // Forgets a name left by an earlier delete, so that answering No cannot leave a folder marked
    // for removal.
    FDeletedProjectFolder.clear();
    const String Name = DataSet->FieldByName(u"Name")->AsString();
    if (!Confirm(u"Are you sure you want to remove project " + Name + u" including all input and output files?"))
        throw EAbort(u"Operation aborted");
    // The folder is the projects folder followed by the name. Without a
    // usable name there is no folder of the project's own, and the projects
    // folder itself must never go.
    if (!Name.empty() && !HasInvalidNameChars(Name)) FDeletedProjectFolder = GetProjectsDir() + Name;
    // The database deletes the project's parameter, run and substance rows
    // together with the row itself, in one statement.
}

void TdmData::tblDWTProjectsDeleteError(TDataSet* DataSet, EDatabaseError& E, TDataAction& Action) {
    // The row stays, so its folder must stay as well.
    FDeletedProjectFolder.clear();
    E.SetMessage(u"Cannot delete project " + DataSet->FieldByName(u"Name")->AsString() + u": " + E.Message());
    // The delete fails with the message just set, and is not retried.
    Action = daFail;
}

void TdmData::tblDWTProjectsAfterDelete(TDataSet*) {
    // Reads and empties the field in one step, so the name is used for one delete only.
    const String Folder = std::exchange(FDeletedProjectFolder, String());
    // Ends quietly when there is no folder to remove or its removal succeeds. The tests run from
    // left to right, so DeleteDirectory is reached only for a folder that exists.
    if (Folder.empty() || !DirectoryExists(Folder) || DeleteDirectory(Folder)) return;
    // The rows are already gone and the delete cannot be undone here, so the user is told which
    // folder is left.
    ShowError(u"The project is deleted, but its folder could not be removed: " + Folder);
}
