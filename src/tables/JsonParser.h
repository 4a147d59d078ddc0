#pragma once

#include "platform/JsonRecord.h"

#include <string>
#include <string_view>

/// Joins file and resource access, the cipher (EncryptAES) and the JSON records. `T` is a record
/// type with a JSON mapping (ZUG_JSON_DECLARE / ZUG_JSON_DEFINE).
///
/// Every failure reaches the caller as an exception derived from std::runtime_error:
/// std::filesystem::filesystem_error for a file that cannot be read or written (with its path),
/// platform::CryptoError for a cipher text that does not decipher, platform::JsonError for a text
/// that is not JSON or cannot fill `T`; the last two name the file when one was read.
class JsonParser {
public:
    /// Reads the enciphered text resource at `path` (for example "json/characters") and reads a T
    /// from it: the loader of the static and localisation tables.
    template <typename T>
    static T LoadJsonFileResourceAES(const std::string& path) {
        const auto text = ReadResourceTextAES(path);
        try {
            return platform::JsonToRecord<T>(text);
        } catch (const platform::JsonError& error) {
            ThrowJsonErrorIn(path, error);
        }
    }

    /// Reads the whole existing file, deciphers it and reads a T: the loader of the per-user local
    /// files. A missing file is an error.
    template <typename T>
    static T LoadJsonFilePathAES(const std::string& path) {
        const auto text = ReadFileTextAES(path);
        try {
            return platform::JsonToRecord<T>(text);
        } catch (const platform::JsonError& error) {
            ThrowJsonErrorIn(path, error);
        }
    }

    /// Creates the file or replaces its whole content with EncryptAES::Encrypt256(json), through
    /// engine::AtomicFile: a temporary file of this save's own in the same folder, synced and then
    /// renamed over the old file, so an interrupted or failed write leaves the old file whole and
    /// two saves at once each land whole (the last one wins). A failure is thrown; the temporary
    /// file is then removed.
    static void CreateJsonFileAES(const std::string& path, std::string_view json);

    /// The record's JSON text.
    template <typename T>
    static std::string ObjectToJson(const T& record) {
        return platform::RecordToJson(record);
    }

    /// The T read from a JSON text.
    template <typename T>
    static T JsonToOject(std::string_view json) {
        return platform::JsonToRecord<T>(json);
    }

    /// Reads a T from the plain UTF-8 file "<folderPath>/<fileName>.json".
    template <typename T>
    static T LoadJsonFile(const std::string& folderPath, const std::string& fileName) {
        const auto path = PlainFilePath(folderPath, fileName);
        const auto text = ReadFileText(path);
        try {
            return platform::JsonToRecord<T>(text);
        } catch (const platform::JsonError& error) {
            ThrowJsonErrorIn(path, error);
        }
    }

    /// Writes the text as plain UTF-8 (no byte-order mark) to "<folderPath>/<fileName>.json",
    /// replacing any old file the same way CreateJsonFileAES does.
    static void CreateJsonFile(const std::string& folderPath, const std::string& fileName,
                               std::string_view json);

    /// Reads the plain text resource at `path`, drops its first 3 bytes (the byte-order mark such
    /// resources carry) and reads a T from the rest.
    template <typename T>
    static T LoadJsonFileResource(const std::string& path) {
        const auto text = ReadResourceTextPlain(path);
        try {
            return platform::JsonToRecord<T>(text);
        } catch (const platform::JsonError& error) {
            ThrowJsonErrorIn(path, error);
        }
    }

private:
    static std::string PlainFilePath(const std::string& folderPath, const std::string& fileName);
    static std::string ReadFileText(const std::string& path);
    static std::string ReadFileTextAES(const std::string& path);
    // The deciphered text of a resource; a missing resource is an error naming the path.
    static std::string ReadResourceTextAES(const std::string& path);
    // The text of a plain resource after its 3-byte order mark; shorter resources are an error.
    static std::string ReadResourceTextPlain(const std::string& path);
    [[noreturn]] static void ThrowJsonErrorIn(const std::string& path,
                                              const platform::JsonError& error);
};
