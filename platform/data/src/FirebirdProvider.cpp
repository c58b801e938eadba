// The Firebird provider: "Provider=Firebird;Database=<file>;User ID=<user>"
// [";Password=<password>"], through Firebird's embedded engine in this
// process (no server). Text travels as UTF-8. A statement outside an explicit
// transaction runs in a transaction of its own, committed when it is done.

#include "ConnectionString.h"
#include "FirebirdEngine.h"
#include "Provider.h"
#include "data/DataErrors.h"
#include "rtl/Encoding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <firebird/Interface.h>
#include <ibase.h>

namespace detail {

namespace {

using namespace Firebird;

// Numbers by which the engine's metadata names its character sets and blob subtypes.
// DescribeOutput picks the column kind by them, and BuildInput marks its texts with the first.
constexpr unsigned Utf8CharSet = 4;
constexpr unsigned OctetsCharSet = 1;
constexpr unsigned TextBlobSubType = 1;
// Days from the engine's day 0 (1858-11-17) to the TDateTime day 0 (1899-12-30).
constexpr int DateEpochOffset = 15018;
// The engine counts the time of day in units of 1/10000 second, so a day has 864000000 of them.
// The value is a double so that the divisions below keep the fraction.
constexpr double TimeUnitsPerDay = 86400.0 * ISC_TIME_SECONDS_PRECISION;

IMaster* Master() {
    return fb_get_master_interface();
}

// Joins the messages of the engine's status into one text, cut to what the buffer holds, and
// raises it as EADOError. It does not return, which lets Guard, Fetch and Execute end in a handler
// without a return value.
[[noreturn]] void RaiseFirebirdError(const FbException& error) {
    char Text[2048];
    Master()->getUtilInterface()->formatStatus(Text, sizeof Text, error.getStatus());
    throw EADOError(FromUtf8(Text));
}

// Runs a call of the engine and turns its failure into the provider's error.
template <class F>
auto Guard(F&& call) -> decltype(call()) {
    try {
        // Only FbException is converted. An EADOError raised inside the call, for example by a
        // nested Guard, passes through unchanged.
        return call();
    } catch (const FbException& Error) {
        RaiseFirebirdError(Error);
    }
}

// Day 15019 with 216000000 units (06:00) gives 1.25, and day 15017 with the same time gives -1.25:
// the whole part names the day and the fraction the time, on both sides of day 0.
TDateTime FromEngineDate(ISC_DATE date, ISC_TIME time) {
    const double Day = static_cast<double>(date) - DateEpochOffset;
    const double Fraction = time / TimeUnitsPerDay;
    // Before day 0 the fraction counts away from zero, as TDateTime does.
    return Day < 0 ? Day - Fraction : Day + Fraction;
}

void ToEngineDate(TDateTime value, ISC_TIMESTAMP& stamp) {
    // Cuts toward zero, so that the whole part is the day and the rest the time for negative
    // values too: -1.25 gives day -1 and fraction 0.25, sent as date 15017 and 216000000 units. A
    // floor would give day -2 and 0.75.
    double Day = value < 0 ? std::ceil(value) : std::floor(value);
    double Fraction = std::fabs(value - Day);
    auto Units = static_cast<int64_t>(std::llround(Fraction * TimeUnitsPerDay));
    // Rounding can yield a full day of 864000000 units, one more than the largest time of day. A
    // positive value a hair below 3.0 is therefore sent as day 3 at time 0.
    if (Units >= static_cast<int64_t>(TimeUnitsPerDay)) {
        Units = 0;
        Day += value < 0 ? -1 : 1;
    }
    stamp.timestamp_date = static_cast<ISC_DATE>(Day + DateEpochOffset);
    stamp.timestamp_time = static_cast<ISC_TIME>(Units);
}

class TFirebirdConnection;

// A prepared statement that can run many times. A run starts in StartWithInput, at the first Fetch
// or at Execute, and ends in Finish, which closes the cursor and ends the transaction if the
// statement started it. Bound values and column descriptions outlive a run.
class TFirebirdStatement final : public IDbStatement {
public:
    TFirebirdStatement(TFirebirdConnection& connection, IStatement* statement);
    ~TFirebirdStatement() override;

    Integer ParamCount() const override { return static_cast<Integer>(FValues.size()); }
    // The index counts from 0. One outside the parameters, a negative one included, makes at()
    // throw std::out_of_range. A value bound while a cursor is open takes effect at the next
    // start, because the input message is built only then.
    void Bind(Integer index, const TDbValue& value) override {
        FValues.at(static_cast<size_t>(index)) = value;
    }
    const std::vector<TDbColumn>& Columns() const override { return FColumns; }
    bool Fetch(std::vector<TDbValue>& row) override;
    Int64 Execute() override;
    // Ends a run that may be only half read and commits the statement's own transaction, whereas
    // the destructor rolls it back. The bound values stay, so the next Fetch runs the statement
    // again with them.
    void Reset() override { Finish(true); }

private:
    // These helpers, Finish excepted, let FbException through. Their callers turn it into
    // EADOError, after Finish(false) where a run has begun.
    void DescribeOutput();
    IMessageMetadata* BuildInput(std::vector<unsigned char>& buffer);
    template <class TStart>
    void StartWithInput(TStart&& start);
    TDbValue ReadColumn(unsigned index);
    String ReadBlob(ISC_QUAD* id, bool text);
    void Finish(bool success);

    // A plain reference: the connection must outlive its statements, since each start takes a
    // transaction from it and each blob is opened through its attachment.
    TFirebirdConnection& FConnection;
    IStatement* FStatement;
    // Makes a failed engine call throw FbException, so results need no check after each call. The
    // statement has a status of its own, apart from the connection's, and disposes it last because
    // the clean-up calls still use it.
    ThrowStatusWrapper FStatus;
    // The row layout asked of the engine, not the one it described. Offsets into FOutBuffer must
    // come from here.
    IMessageMetadata* FOutMeta = nullptr;
    std::vector<unsigned char> FOutBuffer;
    std::vector<TDbColumn> FColumns;
    std::vector<TDbValue> FValues;
    IResultSet* FCursor = nullptr;
    ITransaction* FOwnTransaction = nullptr; // the statement's own, outside an explicit transaction
    // The transaction of the current run, null between runs. It is either FOwnTransaction or the
    // connection's explicit one, and Finish ends only the former.
    ITransaction* FTransaction = nullptr;
    // Set once a run has come to its end, so that a further Fetch returns false instead of running
    // the statement again. Finish clears it, so it must be set after Finish.
    bool FDone = false;
};

// Owns the attachment and at most one explicit transaction. Statements ask it for a transaction at
// each start, so BeginTransaction affects statements prepared before it as well.
class TFirebirdConnection final : public IDbConnection {
public:
    explicit TFirebirdConnection(const TConnectionString& settings) : FStatus(Master()->getStatus()) {
        const std::string File = Utf8(settings.Value(u"Database"));
        if (File.empty()) throw EADOError(u"No database file is named in the connection text.");
        PrepareEmbeddedEngine(File);
        Guard([&] {
            IXpbBuilder* Dpb =
                Master()->getUtilInterface()->getXpbBuilder(&FStatus, IXpbBuilder::DPB, nullptr, 0);
            const std::string User = Utf8(settings.Value(u"User ID"));
            // An empty user name is left out, while a password is passed on whenever the
            // connection text has the key, even with an empty value.
            if (!User.empty()) Dpb->insertString(&FStatus, isc_dpb_user_name, User.c_str());
            if (settings.Has(u"Password"))
                Dpb->insertString(&FStatus, isc_dpb_password, Utf8(settings.Value(u"Password")).c_str());
            // Makes the engine deliver character columns as UTF-8, which FromUtf8 in ReadColumn
            // and the size calculation in DescribeOutput rely on.
            Dpb->insertString(&FStatus, isc_dpb_lc_ctype, "UTF8");
            // Must agree with the SQL_DIALECT_V6 that Prepare passes, which is dialect 3 too.
            Dpb->insertInt(&FStatus, isc_dpb_sql_dialect, 3);
            // The engine runs inside this process: no server is asked.
            Dpb->insertString(&FStatus, isc_dpb_config, "Providers=Engine12");
            IProvider* Provider = Master()->getDispatcher();
            try {
                FAttachment = Provider->attachDatabase(&FStatus, File.c_str(), Dpb->getBufferLength(&FStatus),
                                                       Dpb->getBuffer(&FStatus));
            } catch (...) {
                // The provider and the parameter block are needed for the attach call only and are
                // given back on both paths.
                Provider->release();
                Dpb->dispose();
                throw;
            }
            Provider->release();
            Dpb->dispose();
        });
        // Runs only after a successful attach, because the engine creates its files while it
        // starts. For later connections the call returns at once.
        ReserveEngineFiles();
    }

    ~TFirebirdConnection() override {
        try {
            // An explicit transaction still open at closing is rolled back, so work that was not
            // committed is lost. If this fails, the detach is skipped and the handler drops the
            // attachment.
            if (FTransaction) FTransaction->rollback(&FStatus);
            FAttachment->detach(&FStatus);
        } catch (const FbException&) {
            // Closing cannot report: the engine has released what it could.
            if (FAttachment) FAttachment->release();
        }
        FStatus.dispose();
    }

    std::unique_ptr<IDbStatement> Prepare(std::u16string_view sql) override {
        const std::string Text = Utf8(sql);
        return Guard([&] {
            bool Own = false;
            // Outside an explicit transaction this one covers the preparation alone and ends
            // before the statement is handed out. The statement gets another each time it starts.
            ITransaction* Tra = Transaction(Own);
            IStatement* Statement = nullptr;
            try {
                // The length is passed with the text, in bytes of UTF-8. The metadata is fetched
                // along with it because the statement's constructor reads the parameters and
                // columns at once.
                Statement =
                    FAttachment->prepare(&FStatus, Tra, static_cast<unsigned>(Text.size()), Text.c_str(),
                                         SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
            } catch (...) {
                if (Own) Tra->rollback(&FStatus);
                throw;
            }
            if (Own) Tra->commit(&FStatus);
            return std::unique_ptr<IDbStatement>(std::make_unique<TFirebirdStatement>(*this, Statement));
        });
    }

    void BeginTransaction() override {
        if (FTransaction) throw EADOError(u"A transaction is already active.");
        Guard([&] { FTransaction = FAttachment->startTransaction(&FStatus, 0, nullptr); });
    }
    void Commit() override {
        if (!FTransaction) throw EADOError(u"No transaction is active.");
        // When the commit fails, Guard throws before the pointer is cleared. The transaction then
        // still counts as active and the caller can roll it back.
        Guard([&] { FTransaction->commit(&FStatus); });
        FTransaction = nullptr;
    }
    void Rollback() override {
        if (!FTransaction) throw EADOError(u"No transaction is active.");
        Guard([&] { FTransaction->rollback(&FStatus); });
        // A successful end also gives up the engine's interface, so the pointer must not be used
        // again.
        FTransaction = nullptr;
    }
    bool InTransaction() const override { return FTransaction != nullptr; }

    // Tables on this provider are read through queries only.
    String RowIdentity() const override { return String(); }
    TDbValue LastInsertIdentity() override { return std::monostate(); }

    // The explicit transaction, or a new one that the caller owns.
    ITransaction* Transaction(bool& own) {
        own = FTransaction == nullptr;
        return own ? FAttachment->startTransaction(&FStatus, 0, nullptr) : FTransaction;
    }
    IAttachment* Attachment() const { return FAttachment; }

private:
    ThrowStatusWrapper FStatus;
    IAttachment* FAttachment = nullptr;
    ITransaction* FTransaction = nullptr;
};

TFirebirdStatement::TFirebirdStatement(TFirebirdConnection& connection, IStatement* statement)
    : FConnection(connection), FStatement(statement), FStatus(Master()->getStatus()) {
    Guard([&] {
        IMessageMetadata* In = FStatement->getInputMetadata(&FStatus);
        // One slot for each parameter of the statement. This size is the range Bind accepts and
        // the count BuildInput sends.
        FValues.resize(In->getCount(&FStatus));
        In->release();
        DescribeOutput();
    });
}

TFirebirdStatement::~TFirebirdStatement() {
    try {
        Finish(false);
    } catch (const Exception&) {
        // Nothing was written that a rollback could lose; the engine keeps no state.
    }
    if (FOutMeta) FOutMeta->release();
    try {
        // A successful free also gives up the interface, so release is called only when free has
        // failed.
        FStatement->free(&FStatus);
    } catch (const FbException&) {
        FStatement->release();
    }
    FStatus.dispose();
}

// Asks the engine for every result column in a form that needs one reader
// per kind: whole numbers as 64-bit integers, scaled and floating numbers as
// doubles, text as variable-length text.
void TFirebirdStatement::DescribeOutput() {
    IMessageMetadata* Described = FStatement->getOutputMetadata(&FStatus);
    const unsigned Count = Described->getCount(&FStatus);
    IMetadataBuilder* Builder = Described->getBuilder(&FStatus);
    for (unsigned i = 0; i < Count; ++i) {
        TDbColumn Column;
        Column.Name = FromUtf8(Described->getAlias(&FStatus, i));
        // The lowest bit of a type code only says that the value may be null. It is masked off so
        // that one case serves both forms, and set again in the types requested below.
        const unsigned Type = Described->getType(&FStatus, i) & ~1u;
        const int Scale = Described->getScale(&FStatus, i);
        switch (Type) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            // A scaled number is stored as a whole one: 12.34 in a NUMERIC(9,2) is 1234 with scale
            // -2. Such a column falls through to the double request, where scale 0 makes the
            // engine deliver 12.34 itself.
            if (Scale == 0) {
                Column.Kind = TDbColumnKind::Integer;
                Builder->setType(&FStatus, i, SQL_INT64 | 1);
                Builder->setLength(&FStatus, i, sizeof(ISC_INT64));
                break;
            }
            [[fallthrough]];
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            Column.Kind = TDbColumnKind::Float;
            Builder->setType(&FStatus, i, SQL_DOUBLE | 1);
            Builder->setLength(&FStatus, i, sizeof(double));
            Builder->setScale(&FStatus, i, 0);
            break;
        case SQL_TEXT:
        case SQL_VARYING: {
            const unsigned CharSet = Described->getCharSet(&FStatus, i);
            Column.Kind = CharSet == OctetsCharSet ? TDbColumnKind::Blob : TDbColumnKind::Text;
            const unsigned Length = Described->getLength(&FStatus, i);
            // The engine gives the length in bytes and reserves four for each UTF-8 character, so
            // a VARCHAR(20) comes as 80 and is reported as 20. The 4 here is that width, not the
            // character set's number.
            Column.Size = static_cast<Integer>(CharSet == Utf8CharSet ? Length / 4 : Length);
            Builder->setType(&FStatus, i, SQL_VARYING | 1);
            break;
        }
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
            Column.Kind = TDbColumnKind::DateTime;
            break;
        case SQL_BOOLEAN:
            Column.Kind = TDbColumnKind::Boolean;
            break;
        case SQL_BLOB:
            Column.Kind = Described->getSubType(&FStatus, i) == static_cast<int>(TextBlobSubType)
                              ? TDbColumnKind::Memo
                              : TDbColumnKind::Blob;
            break;
        // Any type without a case above is converted to text by the engine, in at most 256 bytes.
        default:
            Column.Kind = TDbColumnKind::Text;
            Builder->setType(&FStatus, i, SQL_VARYING | 1);
            Builder->setCharSet(&FStatus, i, Utf8CharSet);
            Builder->setLength(&FStatus, i, 256);
            break;
        }
        // Every pass adds one column, so an index into FColumns is also the index into FOutMeta.
        // ReadColumn depends on this.
        FColumns.push_back(std::move(Column));
    }
    FOutMeta = Builder->getMetadata(&FStatus);
    Builder->release();
    Described->release();
    // One buffer serves all rows: each fetch overwrites it, and ReadColumn copies the values out
    // first.
    FOutBuffer.resize(FOutMeta->getMessageLength(&FStatus));
}

// The input message for the bound values, each sent in its own kind; the
// engine converts it to the parameter's type.
IMessageMetadata* TFirebirdStatement::BuildInput(std::vector<unsigned char>& buffer) {
    IMessageMetadata* Described = FStatement->getInputMetadata(&FStatus);
    IMetadataBuilder* Builder = Described->getBuilder(&FStatus);
    Described->release();
    // Holds the converted texts for both passes, so that the length declared in the first matches
    // the bytes copied in the second.
    std::vector<std::string> Texts(FValues.size());
    for (unsigned i = 0; i < FValues.size(); ++i) {
        const TDbValue& Value = FValues[i];
        if (std::holds_alternative<Int64>(Value)) {
            Builder->setType(&FStatus, i, SQL_INT64 | 1);
            Builder->setLength(&FStatus, i, sizeof(ISC_INT64));
            Builder->setScale(&FStatus, i, 0);
        } else if (std::holds_alternative<double>(Value)) {
            Builder->setType(&FStatus, i, SQL_DOUBLE | 1);
            Builder->setLength(&FStatus, i, sizeof(double));
            Builder->setScale(&FStatus, i, 0);
        } else if (const auto* S = std::get_if<String>(&Value)) {
            Texts[i] = Utf8(*S);
            Builder->setType(&FStatus, i, SQL_VARYING | 1);
            Builder->setCharSet(&FStatus, i, Utf8CharSet);
            // An empty text is still declared one byte wide. Its true length of 0 goes into the
            // prefix written in the second pass.
            Builder->setLength(&FStatus, i, static_cast<unsigned>(std::max<size_t>(Texts[i].size(), 1)));
        } else if (std::holds_alternative<TDbDateTime>(Value)) {
            Builder->setType(&FStatus, i, SQL_TIMESTAMP | 1);
            Builder->setLength(&FStatus, i, sizeof(ISC_TIMESTAMP));
        }
    }
    IMessageMetadata* Meta = Builder->getMetadata(&FStatus);
    Builder->release();
    // The zeroes stand as the data of a null parameter, which keeps the type the engine described
    // and is marked by its null flag alone.
    buffer.assign(Meta->getMessageLength(&FStatus), 0);
    for (unsigned i = 0; i < FValues.size(); ++i) {
        unsigned char* Data = buffer.data() + Meta->getOffset(&FStatus, i);
        auto* Null = reinterpret_cast<ISC_SHORT*>(buffer.data() + Meta->getNullOffset(&FStatus, i));
        const TDbValue& Value = FValues[i];
        *Null = IsNull(Value) ? -1 : 0;
        if (const auto* I = std::get_if<Int64>(&Value)) {
            std::memcpy(Data, I, sizeof *I);
        } else if (const auto* D = std::get_if<double>(&Value)) {
            std::memcpy(Data, D, sizeof *D);
        } else if (std::holds_alternative<String>(Value)) {
            const auto Length = static_cast<ISC_USHORT>(Texts[i].size());
            // A variable-length text is a two-byte length followed by its bytes, without a
            // terminator: "Rhine" is sent as the number 5 and then five bytes.
            std::memcpy(Data, &Length, sizeof Length);
            std::memcpy(Data + sizeof Length, Texts[i].data(), Texts[i].size());
        } else if (const auto* T = std::get_if<TDbDateTime>(&Value)) {
            ISC_TIMESTAMP Stamp;
            ToEngineDate(T->Value, Stamp);
            std::memcpy(Data, &Stamp, sizeof Stamp);
        }
    }
    return Meta;
}

// Starts the statement (opens its cursor or executes it) with the input
// message of the bound values, in the connection's transaction or one of the
// statement's own.
template <class TStart>
void TFirebirdStatement::StartWithInput(TStart&& start) {
    std::vector<unsigned char> Input;
    IMessageMetadata* InMeta = BuildInput(Input);
    bool Own = false;
    FTransaction = FConnection.Transaction(Own);
    // Recorded before the start is tried. If the start throws, the Finish(false) in Fetch or
    // Execute finds the transaction here and rolls it back.
    if (Own) FOwnTransaction = FTransaction;
    try {
        start(InMeta, Input.data());
    } catch (...) {
        InMeta->release();
        throw;
    }
    InMeta->release();
}

bool TFirebirdStatement::Fetch(std::vector<TDbValue>& row) {
    if (FDone) return false;
    try {
        // The first Fetch of a run opens the cursor, and later ones go on reading from it.
        if (!FCursor)
            StartWithInput([&](IMessageMetadata* InMeta, unsigned char* Input) {
                FCursor = FStatement->openCursor(&FStatus, FTransaction, InMeta, Input, FOutMeta, 0);
            });
        // Anything but a row ends the run here. Finish commits the statement's own transaction,
        // and row is left as it was.
        if (FCursor->fetchNext(&FStatus, FOutBuffer.data()) != IStatus::RESULT_OK) {
            Finish(true);
            FDone = true;
            return false;
        }
        row.resize(FColumns.size());
        // Blobs are read in full along with their row, while the transaction that their ids belong
        // to is still open.
        for (unsigned i = 0; i < FColumns.size(); ++i)
            row[i] = ReadColumn(i);
        return true;
    } catch (const FbException& Error) {
        // Ends the run before the error is raised. FDone stays false, so another Fetch would start
        // the statement from its first row.
        Finish(false);
        RaiseFirebirdError(Error);
    }
}

Int64 TFirebirdStatement::Execute() {
    try {
        StartWithInput([&](IMessageMetadata* InMeta, unsigned char* Input) {
            // No output message is passed, so values that the statement returns are not read. Use
            // Fetch for those.
            FStatement->execute(&FStatus, FTransaction, InMeta, Input, nullptr, nullptr);
        });
        const auto Affected = static_cast<Int64>(FStatement->getAffectedRecords(&FStatus));
        Finish(true);
        // A Fetch after Execute must not run the statement a second time. Execute itself does not
        // look at the flag and runs on every call.
        FDone = true;
        return Affected;
    } catch (const FbException& Error) {
        Finish(false);
        RaiseFirebirdError(Error);
    }
}

// Ends the current run and may be called when none is active. The cursor is closed before the
// transaction it reads in. An explicit transaction is left to the connection, whatever the
// outcome.
void TFirebirdStatement::Finish(bool success) {
    Guard([&] {
        if (FCursor) {
            IResultSet* Cursor = FCursor;
            // Cleared before the close, so that a close that throws cannot lead a later Finish to
            // the same cursor again.
            FCursor = nullptr;
            try {
                Cursor->close(&FStatus);
            } catch (const FbException&) {
                Cursor->release();
                // After a failed run the close error is dropped, so that the rollback below still
                // takes place and the caller gets the first error.
                if (success) throw;
            }
        }
        ITransaction* Own = FOwnTransaction;
        FOwnTransaction = nullptr;
        FTransaction = nullptr;
        FDone = false;
        if (Own) {
            if (success)
                Own->commit(&FStatus);
            else
                Own->rollback(&FStatus);
        }
    });
}

TDbValue TFirebirdStatement::ReadColumn(unsigned index) {
    // Values are copied out with memcpy because the buffer is plain bytes. The null flag is a
    // separate two-byte number, and when it is set the data is not looked at.
    const unsigned char* Data = FOutBuffer.data() + FOutMeta->getOffset(&FStatus, index);
    ISC_SHORT Null;
    std::memcpy(&Null, FOutBuffer.data() + FOutMeta->getNullOffset(&FStatus, index), sizeof Null);
    if (Null) return std::monostate();
    // The cases match the types that DescribeOutput leaves in FOutMeta.
    switch (FOutMeta->getType(&FStatus, index) & ~1u) {
    case SQL_INT64: {
        ISC_INT64 Value;
        std::memcpy(&Value, Data, sizeof Value);
        return static_cast<Int64>(Value);
    }
    case SQL_DOUBLE: {
        double Value;
        std::memcpy(&Value, Data, sizeof Value);
        return Value;
    }
    case SQL_VARYING: {
        ISC_USHORT Length;
        std::memcpy(&Length, Data, sizeof Length);
        const char* Text = reinterpret_cast<const char*>(Data + sizeof Length);
        // Binary columns skip the UTF-8 decoding, since their bytes need not form valid text.
        if (FColumns[index].Kind == TDbColumnKind::Blob) return BytesToString(std::string_view(Text, Length));
        return FromUtf8(std::string_view(Text, Length));
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP Stamp;
        std::memcpy(&Stamp, Data, sizeof Stamp);
        return TDbDateTime{FromEngineDate(Stamp.timestamp_date, Stamp.timestamp_time)};
    }
    case SQL_TYPE_DATE: {
        ISC_DATE Date;
        std::memcpy(&Date, Data, sizeof Date);
        return TDbDateTime{FromEngineDate(Date, 0)};
    }
    case SQL_TYPE_TIME: {
        ISC_TIME Time;
        std::memcpy(&Time, Data, sizeof Time);
        // A time alone is a fraction of day 0: 06:00 is 216000000 units and gives 0.25.
        return TDbDateTime{Time / TimeUnitsPerDay};
    }
    case SQL_BOOLEAN:
        // A truth value travels as the whole number 1 or 0. Only the column's kind tells it from
        // an integer.
        return static_cast<Int64>(*Data != 0 ? 1 : 0);
    case SQL_BLOB: {
        ISC_QUAD Id;
        std::memcpy(&Id, Data, sizeof Id);
        return ReadBlob(&Id, FColumns[index].Kind == TDbColumnKind::Memo);
    }
    default:
        return std::monostate();
    }
}

String TFirebirdStatement::ReadBlob(ISC_QUAD* id, bool text) {
    IBlob* Blob = FConnection.Attachment()->openBlob(&FStatus, FTransaction, id, 0, nullptr);
    std::string Bytes;
    char Segment[8192];
    try {
        for (;;) {
            unsigned Got = 0;
            const int Result = Blob->getSegment(&FStatus, sizeof Segment, Segment, &Got);
            // RESULT_SEGMENT means that the buffer was filled before the segment ended. Its bytes
            // count like any others and the next call brings the rest.
            if (Result != IStatus::RESULT_OK && Result != IStatus::RESULT_SEGMENT) break;
            Bytes.append(Segment, Got);
        }
    } catch (...) {
        Blob->release();
        throw;
    }
    Blob->close(&FStatus);
    // Decoded only when complete, because a character of several bytes may be split between two
    // reads.
    return text ? FromUtf8(Bytes) : BytesToString(Bytes);
}

} // namespace

std::unique_ptr<IDbConnection> OpenFirebirdDatabase(const TConnectionString& settings) {
    return std::make_unique<TFirebirdConnection>(settings);
}

} // namespace detail
