#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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
/// leave nothing behind.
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

    void Begin();
    void Commit();
    void Rollback();

    /// The integer of a column (0 for null or a text).
    static std::int64_t Integer(const Value& value);
    /// The text of a column (empty for null; an integer as decimal text).
    static std::string Text(const Value& value);

private:
    sqlite3* db_ = nullptr;
};
