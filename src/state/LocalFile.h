#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tables/JsonParser.h"

/// The one way the per-user local files (settings, notice and tutorial flags, terms consent) are
/// read and written: enciphered JSON records (JsonParser), one rule for every kind.
///
/// Reading never fills a record partly and never loses stored bytes. A file whose bytes were read
/// but do not decipher, or do not read as the record (truncated, written under another key, not
/// JSON, a member of the wrong type), is damaged: it is moved to "<name>.damaged" beside it (the
/// copies of earlier damage move up to "<name>.damaged.1" and ".2", the newest three are kept:
/// engine::AtomicFile::KeepDamaged) and the kind then reads as missing, so the caller recreates
/// it with defaults. A file that exists but cannot be read at all (permissions, an I/O error) is
/// left as it is; the caller goes on with defaults in memory and does not write over it.
///
/// Writing replaces the whole file through the foundation's kill-safe path: a temporary file in
/// the same folder, flushed to disk, then renamed over the old one, so a failed or interrupted
/// write leaves the old file whole. A failed write reaches the caller as an exception; defaults
/// written while loading are the exception to that: when they cannot be written they stay in
/// memory and the next save writes them.
class LocalFile {
public:
    /// Appended to a damaged file's path to name the copy it is kept under.
    static constexpr const char* DAMAGED_SUFFIX = ".damaged";

    /// What reading a file gave.
    enum class ReadOutcome {
        Read,        ///< the record was read
        Missing,     ///< there is no file
        Damaged,     ///< the file was damaged and has been moved aside
        Unreadable,  ///< the file exists but could not be read; it was left alone
    };

    LocalFile() = delete;

    /// Reads the record of the file at `path` into `record`; in every outcome but Read, `record`
    /// is left as it was. Errors of the build settings (no cipher key) reach the caller.
    template <class T>
    static ReadOutcome Read(const std::string& path, T& record) {
        std::optional<T> read;
        const ReadOutcome outcome =
            ReadWith(path, [&] { read.emplace(JsonParser::LoadJsonFilePathAES<T>(path)); });
        if (read) {
            record = std::move(*read);
        }
        return outcome;
    }

    /// The record of the file at `path`; when the file is missing or damaged, a default record
    /// (T{}), written in its place when that can be done; when it cannot be read, a default
    /// record, the file left alone.
    template <class T>
    static T ReadOrCreate(const std::string& path) {
        T record{};
        const ReadOutcome outcome = Read(path, record);
        if (outcome == ReadOutcome::Missing || outcome == ReadOutcome::Damaged) {
            WriteDefaults([&] { Write(path, JsonParser::ObjectToJson(record)); });
        }
        return record;
    }

    /// Replaces the whole file with the enciphered text. A failed write throws
    /// std::filesystem::filesystem_error (with the path) and leaves the old file, if any, as it
    /// was.
    static void Write(const std::string& path, std::string_view json);

    /// Runs a write of default records made while loading; when it fails for want of a place
    /// to write (std::filesystem::filesystem_error), the defaults simply stay in memory.
    static void WriteDefaults(const std::function<void()>& write);

private:
    static ReadOutcome ReadWith(const std::string& path, const std::function<void()>& load);
};
