/*
 * Keeps the settings in one JSON object, which a file replaces whole, single overrides change and
 * typed getters read. Overrides must come after loadFile(), as it drops the values set before it.
 * An override may have stored a value as text, so the number and boolean getters also accept text,
 * and give the fallback for what they cannot convert.
 */
#include "platform/Settings.h"

#include <fstream>
#include <sstream>

namespace zentrove::platform {

// Anything but an object is ignored, since lookups by key rely on _values being one.
Settings::Settings(Json values) {
    if (values.is_object()) _values = std::move(values);
}

std::optional<std::string> Settings::loadFile(const std::filesystem::path& file, Settings& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read settings file " + file.string();
    std::stringstream text;
    text << in.rdbuf();
    // Parsing without exceptions gives a discarded value for bad text, and out stays untouched on
    // every failure.
    auto parsed = Json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return "settings file " + file.string() + " is not a JSON object";
    out._values = std::move(parsed);
    return std::nullopt;
}

std::optional<std::string> Settings::applyOverride(const std::string& keyEqualsValue) {
    // Only the first = splits: a=b=c sets a to the text b=c.
    auto eq = keyEqualsValue.find('=');
    if (eq == std::string::npos || eq == 0) return "expected key=value, got \"" + keyEqualsValue + "\"";
    std::string key = keyEqualsValue.substr(0, eq);
    std::string raw = keyEqualsValue.substr(eq + 1);
    auto parsed = Json::parse(raw, nullptr, false);
    _values[key] = parsed.is_discarded() ? Json(raw) : parsed;
    return std::nullopt;
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    if (it == _values.end() || it->is_null()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

double Settings::getNumber(const std::string& key, double fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) {
        try {
            size_t used = 0;
            double v = std::stod(it->get<std::string>(), &used);
            // The whole text must be used: 12px stops after 2 of 4 characters and gives the
            // fallback.
            if (used == it->get<std::string>().size()) return v;
        } catch (const std::exception&) {
        }
    }
    return fallback;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_string()) {
        const auto& s = it->get_ref<const std::string&>();
        if (s == "true") return true;
        if (s == "false") return false;
    }
    return fallback;
}

}  // namespace zentrove::platform
