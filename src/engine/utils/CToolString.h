#pragma once
#include <string>

#include "platform/Json.h"

namespace zentrove {

// Placeholders and white space in texts.
class CToolString {
public:
    // Every "{name}" of a parameter becomes the parameter's value as text; the
    // parameters apply one after another in the object's key order, and text
    // that a replacement inserted is not searched again for the same name.
    // Placeholders of names that are no parameter stay as they are.
    static std::string replaceStringByKey(const std::string& source, const Json& params = nullptr);
    // The values become the parameters "0", "1", "2" ...
    template <class... V>
    static std::string replaceStringByOrder(const std::string& source, const V&... values) {
        Json params = Json::object();
        size_t i = 0;
        ((params[std::to_string(i++)] = Json(values)), ...);
        return replaceStringByKey(source, params);
    }
    // White space removed at the start and end of every line.
    static std::string trim(const std::string& s);

    // A value as a text: a text unchanged, a number in its shortest decimal form
    // (40, not 40.0), true, false and null by name.
    static std::string toText(const Json& value);
    // A number's shortest decimal form, as the runtime prints numbers ("NaN", "Infinity", "1e+21").
    static std::string numberToText(double value);
};

}  // namespace zentrove
