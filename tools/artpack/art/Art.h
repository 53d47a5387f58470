#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Pictures.h"
#include "platform/Json.h"

namespace zentrove::artpack::art {

// What a picture is drawn as: its "art" entry, either a kind's name
// ("panel") or an object {"kind": "panel", ...settings}. Reading a setting
// checks its type and range; `finish` refuses settings the kind never read,
// so a misspelt one stops the pack instead of being ignored.
class Settings {
public:
    Settings(const zentrove::Json& art, std::filesystem::path file, std::string picture);

    const std::string& kind() const { return _kind; }

    double number(const char* key, double fallback, double min, double max);
    int whole(const char* key, int fallback, int min, int max);
    bool flag(const char* key, bool fallback);
    Colour colour(const char* key, Colour fallback);
    // One of `allowed`; the fallback when left out.
    std::string choice(const char* key, const std::string& fallback, const std::vector<std::string>& allowed);
    std::string text(const char* key, const std::string& fallback);

    // A BuildError naming the file, the picture and the setting.
    [[noreturn]] void fail(const std::string& key, const std::string& message) const;
    void finish() const;

private:
    const zentrove::Json* find(const char* key);

    zentrove::Json _art;
    std::filesystem::path _file;
    std::string _picture;
    std::string _kind;
    std::set<std::string> _read;
};

// One picture to draw. `frame` counts from 0 to frames - 1 for the frames of
// an animation, which a kind may move (a soldier walks, a blast grows).
struct Request {
    std::string name;
    int width = 0;
    int height = 0;
    Colour colour;  // the description's colour: the picture's main colour
    int frame = 0;
    int frames = 1;
};

class Canvas;
using Painter = void (*)(Canvas&, const Request&, Settings&);

// The kinds there are, by name, each with its line of help.
struct Kind {
    const char* name;
    Painter paint;
};
const std::vector<Kind>& kinds();

// Draws the picture its "art" entry describes; a BuildError naming the file
// for an unknown kind or a bad setting.
Picture draw(const Request& request, const zentrove::Json& art, const std::filesystem::path& file);

// A description of a generated picture: {"width", "height", colourKey, "art"}
// plus the keys in `extraKeys` the caller reads itself. Refuses other keys.
Picture drawDescription(const std::string& name, const zentrove::Json& description, const std::string& colourKey,
                        const std::filesystem::path& file, const std::vector<std::string>& extraKeys = {},
                        int frame = 0, int frames = 1);

// A debugging aid, off unless asked for (artpack --label-pictures): every
// generated picture carries its name in small letters at its top left.
void setLabels(bool on);
bool labels();

}  // namespace zentrove::artpack::art
