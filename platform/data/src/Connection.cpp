/*
 * Opens the database that the connection string names and lends it to the data sets registered
 * here. Open picks the provider, Database() hands out the live connection or raises when there is
 * none, and Close first shuts the data sets and their statements and then destroys the database
 * object. Transactions pass straight through to the database; TTransactionScope ties one to a
 * block and rolls it back unless Commit succeeded.
 */
#include "data/Connection.h"

#include "ConnectionString.h"
#include "Provider.h"
#include "data/ADODataSet.h"
#include "rtl/ClassBuilder.h"
#include "rtl/EveryStep.h"
#include "rtl/TextCompare.h"

const TClassInfo& TADOConnection::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TADOConnection, TComponent>().Build();
    return Info;
}

TADOConnection::TADOConnection(TComponent* AOwner) : TComponent(AOwner) {}

TADOConnection::~TADOConnection() = default;

void TADOConnection::BeforeDestruction() {
    // A close that fails still leaves no data set pointing at the connection.
    TEveryStep Steps;
    Steps.Run([this] { Close(); });
    // The pointer is cleared directly, because SetConnection would erase from FDataSets while this
    // loop walks it.
    for (TCustomADODataSet* DataSet : FDataSets)
        DataSet->FConnection = nullptr;
    FDataSets.clear();
    Steps.Run([this] { TComponent::BeforeDestruction(); });
    Steps.Rethrow();
}

void TADOConnection::SetConnectionString(const String& Value) {
    if (Value == FConnectionString) return;
    // The open database belongs to the old text. It is not opened again here; the next Open uses
    // the new text.
    Close();
    FConnectionString = Value;
}

void TADOConnection::SetConnected(bool Value) {
    if (Value)
        Open();
    else
        Close();
}

// FDatabase is set only when the provider returns, so a failed open leaves the connection closed.
// A missing Provider item ends in the same error as an unknown one.
void TADOConnection::Open() {
    if (Connected()) return;
    const detail::TConnectionString Settings = detail::ParseConnectionString(FConnectionString);
    const String Provider = Settings.Value(u"Provider");
    if (SameText(Provider, u"SQLite"))
        FDatabase = detail::OpenSqliteDatabase(Settings);
    else if (SameText(Provider, u"Firebird"))
        FDatabase = detail::OpenFirebirdDatabase(Settings);
    else
        throw EADOError(u"Provider cannot be found. It may not be properly installed.");
}

void TADOConnection::Close() {
    if (!Connected()) return;
    // Walks a copy, since closing a data set raises events and a handler may change the list.
    // Statements must be gone before the database object they were prepared on.
    for (TCustomADODataSet* DataSet : std::vector<TCustomADODataSet*>(FDataSets)) {
        DataSet->Close();
        DataSet->ReleaseStatements();
    }
    // Destroying the database connection rolls back a transaction left open.
    FDatabase.reset();
}

void TADOConnection::CheckConnected() const {
    if (!Connected()) throw EADOError(u"Operation is not allowed when the object is closed.");
}

detail::IDbConnection& TADOConnection::Database() const {
    CheckConnected();
    return *FDatabase;
}

Integer TADOConnection::BeginTrans() {
    Database().BeginTransaction();
    // The result is a constant, not a nesting level.
    return 1;
}

void TADOConnection::CommitTrans() {
    Database().Commit();
}
void TADOConnection::RollbackTrans() {
    Database().Rollback();
}
bool TADOConnection::InTransaction() const {
    return Connected() && FDatabase->InTransaction();
}

// ---- TTransactionScope ----------------------------------------------------------

TTransactionScope::TTransactionScope(TADOConnection& Connection) : FConnection(Connection) {
    FConnection.BeginTrans();
}

TTransactionScope::~TTransactionScope() {
    // A connection closed in the meantime also reports no transaction, so there is nothing left to
    // roll back.
    if (FDone || !FConnection.InTransaction()) return;
    try {
        FConnection.RollbackTrans();
    } catch (const Exception&) {
        // A destructor cannot raise; the database drops an unfinished
        // transaction when the connection closes.
    }
}

void TTransactionScope::Commit() {
    FConnection.CommitTrans();
    // Set only after the commit went through; if it raises, the destructor still rolls back.
    FDone = true;
}
