/*
 * Parses a bundle's bytes into checked class, child and action definitions, and decodes its
 * pictures on demand. The work runs from the fixed header to the inflated description, then the
 * picture chunks, and last the JSON, whose values pass through small typed helpers before they are
 * stored. A helper that meets a bad value throws, and read() turns that into a null result with a
 * reason, so a half-filled bundle never reaches the caller. The "where" path grows as it is passed
 * down, so that a reason names the spot that failed. Placement lookup later relies on the frame
 * order established here.
 */
#include "platform/bundle/classic/ClassicBundle.h"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <set>
#include <stdexcept>

#include "platform/Json.h"
#include "platform/display/BitmapData.h"

namespace zentrove::platform::classic {

namespace {

using json = zentrove::Json;
// Bounds the list of action rows of one class and, separately, the length of one row, its leading
// frame number included.
constexpr size_t MAX_ACTIONS = 4096;

// Internal: carries the reason of a refusal to the one catch in read().
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void refuse(const std::string& why) { throw Refusal(why); }

// Does no bounds check: the caller must have made sure that four bytes exist from "at" on. Each
// byte is widened before its shift, so a top byte of 0x80 or more does not run into the sign of an
// int. The bytes 10 02 00 00 give 0x210, which is 528.
uint32_t u32(const Bytes& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Returns a reference into the parsed tree, valid only while that tree lives. A key that is
// present with a null value passes here and is left to the type check that follows.
const json& field(const json& o, const char* key, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) refuse(where + ": \"" + key + "\" is missing");
    return *it;
}

std::string text(const json& v, const std::string& where) {
    if (!v.is_string()) refuse(where + " is no text");
    const auto& s = v.get_ref<const std::string&>();
    if (s.size() > ClassicBundle::MAX_TEXT) refuse(where + " is too long");
    return s;
}

// Only an absent key gives the fallback; a key with the wrong type is refused, not defaulted.
std::string optText(const json& o, const char* key, const std::string& where, const std::string& fallback = "") {
    auto it = o.find(key);
    return it == o.end() ? fallback : text(*it, where + "." + key);
}

double number(const json& v, const std::string& where, double lo = -1e7, double hi = 1e7) {
    if (!v.is_number()) refuse(where + " is no number");
    const double d = v.get<double>();
    // The finite test is needed on its own: a NaN compares false with both bounds and would pass
    // them.
    if (!std::isfinite(d) || d < lo || d > hi) refuse(where + " is out of range");
    return d;
}

double optNumber(const json& o, const char* key, const std::string& where, double fallback, double lo = -1e7,
                 double hi = 1e7) {
    // The fallback is returned without a range check, so a caller must pass one that fits its own
    // limits.
    auto it = o.find(key);
    return it == o.end() ? fallback : number(*it, where + "." + key, lo, hi);
}

int integer(const json& v, const std::string& where, int lo, int hi) {
    // A number written as 3.0 is a float to the parser and is refused, even though its value is
    // whole.
    if (!v.is_number_integer() && !v.is_number_unsigned()) refuse(where + " is no whole number");
    // An unsigned value beyond int64 turns negative in this conversion. The callers here pass a
    // lower bound of 0 or 1, so such a value still fails the range test; a negative lower bound
    // would need a check before the conversion.
    const auto i = v.get<int64_t>();
    if (i < lo || i > hi) refuse(where + " is out of range");
    return static_cast<int>(i);
}

bool optBool(const json& o, const char* key, const std::string& where, bool fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_boolean()) refuse(where + "." + key + " is no boolean");
    return it->get<bool>();
}

// The limit is checked before the caller walks the list, so an oversized list costs no per-entry
// work. An empty list passes.
const json& array(const json& v, const std::string& where, size_t max) {
    if (!v.is_array()) refuse(where + " is no list");
    if (v.size() > max) refuse(where + " has too many entries");
    return v;
}

// Fills only the fields its operation uses and leaves the defaults in the others. Whether the
// target exists can't be known here, since children come and go with the frames; that is settled
// when the action runs.
Action readAction(const json& a, int frames, const std::string& where) {
    if (!a.is_object()) refuse(where + " is no object");
    Action out;
    const std::string op = text(field(a, "do", where), where + ".do");
    out.target = optText(a, "target", where);
    if (op == "stop") {
        out.type = Action::Type::Stop;
    } else if (op == "play") {
        out.type = Action::Type::Play;
    } else if (op == "gotoAndStop" || op == "gotoAndPlay") {
        out.type = op == "gotoAndStop" ? Action::Type::GotoAndStop : Action::Type::GotoAndPlay;
        // "frame" wins when both keys are given. A frame for the clip itself must lie within its
        // own count, while a targeted child belongs to a class whose count isn't known here, so
        // only the general maximum applies. With 10 frames, a jump to 11 is refused without a
        // target and accepted with one. A stored label is never empty, which lets the player tell
        // the two forms apart by that alone.
        if (auto it = a.find("frame"); it != a.end()) {
            out.frame = integer(*it, where + ".frame", 1, out.target.empty() ? frames : ClassicBundle::MAX_FRAMES);
        } else {
            out.label = text(field(a, "label", where), where + ".label");
            if (out.label.empty()) refuse(where + ".label is empty");
        }
    } else if (op == "event") {
        out.type = Action::Type::Event;
        out.event = text(field(a, "event", where), where + ".event");
        if (out.event.empty()) refuse(where + ".event is empty");
        out.bubbles = optBool(a, "bubbles", where, false);
    } else if (op == "input") {
        out.type = Action::Type::Input;
        const json& on = field(a, "on", where);
        if (!on.is_boolean()) refuse(where + ".on is no boolean");
        out.on = on.get<bool>();
    } else {
        refuse(where + ".do \"" + op + "\" is no action");
    }
    return out;
}

// Checks the fields of the one kind that was named, then the placements, which the kinds have in
// common. Keys that belong to another kind are ignored.
ChildDef readChild(const json& c, int frames, size_t pictures, const std::string& where) {
    if (!c.is_object()) refuse(where + " is no object");
    ChildDef out;
    out.name = optText(c, "name", where);
    const std::string kind = text(field(c, "kind", where), where + ".kind");
    if (kind == "image") {
        out.kind = ChildDef::Kind::Image;
        // With no pictures the upper bound becomes -1, so an image child is refused whatever its
        // index. With 3 pictures, 0 to 2 pass.
        out.picture = integer(field(c, "picture", where), where + ".picture", 0, static_cast<int>(pictures) - 1);
    } else if (kind == "shape") {
        out.kind = ChildDef::Kind::Shape;
        const std::string shape = optText(c, "shape", where, "rect");
        if (shape != "rect" && shape != "ellipse") refuse(where + ".shape is neither rect nor ellipse");
        out.ellipse = shape == "ellipse";
        out.width = number(field(c, "width", where), where + ".width", 0, 1e5);
        out.height = number(field(c, "height", where), where + ".height", 0, 1e5);
        out.color = static_cast<uint32_t>(integer(field(c, "color", where), where + ".color", 0, 0xFFFFFF));
        out.fillAlpha = optNumber(c, "alpha", where, 1, 0, 1);
    } else if (kind == "text") {
        out.kind = ChildDef::Kind::Text;
        out.text = optText(c, "text", where);
        out.font = optText(c, "font", where);
        out.align = optText(c, "align", where, "left");
        if (out.align != "left" && out.align != "center" && out.align != "right")
            refuse(where + ".align is none of left, center, right");
        out.size = optNumber(c, "size", where, 12, 1, 500);
        // A missing color reads as 0, black; one that is present goes through the same range check
        // as a shape's.
        out.color = static_cast<uint32_t>(integer(c.value("color", json(0)), where + ".color", 0, 0xFFFFFF));
        out.width = number(field(c, "width", where), where + ".width", 0, 1e5);
        out.height = number(field(c, "height", where), where + ".height", 0, 1e5);
        out.multiline = optBool(c, "multiline", where, false);
        out.wordWrap = optBool(c, "wordWrap", where, false);
        out.bold = optBool(c, "bold", where, false);
        out.type = optText(c, "type", where, "dynamic");
        if (out.type != "dynamic" && out.type != "input") refuse(where + ".type is neither dynamic nor input");
    } else if (kind == "instance") {
        out.kind = ChildDef::Kind::Instance;
        out.className = text(field(c, "class", where), where + ".class");
        if (out.className.empty()) refuse(where + ".class is empty");
    } else {
        refuse(where + ".kind \"" + kind + "\" is no child kind");
    }
    // Frames must rise strictly, so there can be no more rows than the class has frames. An empty
    // list is accepted and describes a child that never appears.
    const auto& place = array(field(c, "place", where), where + ".place", static_cast<size_t>(frames));
    int last = 0;
    for (size_t i = 0; i < place.size(); ++i) {
        const std::string at = where + ".place[" + std::to_string(i) + "]";
        const auto& row = array(place[i], at, 7);
        if (row.size() != 7) refuse(at + " is no [frame, x, y, scaleX, scaleY, rotation, alpha]");
        const int frame = integer(row[0], at + "[0]", 1, frames);
        // Starting from 0 lets frame 1 pass as the first row. The rows 1, 4, 4 fail at the third,
        // as a repeated frame is refused like a backward one. ChildDef::at() stops early on the
        // strength of this order.
        if (frame <= last) refuse(at + " does not follow the frame before it");
        last = frame;
        Placement p{number(row[1], at),
                    number(row[2], at),
                    number(row[3], at, -1e4, 1e4),
                    number(row[4], at, -1e4, 1e4),
                    number(row[5], at, -1e6, 1e6),
                    number(row[6], at, 0, 1)};
        out.place.emplace_back(frame, p);
    }
    return out;
}

// The linkage is read first so that later reasons can carry it beside the class's index. Whether
// it is unique is checked by read(), which sees the other classes.
ClassDef readClass(const json& c, size_t pictures, const std::string& where) {
    if (!c.is_object()) refuse(where + " is no object");
    ClassDef out;
    out.linkage = text(field(c, "linkage", where), where + ".linkage");
    if (out.linkage.empty()) refuse(where + ".linkage is empty");
    const std::string at = where + " (" + out.linkage + ")";
    const std::string kind = text(field(c, "kind", at), at + ".kind");
    if (kind == "sprite") {
        out.kind = ClassDef::Kind::Sprite;
    } else if (kind == "clip") {
        out.kind = ClassDef::Kind::Clip;
    } else if (kind == "button") {
        out.kind = ClassDef::Kind::Button;
    } else {
        refuse(at + ".kind \"" + kind + "\" is no class kind");
    }
    out.frames = integer(field(c, "frames", at), at + ".frames", 1, ClassicBundle::MAX_FRAMES);
    // The code that builds objects asks a sprite only for frame 1 and a button for frames 1 to 4,
    // so other counts are refused here.
    if (out.kind == ClassDef::Kind::Sprite && out.frames != 1) refuse(at + ": a sprite has one frame");
    if (out.kind == ClassDef::Kind::Button && out.frames != 4) refuse(at + ": a button has four frames");
    if (auto it = c.find("labels"); it != c.end()) {
        // Label names must be unique, or a jump by label would be ambiguous. Two labels on one
        // frame pass, as long as the list stays no longer than the frame count.
        const auto& labels = array(*it, at + ".labels", static_cast<size_t>(out.frames));
        std::set<std::string> seen;
        for (size_t i = 0; i < labels.size(); ++i) {
            const std::string w = at + ".labels[" + std::to_string(i) + "]";
            const auto& row = array(labels[i], w, 2);
            if (row.size() != 2) refuse(w + " is no [frame, label]");
            const int frame = integer(row[0], w, 1, out.frames);
            std::string label = text(row[1], w);
            if (label.empty() || !seen.insert(label).second) refuse(w + " is empty or given twice");
            out.labels.emplace_back(frame, std::move(label));
        }
    }
    if (auto it = c.find("actions"); it != c.end()) {
        const auto& actions = array(*it, at + ".actions", MAX_ACTIONS);
        for (size_t i = 0; i < actions.size(); ++i) {
            const std::string w = at + ".actions[" + std::to_string(i) + "]";
            // A row holds a frame followed by its actions, and is flattened into one pair per
            // action in the order given. [3, stop, event] becomes (3, stop), (3, event). Rows need
            // not be sorted, and a frame may appear in several.
            const auto& row = array(actions[i], w, MAX_ACTIONS);
            if (row.empty()) refuse(w + " is no [frame, action, ...]");
            const int frame = integer(row[0], w, 1, out.frames);
            for (size_t k = 1; k < row.size(); ++k)
                out.actions.emplace_back(frame, readAction(row[k], out.frames, w + "[" + std::to_string(k) + "]"));
        }
    }
    const auto& children = array(field(c, "children", at), at + ".children", ClassicBundle::MAX_CHILDREN);
    for (size_t i = 0; i < children.size(); ++i)
        out.children.push_back(
            readChild(children[i], out.frames, pictures, at + ".children[" + std::to_string(i) + "]"));
    return out;
}

// The width and height a PNG's header declares, read before decoding so that
// a picture too large is refused without allocating it.
bool pngSize(const Bytes& png, uint32_t& w, uint32_t& h) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes cover the signature (8), the first chunk's length (4), its type (4), and the
    // width and height (4 each). The size test must come first, as the comparisons read up to byte
    // 16.
    if (png.size() < 24 || std::memcmp(png.data(), signature, 8) != 0 || std::memcmp(png.data() + 12, "IHDR", 4) != 0)
        return false;
    // PNG stores integers with the high byte first, the reverse of the bundle's own, so u32()
    // can't serve here. 00 00 01 00 gives 256.
    auto be = [&](size_t at) {
        return static_cast<uint32_t>(png[at]) << 24 | static_cast<uint32_t>(png[at + 1]) << 16 |
               static_cast<uint32_t>(png[at + 2]) << 8 | static_cast<uint32_t>(png[at + 3]);
    };
    w = be(16);
    h = be(20);
    return true;
}

}  // namespace

// Returns the placement listed for exactly this frame; nothing carries over from an earlier one.
// With rows for 1, 2 and 5, frame 3 meets 5, stops and gives null. The pointer goes into "place"
// and holds as long as that vector is unchanged.
const Placement* ChildDef::at(int frame) const {
    for (const auto& [f, p] : place) {
        if (f == frame) return &p;
        if (f > frame) break;
    }
    return nullptr;
}

// Sizes are checked before the memory they ask for is allocated, and the bundle is returned only
// once its parts agree with each other. "error" may be null and is written only on failure.
std::shared_ptr<const ClassicBundle> ClassicBundle::read(const Bytes& bytes, std::string* error) {
    auto fail = [error](const std::string& why) -> std::shared_ptr<const ClassicBundle> {
        if (error) *error = why;
        return nullptr;
    };
    try {
        if (bytes.size() > MAX_FILE) refuse("the file is larger than a bundle may be");
        // The 20 bytes are the fixed header; this test is what allows the reads at 8, 12 and 16
        // below.
        if (bytes.size() < 20 || std::memcmp(bytes.data(), "ZCAB", 4) != 0) refuse("not a classic bundle");
        const uint16_t version = static_cast<uint16_t>(bytes[4] | bytes[5] << 8);
        if (version != VERSION) refuse("bundle format version " + std::to_string(version) + " is not supported");
        const uint32_t rawSize = u32(bytes, 8), zSize = u32(bytes, 12), count = u32(bytes, 16);
        if (rawSize == 0 || rawSize > MAX_DESCRIPTION) refuse("the description's size is out of range");
        if (count > MAX_PICTURES) refuse("too many pictures");
        size_t at = 20;
        // Comparing with what is left, rather than adding to "at", can't overflow. It needs "at"
        // to stay within the file, which each step forward below preserves.
        if (zSize > bytes.size() - at) refuse("the description is cut short");
        std::string description(rawSize, '\0');
        // zlib takes the buffer's capacity in this variable and leaves the number of bytes
        // written. Longer data fails in the call, and shorter data is caught by the comparison
        // after it.
        uLongf outLen = rawSize;
        if (uncompress(reinterpret_cast<Bytef*>(description.data()), &outLen, bytes.data() + at, zSize) != Z_OK ||
            outLen != rawSize)
            refuse("the description does not inflate to its declared size");
        at += zSize;
        auto bundle = std::shared_ptr<ClassicBundle>(new ClassicBundle());
        for (uint32_t i = 0; i < count; ++i) {
            if (bytes.size() - at < 4) refuse("picture " + std::to_string(i) + " is cut short");
            const uint32_t size = u32(bytes, at);
            at += 4;
            if (size > bytes.size() - at) refuse("picture " + std::to_string(i) + " is cut short");
            Bytes png(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
            uint32_t w = 0, h = 0;
            if (!pngSize(png, w, h)) refuse("picture " + std::to_string(i) + " is no PNG");
            if (w == 0 || h == 0 || w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE)
                refuse("picture " + std::to_string(i) + " is too large");
            bundle->_pngs.push_back(std::move(png));
            at += size;
        }
        if (at != bytes.size()) refuse("bytes follow the last picture");

        // With exceptions turned off, bad syntax yields a discarded value, which the next line
        // refuses.
        const json d = json::parse(description, nullptr, false);
        if (d.is_discarded() || !d.is_object()) refuse("the description is no JSON object");
        bundle->_name = text(field(d, "name", "bundle"), "bundle.name");
        const auto& names = array(field(d, "pictures", "bundle"), "bundle.pictures", MAX_PICTURES);
        // Equal counts let one index serve the names, the PNGs and both decode caches.
        if (names.size() != count)
            refuse("the description names " + std::to_string(names.size()) + " pictures, the file holds " +
                   std::to_string(count));
        for (size_t i = 0; i < names.size(); ++i)
            bundle->_pictureNames.push_back(text(names[i], "bundle.pictures[" + std::to_string(i) + "]"));
        const auto& classes = array(field(d, "classes", "bundle"), "bundle.classes", MAX_CLASSES);
        std::set<std::string> linkages;
        for (size_t i = 0; i < classes.size(); ++i) {
            auto def = readClass(classes[i], count, "class[" + std::to_string(i) + "]");
            if (!linkages.insert(def.linkage).second) refuse("the class \"" + def.linkage + "\" is given twice");
            bundle->_classes.push_back(std::move(def));
        }
        // Sized once here, since picture() indexes both caches without growing them.
        bundle->_decoded.resize(count);
        bundle->_failed.resize(count, false);
        return bundle;
    } catch (const Refusal& r) {
        return fail(r.what());
    } catch (const std::exception& e) {
        // Other failures, such as running out of memory, also become a reason instead of leaving
        // read().
        return fail(std::string("unreadable bundle: ") + e.what());
    }
}

// Decodes on first use and keeps the result, so later calls share one bitmap. A failure is
// remembered too, and the same bad picture isn't decoded again. Both caches change inside a const
// method without a lock, so calls on one bundle must not overlap.
std::shared_ptr<display::BitmapData> ClassicBundle::picture(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _pngs.size() || _failed[static_cast<size_t>(index)]) return nullptr;
    auto& slot = _decoded[static_cast<size_t>(index)];
    if (!slot) {
        const auto& png = _pngs[static_cast<size_t>(index)];
        slot = display::BitmapData::decode(std::string(png.begin(), png.end()));
        if (!slot) _failed[static_cast<size_t>(index)] = true;
    }
    return slot;
}

}  // namespace zentrove::platform::classic
