#pragma once

// The build step that turns the readable content into the resource folder the client loads.
// Each content kind is a folder handled by one rule:
//   tables  every "<name>.json" directly in the folder is checked to be a table (a JSON object
//           with one member holding the array of rows) and enciphered under the build settings'
//           privateKey and vectorKey to "json/<name>.bytes", which the client loads as
//           "json/<name>". The text is enciphered as it stands (a leading byte-order mark is
//           dropped), so the result equals the client's own cipher of that text. With a
//           reference list (CheckWith, --references), the tables and the asset documents it
//           names are checked first and nothing is written while a reference does not hold;
//           a table in which the list replaced member names by their values is written as the
//           replaced table (see app/ContentCheck.h).
//   texts   the folder's "localization.tsv" (every text, a column per language; see
//           platform/TextTable.h) becomes one enciphered table per language,
//           "json/Localization_<name>.bytes"; nothing is written unless the whole source is sound.
//   copy    every file under the folder is copied as it stands to the same relative path.
// Every file is written through engine::AtomicFile, so a stopped build leaves no cut file.
// A new kind is one more rule in ContentPacker::Pack.

#include "app/ContentCheck.h"
#include "platform/BuildSettings.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

/// A content file that cannot be packed; the message names the file and the reason (for a table
/// that is not JSON, the parser's message).
/// The bytes of a content file; a file that cannot be opened or read is a ContentPackError that
/// names it.
std::string ReadContentFile(const std::filesystem::path& path);

class ContentPackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ContentPacker {
public:
    ContentPacker(platform::BuildSettings settings, std::filesystem::path outputFolder);

    /// Checks the tables against `check` before they are packed, with the resource files looked
    /// up in `assetsFolder` (the folder of the "copy" kind).
    void CheckWith(ContentCheck check, std::filesystem::path assetsFolder);

    /// Packs one content folder by its kind ("tables", "texts" or "copy"). Returns the files
    /// written, relative to the output folder, in name order. Throws ContentPackError.
    std::vector<std::string> Pack(const std::string& kind, const std::filesystem::path& folder);

    /// The command line: --settings <file> --out <folder> [--references <file>]
    /// <kind>=<folder>... With a reference list the tables are checked against it, the
    /// resource files under the folder of the "copy" kind, which must then be given. Returns
    /// the exit status; errors go to `errors`, a line each.
    static int Main(int argc, const char* const* argv, std::string& errors);

private:
    std::vector<std::string> PackTables(const std::filesystem::path& folder);
    std::vector<std::string> PackTexts(const std::filesystem::path& folder);
    std::vector<std::string> CopyTree(const std::filesystem::path& folder);
    void Write(const std::string& relative, const std::string& bytes);

    platform::BuildSettings settings_;
    std::filesystem::path output_;
    std::optional<ContentCheck> check_;
    std::filesystem::path assets_;
};

}  // namespace app
