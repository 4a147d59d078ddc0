#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

/// A database call that failed; the message names the statement's purpose and SQLite's reason.
class ServerDatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The server's SQLite store: one connection, statements with bound parameters only (no value
/// is ever written into the text of a statement), and transactions that either commit whole or
/// leave nothing behind. The store is in write-ahead-log mode at the sync level NORMAL: a commit
/// is written to the log (the operating system holds it) before it is acknowledged, so a killed
/// process loses nothing it acknowledged, and no commit waits for a disk sync. A connection is
/// used by one thread at a time; its prepared statements are kept for reuse.
class ServerDatabase {
public:
    /// A bound value: null, an integer or a text.
    using Value = std::variant<std::monostate, std::int64_t, std::string>;
    /// One result row.
    using Row = std::vector<Value>;

    /// Opens (creating when missing) the database file; ":memory:" for a private one. The file,
    /// its write-ahead log and its shared-memory index are made 0600 (the owner's alone). A folder
    /// that does not take them (read-only, missing) is a ServerDatabaseError naming the folder
    /// and the system's reason.
    explicit ServerDatabase(const std::filesystem::path& file);
    /// How a further connection to an open store is used.
    enum class Role { Writer, Reader };
    /// A connection to the store `file`, which a writer has opened and laid out; a reader
    /// connection takes no write (SQLite refuses one).
    ServerDatabase(const std::filesystem::path& file, Role role);
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    /// Runs statements without parameters (the schema).
    void ExecuteScript(const std::string& sql);
    /// Runs one statement with its parameters bound in order; returns every row it yields.
    std::vector<Row> Query(const std::string& sql, const std::vector<Value>& parameters = {});
    /// The first row's first column as an integer, or no value when there is no row or it is
    /// null.
    std::optional<std::int64_t> QueryInteger(const std::string& sql,
                                             const std::vector<Value>& parameters = {});
    /// The row id of the last insert.
    std::int64_t LastInsertId() const;

    /// A write transaction (taken at once, so two writers never meet half-way).
    void Begin();
    /// A read transaction: one snapshot of the store for every statement until Commit.
    void BeginRead();
    void Commit();
    void Rollback();
    /// Marks a nested unit of work that can be undone alone (RollbackTo) or kept (Release).
    void Savepoint();
    void Release();
    void RollbackTo();

    /// The file, or empty for a private in-memory store.
    const std::filesystem::path& File() const { return file_; }

    /// The integer of a column (0 for null or a text).
    static std::int64_t Integer(const Value& value);
    /// The text of a column (empty for null; an integer as decimal text).
    static std::string Text(const Value& value);

private:
    void Open(int flags);
    sqlite3_stmt* Prepared(const std::string& sql);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};
