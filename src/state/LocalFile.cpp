#include "state/LocalFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/Aes256Cbc.h"
#include "platform/JsonRecord.h"

namespace {

// Moves the damaged file aside in one step, keeping its bytes exactly. False when it could not
// be moved: the file then stays where it is and must not be written over.
bool KeepDamaged(const std::string& path) {
    const std::string kept = path + LocalFile::DAMAGED_SUFFIX;
    return std::rename(path.c_str(), kept.c_str()) == 0;
}

}  // namespace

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
        return KeepDamaged(path) ? ReadOutcome::Damaged : ReadOutcome::Unreadable;
    } catch (const platform::JsonError&) {
        return KeepDamaged(path) ? ReadOutcome::Damaged : ReadOutcome::Unreadable;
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
