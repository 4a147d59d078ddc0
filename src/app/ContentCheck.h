#pragma once

// The packing-time check of the content's cross-references, written once as a list
// (content/references.json) that the packer reads:
//
//   {"keys": {"<table>": "<key field>", ...},
//    "enumerations": {"<name>": {"<member>": <value>, ...}, ...},
//    "references": [ {<entry>}, ... ]}
//
// A table is either a static table, named by its file in the tables folder without ".json"
// ("characters": its rows are the array of the file's one member), or rows inside a document
// of the asset folder, named "<path>:<rows>" ("Server/Shop.json:list": the array at the dotted
// path "list" of "Server/Shop.json"; a path to an object names that one row). "keys" gives the
// field that names a table's rows: what a reference to the table is looked up by, and how a
// faulty row is named.
//
// Each entry names a table and a field of its rows. A field is a dotted path inside the row; a
// segment ending in "[]" stands for every element of that array ("npcs[].ID"). An entry says
// one of:
//   "target": "<table>" (and "targetField" when the field is not the table's key): every value
//             must be the value of that field in some row of the target table. A list of
//             alternatives, each a table name or {"table", "field"}, accepts a value that any
//             of them holds. Numbers compare by value (100101 and 100101.0 are one code);
//   "enumeration": "<name>": every value must be a value of the enumeration. In a static table
//             a value may be written as a member's name instead, and the packer writes the
//             member's value in its place;
//   "files": ["<pattern>", ...]: every value names resource files under the asset folder, one
//             per pattern: "{}" stands for the value, "{-1}" for the value without its last
//             character ("{}.model" and "{-1}R.model" for a model and its opposing colouring).
// "none": [values] lists the values that mean "none" and name nothing; "when": {"<field>":
// [values]} limits the entry to rows whose field (a plain field of the row, names of its
// enumeration allowed) holds one of the values. A row without the field is not checked (the
// client reads the field's default), but every entry's field must occur in some row, so that a
// misspelt entry cannot check nothing.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace app {

/// The reference list of the content, read once; Check applies it to a tables folder and an
/// asset folder.
class ContentCheck {
public:
    /// Reads the list from `text`; `name` names it in messages. Throws ContentPackError naming
    /// the list and the entry when it is not a list of the shape above.
    static ContentCheck FromText(std::string_view text, const std::string& name);
    /// Reads the list file. Throws ContentPackError.
    static ContentCheck FromFile(const std::filesystem::path& file);

    /// Checks every table of `tablesFolder` and every document of `assetsFolder` that the list
    /// names. Returns the text to pack of each table of the folder, by its file name without
    /// ".json": the file as written (without a leading byte-order mark) when the packer had no
    /// name to replace in it, else the table with every member name replaced by its value.
    /// Throws ContentPackError with one line per fault, each naming the file, the row (the
    /// table's member and the row's position, with its key), the field and the value.
    std::map<std::string, std::string> Check(const std::filesystem::path& tablesFolder,
                                             const std::filesystem::path& assetsFolder) const;

private:
    struct List;
    explicit ContentCheck(std::shared_ptr<const List> list);
    std::shared_ptr<const List> list_;
};

}  // namespace app
