#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Json.h"

namespace zentrove::platform {

// The client's settings: a flat object of dotted keys read from
// config/client.json of the application folder, overridden by --set key=value.
class Settings {
public:
    Settings() = default;
    explicit Settings(Json values);

    // Reads the file; gives an error text when it is missing or not a JSON object.
    static std::optional<std::string> loadFile(const std::filesystem::path& file, Settings& out);

    // "key=value": the value is taken as JSON when it parses, otherwise as text.
    // Gives an error text for a malformed override.
    std::optional<std::string> applyOverride(const std::string& keyEqualsValue);

    void set(const std::string& key, Json value) { _values[key] = std::move(value); }
    bool has(const std::string& key) const { return _values.contains(key); }
    const Json& values() const { return _values; }

    std::string getString(const std::string& key, const std::string& fallback = "") const;
    double getNumber(const std::string& key, double fallback = 0) const;
    bool getBool(const std::string& key, bool fallback = false) const;

private:
    Json _values = Json::object();
};

}  // namespace zentrove::platform
