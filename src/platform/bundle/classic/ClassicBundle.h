#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bytes.h"

namespace zentrove::platform::display {
class BitmapData;
}

namespace zentrove::platform::classic {

// A classic art bundle file ("<name>.bundle"), as tools/artpack writes it.
//
// Layout (integers little-endian):
//   offset  size  field
//   0       4     magic "ZCAB"
//   4       2     format version (VERSION)
//   6       2     flags, 0
//   8       4     size of the description once inflated
//   12      4     size of the zlib-compressed description that follows
//   16      4     number of pictures
//   20      ...   the description (zlib), then per picture: 4 bytes size, PNG bytes
// Nothing may follow the last picture.
//
// The description is UTF-8 JSON:
//   {"name": "msgbox",
//    "pictures": ["bg", ...],                 names, in the order of the PNGs
//    "classes": [{
//      "linkage": "messagebox.textshow",      the class's name, unique in the bundle
//      "kind": "sprite" | "clip" | "button",
//      "frames": 1,                           a clip's frame count; a button has 4
//                                             (up, over, down, hit); a sprite 1
//      "labels": [[frame, "label"], ...],
//      "actions": [[frame, {"do": "stop"|"play"},
//                          {"do": "gotoAndStop"|"gotoAndPlay", "frame": n | "label": text},
//                          {"do": "event", "event": type, "bubbles": bool},
//                          {"do": "input", "on": bool}   whether taps reach the clip
//                                                        and its children
//                   (each may name "target": a child's instance name; a child
//                   clip's for the others than input)], ...],
//      "children": [{                         bottom to top
//        "name": instance name ("" for none),
//        "kind": "image" (picture index) | "shape" | "text" | "instance",
//        image:    "picture": index
//        shape:    "shape": "rect"|"ellipse", "width", "height", "color" (0xRRGGBB), "alpha"
//        text:     "text", "font" ("" default), "size", "color", "align", "width", "height",
//                  "multiline", "wordWrap", "bold", "type" ("dynamic" default, "input")
//        instance: "class": linkage name, found through the loading class domain
//        "place": [[frame, x, y, scaleX, scaleY, rotation, alpha], ...]
//                 the frames the child exists on, ascending; a sprite's children use frame 1
//      }]}]}
//
// Every size is bounded (see the limits below); anything outside them, any
// missing field or wrong type, fails the read with a reason. The reader never
// throws on bad bytes.
struct Placement {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool operator==(const Placement&) const = default;
};

struct ChildDef {
    enum class Kind { Image, Shape, Text, Instance };
    std::string name;
    Kind kind = Kind::Shape;
    int picture = -1;
    bool ellipse = false;
    double width = 0, height = 0;
    uint32_t color = 0;
    double fillAlpha = 1;
    std::string text, font, align = "left";
    double size = 12;
    bool multiline = false, wordWrap = false, bold = false;
    std::string type = "dynamic";  // a text field's: "dynamic" or "input"
    std::string className;
    std::vector<std::pair<int, Placement>> place;  // ascending frames
    const Placement* at(int frame) const;
};

struct Action {
    enum class Type { Stop, Play, GotoAndStop, GotoAndPlay, Event, Input };
    Type type = Type::Stop;
    std::string target;
    int frame = 0;
    std::string label;
    std::string event;
    bool bubbles = false;
    bool on = true;  // Input: taps on or off
};

struct ClassDef {
    enum class Kind { Sprite, Clip, Button };
    std::string linkage;
    Kind kind = Kind::Sprite;
    int frames = 1;
    std::vector<std::pair<int, std::string>> labels;
    std::vector<std::pair<int, Action>> actions;
    std::vector<ChildDef> children;
};

class ClassicBundle {
public:
    static constexpr uint16_t VERSION = 1;
    static constexpr size_t MAX_FILE = 64u << 20;
    static constexpr size_t MAX_DESCRIPTION = 8u << 20;
    static constexpr size_t MAX_PICTURES = 1024;
    static constexpr size_t MAX_CLASSES = 4096;
    static constexpr int MAX_FRAMES = 10000;
    static constexpr size_t MAX_CHILDREN = 1024;
    static constexpr size_t MAX_TEXT = 4096;
    static constexpr int MAX_PICTURE_SIDE = 4096;

    // The bundle, or none with the reason in *error.
    static std::shared_ptr<const ClassicBundle> read(const Bytes& bytes, std::string* error);

    const std::string& name() const { return _name; }
    const std::vector<ClassDef>& classes() const { return _classes; }
    size_t pictureCount() const { return _pngs.size(); }
    const std::string& pictureName(int index) const { return _pictureNames.at(static_cast<size_t>(index)); }
    // The decoded picture, shared by every image of it; none when it does not decode.
    std::shared_ptr<display::BitmapData> picture(int index) const;

private:
    std::string _name;
    std::vector<ClassDef> _classes;
    std::vector<std::string> _pictureNames;
    std::vector<Bytes> _pngs;
    mutable std::vector<std::shared_ptr<display::BitmapData>> _decoded;
    mutable std::vector<bool> _failed;
};

}  // namespace zentrove::platform::classic
