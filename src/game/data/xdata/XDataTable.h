#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace zentrove {

// Readers of the tables "xdata" (an array of {id, name, level} rows) and
// "xdataDic" (an object of named settings). Both may hold texts, numbers
// and booleans; levels are read as numbers whichever way they are written.
class XDataTable {
public:
    // The rows of "xdata"; empty (with one log line) when the table is missing or not an array.
    static Json rows();
    // The "level" of the row at that position, counted from 0; none when there is no such row.
    static std::optional<double> levelAt(const Json& rows, size_t index);
    // The "level" of the first row whose "id" is that text; none when no row has it.
    static std::optional<double> levelOf(const Json& rows, const std::string& id);

    // The object "xdataDic"; empty (with one log line) when missing or not an object.
    static Json dic();
    // A setting of "xdataDic" as a switch: true, "true", or a number (or a text spelling one) other than 0.
    static bool dicFlag(const std::string& key);

    struct PackageUnlock {
        std::string key;  // as "package_10131_level"
        double level = 0;
        std::string desc;  // the value of the sibling "_desc" key
    };
    // The faction packages of "xdataDic": keys "package_" + one or more groups of
    // "1013" and one digit + "_level", in the object's key order.
    static std::vector<PackageUnlock> packageUnlocks(const Json& dic);
};

}  // namespace zentrove
