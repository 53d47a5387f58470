#include "TableArchiveStage.h"

#include "BuildError.h"
#include "Context.h"
#include "ZipWriter.h"

namespace zentrove::artpack {

namespace {
constexpr std::string_view EXTENSION = ".json";
}

bool TableArchiveStage::isTableName(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

std::string TableArchiveStage::firstNonText(const nlohmann::json& value, const std::string& at) {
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
    return at.empty() ? "/" : at;
}

void TableArchiveStage::run(Context& context) {
    const auto folder = context.content() / SOURCE;
    const auto files = Files::list(folder);
    if (files.empty()) throw BuildError(folder, "holds no table");
    ZipWriter zip;
    for (const auto& file : files) {
        const auto path = folder / file;
        if (file.find('/') != std::string::npos)
            throw BuildError(path, "tables lie directly in content/tables/");
        if (file.size() <= EXTENSION.size() ||
            file.compare(file.size() - EXTENSION.size(), EXTENSION.size(), EXTENSION) != 0) {
            throw BuildError(path, "is no table (tables are .json files)");
        }
        const std::string table = file.substr(0, file.size() - EXTENSION.size());
        if (!isTableName(table)) {
            throw BuildError(path, "table names use only letters, digits, \"_\", \"-\" and blanks");
        }
        const auto json = Files::readJson(path);
        if (!json.is_array() && !json.is_object())
            throw BuildError(path, "a table holds a list or an object");
        const auto where = firstNonText(json);
        if (!where.empty()) {
            throw BuildError(path,
                             "the value at " + where + " is no text (table values are texts, numbers too)");
        }
        const auto text = json.dump();
        zip.add(table + ".json", Bytes(text.begin(), text.end()), ZipWriter::Method::Deflate);
    }
    context.write(std::string("asset/") + RESOURCE, zip.finish(context.scratchFile("alljson.zip")), folder);
}

}  // namespace zentrove::artpack
