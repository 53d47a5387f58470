#pragma once

#include <string>

#include "Stage.h"
#include "platform/Json.h"

namespace zentrove::artpack {

// content/tables/<name>.json, one configuration table each, become the
// entries "<name>.json" of asset/media/alljson.zip. A table may instead be a
// folder content/tables/<name>/ of fragments (so each area keeps its own
// rows), joined in file-name order. Every table is checked first: it must
// parse, hold an object or a list, and hold texts (or null) as its values,
// numbers included, as the game's tables do; "xdata", "xdataDic" and
// "servers" also hold numbers and booleans.
class TableArchiveStage : public Stage {
public:
    static constexpr const char* SOURCE = "tables";
    static constexpr const char* RESOURCE = "media/alljson.zip";

    std::string name() const override { return "tables"; }
    void run(Context& context) override;

    // Where in the table a value that is no text lies ("" when there is none).
    static std::string firstNonText(const Json& value, const std::string& at = "");
    // True when the reader's table-name rule gives the name itself back.
    static bool isTableName(const std::string& name);
    // The tables whose values may also be numbers and booleans.
    static bool allowsTypedValues(const std::string& table);
};

}  // namespace zentrove::artpack
