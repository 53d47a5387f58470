/*
 * Packs the configuration tables into one zip archive in two passes. The first groups the listed
 * paths by table name and refuses misplaced or misnamed files; the second reads each table's
 * files, checks their values, joins them and adds the result as one entry. The archive is written
 * after the last table has passed, so a fault in any table stops the stage before it writes its
 * output.
 */
#include "TableArchiveStage.h"

#include <map>
#include <vector>

#include "BuildError.h"
#include "Context.h"
#include "ZipWriter.h"

namespace zentrove::artpack {

namespace {
constexpr std::string_view EXTENSION = ".json";
}

// Accepts ASCII characters alone; an accented letter or a dot makes the name invalid, as does an
// empty name.
bool TableArchiveStage::isTableName(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

// Searches depth first and stops at the first hit, building the path on the way down. For
// [{"id":"1"},{"id":2}] the result is "/1/id": row 1, key "id".
std::string TableArchiveStage::firstNonText(const Json& value, const std::string& at) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            auto found = firstNonText(it.value(), at + "/" + it.key());
            if (!found.empty()) return found;
        }
        return "";
    }
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto found = firstNonText(value[i], at + "/" + std::to_string(i));
            if (!found.empty()) return found;
        }
        return "";
    }
    if (value.is_string() || value.is_null()) return "";
    // A bare number at the root has an empty path, which would read as "nothing found", so it is
    // reported as "/".
    return at.empty() ? "/" : at;
}

bool TableArchiveStage::allowsTypedValues(const std::string& table) {
    return table == "xdata" || table == "xdataDic" || table == "servers";
}

namespace {

bool endsWithJson(const std::string& name) {
    // The name must be longer than the extension, so a top-level file called just ".json" is
    // refused here and does not yield an empty table name.
    return name.size() > EXTENSION.size() &&
           name.compare(name.size() - EXTENSION.size(), EXTENSION.size(), EXTENSION) == 0;
}

// One table's sources: its file, or the fragments of its folder in name order.
struct TableSources {
    std::vector<std::filesystem::path> files;
    bool fromFolder = false;
};

// Joins fragments: lists one after another, objects key by key (a key given twice is refused).
void join(Json& table, Json part, const std::filesystem::path& file) {
    // The caller passes in lists and objects alone, so null means that no fragment has been joined
    // yet.
    if (table.is_null()) {
        table = std::move(part);
        return;
    }
    if (table.is_array() != part.is_array())
        throw BuildError(file, "the fragments of a table are all lists or all objects");
    if (table.is_array()) {
        for (auto& row : part) table.push_back(std::move(row));
        return;
    }
    for (auto it = part.begin(); it != part.end(); ++it) {
        if (table.contains(it.key()))
            throw BuildError(file, "the key \"" + it.key() + "\" is given by another fragment too");
        table[it.key()] = std::move(it.value());
    }
}

}  // namespace

void TableArchiveStage::run(Context& context) {
    const auto folder = context.content() / SOURCE;
    const auto files = Files::list(folder);
    if (files.empty()) throw BuildError(folder, "holds no table");
    // The map sorts by table name, which fixes the order of the archive's entries.
    std::map<std::string, TableSources> tables;
    for (const auto& file : files) {
        const auto path = folder / file;
        const auto slash = file.find('/');
        // One slash at most: "shop/a.json" is a fragment of "shop", while "shop/a/b.json" is
        // refused.
        if (slash != std::string::npos && file.find('/', slash + 1) != std::string::npos)
            throw BuildError(path,
                             "a table is content/tables/<name>.json or a folder content/tables/<name>/ of fragments");
        if (!endsWithJson(file)) throw BuildError(path, "is no table (tables and their fragments are .json files)");
        const std::string table =
            slash == std::string::npos ? file.substr(0, file.size() - EXTENSION.size()) : file.substr(0, slash);
        if (!isTableName(table)) {
            throw BuildError(path, "table names use only letters, digits, \"_\", \"-\" and blanks");
        }
        auto& sources = tables[table];
        const bool fromFolder = slash != std::string::npos;
        // An empty file list marks a table seen for the first time, when fromFolder still holds
        // its default and must not be compared.
        if (!sources.files.empty() && sources.fromFolder != fromFolder)
            throw BuildError(path, "the table \"" + table + "\" is given both as a file and as a folder");
        sources.fromFolder = fromFolder;
        sources.files.push_back(path);
    }
    ZipWriter zip;
    for (const auto& [table, sources] : tables) {
        Json joined;
        for (const auto& path : sources.files) {
            auto json = Files::readJson(path);
            if (!json.is_array() && !json.is_object()) throw BuildError(path, "a table holds a list or an object");
            // Each fragment is checked before it is joined, so the error can name the file at
            // fault and the path inside that file, not a row number in the joined table.
            if (!allowsTypedValues(table)) {
                const auto where = firstNonText(json);
                if (!where.empty()) {
                    throw BuildError(path,
                                     "the value at " + where + " is no text (table values are texts, numbers too)");
                }
            }
            join(joined, std::move(json), path);
        }
        const auto text = joined.dump();
        zip.add(table + ".json", Bytes(text.begin(), text.end()), ZipWriter::Method::Deflate);
    }
    context.write(std::string("asset/") + RESOURCE, zip.finish(context.scratchFile("alljson.zip")), folder);
}

}  // namespace zentrove::artpack
