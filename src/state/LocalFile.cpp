#include "state/LocalFile.h"

#include <filesystem>
#include <system_error>

#include "engine/io/AtomicFile.h"
#include "platform/Aes256Cbc.h"
#include "platform/JsonRecord.h"

LocalFile::ReadOutcome LocalFile::ReadWith(const std::string& path,
                                           const std::function<void()>& load) {
    try {
        load();
        return ReadOutcome::Read;
    } catch (const std::filesystem::filesystem_error& error) {
        const auto code = error.code();
        if (code == std::errc::no_such_file_or_directory || code == std::errc::not_a_directory) {
            return ReadOutcome::Missing;
        }
        return ReadOutcome::Unreadable;
    } catch (const platform::CryptoError&) {
        // Moved aside with the copies of earlier damage; a file that cannot be moved stays
        // where it is and must not be written over.
        return engine::AtomicFile::KeepDamaged(path) ? ReadOutcome::Damaged
                                                     : ReadOutcome::Unreadable;
    } catch (const platform::JsonError&) {
        return engine::AtomicFile::KeepDamaged(path) ? ReadOutcome::Damaged
                                                     : ReadOutcome::Unreadable;
    }
}

void LocalFile::Write(const std::string& path, std::string_view json) {
    JsonParser::CreateJsonFileAES(path, json);
}

void LocalFile::WriteDefaults(const std::function<void()>& write) {
    try {
        write();
    } catch (const std::filesystem::filesystem_error&) {
        // The defaults are in memory; the next save of the record writes them.
    }
}
