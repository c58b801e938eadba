/*
 * Turns parameterised SQL text or a table name into statements on a shared database connection and
 * reads the whole result into memory records for TDataSet. A query parses its text on each change,
 * keeps one prepared statement and binds the parameter values before each run. A table builds its
 * own SELECT, INSERT, UPDATE and DELETE and finds a row again through the row identity read in
 * front of its columns. A data set enters itself in the list of its connection, which closes it
 * and has its statements released before the database goes away.
 */
#include "data/ADODataSet.h"

#include "Provider.h"
#include "SqlParameters.h"
#include "rtl/ClassBuilder.h"
#include "rtl/EveryStep.h"
#include "rtl/StringUtils.h"
#include "rtl/TextCompare.h"

#include <algorithm>

using detail::TDbRecord;
using detail::TDbValue;

namespace {

// A parameter value as the database takes it.
TDbValue ToDbValue(const Variant& Value) {
    // Integer variants come in several widths, so they are tested as a group before the switch and
    // go out as Int64.
    if (VarTypeIsInteger(Value.VarType())) return Value.AsInt64();
    switch (Value.VarType()) {
    case varEmpty:
    case varNull:
        return std::monostate();
    case varBoolean:
        return Int64(Value.AsBoolean() ? 1 : 0);
    case varSingle:
    case varDouble:
    case varCurrency:
        return Value.AsDouble();
    case varDate:
        return detail::TDbDateTime{Value.AsDateTime()};
    default:
        return Value.AsString();
    }
}

// A table or column name in SQL text. A plain name stays as it is, so each
// database folds its case as it does for the program's own SQL (Firebird
// keeps the case of quoted names); any other name is quoted.
String QuoteName(const String& Name) {
    // Order_2 passes as it is, while Order Details, 2Orders and an empty name come back in double
    // quotes. Only ASCII letters count as plain, so a name with an accented letter is quoted too.
    const bool Plain = !Name.empty() && !(Name[0] >= u'0' && Name[0] <= u'9') &&
                       std::all_of(Name.begin(), Name.end(), [](Char C) {
                           return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') ||
                                  (C >= u'0' && C <= u'9') || C == u'_';
                       });
    return Plain ? Name : AnsiQuotedStr(Name, u'"');
}

} // namespace

const TClassInfo& TCustomADODataSet::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TCustomADODataSet, TDataSet>().Build();
    return Info;
}
const TClassInfo& TADOQuery::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TADOQuery, TCustomADODataSet>().Build();
    return Info;
}
const TClassInfo& TADOTable::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TADOTable, TCustomADODataSet>().Build();
    return Info;
}

// ---- TParameters --------------------------------------------------------------

TParameter* TParameters::FindParam(const String& Name) const {
    for (const auto& Item : FItems)
        if (SameText(Item->Name(), Name)) return Item.get();
    return nullptr;
}

// Raises for an unknown name, so callers can use the result without a null check; FindParam is the
// variant that returns null.
TParameter* TParameters::ParamByName(const String& Name) const {
    TParameter* Found = FindParam(Name);
    if (!Found) throw EADOError(u"Parameter '%s' not found", {Name});
    return Found;
}

// Makes new TParameter objects, so a pointer taken from FindParam or ParamByName before the SQL
// text changed must not be used afterwards. With old parameters ID = 5 and City, the names City,
// id, ID give City and id: id takes over the 5 because names compare without case, and the second
// ID is skipped as a duplicate.
void TParameters::Rebuild(const std::vector<String>& Names) {
    std::vector<std::unique_ptr<TParameter>> Items;
    for (const String& Name : Names) {
        if (std::any_of(Items.begin(), Items.end(),
                        [&Name](const auto& P) { return SameText(P->Name(), Name); }))
            continue;
        // A parameter that stays in the text keeps its value.
        auto Old = std::find_if(FItems.begin(), FItems.end(),
                                [&Name](const auto& P) { return P && SameText(P->Name(), Name); });
        Items.push_back(std::make_unique<TParameter>(Name));
        if (Old != FItems.end()) Items.back()->SetValue((*Old)->Value());
    }
    FItems = std::move(Items);
}

// ---- TCustomADODataSet ----------------------------------------------------------

TCustomADODataSet::TCustomADODataSet(TComponent* AOwner) : TDataSet(AOwner) {}

TCustomADODataSet::~TCustomADODataSet() = default;

// The clean-up is done here because in a base destructor the TADOQuery part, with its statement,
// would already be gone. Each step runs on its own, so a failing Close does not leave the data set
// in the list of the connection.
void TCustomADODataSet::BeforeDestruction() {
    TEveryStep Steps;
    Steps.Run([this] { Close(); });
    Steps.Run([this] { ReleaseStatements(); });
    Steps.Run([this] { SetConnection(nullptr); });
    Steps.Run([this] { TDataSet::BeforeDestruction(); });
    Steps.Rethrow();
}

void TCustomADODataSet::SetConnection(TADOConnection* Value) {
    if (Value == FConnection) return;
    // The rows and the prepared statement come from the old connection, so both go before the
    // pointer changes.
    Close();
    ReleaseStatements();
    if (FConnection) {
        auto& List = FConnection->FDataSets;
        List.erase(std::remove(List.begin(), List.end(), this), List.end());
    }
    FConnection = Value;
    // The connection walks this list when it closes or is destroyed, so an entry must exist
    // exactly as long as FConnection points there.
    if (FConnection) FConnection->FDataSets.push_back(this);
}

// Opens the connection on demand, so opening a data set or running a query needs no earlier Open
// of the connection. The result is valid only until the connection closes.
detail::IDbConnection& TCustomADODataSet::Database() const {
    if (!FConnection) DatabaseError(u"Missing Connection or ConnectionString");
    if (!FConnection->Connected()) FConnection->Open();
    return FConnection->Database();
}

// Reads until Fetch reports no more rows. With FirstIsIdentity a row of 7, Ann, 30 becomes
// Identity 7 and Values Ann, 30; otherwise the whole row goes to Values and Identity stays unset.
void TCustomADODataSet::ReadAll(detail::IDbStatement& Statement, std::vector<detail::TDbColumn>& Columns,
                                std::vector<std::unique_ptr<TDbRecord>>& Records, bool FirstIsIdentity) {
    std::vector<TDbValue> Row;
    while (Statement.Fetch(Row)) {
        auto Record = std::make_unique<TDbRecord>();
        if (FirstIsIdentity) {
            Record->Identity = std::move(Row.front());
            Record->Values.assign(std::make_move_iterator(Row.begin() + 1),
                                  std::make_move_iterator(Row.end()));
        } else {
            Record->Values = std::move(Row);
        }
        Records.push_back(std::move(Record));
    }
    // Column kinds are final once the rows are read (computed columns take
    // the kind of their first value).
    Columns = Statement.Columns();
    // Drops the identity column here too, so that index i in Columns and index i in Values mean
    // the same column.
    if (FirstIsIdentity && !Columns.empty()) Columns.erase(Columns.begin());
}

// ---- TADOQuery ------------------------------------------------------------------

TADOQuery::TADOQuery(TComponent* AOwner) : TCustomADODataSet(AOwner), FSQL(std::make_unique<TStringList>()) {
    SetReadOnly(true);
    // Any edit of the SQL list reaches SQLChanged, so the parsed text and the parameters follow
    // the list without a call by the user.
    FSQL->OnChange = [this](TObject*) { SQLChanged(); };
}

TADOQuery::~TADOQuery() = default;

// Closes the data set and drops the statement first, as both belong to the old text. FParamOrder
// keeps a name for each place in the text, while FParameters holds each name once.
void TADOQuery::SQLChanged() {
    Close();
    ReleaseStatements();
    const detail::TParsedSql Parsed = detail::ParseSqlParameters(FSQL->Text());
    FParsedText = Parsed.Text;
    FParamOrder = Parsed.ParamNames;
    FParameters.Rebuild(FParamOrder);
}

void TADOQuery::ReleaseStatements() {
    FStatement.reset();
}

// Prepares on first use and keeps the statement for later runs, until the text or the connection
// changes. The reset comes before binding because a statement that is still being stepped may
// refuse new values. If ID stands twice in FParamOrder, the same parameter value is bound at index
// 0 and at index 1.
detail::IDbStatement& TADOQuery::PreparedStatement() {
    detail::IDbConnection& Db = Database();
    if (Trim(FParsedText).empty()) DatabaseError(u"CommandText does not return a result set");
    if (!FStatement) FStatement = Db.Prepare(FParsedText);
    FStatement->Reset();
    for (size_t i = 0; i < FParamOrder.size(); ++i)
        FStatement->Bind(static_cast<Integer>(i),
                         ToDbValue(FParameters.ParamByName(FParamOrder[i])->Value()));
    return *FStatement;
}

void TADOQuery::InternalOpen(std::vector<detail::TDbColumn>& Columns,
                             std::vector<std::unique_ptr<TDbRecord>>& Records) {
    detail::IDbStatement& Statement = PreparedStatement();
    // A text without result columns is refused before the first fetch; such text is meant for
    // ExecSQL.
    if (Statement.Columns().empty()) DatabaseError(u"CommandText does not return a result set");
    try {
        ReadAll(Statement, Columns, Records, false);
    } catch (...) {
        // The statement outlives this call, so it is reset on failure as well as on success and
        // holds no half-read result.
        Statement.Reset();
        throw;
    }
    Statement.Reset();
}

// Closes the open rows first, because they would share the one prepared statement, and returns the
// count of affected rows that is also kept in FRowsAffected.
Integer TADOQuery::ExecSQL() {
    Close();
    detail::IDbStatement& Statement = PreparedStatement();
    const Int64 Affected = Statement.Execute();
    Statement.Reset();
    FRowsAffected = static_cast<Integer>(Affected);
    return FRowsAffected;
}

// ---- TADOTable ------------------------------------------------------------------

TADOTable::TADOTable(TComponent* AOwner) : TCustomADODataSet(AOwner) {}

void TADOTable::SetTableName(const String& Value) {
    if (Value == FTableName) return;
    // The rows in memory and their identities belong to the old table; a post after a change of
    // name would address the wrong one.
    if (Active()) DatabaseError(u"Cannot perform this operation on an open dataset");
    FTableName = Value;
}

void TADOTable::SetIndexFieldNames(const String& Value) {
    if (Value == FIndexFieldNames) return;
    FIndexFieldNames = Value;
    // Sorting is done by the database through ORDER BY, so an open table has to read its rows
    // again.
    if (Active()) Refresh();
}

String TADOTable::QuotedTable() const {
    if (FTableName.empty()) DatabaseError(u"Missing TableName property");
    return QuoteName(FTableName);
}

// Puts the identity, if the database has one, in front of the star, where ReadAll expects it. For
// the index fields "City; Name" the loop cuts at the semicolon, trims both parts and adds ORDER BY
// City, Name. Empty parts are skipped, and with no names at all the order is left to the database.
String TADOTable::SelectText() const {
    const String Identity = Database().RowIdentity();
    String Text = u"SELECT " + (Identity.empty() ? String() : Identity + u", ") + u"* FROM " + QuotedTable();
    String Order;
    size_t At = 0;
    while (At <= FIndexFieldNames.size()) {
        const size_t End = std::min(FIndexFieldNames.find(u';', At), FIndexFieldNames.size());
        const String Name = Trim(std::u16string_view(FIndexFieldNames).substr(At, End - At));
        if (!Name.empty()) Order += (Order.empty() ? u"" : u", ") + QuoteName(Name);
        At = End + 1;
    }
    if (!Order.empty()) Text += u" ORDER BY " + Order;
    return Text;
}

// Updates and deletes address a row by its identity alone, so a database without one gives a
// read-only table. Unlike Database(), this test does not open the connection.
bool TADOTable::CanWrite() const {
    return Connection() && Connection()->Connected() && !Connection()->Database().RowIdentity().empty();
}

void TADOTable::InternalOpen(std::vector<detail::TDbColumn>& Columns,
                             std::vector<std::unique_ptr<TDbRecord>>& Records) {
    const bool WithIdentity = !Database().RowIdentity().empty();
    auto Statement = Database().Prepare(SelectText());
    ReadAll(*Statement, Columns, Records, WithIdentity);
}

// Writes only the columns marked in Changed. If columns 1 and 2 of three are marked, Written is 1,
// 2 and an UPDATE binds their values at 0 and 1 and the identity at 2.
void TADOTable::InternalPost(TDbRecord& Record, const std::vector<bool>& Changed, bool Inserting) {
    detail::IDbConnection& Db = Database();
    // The columns in the order of the record, whether or not a field shows them.
    std::vector<String> Names;
    for (const auto& Column : Columns())
        Names.push_back(Column.Name);
    std::vector<size_t> Written;
    for (size_t i = 0; i < Changed.size() && i < Names.size(); ++i)
        if (Changed[i]) Written.push_back(i);

    if (Inserting) {
        String Text = u"INSERT INTO " + QuotedTable();
        // An INSERT with no changed column needs this form, since an empty column list is not
        // valid SQL.
        if (Written.empty()) {
            Text += u" DEFAULT VALUES";
        } else {
            String Columns, Marks;
            for (size_t i : Written) {
                Columns += (Columns.empty() ? u"" : u", ") + QuoteName(Names[i]);
                Marks += Marks.empty() ? u"?" : u", ?";
            }
            Text += u" (" + Columns + u") VALUES (" + Marks + u")";
        }
        auto Statement = Db.Prepare(Text);
        for (size_t k = 0; k < Written.size(); ++k)
            Statement->Bind(static_cast<Integer>(k), Record.Values[Written[k]]);
        Statement->Execute();
        // Read the stored row back: the database fills generated keys and defaults.
        const TDbValue Identity = Db.LastInsertIdentity();
        auto Reread = Db.Prepare(u"SELECT " + Db.RowIdentity() + u", * FROM " + QuotedTable() + u" WHERE " +
                                 Db.RowIdentity() + u" = ?");
        Reread->Bind(0, Identity);
        std::vector<TDbValue> Row;
        if (!Reread->Fetch(Row)) DatabaseError(u"The inserted row could not be read back");
        // The record takes the identity of the new row, so a later update or delete of it finds
        // the row without a refresh.
        Record.Identity = std::move(Row.front());
        Record.Values.assign(std::make_move_iterator(Row.begin() + 1), std::make_move_iterator(Row.end()));
        return;
    }
    // An edit that changed nothing sends no statement and counts as posted.
    if (Written.empty()) return;
    String Assignments;
    for (size_t i : Written)
        Assignments += (Assignments.empty() ? u"" : u", ") + QuoteName(Names[i]) + u" = ?";
    auto Statement = Db.Prepare(u"UPDATE " + QuotedTable() + u" SET " + Assignments + u" WHERE " +
                                Db.RowIdentity() + u" = ?");
    Integer Index = 0;
    for (size_t i : Written)
        Statement->Bind(Index++, Record.Values[i]);
    Statement->Bind(Index, Record.Identity);
    // Zero affected rows mean that no row has this identity any more. Raising keeps the data set
    // in edit state, as Post has not yet touched its record.
    if (Statement->Execute() == 0)
        DatabaseError(
            u"Row cannot be located for updating. Some values may have been changed since it was last read.");
}

// Raises when no row was deleted, so that TDataSet::Delete keeps the record in memory.
void TADOTable::InternalDelete(const TDbRecord& Record) {
    detail::IDbConnection& Db = Database();
    auto Statement = Db.Prepare(u"DELETE FROM " + QuotedTable() + u" WHERE " + Db.RowIdentity() + u" = ?");
    Statement->Bind(0, Record.Identity);
    if (Statement->Execute() == 0)
        DatabaseError(
            u"Row cannot be located for updating. Some values may have been changed since it was last read.");
}
