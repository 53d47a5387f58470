/*
 * Draws one picture from its JSON description. drawDescription checks the outer keys, size and
 * colour and builds a request; draw finds the kind named by "art" and lets it paint on a canvas,
 * reading its options through Settings. Settings remembers each key it was asked for, so that
 * finish(), called after painting, can refuse the ones nobody asked for. Faults are thrown as
 * BuildErrors that name the file and the picture.
 */
#include "art/Art.h"

#include <cmath>

#include "BuildError.h"
#include "art/Canvas.h"
#include "art/Kinds.h"

namespace zentrove::artpack::art {

namespace fs = std::filesystem;
using zentrove::Json;

namespace {

// Shared by the whole process: once switched on, every later draw() writes the picture's name on
// it.
bool g_labels = false;

// A bound as an author writes it: 64, not 64.0.
std::string shown(double v) {
    // The size limit keeps the cast to long long within range. 64.0 is shown as 64, while 0.5
    // takes the other way out.
    if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return Json(v).dump();
}

}  // namespace

void setLabels(bool on) { g_labels = on; }
bool labels() { return g_labels; }

Settings::Settings(const Json& art, fs::path file, std::string picture)
    : _art(art), _file(std::move(file)), _picture(std::move(picture)) {
    if (_art.is_string()) {
        _kind = _art.get<std::string>();
        // The short form "art": "tree" means the kind with no options, so later lookups in the
        // empty object all give their fallbacks.
        _art = Json::object();
    } else if (_art.is_object()) {
        auto it = _art.find("kind");
        if (it == _art.end() || !it->is_string()) fail("kind", "is missing (\"art\": {\"kind\": ...})");
        _kind = it->get<std::string>();
        // "kind" is read directly and not through find(), so it must be noted by hand or finish()
        // would refuse it.
        _read.insert("kind");
    } else {
        fail("", "is a kind's name or an object {\"kind\", ...}");
    }
}

// Does not return, and the callers rely on that: they read the value right after a failed check.
// An empty key blames "art" as a whole, while "size" gives "art.size".
void Settings::fail(const std::string& key, const std::string& message) const {
    std::string where = "picture \"" + _picture + "\": art";
    if (!key.empty()) where.append(".").append(key);
    throw BuildError(_file, where + " " + message);
}

const Json* Settings::find(const char* key) {
    // Noted even when the key is absent, since this records what the kind understands and not what
    // the author wrote. The pointer returned leads into this object's own copy of the settings.
    _read.insert(key);
    auto it = _art.find(key);
    return it == _art.end() ? nullptr : &*it;
}

// Both bounds are allowed values. The fallback is returned unchecked, so it may lie outside them.
double Settings::number(const char* key, double fallback, double min, double max) {
    const Json* v = find(key);
    if (!v) return fallback;
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < min || v->get<double>() > max)
        fail(key, "is a number from " + shown(min) + " to " + shown(max));
    return v->get<double>();
}

int Settings::whole(const char* key, int fallback, int min, int max) {
    const Json* v = find(key);
    if (!v) return fallback;
    // Compared as long long before it is narrowed: 4294967297 could otherwise turn into 1 as an
    // int and pass. A value written as 3.0 is no integer here and is refused.
    if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max)
        fail(key, "is a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return v->get<int>();
}

bool Settings::flag(const char* key, bool fallback) {
    const Json* v = find(key);
    if (!v) return fallback;
    if (!v->is_boolean()) fail(key, "is true or false");
    return v->get<bool>();
}

Colour Settings::colour(const char* key, Colour fallback) {
    const Json* v = find(key);
    if (!v) return fallback;
    if (!v->is_string()) fail(key, "is a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return Colour::parse(v->get<std::string>(), _file);
}

std::string Settings::choice(const char* key, const std::string& fallback, const std::vector<std::string>& allowed) {
    const Json* v = find(key);
    if (!v) return fallback;
    // A value that is no text and a text that is not in the list both fall through to the same
    // error, which names the allowed choices in their given order.
    if (v->is_string())
        for (const auto& a : allowed)
            if (a == v->get<std::string>()) return a;
    std::string list;
    for (const auto& a : allowed) list.append(list.empty() ? "" : ", ").append(a);
    fail(key, "is one of " + list);
}

std::string Settings::text(const char* key, const std::string& fallback) {
    const Json* v = find(key);
    if (!v) return fallback;
    if (!v->is_string()) fail(key, "is a text");
    return v->get<std::string>();
}

void Settings::finish() const {
    // Makes a misspelt option an error, where it would otherwise silently give the fallback. It
    // must run after the kind has done all its lookups.
    for (const auto& [key, value] : _art.items())
        if (!_read.count(key)) fail(key, "is no setting of the kind \"" + _kind + "\"");
}

Picture draw(const Request& request, const Json& art, const fs::path& file) {
    Settings settings(art, file, request.name);
    const Kind* kind = nullptr;
    for (const auto& k : kinds())
        if (settings.kind() == k.name) kind = &k;
    if (!kind) {
        std::string list;
        for (const auto& k : kinds()) list.append(list.empty() ? "" : ", ").append(k.name);
        settings.fail("", "names no kind of picture (\"" + settings.kind() + "\"); the kinds are " + list);
    }
    Canvas canvas(request.width, request.height);
    // Painting is what reads the options, so the check for unread ones has to follow it.
    kind->paint(canvas, request, settings);
    settings.finish();
    Picture picture = canvas.picture();
    if (g_labels) Pictures::label(picture, request.name);
    return picture;
}

Picture drawDescription(const std::string& name, const Json& description, const std::string& colourKey,
                        const fs::path& file, const std::vector<std::string>& extraKeys, int frame, int frames) {
    const std::string who = "picture \"" + name + "\"";
    if (!description.is_object())
        throw BuildError(file, who + " is an object {\"width\", \"height\", \"" + colourKey + "\", \"art\"}");
    // Unknown keys are refused before the known ones are read, so a misspelt "widht" is reported
    // as itself and not as a missing width.
    for (const auto& [key, value] : description.items()) {
        bool known = key == "width" || key == "height" || key == colourKey || key == "art";
        for (const auto& extra : extraKeys) known = known || key == extra;
        if (!known) throw BuildError(file, who + ": unknown key \"" + key + "\"");
    }
    const auto side = [&](const char* key) {
        auto it = description.find(key);
        if (it == description.end() || !it->is_number_integer() || it->get<long long>() < 1 ||
            it->get<long long>() > 2048)
            throw BuildError(file, who + ": \"" + key + "\" is a whole number from 1 to 2048");
        return it->get<int>();
    };
    Request request;
    request.name = name;
    request.width = side("width");
    request.height = side("height");
    auto c = description.find(colourKey);
    if (c == description.end() || !c->is_string())
        throw BuildError(file, who + ": \"" + colourKey + "\" is missing (\"#rrggbb\" or \"#rrggbbaa\")");
    request.colour = Colour::parse(c->get<std::string>(), file);
    // The frame index and the total travel in the request, from which a kind can work out how far
    // its movement has come.
    request.frame = frame;
    request.frames = frames;
    auto art = description.find("art");
    if (art == description.end())
        throw BuildError(file, who + ": \"art\" is missing: say what the picture is (see content/README.md)");
    return draw(request, *art, file);
}

}  // namespace zentrove::artpack::art
