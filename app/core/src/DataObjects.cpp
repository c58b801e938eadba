// TdmDataObjects: the current project and the projects table's data source,
// the reference tables as the project model reads them, and the checks on
// stored projects (names, substance checksums).

#include "core/DataModule.h"

#include "VORN/VORNInterface.h"
#include "core/AbstractionPoints.h"
#include "core/CropGroupCache.h"
#include "core/Folders.h"
#include "core/Project.h"
#include "core/UserInteraction.h"
#include "rtl/DateTime.h"
#include "rtl/StringUtils.h"
#include "rtl/TextCompare.h"

// Keeps the project in memory in step with the current row of the projects table: a move in the
// table raises a data change on dsProjects, whose handler has the current project read again.
// Writes go to that same row, and a failed one reloads the table. The constructor registers this
// module as the project's data module and the destructor puts the former one back, so nested
// modules must be destroyed in the reverse order of their making. The checksum pass asks a
// substance library that is either set on the module or reached through the bridge.
TdmDataObjects::TdmDataObjects(TComponent* AOwner)
    : TdmData(AOwner), FProject(std::make_unique<TDWProject>()),
      FPreviousDataModule(SetProjectDataModule(this)) {
    dsProjects = new TDataSource(this);
    dsProjects->SetName(u"dsProjects");
    dsProjects->SetDataSet(tblDWTProjects);
    dsProjects->OnDataChange = [this](TObject* Sender, TField* Field) { dsProjectsDataChange(Sender, Field); };
    tblDWTSubstances->OnPostError = [this](TDataSet* DataSet, EDatabaseError& E, TDataAction& Action) {
        tblDWTSubstancesPostError(DataSet, E, Action);
    };
}

TdmDataObjects::~TdmDataObjects() {
    // The crop-group cache was built from this database.
    FreeCropGroupCache();
    SetProjectDataModule(FPreviousDataModule);
}

void TdmDataObjects::Initialise() {
    TdmData::Initialise();
}

String TdmDataObjects::DefaultCropAreaFile() {
    return GetDefaultCropAreaFile();
}

// After an earlier disabling, SetEnabled(true) runs while no handler is attached, so an event
// raised by the enabling itself does not read the project; the next data change does. Disabling
// also detaches the handler, so table moves then leave the current project as it is.
void TdmDataObjects::UpdateProjectDatasourceStatus(bool bEnabled) {
    dsProjects->SetEnabled(bEnabled);
    if (bEnabled)
        dsProjects->OnDataChange = [this](TObject* Sender, TField* Field) { dsProjectsDataChange(Sender, Field); };
    else
        dsProjects->OnDataChange = nullptr;
}

// The data source passes a null Field when the record as a whole may have changed, as after a move
// or a refresh.
void TdmDataObjects::dsProjectsDataChange(TObject* /*Sender*/, TField* Field) {
    // A change of one field is no move to another project.
    if (Field == nullptr) ReadCurrentProject();
}

// daFail lets the failed post raise its exception after the message, so the code that called Post
// still learns of the failure.
void TdmDataObjects::tblDWTSubstancesPostError(TDataSet* /*DataSet*/, EDatabaseError& E, TDataAction& Action) {
    UserInteraction().ShowMessage(u"Substance Error: " + E.Message());
    Action = daFail;
}

namespace {

// The substance library as the program reaches it: through the bridge.
class TBridgeSubstanceLibrary final : public ISubstanceLibrary {
public:
    String GetSubstanceChecksumByGUID(const String& GUID) override {
        return TVORNInterface::GetSingleton().GetSubstanceChecksumByGUID(GUID);
    }
    // The list comes back through InfoList and is owned here. The pointer starts as null so that
    // the catch block has a defined value to free if the call throws before making a list.
    String GetSubstanceCode(const String& GUID) override {
        TStringList* InfoList = nullptr;
        try {
            TVORNInterface::GetSingleton().GetSubstanceInfoListByGUID(GUID, true, InfoList);
            const String Code = InfoList->Values(u"SubstanceCode");
            Free(InfoList);
            return Code;
        } catch (...) {
            Free(InfoList);
            throw;
        }
    }
};

} // namespace

ISubstanceLibrary& TdmDataObjects::SubstanceLibrary() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. FSubstanceLibrary is looked at on every call and takes precedence once it is set.
    static TBridgeSubstanceLibrary Bridge;
    return FSubstanceLibrary != nullptr ? *FSubstanceLibrary : Bridge;
}

void TdmDataObjects::ResetDWTSubstanceToTravoValues(TSubstance& /*aTravoSubstance*/) {
    // Nothing to reset: the program keeps no substance values of its own.
}

// Returns one entry per FOCUS crop, with its groupings as the entry's object. The list owns these
// objects, so they go when it goes. A new entry starts wherever the crop name changes, which
// relies on the table's order: rows A, A, B give two entries, but A, B, A would give three.
std::unique_ptr<TStringList> TdmDataObjects::GetFocusCropsList() {
    auto Result = std::make_unique<TStringList>(true);
    tblDWTCrops->Open();
    try {
        TKorvalisCropList* Groupings = nullptr;
        String CurrentCrop;
        for (tblDWTCrops->First(); !tblDWTCrops->Eof(); tblDWTCrops->Next()) {
            const String Crop = tblDWTCrops->FieldByName(u"FOCUScrop")->AsString();
            // The null test makes the first row open an entry even if its crop name is empty and
            // so equals the initial CurrentCrop.
            if (Groupings == nullptr || Crop != CurrentCrop) {
                CurrentCrop = Crop;
                Groupings = Create<TKorvalisCropList>();
                Result->AddObject(Crop, Groupings);
            }
            TKorvalisCrop* Grouping = Groupings->Add(std::make_unique<TKorvalisCrop>());
            Grouping->ID = tblDWTCrops->FieldByName(u"CropID")->AsString();
            Grouping->KV_NameE = tblDWTCrops->FieldByName(u"Korvaliscrop")->AsString();
            Grouping->KV_NameD = tblDWTCrops->FieldByName(u"KorvaliscropNL")->AsString();
        }
    } catch (...) {
        tblDWTCrops->Close();
        throw;
    }
    tblDWTCrops->Close();
    return Result;
}

// The loop does not call First, so FilterAbstractionPoints must leave the table on its first row.
// Points keep the table's order, and WriteCropPEC writes its columns in the order of the project's
// points.
void TdmDataObjects::InitAbstractionPoints(TAbstractionPoints& Result) {
    Result.Clear();
    FilterAbstractionPoints(u"");
    for (; !tblAbstractionPoints->Eof(); tblAbstractionPoints->Next()) {
        TAbstractionPoint* Point = Result.NewAbstractionPoint();
        Point->SetID(tblAbstractionPoints->FieldByName(u"ID")->AsInteger());
        Point->SetName(tblAbstractionPoints->FieldByName(u"Name")->AsString());
        Point->SetCaption(tblAbstractionPoints->FieldByName(u"Caption")->AsString());
        Point->SetADF(tblAbstractionPoints->FieldByName(u"DefaultADF")->AsFloat());
    }
}

// Appends without clearing, so lines already in Result stay. The Name=Caption form lets callers
// look a caption up through Values.
void TdmDataObjects::GetAbstractionPoints(TStrings& Result) {
    FilterAbstractionPoints(u"");
    for (; !tblAbstractionPoints->Eof(); tblAbstractionPoints->Next())
        Result.Add(tblAbstractionPoints->FieldByName(u"Name")->AsString() + u"=" +
                   tblAbstractionPoints->FieldByName(u"Caption")->AsString());
}

bool TdmDataObjects::ProjectNameExists(const String& aName) {
    // Compared here rather than in SQL, so that letters beyond ASCII match
    // without regard to case too.
    TADOQuery* Query = ExecDWTQuery(u"SELECT Name FROM Projects");
    for (; !Query->Eof(); Query->Next())
        if (AnsiSameText(Query->Fields(0)->AsString(), aName)) return true;
    return false;
}

namespace {

// Edits the projects table's current row, unless it is being edited already.
void EditCurrentRow(TDataSet& Table) {
    // An edit already under way is kept, so its pending changes are stored by the caller's Post as
    // well.
    if (Table.State() != dsEdit && Table.State() != dsInsert) Table.Edit();
}

// The order of the tests matters: fields can be read only from an open table, and in an empty one
// the ID would read as 0 and match a ProjectID of 0.
bool IsCurrentProjectRow(TDataSet& Table, Integer ProjectID) {
    return Table.Active() && !Table.IsEmpty() && Table.FieldByName(u"ID")->AsInteger() == ProjectID;
}

} // namespace

// Does nothing, without an error, unless the table stands on the given project; it does not search
// for the row. One Post stores GUID, checksum and date together, so the checksum cannot belong to
// another substance than the GUID.
void TdmDataObjects::SetSubstance(Integer aProjectID, const String& aSubstanceGuid,
                                  const String& aSubstanceCheckSum) {
    if (!IsCurrentProjectRow(*tblDWTProjects, aProjectID)) return;
    try {
        EditCurrentRow(*tblDWTProjects);
        tblDWTProjects->FieldByName(u"ModificationDate")->SetAsDateTime(Now());
        tblDWTProjects->FieldByName(u"SubstanceGUID")->SetAsString(aSubstanceGuid);
        tblDWTProjects->FieldByName(u"SubstanceCheckSum")->SetAsString(aSubstanceCheckSum);
        tblDWTProjects->Post();
    } catch (...) {
        // The row shows what is stored, not the values the write lost.
        ReloadProjectsTable();
        throw;
    }
}

void TdmDataObjects::SetProjectModifiedDate(Integer ProjectID) {
    if (!IsCurrentProjectRow(*tblDWTProjects, ProjectID)) return;
    try {
        EditCurrentRow(*tblDWTProjects);
        tblDWTProjects->FieldByName(u"ModificationDate")->SetAsDateTime(Now());
        tblDWTProjects->Post();
    } catch (...) {
        ReloadProjectsTable();
        throw;
    }
}

void TdmDataObjects::UpdatCheckSums() {
    TStringList Changed;
    TStringList Deleted;
    // Keeps the walk from raising a data change per row, which would read every project in turn.
    // Each DisableControls needs its EnableControls, hence the call on both ways out.
    tblDWTProjects->DisableControls();
    try {
        for (tblDWTProjects->First(); !tblDWTProjects->Eof(); tblDWTProjects->Next()) {
            const String GUID = tblDWTProjects->FieldByName(u"SubstanceGUID")->AsString();
            // A project without a substance has no checksum to compare; one
            // such row must not keep the user out of the project list.
            if (Trim(GUID).empty()) continue;
            const String CheckSum = SubstanceLibrary().GetSubstanceChecksumByGUID(GUID);
            // A stored "A1" against "B2" in the library counts as changed, and an empty answer as
            // deleted. The answer is stored either way, so the next pass finds both equal and does
            // not report the project again.
            if (CheckSum == tblDWTProjects->FieldByName(u"SubstanceCheckSum")->AsString()) continue;
            (CheckSum.empty() ? Deleted : Changed).Add(tblDWTProjects->FieldByName(u"Name")->AsString());
            EditCurrentRow(*tblDWTProjects);
            tblDWTProjects->FieldByName(u"ModificationDate")->SetAsDateTime(Now());
            tblDWTProjects->FieldByName(u"SubstanceCheckSum")->SetAsString(CheckSum);
            tblDWTProjects->Post();
        }
    } catch (...) {
        if (tblDWTProjects->State() == dsEdit) tblDWTProjects->Cancel();
        tblDWTProjects->EnableControls();
        throw;
    }
    tblDWTProjects->EnableControls();
    if (Changed.Count() > 0)
        UserInteraction().ShowMessage(u"Results of next assessments are invalid because used substance has changed: " +
                                      Changed.CommaText());
    if (Deleted.Count() > 0)
        UserInteraction().ShowMessage(u"Results of next assessments are invalid because used substance is deleted: " +
                                      Deleted.CommaText());
}
