/*
 * Holds the rows of an open data set in memory and gives them a cursor, a filter, searching and
 * editing. FRecords owns the records, FView points to those that pass the filter, and FCurrent is
 * an index into FView, or -1 when it is empty. Edits go to a separate buffer until Post hands it
 * to InternalPost, which derived classes override together with InternalOpen and InternalDelete.
 * Changes of state, row or data go to the data sources through DataEvent, and AfterScroll is
 * raised apart from that.
 */
#include "data/DataSet.h"

#include "FilterExpression.h"
#include "Provider.h"
#include "data/DataSource.h"
#include "rtl/ClassBuilder.h"
#include "rtl/EveryStep.h"
#include "rtl/StringUtils.h"
#include "rtl/TextCompare.h"

#include <algorithm>

using detail::TDbRecord;
using detail::TDbValue;

namespace {

// FieldData returns a reference, so a data set without a current record needs a value that
// outlives the call.
const TDbValue NoValue;

TField* MakeField(detail::TDbColumnKind Kind, TComponent* Owner) {
    switch (Kind) {
    case detail::TDbColumnKind::Integer:
        return Create<TIntegerField>(Owner);
    case detail::TDbColumnKind::Float:
        return Create<TFloatField>(Owner);
    case detail::TDbColumnKind::DateTime:
        return Create<TDateTimeField>(Owner);
    case detail::TDbColumnKind::Boolean:
        return Create<TBooleanField>(Owner);
    case detail::TDbColumnKind::Memo:
        return Create<TMemoField>(Owner);
    case detail::TDbColumnKind::Blob:
        return Create<TBlobField>(Owner);
    case detail::TDbColumnKind::Text:
        // Text leaves the switch and gets the string field below, which also serves as the
        // fallback for an unlisted kind.
        break;
    }
    return Create<TStringField>(Owner);
}

// For "ID; Name;" the cuts at 2 and 8 give ID and Name. The loop then runs once more at the end of
// the text, finds an empty part and skips it.
std::vector<String> SplitFieldNames(const String& Names) {
    std::vector<String> Result;
    size_t At = 0;
    while (At <= Names.size()) {
        const size_t End = std::min(Names.find(u';', At), Names.size());
        const String Name = Trim(std::u16string_view(Names).substr(At, End - At));
        if (!Name.empty()) Result.push_back(Name);
        At = End + 1;
    }
    return Result;
}

// Whether a stored value equals a key value of Locate.
bool KeyMatches(const TDbValue& Stored, const Variant& Key, TLocateOptions Options) {
    // A null key looks for null values; below this, a null on the stored side no longer matches
    // anything.
    if (Key.IsNull() || Key.IsEmpty()) return detail::IsNull(Stored);
    if (detail::IsNull(Stored)) return false;
    double Number = 0;
    const bool StoredIsNumber = std::visit(
        [&Number](const auto& V) {
            using T = std::decay_t<decltype(V)>;
            if constexpr (std::is_same_v<T, Int64> || std::is_same_v<T, double>) {
                Number = static_cast<double>(V);
                return true;
            } else if constexpr (std::is_same_v<T, detail::TDbDateTime>) {
                Number = V.Value;
                return true;
            } else {
                return false;
            }
        },
        static_cast<const TDbValue::variant&>(Stored));
    // Integers, floats and dates are compared as doubles. A boolean key also accepts any nonzero
    // number as true: a stored 5 is not equal to 1, but the second test matches it.
    if (StoredIsNumber && (VarIsNumeric(Key) || Key.VarType() == varDate || Key.VarType() == varBoolean)) {
        const double KeyNumber = Key.VarType() == varBoolean ? (Key.AsBoolean() ? 1 : 0) : Key.AsDouble();
        return Number == KeyNumber || (Key.VarType() == varBoolean && (Number != 0) == Key.AsBoolean());
    }
    // Only stored text is left to compare, so a blob, or a stored number with a string key, gives
    // no match. A number key is compared with stored text in its string form.
    const String* Text = std::get_if<String>(&Stored);
    if (!Text) return false;
    const String KeyText = Key.AsString();
    if (Options.Contains(loPartialKey)) {
        // A key of Mar is compared with the first three characters of Martin. Text shorter than
        // the key stays shorter after the cut and cannot match.
        const String Start = Text->substr(0, KeyText.size());
        return Options.Contains(loCaseInsensitive) ? AnsiSameText(Start, KeyText) : Start == KeyText;
    }
    return Options.Contains(loCaseInsensitive) ? AnsiSameText(*Text, KeyText) : *Text == KeyText;
}

} // namespace

const TClassInfo& TDataSet::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TDataSet, TComponent>().Build();
    return Info;
}

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

TDataSet::~TDataSet() = default;

void TDataSet::BeforeDestruction() {
    // A close that fails (a handler of its events raises) still leaves no
    // field or data source pointing at the data set.
    TEveryStep Steps;
    Steps.Run([this] { Close(); });
    // Close has already freed the default fields. Those still listed were added from outside, so
    // they are only detached.
    for (TField* Field : FFields)
        Field->FDataSet = nullptr;
    FFields.clear();
    for (TDataSource* Source : FDataSources)
        Source->FDataSet = nullptr;
    FDataSources.clear();
    Steps.Run([this] { TComponent::BeforeDestruction(); });
    Steps.Rethrow();
}

// Does not return; callers go on after it as if their check had passed. With a name set, the
// message reads like "Orders: Field 'City' not found".
void TDataSet::DatabaseError(const String& Message) const {
    throw EDatabaseError(Name().empty() ? Message : Name() + u": " + Message);
}

void TDataSet::CheckActive() const {
    if (!Active()) DatabaseError(u"Cannot perform this operation on a closed dataset");
}

// Cursor moves, searches and filter changes call this first, so a pending edit is posted before
// the current row changes. If the post raises, the move does not happen.
void TDataSet::CheckBrowseMode() {
    CheckActive();
    if (FState == dsEdit || FState == dsInsert) Post();
}

// ---- opening and closing ------------------------------------------------------

void TDataSet::SetActive(bool Value) {
    if (Value)
        Open();
    else
        Close();
}

void TDataSet::Open() {
    if (Active()) return;
    // Reads into locals, so a failing InternalOpen leaves the members untouched.
    std::vector<detail::TDbColumn> Columns;
    std::vector<std::unique_ptr<TDbRecord>> Records;
    InternalOpen(Columns, Records);
    FColumns = std::move(Columns);
    FRecords = std::move(Records);
    try {
        // Without fields of its own the data set makes one for each column. Otherwise each
        // existing field must find its column by name, and columns without a field are still kept
        // in the records.
        if (FFields.empty()) {
            CreateDefaultFields(FColumns);
        } else {
            for (TField* Field : FFields) {
                auto Column = std::find_if(FColumns.begin(), FColumns.end(), [Field](const auto& C) {
                    return SameText(C.Name, Field->FieldName());
                });
                if (Column == FColumns.end())
                    DatabaseError(Format(u"Field '%s' not found", {Field->FieldName()}));
                Field->Bind(static_cast<Integer>(Column - FColumns.begin()), *Column);
            }
        }
        // Comes after FColumns and FRecords are set, as the filter resolves names in the first and
        // walks the second.
        ApplyFilter();
    } catch (...) {
        // The state is not dsBrowse yet, so Close would return at once and the undo has to be done
        // here.
        DestroyDefaultFields();
        FRecords.clear();
        FColumns.clear();
        throw;
    }
    FCurrent = FView.empty() ? -1 : 0;
    FBof = true;
    FEof = FView.empty();
    // Set once rows, fields and cursor are in place, because the events that follow let handlers
    // read the data set.
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

// A pending edit is dropped, not posted. The data sources hear of it last, through SetState, when
// the rows are already gone.
void TDataSet::Close() {
    if (!Active()) return;
    FEditBuffer.reset();
    DestroyDefaultFields();
    FView.clear();
    FRecords.clear();
    FColumns.clear();
    FFilterExpression.reset();
    FCurrent = -1;
    FBof = FEof = true;
    SetState(dsInactive);
}

// Enters each field in both lists: FFields serves lookups, and FDefaultFields marks the fields to
// free again on close.
void TDataSet::CreateDefaultFields(const std::vector<detail::TDbColumn>& Columns) {
    for (size_t i = 0; i < Columns.size(); ++i) {
        TField* Field = MakeField(Columns[i].Kind, this);
        Field->SetFieldName(Columns[i].Name);
        Field->FDataSet = this;
        Field->Bind(static_cast<Integer>(i), Columns[i]);
        FFields.push_back(Field);
        FDefaultFields.push_back(Field);
    }
}

void TDataSet::DestroyDefaultFields() {
    std::vector<TField*> Fields;
    // The list is emptied before the loop, so a RemoveField call during Free cannot change what is
    // being walked.
    Fields.swap(FDefaultFields);
    for (TField* Field : Fields) {
        FFields.erase(std::remove(FFields.begin(), FFields.end(), Field), FFields.end());
        Field->FDataSet = nullptr;
        Free(Field);
    }
}

void TDataSet::AddField(TField* Field) {
    Field->FDataSet = this;
    FFields.push_back(Field);
}

// Leaves both lists, so a default field removed here is no longer freed by Close.
void TDataSet::RemoveField(TField* Field) {
    FFields.erase(std::remove(FFields.begin(), FFields.end(), Field), FFields.end());
    FDefaultFields.erase(std::remove(FDefaultFields.begin(), FDefaultFields.end(), Field),
                         FDefaultFields.end());
    Field->FDataSet = nullptr;
}

TField* TDataSet::Fields(Integer Index) const {
    if (Index < 0 || Index >= FieldCount()) throw EListError(u"List index out of bounds (%d)", {Index});
    return FFields[static_cast<size_t>(Index)];
}

TField* TDataSet::FindField(const String& FieldName) const {
    for (TField* Field : FFields)
        if (SameText(Field->FieldName(), FieldName)) return Field;
    return nullptr;
}

TField* TDataSet::FieldByName(const String& FieldName) const {
    TField* Field = FindField(FieldName);
    if (!Field) DatabaseError(Format(u"Field '%s' not found", {FieldName}));
    return Field;
}

// ---- filter -----------------------------------------------------------------

void TDataSet::SetFilter(const String& Value) {
    if (Value == FFilter) return;
    FFilter = Value;
    // Otherwise the text is only stored and takes effect when the data set is opened or filtering
    // is switched on.
    if (Active() && FFiltered) {
        // Must come before ApplyFilter: a pending edit is posted to the row at FCurrent, and that
        // index means another row once the view is rebuilt.
        CheckBrowseMode();
        ApplyFilter();
        // The index may be 0 before and after although the row differs, and MoveTo would then stay
        // silent. So it is told not to notify, and the events are sent here in any case.
        MoveTo(FView.empty() ? -1 : 0, true, FView.empty(), /*notify=*/false);
        DataEvent(deDataSetChange);
        DoAfterScroll();
    }
}

void TDataSet::SetFiltered(bool Value) {
    if (Value == FFiltered) return;
    FFiltered = Value;
    if (Active()) {
        CheckBrowseMode();
        ApplyFilter();
        MoveTo(FView.empty() ? -1 : 0, true, FView.empty(), /*notify=*/false);
        DataEvent(deDataSetChange);
        DoAfterScroll();
    }
}

// Rebuilds FView from FRecords without asking the database again. The cursor is not adjusted, so
// callers must set FCurrent afterwards.
void TDataSet::ApplyFilter() {
    FFilterExpression.reset();
    FView.clear();
    FView.reserve(FRecords.size());
    if (FFiltered && !Trim(FFilter).empty()) {
        // Names are looked up in the columns, not the fields, so a filter may use a column that no
        // field shows. The result -1 marks an unknown name.
        FFilterExpression =
            std::make_unique<detail::TFilterExpression>(FFilter, [this](std::u16string_view Name) {
                for (size_t i = 0; i < FColumns.size(); ++i)
                    if (SameText(FColumns[i].Name, Name)) return static_cast<Integer>(i);
                return Integer(-1);
            });
        for (const auto& Record : FRecords)
            if (FFilterExpression->Matches(Record->Values)) FView.push_back(Record.get());
    } else {
        for (const auto& Record : FRecords)
            FView.push_back(Record.get());
    }
}

// ---- cursor -------------------------------------------------------------------

void TDataSet::MoveTo(Integer Index, bool AtBof, bool AtEof, bool Notify) {
    // Notifies only when the index changes. An empty view sets both Bof and Eof, whatever the
    // caller passed.
    const bool Moved = Index != FCurrent;
    FCurrent = Index;
    FBof = AtBof || FView.empty();
    FEof = AtEof || FView.empty();
    if (Moved && Notify) {
        DataEvent(deDataSetScroll);
        DoAfterScroll();
    }
}

void TDataSet::First() {
    CheckBrowseMode();
    MoveTo(FView.empty() ? -1 : 0, true, false, true);
}

void TDataSet::Last() {
    CheckBrowseMode();
    // For an empty view 0 - 1 gives -1, which is the value for no current record.
    MoveTo(static_cast<Integer>(FView.size()) - 1, false, true, true);
}

// Eof is set only by a step past the last row. With three rows the third call stays at index 2 and
// sets Eof, so a loop that tests Eof before each Next still handles the last row.
void TDataSet::Next() {
    CheckBrowseMode();
    if (FCurrent + 1 < static_cast<Integer>(FView.size()))
        MoveTo(FCurrent + 1, false, false, true);
    else
        FEof = true;
}

void TDataSet::Prior() {
    CheckBrowseMode();
    if (FCurrent > 0)
        MoveTo(FCurrent - 1, false, false, true);
    else
        FBof = true;
}

// Returns the rows really moved, negative when going back. From index 1 of three rows, MoveBy(5)
// steps to 2, sets Eof on the next try and returns 1.
Integer TDataSet::MoveBy(Integer Distance) {
    Integer Moved = 0;
    for (; Distance > 0 && !Eof(); --Distance) {
        const Integer Before = FCurrent;
        Next();
        if (FCurrent != Before) ++Moved;
    }
    for (; Distance < 0 && !Bof(); ++Distance) {
        const Integer Before = FCurrent;
        Prior();
        if (FCurrent != Before) --Moved;
    }
    return Moved;
}

Integer TDataSet::RecNo() const {
    // Record numbers start at 1; 0 stands for closed, for a record being inserted and, through -1
    // + 1, for an empty view.
    if (!Active() || FState == dsInsert) return 0;
    return FCurrent + 1;
}

void TDataSet::SetRecNo(Integer Value) {
    CheckBrowseMode();
    // A number out of range leaves the cursor where it is, though a pending edit has been posted
    // by then.
    if (Value >= 1 && Value <= static_cast<Integer>(FView.size())) MoveTo(Value - 1, false, false, true);
}

Integer TDataSet::RecordCount() const {
    CheckActive();
    return static_cast<Integer>(FView.size());
}

// Searches the filtered view from its first row, not from the current one, and stops at the first
// row where each key matches. Names are resolved through fields, so a column without a field
// raises.
bool TDataSet::LocateRecord(const String& KeyFields, const std::vector<Variant>& KeyValues,
                            TLocateOptions Options, Integer& Found) const {
    const std::vector<String> Names = SplitFieldNames(KeyFields);
    if (Names.empty() || Names.size() != KeyValues.size())
        DatabaseError(u"Locate needs one key value for every key field");
    std::vector<Integer> Columns;
    for (const String& Name : Names)
        Columns.push_back(FieldByName(Name)->FieldNo());
    for (size_t Row = 0; Row < FView.size(); ++Row) {
        bool All = true;
        for (size_t k = 0; k < Columns.size() && All; ++k)
            All = KeyMatches(FView[Row]->Values[static_cast<size_t>(Columns[k])], KeyValues[k], Options);
        if (All) {
            Found = static_cast<Integer>(Row);
            return true;
        }
    }
    return false;
}

bool TDataSet::Locate(const String& KeyFields, const Variant& KeyValue, TLocateOptions Options) {
    return Locate(KeyFields, std::vector<Variant>{KeyValue}, Options);
}

bool TDataSet::Locate(const String& KeyFields, const std::vector<Variant>& KeyValues,
                      TLocateOptions Options) {
    CheckBrowseMode();
    Integer Found = -1;
    // Without a match the cursor, Bof and Eof stay as they were.
    if (!LocateRecord(KeyFields, KeyValues, Options, Found)) return false;
    MoveTo(Found, false, false, true);
    return true;
}

// ---- editing ------------------------------------------------------------------

void TDataSet::Edit() {
    CheckActive();
    if (FState == dsEdit || FState == dsInsert) return;
    if (!CanModify()) DatabaseError(u"Cannot modify a read-only dataset");
    // There is no row to edit, so the edit becomes an insert.
    if (FView.empty()) {
        Insert();
        return;
    }
    // Works on a copy, which Cancel can simply drop. The copy carries the identity that the update
    // needs.
    FEditBuffer = std::make_unique<TDbRecord>(*FView[static_cast<size_t>(FCurrent)]);
    FChanged.assign(FColumns.size(), false);
    SetState(dsEdit);
}

void TDataSet::Append() {
    CheckBrowseMode();
    if (!CanModify()) DatabaseError(u"Cannot modify a read-only dataset");
    FEditBuffer = std::make_unique<TDbRecord>();
    FEditBuffer->Values.resize(FColumns.size());
    FChanged.assign(FColumns.size(), false);
    // One past the last row. FCurrent stays on the old row, so Cancel returns to it.
    FInsertAt = static_cast<Integer>(FView.size());
    SetState(dsInsert);
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

void TDataSet::Insert() {
    CheckBrowseMode();
    if (!CanModify()) DatabaseError(u"Cannot modify a read-only dataset");
    FEditBuffer = std::make_unique<TDbRecord>();
    FEditBuffer->Values.resize(FColumns.size());
    FChanged.assign(FColumns.size(), false);
    // In an empty view FCurrent is -1, and the new record goes to index 0.
    FInsertAt = std::max(FCurrent, 0);
    SetState(dsInsert);
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

// If InternalPost fails, state and buffer stay as they are, so the user can correct the values and
// post again. The handler may ask for another try, which sends the same buffer, or for a silent
// EAbort; otherwise the original error goes on. Memory is changed only after the database accepted
// the record.
void TDataSet::Post() {
    CheckActive();
    if (FState != dsEdit && FState != dsInsert) return;
    const bool Inserting = FState == dsInsert;
    for (;;) {
        try {
            InternalPost(*FEditBuffer, FChanged, Inserting);
            break;
        } catch (EDatabaseError& E) {
            if (!OnPostError) throw;
            TDataAction Action = daFail;
            OnPostError(this, E, Action);
            if (Action == daRetry) continue;
            if (Action == daAbort) throw EAbort(u"Operation aborted");
            throw;
        }
    }
    // FInsertAt counts in the view, which may hold fewer rows than FRecords. With records A, B, C,
    // D and a filter showing B and D, an insert at 1 lands before D in both lists. The records are
    // held by pointer, so the entries of FView stay valid when FRecords grows.
    if (Inserting) {
        // The new record goes before the record it was inserted at (or last).
        TDbRecord* Before =
            FInsertAt < static_cast<Integer>(FView.size()) ? FView[static_cast<size_t>(FInsertAt)] : nullptr;
        auto At = Before ? std::find_if(FRecords.begin(), FRecords.end(),
                                        [Before](const auto& R) { return R.get() == Before; })
                         : FRecords.end();
        TDbRecord* Added = FRecords.insert(At, std::move(FEditBuffer))->get();
        FView.insert(FView.begin() + FInsertAt, Added);
        FCurrent = FInsertAt;
    } else {
        *FView[static_cast<size_t>(FCurrent)] = std::move(*FEditBuffer);
    }
    FEditBuffer.reset();
    FBof = FEof = false;
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
}

void TDataSet::Cancel() {
    if (FState != dsEdit && FState != dsInsert) return;
    const bool WasInserting = FState == dsInsert;
    FEditBuffer.reset();
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    // Only a cancelled insert changes the record shown; a cancelled edit stays on its row.
    if (WasInserting) DoAfterScroll();
}

// A record that is still being inserted is not in the database, so it is only cancelled.
void TDataSet::Delete() {
    CheckActive();
    if (FState == dsInsert) {
        Cancel();
        return;
    }
    if (FView.empty()) DatabaseError(u"Cannot perform this operation on an empty dataset");
    if (!CanModify()) DatabaseError(u"Cannot modify a read-only dataset");
    if (BeforeDelete) BeforeDelete(this); // raising EAbort leaves the record
    TDbRecord* Doomed = FView[static_cast<size_t>(FCurrent)];
    for (;;) {
        try {
            InternalDelete(*Doomed);
            break;
        } catch (EDatabaseError& E) {
            if (!OnDeleteError) throw;
            TDataAction Action = daFail;
            OnDeleteError(this, E, Action);
            if (Action == daRetry) continue;
            if (Action == daAbort) throw EAbort(u"Operation aborted");
            throw;
        }
    }
    // The row may have been in edit state; its buffer has no record to go back to now.
    FEditBuffer.reset();
    // The view entry goes before the record, as FRecords owns it and erasing there frees it.
    FView.erase(FView.begin() + FCurrent);
    FRecords.erase(std::find_if(FRecords.begin(), FRecords.end(),
                                [Doomed](const auto& R) { return R.get() == Doomed; }));
    // The next row moves up into the place of the deleted one. Deleting index 2 of three gives
    // min(2, 1) = 1, and deleting the only row gives -1.
    FCurrent = std::min(FCurrent, static_cast<Integer>(FView.size()) - 1);
    FBof = FEof = FView.empty();
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    if (AfterDelete) AfterDelete(this);
    DoAfterScroll();
}

// Reads the rows again and tries to stay on the same one. A row with the old identity wins; if
// there is none, the old position is used, cut to the new row count. The new rows are read into
// locals first, so a failing read keeps the old ones.
void TDataSet::Refresh() {
    CheckBrowseMode();
    // Copied, not referenced, because the old records are freed below.
    const TDbValue Identity = FCurrent >= 0 ? FView[static_cast<size_t>(FCurrent)]->Identity : TDbValue();
    const Integer Position = FCurrent;
    std::vector<detail::TDbColumn> Columns;
    std::vector<std::unique_ptr<TDbRecord>> Records;
    InternalOpen(Columns, Records);
    FRecords = std::move(Records);
    ApplyFilter();
    FCurrent = std::min(Position, static_cast<Integer>(FView.size()) - 1);
    if (!detail::IsNull(Identity)) {
        for (size_t i = 0; i < FView.size(); ++i)
            if (FView[i]->Identity == Identity) FCurrent = static_cast<Integer>(i);
    }
    FBof = FEof = FView.empty();
    DataEvent(deDataSetChange);
}

// The default for data sets that cannot write; TADOTable overrides it and InternalDelete.
void TDataSet::InternalPost(TDbRecord&, const std::vector<bool>&, bool) {
    DatabaseError(u"Cannot modify a read-only dataset");
}

void TDataSet::InternalDelete(const TDbRecord&) {
    DatabaseError(u"Cannot modify a read-only dataset");
}

// ---- field values -------------------------------------------------------------

const TDbValue& TDataSet::FieldData(const TField& Field) const {
    CheckActive();
    if (Field.FieldNo() < 0) DatabaseError(Format(u"Field '%s' not found", {Field.FieldName()}));
    const auto Column = static_cast<size_t>(Field.FieldNo());
    // The peeked row comes before the edit buffer, so that a grid can draw other rows while one is
    // being edited.
    if (FPeek >= 0) return FView[static_cast<size_t>(FPeek)]->Values[Column];
    if (FState == dsEdit || FState == dsInsert) return FEditBuffer->Values[Column];
    if (FCurrent < 0) return NoValue;
    return FView[static_cast<size_t>(FCurrent)]->Values[Column];
}

// Lends the field another row for one call by setting FPeek, without moving the cursor or raising
// events. A number out of range gives an empty text.
String TDataSet::DisplayTextAt(Integer RecNo, const TField& Field) const {
    CheckActive();
    if (RecNo < 1 || RecNo > static_cast<Integer>(FView.size())) return String();
    if (RecNo - 1 == FCurrent) return Field.DisplayText(); // with the edits of an edited record
    // The destructor puts FPeek back to -1 even when DisplayText raises; otherwise later reads
    // would stay on the peeked row.
    struct TPeek {
        Integer& Slot;
        ~TPeek() { Slot = -1; }
    } Peek{FPeek};
    FPeek = RecNo - 1;
    return Field.DisplayText();
}

// Marks the column as changed even if the value is the same as before, so InternalPost will write
// it.
void TDataSet::SetFieldData(TField& Field, TDbValue Value) {
    CheckActive();
    if (FState != dsEdit && FState != dsInsert) DatabaseError(u"Dataset not in edit or insert mode");
    const auto Column = static_cast<size_t>(Field.FieldNo());
    FEditBuffer->Values[Column] = std::move(Value);
    FChanged[Column] = true;
    DataEvent(deFieldChange, &Field);
}

// ---- notifications ------------------------------------------------------------

void TDataSet::SetState(TDataSetState Value) {
    if (FState == Value) return;
    FState = Value;
    DataEvent(deUpdateState);
}

// Does not look at FDisableCount, so AfterScroll is raised while the controls are disabled too.
void TDataSet::DoAfterScroll() {
    if (AfterScroll) AfterScroll(this);
}

void TDataSet::DisableControls() {
    ++FDisableCount;
}

// Calls nest: after two DisableControls only the second EnableControls sends an event. Events in
// between were dropped, not stored, so one general event makes the controls read afresh. A surplus
// call is ignored.
void TDataSet::EnableControls() {
    if (FDisableCount == 0) return;
    if (--FDisableCount == 0) DataEvent(Active() ? deDataSetChange : deUpdateState);
}

void TDataSet::DataEvent(TDataEvent Event, TField* Field) {
    if (FDisableCount > 0) return;
    const std::vector<TDataSource*> Sources = FDataSources; // a handler may detach a source
    for (TDataSource* Source : Sources)
        Source->DataEvent(Event, Field);
}

void TDataSet::AddDataSource(TDataSource* Source) {
    FDataSources.push_back(Source);
}

void TDataSet::RemoveDataSource(TDataSource* Source) {
    FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), Source), FDataSources.end());
}
