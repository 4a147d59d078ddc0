/*
 * Turns folders of readable content into resource files, driven either by Main's command line or
 * by direct calls to Pack. Pack sends a folder to the rule for its kind, and the three rules read
 * through ReadContentFile and end in Write, which places bytes below the output folder. Failures
 * of reading, shape or writing travel as ContentPackError up to Main, which turns them into an
 * error line and an exit status. CheckWith has to come before Pack, since PackTables consults the
 * reference list only if it is already set.
 */
#include "app/ContentPacker.h"

#include "engine/io/AtomicFile.h"
#include "platform/Aes256Cbc.h"
#include "platform/JsonRecordImpl.h"
#include "platform/TextTable.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>

namespace app {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as stored, with no line-end translation, which matters
// because the text is enciphered or copied byte for byte. An empty file gives an empty string, not
// an error.
std::string ReadContentFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ContentPackError(path.string() + ": cannot open the file");
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal here, so only the bad bit, a real read failure, is
    // refused.
    if (file.bad()) {
        throw ContentPackError(path.string() + ": cannot read the file");
    }
    return text;
}

namespace {
// The error_code overload makes a missing or unreadable path simply count as no folder, so the
// caller gets a ContentPackError instead of a filesystem_error.
void RequireFolder(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        throw ContentPackError(folder.string() + ": not a content folder");
    }
}

// The shape every table has: {"<key>": [ {row}, ... ]}.
void CheckTable(const fs::path& path, const std::string& text) {
    // The parsed value serves only this test and is dropped afterwards; what gets enciphered is
    // the original text, with its spacing and member order untouched.
    nlohmann::ordered_json json;
    try {
        json = platform::ParseJson(text);
    } catch (const platform::JsonError& error) {
        throw ContentPackError(path.string() + ": " + error.what());
    }
    // The order of the tests matters: begin() is dereferenced only once the value is known to be
    // an object with one member. {"items": []} passes with no rows, while [] and {"a": [], "b":
    // []} are refused.
    if (!json.is_object() || json.size() != 1 || !json.begin()->is_array()) {
        throw ContentPackError(path.string() +
                               ": a table is one JSON object with one member holding the rows");
    }
}

}  // namespace

ContentPacker::ContentPacker(platform::BuildSettings settings, fs::path outputFolder)
    : settings_(std::move(settings)), output_(std::move(outputFolder)) {}

void ContentPacker::CheckWith(ContentCheck check, fs::path assetsFolder) {
    check_ = std::move(check);
    assets_ = std::move(assetsFolder);
}

std::vector<std::string> ContentPacker::Pack(const std::string& kind, const fs::path& folder) {
    RequireFolder(folder);
    if (kind == "tables") {
        return PackTables(folder);
    }
    if (kind == "texts") {
        return PackTexts(folder);
    }
    if (kind == "copy") {
        return CopyTree(folder);
    }
    throw ContentPackError("unknown content kind \"" + kind + "\" (tables, texts or copy)");
}

std::vector<std::string> ContentPacker::PackTables(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order, so sorting makes the order of writing, the
    // returned list and the first reported fault the same on every run.
    std::sort(files.begin(), files.end());
    // With a reference list every table is checked (and its names replaced) before any is
    // written.
    std::map<std::string, std::string> checked;
    if (check_) {
        checked = check_->Check(folder, assets_);
    }
    const std::string& key = settings_.GetString("privateKey");
    const std::string& vector = settings_.GetString("vectorKey");
    std::vector<std::string> written;
    for (const auto& file : files) {
        std::string text;
        // Without a reference list the map is empty and the file is read here. Both routes give
        // text without a byte-order mark, because Check has already removed it from the texts it
        // returns.
        if (const auto found = checked.find(file.stem().string()); found != checked.end()) {
            text = found->second;
        } else {
            text = ReadContentFile(file);
            if (text.starts_with("\xEF\xBB\xBF")) {
                text.erase(0, 3);
            }
        }
        // This also covers text that came from Check. A table of the wrong shape throws before its
        // own resource is enciphered or written.
        CheckTable(file, text);
        const auto cipher = platform::Aes256Cbc::Encrypt(text, key, vector);
        // For "characters.json" this gives "json/characters.bytes"; the same relative path goes to
        // Write and back to the caller.
        const std::string relative = "json/" + file.stem().string() + ".bytes";
        Write(relative, std::string(cipher.begin(), cipher.end()));
        written.push_back(relative);
    }
    return written;
}

std::vector<std::string> ContentPacker::PackTexts(const fs::path& folder) {
    const fs::path source = folder / "localization.tsv";
    platform::TextTable table;
    try {
        // Only parse errors need converting to the packer's own type. A ContentPackError from
        // ReadContentFile passes through the handler unchanged.
        table = platform::TextTable::Parse(ReadContentFile(source), source.filename().string());
    } catch (const platform::TextTableError& error) {
        throw ContentPackError(error.what());
    }
    const std::string& key = settings_.GetString("privateKey");
    const std::string& vector = settings_.GetString("vectorKey");
    // Every table is enciphered before any is written.
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& language : platform::TextTable::Languages()) {
        const auto cipher =
            platform::Aes256Cbc::Encrypt(table.LanguageJson(language.code), key, vector);
        // Collecting the finished bytes first means that a failure in a later language leaves the
        // files of the earlier ones as they were.
        files.emplace_back("json/" + std::string(language.resource) + ".bytes",
                           std::string(cipher.begin(), cipher.end()));
    }
    std::vector<std::string> written;
    for (const auto& [relative, bytes] : files) {
        Write(relative, bytes);
        written.push_back(relative);
    }
    return written;
}

std::vector<std::string> ContentPacker::CopyTree(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Folders themselves are not listed; Write creates the parents a file needs, so an empty
        // source folder has no counterpart in the output.
        if (entry.is_regular_file()) {
            // The generic form uses forward slashes on every platform, which keeps the returned
            // names and their sort order alike.
            files.push_back(entry.path().lexically_relative(folder).generic_string());
        }
    }
    // The whole list is gathered before the first copy, so files written during copying cannot
    // join the walk.
    std::sort(files.begin(), files.end());
    for (const auto& relative : files) {
        Write(relative, ReadContentFile(folder / relative));
    }
    return files;
}

void ContentPacker::Write(const std::string& relative, const std::string& bytes) {
    const fs::path target = output_ / relative;
    std::error_code error;
    // A folder that already exists is not an error here, so packing again into the same output
    // works.
    fs::create_directories(target.parent_path(), error);
    if (error) {
        throw ContentPackError(target.parent_path().string() + ": " + error.message());
    }
    // A build stopped part-way must not leave a cut resource that looks up to date.
    try {
        engine::AtomicFile::Replace(target, bytes);
    } catch (const fs::filesystem_error& failure) {
        throw ContentPackError(target.string() + ": cannot write the file (" +
                               failure.code().message() + ")");
    }
}

int ContentPacker::Main(int argc, const char* const* argv, std::string& errors) {
    std::string settingsPath;
    std::string outputPath;
    std::string referencesPath;
    std::vector<std::pair<std::string, std::string>> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option in last place has no value and fails this test; lacking an equals sign as
        // well, it ends up reported as an unexpected argument. A repeated option keeps its last
        // value.
        if ((argument == "--settings" || argument == "--out" || argument == "--references") &&
            i + 1 < argc) {
            (argument == "--settings" ? settingsPath
             : argument == "--out"    ? outputPath
                                      : referencesPath) = argv[++i];
        } else if (const auto equals = argument.find('=');
                   equals != std::string::npos && equals > 0) {
            // Only the first equals sign splits, so "copy=a=b" means kind "copy" and folder "a=b".
            // An argument that starts with the sign has no kind and is refused.
            sources.emplace_back(argument.substr(0, equals), argument.substr(equals + 1));
        } else {
            errors += "unexpected argument \"" + argument + "\"\n";
            return 2;
        }
    }
    if (settingsPath.empty() || outputPath.empty()) {
        errors +=
            "usage: zug_pack --settings <file> --out <folder> [--references <file>] "
            "<kind>=<folder>...\n";
        return 2;
    }
    // With several copy folders the first one is used for looking up resource files.
    const auto copy = std::find_if(sources.begin(), sources.end(),
                                   [](const auto& source) { return source.first == "copy"; });
    if (!referencesPath.empty() && copy == sources.end()) {
        errors += "--references needs the asset folder: give copy=<folder> as well\n";
        return 2;
    }
    // Status 2 is kept for a faulty command line and 1 for a failure from here on, including
    // unreadable settings or a bad reference list.
    try {
        ContentPacker packer(platform::BuildSettings::LoadFile(settingsPath), outputPath);
        if (!referencesPath.empty()) {
            packer.CheckWith(ContentCheck::FromFile(referencesPath), copy->second);
        }
        // Sources are packed in the order given, and the first failure stops the run; output of
        // the kinds already packed stays in place.
        for (const auto& [kind, folder] : sources) {
            packer.Pack(kind, folder);
        }
    } catch (const std::exception& error) {
        errors += std::string(error.what()) + "\n";
        return 1;
    }
    return 0;
}

}  // namespace app
