/*
 * Wraps one SQLite connection, with its cached statements and its transactions. The first
 * constructor makes the store and switches it to write-ahead logging; the one with a role opens a
 * further connection and cannot create the file, so it has to come later. Query takes its
 * statement from Prepared, binds, steps and copies all rows out before returning. Callers pair the
 * transaction calls themselves: Begin or BeginRead with Commit or Rollback, and Savepoint with
 * Release or RollbackTo. Failing SQL is thrown as ServerDatabaseError, except in Rollback.
 */
#include "server/ServerDatabase.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {

std::string ErrorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// An empty path counts as in-memory too; Open turns it into ":memory:", since SQLite itself would
// take an empty name for a temporary file on disk.
bool InMemory(const std::filesystem::path& file) {
    return file.empty() || file == ":memory:";
}

// A bare name such as "store.db" has no parent, and "." keeps the paths built from the result
// relative to the working directory.
std::string FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path().string() : std::string(".");
}

// The store holds every player's state: it is its owner's alone. SQLite gives the write-ahead log
// and the shared-memory index the mode of the database file, so the file is made, or tightened,
// to 0600 before SQLite opens it; a log or index left by an earlier run is tightened too.
void MakePrivate(const std::filesystem::path& file) {
    // Without O_TRUNC an existing store keeps its content, and a new empty file is a valid empty
    // database to SQLite. The mode given here counts only on creation, hence the fchmod below.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Saved at once, because building the message may overwrite errno.
        const int error = errno;
        throw ServerDatabaseError("the data folder " + FolderOf(file) +
                                  " does not take the store " + file.string() + ": " +
                                  ErrorText(error));
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    // The results are ignored, since it is normal for these files not to exist.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        ::chmod((file.string() + suffix).c_str(), 0600);
    }
}

// Why the folder takes no new file (0 when it does): SQLite itself may only report a database
// it cannot write.
int FolderRefusal(const std::filesystem::path& file) {
    // The process id keeps two servers from probing with the same name, and O_EXCL keeps the probe
    // from opening, and then deleting, a file that was already there.
    const std::string probe = FolderOf(file) + "/.zug-probe-" + std::to_string(::getpid());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return 0;
}

}  // namespace

ServerDatabase::ServerDatabase(const std::filesystem::path& file)
    : file_(InMemory(file) ? std::filesystem::path() : file) {
    if (!InMemory(file)) {
        MakePrivate(file);
    }
    Open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    try {
        // A write transaction opens the log and the index now, so that a folder that does not
        // take them stops the start here rather than the first request.
        ExecuteScript(
            "PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; "
            "BEGIN IMMEDIATE; COMMIT;");
    } catch (const ServerDatabaseError& error) {
        // Read before the close, because it comes from the connection. The close is done by hand,
        // as no destructor runs for an object whose constructor throws.
        const int system = sqlite3_system_errno(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        if (InMemory(file)) {
            throw;
        }
        const int refusal = FolderRefusal(file);
        // The most telling cause wins: the folder's refusal, then the system error, then SQLite's
        // text. In a read-only folder with a writable store, MakePrivate succeeds, the log cannot
        // be made, and the probe supplies "Permission denied".
        const std::string cause = refusal != 0  ? ErrorText(refusal)
                                  : system != 0 ? ErrorText(system)
                                                : std::string(error.what());
        throw ServerDatabaseError("the data folder " + FolderOf(file) +
                                  " does not take the store's files: " + cause + " (" +
                                  error.what() + ")");
    }
}

// Write-ahead logging is recorded in the database file, so it is not set again; the other settings
// belong to a connection and are. A Reader also opens the file for writing, and query_only is what
// makes its writes fail.
ServerDatabase::ServerDatabase(const std::filesystem::path& file, Role role) : file_(file) {
    Open(SQLITE_OPEN_READWRITE);
    ExecuteScript(role == Role::Reader ? "PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL; "
                                         "PRAGMA query_only = 1;"
                                       : "PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL;");
}

void ServerDatabase::Open(int flags) {
    // SQLite keeps memory statistics under one process-wide lock by default: off, so that
    // connections on many threads do not meet there. Set once, before SQLite starts.
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
    const std::string name = file_.empty() ? std::string(":memory:") : file_.string();
    // Each connection is used by one thread at a time (the rules see to it), so SQLite's own
    // per-connection lock is not needed.
    if (sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // A failed open normally still yields a handle that holds the reason, and it must be
        // closed; it is null only when memory ran out. The text is copied first, as it goes with
        // the handle.
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw ServerDatabaseError("the database " + name + " does not open: " + reason);
    }
    // A statement that meets another connection's lock retries for up to 5000 milliseconds before
    // it fails as busy.
    sqlite3_busy_timeout(db_, 5000);
}

// The statements go first: sqlite3_close refuses to close a connection that still has unfinalized
// ones.
ServerDatabase::~ServerDatabase() {
    for (auto& [sql, statement] : statements_) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
}

// Runs several statements in turn and stops at the first failure; what ran before it stays in
// effect unless a transaction is rolled back.
void ServerDatabase::ExecuteScript(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message ? message : "unknown";
        sqlite3_free(message);
        throw ServerDatabaseError("a script failed: " + reason);
    }
}

// The exact text is the key, and entries stay until the destructor. Values therefore belong in
// parameters: written into the text, each would add another statement. The cache owns the result,
// and only the first statement of a text is compiled.
sqlite3_stmt* ServerDatabase::Prepared(const std::string& sql) {
    if (const auto found = statements_.find(sql); found != statements_.end()) {
        return found->second;
    }
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        throw ServerDatabaseError(std::string("a statement does not prepare: ") +
                                  sqlite3_errmsg(db_));
    }
    statements_.emplace(sql, raw);
    return raw;
}

std::vector<ServerDatabase::Row> ServerDatabase::Query(const std::string& sql,
                                                       const std::vector<Value>& parameters) {
    sqlite3_stmt* raw = Prepared(sql);
    // However the statement ends, it is reset and its values unbound for its next use.
    struct Done {
        sqlite3_stmt* statement;
        ~Done() {
            // Without the reset, a statement left halfway would keep its read open, and binding to
            // it the next time would fail.
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    } done{raw};
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // SQLite counts parameters from 1, so parameters[0] goes to index 1. Surplus values fail
        // to bind; placeholders without a value read as NULL.
        const int index = static_cast<int>(i) + 1;
        int rc = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&parameters[i])) {
            rc = sqlite3_bind_int64(raw, index, *number);
        } else if (const auto* text = std::get_if<std::string>(&parameters[i])) {
            rc = sqlite3_bind_text(raw, index, text->data(), static_cast<int>(text->size()),
                                   SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(raw, index);
        }
        if (rc != SQLITE_OK) {
            throw ServerDatabaseError(std::string("a parameter does not bind: ") +
                                      sqlite3_errmsg(db_));
        }
    }
    std::vector<Row> rows;
    for (;;) {
        // A statement that returns no rows, such as a plain INSERT, is done at the first step and
        // gives an empty result.
        const int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE) {
            break;
        }
        if (rc != SQLITE_ROW) {
            throw ServerDatabaseError(std::string("a statement failed: ") + sqlite3_errmsg(db_));
        }
        Row row;
        const int columns = sqlite3_column_count(raw);
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(raw, c)) {
                case SQLITE_NULL:
                    row.emplace_back(std::monostate{});
                    break;
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(raw, c)));
                    break;
                default: {
                    // Floating-point numbers and blobs land here too and are read as text. The
                    // text is fetched before its length, because the conversion can change the
                    // byte count; a null pointer comes with length 0.
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
                    row.emplace_back(std::string(
                        text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(raw, c))));
                }
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Tells "no value" from zero: MAX over an empty table yields one NULL row and so nullopt, while
// COUNT yields 0. A text value comes back as 0.
std::optional<std::int64_t> ServerDatabase::QueryInteger(const std::string& sql,
                                                         const std::vector<Value>& parameters) {
    const auto rows = Query(sql, parameters);
    if (rows.empty() || rows.front().empty() ||
        std::holds_alternative<std::monostate>(rows.front().front())) {
        return std::nullopt;
    }
    return Integer(rows.front().front());
}

// Belongs to this connection alone and is unchanged by an INSERT that adds no row, so read it
// straight after one that did.
std::int64_t ServerDatabase::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

// Takes the write lock at once. A deferred transaction that reads first and writes later can fail
// as busy halfway, where waiting does not help.
void ServerDatabase::Begin() {
    ExecuteScript("BEGIN IMMEDIATE");
}

// Takes no lock yet; the first read fixes the state that later reads in the transaction see.
void ServerDatabase::BeginRead() {
    ExecuteScript("BEGIN DEFERRED");
}

// A commit can fail and leave the transaction open, so the caller still has to roll back after an
// exception.
void ServerDatabase::Commit() {
    ExecuteScript("COMMIT");
}

// The name is fixed, so with nested savepoints Release and RollbackTo act on the innermost.
void ServerDatabase::Savepoint() {
    ExecuteScript("SAVEPOINT request");
}

void ServerDatabase::Release() {
    ExecuteScript("RELEASE request");
}

// ROLLBACK TO undoes the changes but leaves the savepoint standing; the RELEASE removes it.
void ServerDatabase::RollbackTo() {
    ExecuteScript("ROLLBACK TO request; RELEASE request");
}

// Errors are dropped on purpose: after some failures SQLite has already rolled back, and "no
// transaction is active" must not replace the error being handled.
void ServerDatabase::Rollback() {
    char* message = nullptr;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, &message);
    sqlite3_free(message);
}

// Text is not parsed: "12" gives 0, as NULL does.
std::int64_t ServerDatabase::Integer(const Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return *number;
    }
    return 0;
}

// The number 7 gives "7"; NULL gives an empty string and cannot be told from empty text.
std::string ServerDatabase::Text(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*number);
    }
    return {};
}
