/*
 * Compiles each folder under the classic bundle source into one binary bundle. run finds the
 * folders and hands each to compile, which merges the class fragments into the JSON source,
 * numbers the pictures, compiles every class to compact rows and passes the result to encode for
 * compression and framing. The order matters: pictures are numbered before classes, and a class's
 * frame count and labels are known before its actions and children, because the later steps look
 * names up in the earlier ones. Any fault throws and stops the compile, so a bundle is written
 * only when its whole source has been accepted.
 */
#include "ClassicBundleStage.h"

#include <zlib.h>

#include <cmath>
#include <map>
#include <set>

#include "BuildError.h"
#include "Context.h"
#include "Pictures.h"
#include "art/Art.h"

namespace zentrove::artpack {

namespace fs = std::filesystem;
using json = zentrove::Json;

namespace {

// Bounds the length of a clip, and also a goto frame aimed at a target, whose own length is not
// known when the action is compiled.
constexpr int MAX_FRAMES = 10000;
// Largest width and largest height of a picture, inclusive, whether it was read from a PNG or
// drawn.
constexpr int MAX_SIDE = 4096;

// Reads one source file; every refusal names it.
class SourceReader {
public:
    explicit SourceReader(fs::path file) : _file(std::move(file)) {}

    // Does not return, so the checks below can use it as a guard and go on as if the value were
    // good.
    [[noreturn]] void fail(const std::string& where, const std::string& why) const {
        throw BuildError(_file, where + ": " + why);
    }

    // Turns a misspelt field into an error instead of a silently ignored setting. It also proves
    // that the value is an object, which the find and contains calls that follow it rely on.
    void onlyKeys(const json& o, const std::string& where, std::initializer_list<const char*> keys) const {
        if (!o.is_object()) fail(where, "is no object");
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) fail(where, "unknown field \"" + it.key() + "\"");
        }
    }
    std::string text(const json& v, const std::string& where) const {
        if (!v.is_string()) fail(where, "is no text");
        return v.get<std::string>();
    }
    double number(const json& v, const std::string& where, double lo, double hi) const {
        if (!v.is_number()) fail(where, "is no number");
        const double d = v.get<double>();
        // NaN compares false with both bounds, so the range test alone would let it through;
        // isfinite stops it first.
        if (!std::isfinite(d) || d < lo || d > hi) fail(where, "is out of range");
        return d;
    }
    // Takes only numbers written as whole: 3 passes and 3.0 is refused. Both bounds are inclusive.
    int integer(const json& v, const std::string& where, int lo, int hi) const {
        if (!v.is_number_integer() && !v.is_number_unsigned()) fail(where, "is no whole number");
        // The value is read as 64 bits and compared before it is narrowed, so a number too large
        // for int is refused rather than cut down to one that might fit the range.
        const auto i = v.get<std::int64_t>();
        if (i < lo || i > hi) fail(where, "must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
        return static_cast<int>(i);
    }
    bool boolean(const json& v, const std::string& where) const {
        if (!v.is_boolean()) fail(where, "is no boolean");
        return v.get<bool>();
    }
    int colour(const json& v, const std::string& where) const {
        const Colour c = Colour::parse(text(v, where), _file);
        // Packs the channels as 0xRRGGBB. Red 255, green 128, blue 0 gives 16711680 + 32768 + 0 =
        // 16744448.
        return c.r << 16 | c.g << 8 | c.b;
    }
    const fs::path& file() const { return _file; }

private:
    fs::path _file;
};

// A placement at one frame. The defaults leave a child at the origin, unscaled, unrotated and
// fully opaque, and apply to whatever the source leaves out.
struct Props {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

// Overwrites only the fields present in the object and leaves the rest of p as it came in.
// compileChild depends on this: a key that gives just x keeps the y, scale, rotation and alpha of
// the key before it.
void readProps(const SourceReader& r, const json& o, const std::string& where, Props& p) {
    if (auto it = o.find("x"); it != o.end()) p.x = r.number(*it, where + ".x", -1e6, 1e6);
    if (auto it = o.find("y"); it != o.end()) p.y = r.number(*it, where + ".y", -1e6, 1e6);
    if (auto it = o.find("scaleX"); it != o.end()) p.scaleX = r.number(*it, where + ".scaleX", -1e3, 1e3);
    if (auto it = o.find("scaleY"); it != o.end()) p.scaleY = r.number(*it, where + ".scaleY", -1e3, 1e3);
    if (auto it = o.find("rotation"); it != o.end()) p.rotation = r.number(*it, where + ".rotation", -1e5, 1e5);
    if (auto it = o.find("alpha"); it != o.end()) p.alpha = r.number(*it, where + ".alpha", 0, 1);
}

// Rounds to 1/1000 so that the same source gives the same text on every machine.
double tidy(double v) {
    const double r = std::round(v * 1000) / 1000;
    // A small negative value rounds to negative zero, which would be printed differently from
    // zero. For example -0.0004 becomes -0 after rounding, compares equal to 0 and is returned as
    // plain 0.
    return r == 0 ? 0 : r;
}

// One placement row of seven values, told apart by position alone, so the order here is part of
// the output format. Rounding happens here, after any interpolation, so that errors do not build
// up between keys.
json row(int frame, const Props& p) {
    return json::array({frame, tidy(p.x), tidy(p.y), tidy(p.scaleX), tidy(p.scaleY), tidy(p.rotation), tidy(p.alpha)});
}

// Mixes each field in a straight line, with t = 0 giving a and t = 1 giving b. Rotation gets no
// special treatment: halfway from 350 to 10 is 180, so a tween meant to cross a full turn has to
// be written as 350 to 370.
Props lerp(const Props& a, const Props& b, double t) {
    auto mix = [t](double u, double v) { return u + (v - u) * t; };
    return {mix(a.x, b.x),
            mix(a.y, b.y),
            mix(a.scaleX, b.scaleX),
            mix(a.scaleY, b.scaleY),
            mix(a.rotation, b.rotation),
            mix(a.alpha, b.alpha)};
}

// The frame a key or an action names: a number, or a label of the class.
int frameOf(const SourceReader& r, const json& v, const std::map<std::string, int>& labels, int frames,
            const std::string& where) {
    // Text is always looked up as a label, even when it consists of digits; a frame number has to
    // be a JSON number here. Label frames were range checked when the class read them, so they are
    // returned as they are.
    if (v.is_string()) {
        auto it = labels.find(v.get<std::string>());
        if (it == labels.end()) r.fail(where, "names no label of the class: \"" + v.get<std::string>() + "\"");
        return it->second;
    }
    return r.integer(v, where, 1, frames);
}

// Normalises both spellings of an action to an object with a "do" field: the text "stop" and the
// object {"stop": true} both give {"do": "stop"}. Each branch for an operation sets "do" and
// counts itself in ops, and the count is judged once at the end.
json compileAction(const SourceReader& r, const json& a, const std::map<std::string, int>& labels, int frames,
                   const std::string& where) {
    if (a.is_string()) {
        const auto op = a.get<std::string>();
        if (op != "stop" && op != "play") r.fail(where, "\"" + op + "\" is no action (stop, play or an object)");
        return {{"do", op}};
    }
    r.onlyKeys(a, where, {"gotoAndStop", "gotoAndPlay", "event", "bubbles", "target", "stop", "play", "input"});
    json out = json::object();
    int ops = 0;
    for (const char* op : {"gotoAndStop", "gotoAndPlay"}) {
        auto it = a.find(op);
        if (it == a.end()) continue;
        ++ops;
        out["do"] = op;
        // Without a target the action moves the class itself, so its labels and frame count apply.
        // With one, the frame belongs to another clip and only the general limit can be checked.
        const bool own = !a.contains("target");
        if (it->is_string()) {
            // A label of the class itself is checked here; a child clip's at run time.
            if (own) frameOf(r, *it, labels, frames, where + "." + op);
            out["label"] = it->get<std::string>();
        } else {
            out["frame"] = r.integer(*it, where + "." + op, 1, own ? frames : MAX_FRAMES);
        }
    }
    if (auto it = a.find("event"); it != a.end()) {
        ++ops;
        out["do"] = "event";
        out["event"] = r.text(*it, where + ".event");
        if (out["event"].get<std::string>().empty()) r.fail(where + ".event", "is empty");
        if (auto b = a.find("bubbles"); b != a.end()) out["bubbles"] = r.boolean(*b, where + ".bubbles");
    } else if (a.contains("bubbles")) {
        // Refused rather than dropped, since the flag would have no effect on any other action.
        r.fail(where, "\"bubbles\" belongs to an event");
    }
    for (const char* op : {"stop", "play"}) {
        if (auto it = a.find(op); it != a.end()) {
            ++ops;
            // Only true is accepted, because {"stop": false} would read as an action that does
            // nothing.
            if (!r.boolean(*it, where + "." + op)) r.fail(where + "." + op, "is true or left out");
            out["do"] = op;
        }
    }
    if (auto it = a.find("input"); it != a.end()) {
        ++ops;
        out["do"] = "input";
        out["on"] = r.boolean(*it, where + ".input");
    }
    // Has to come after all the branches above: a second operation would already have overwritten
    // "do", and only the count reveals it. An object with just a target ends with a count of 0 and
    // is refused as well.
    if (ops != 1) r.fail(where, "holds exactly one of stop, play, gotoAndStop, gotoAndPlay, event, input");
    if (auto it = a.find("target"); it != a.end()) {
        out["target"] = r.text(*it, where + ".target");
        if (out["target"].get<std::string>().empty()) r.fail(where + ".target", "is empty");
    }
    return out;
}

// Maps a picture's name to its position in the bundle's picture list. Children store the position,
// so the table must be complete before any class is compiled.
struct PictureTable {
    std::map<std::string, int> index;
};

// Compiles one child in two parts: what it shows, taken from exactly one of the four content
// fields, and where it stands, written to "place" as one row for each frame on which it is
// present. A frame without a row is one where the child is absent. Tweens are worked out here, so
// the output holds finished placements and no keys.
json compileChild(const SourceReader& r, const json& c, const std::string& kind, int frames,
                  const std::map<std::string, int>& labels, const PictureTable& pictures, const std::string& where) {
    r.onlyKeys(c, where,
               {"name", "image", "shape", "text", "instance", "x", "y", "scaleX", "scaleY", "rotation", "alpha",
                "frames", "keys", "states"});
    json out = json::object();
    out["name"] = c.contains("name") ? r.text(c["name"], where + ".name") : std::string();
    int kinds = 0;
    if (auto it = c.find("image"); it != c.end()) {
        ++kinds;
        const auto name = r.text(*it, where + ".image");
        auto p = pictures.index.find(name);
        if (p == pictures.index.end()) r.fail(where + ".image", "names no picture of the bundle: \"" + name + "\"");
        out["kind"] = "image";
        out["picture"] = p->second;
    }
    if (auto it = c.find("shape"); it != c.end()) {
        ++kinds;
        const std::string w = where + ".shape";
        r.onlyKeys(*it, w, {"shape", "width", "height", "color", "alpha"});
        out["kind"] = "shape";
        // The inner "shape" field picks the outline and falls back to a rectangle, while the outer
        // one only marks the child as a shape.
        const std::string shape = it->contains("shape") ? r.text((*it)["shape"], w + ".shape") : "rect";
        if (shape != "rect" && shape != "ellipse") r.fail(w + ".shape", "is rect or ellipse");
        out["shape"] = shape;
        if (!it->contains("width") || !it->contains("height") || !it->contains("color"))
            r.fail(w, "needs width, height and color");
        out["width"] = tidy(r.number((*it)["width"], w + ".width", 0, 1e5));
        out["height"] = tidy(r.number((*it)["height"], w + ".height", 0, 1e5));
        out["color"] = r.colour((*it)["color"], w + ".color");
        // This is the opacity of the fill. The child's own alpha is a separate value and goes into
        // the placement rows.
        out["alpha"] = it->contains("alpha") ? tidy(r.number((*it)["alpha"], w + ".alpha", 0, 1)) : 1.0;
    }
    if (auto it = c.find("text"); it != c.end()) {
        ++kinds;
        const std::string w = where + ".text";
        r.onlyKeys(
            *it, w,
            {"text", "font", "size", "color", "align", "width", "height", "multiline", "wordWrap", "bold", "type"});
        out["kind"] = "text";
        const json& t = *it;
        out["text"] = t.contains("text") ? r.text(t["text"], w + ".text") : std::string();
        out["font"] = t.contains("font") ? r.text(t["font"], w + ".font") : std::string();
        out["size"] = t.contains("size") ? tidy(r.number(t["size"], w + ".size", 1, 500)) : 12.0;
        out["color"] = t.contains("color") ? r.colour(t["color"], w + ".color") : 0;
        const std::string align = t.contains("align") ? r.text(t["align"], w + ".align") : "left";
        if (align != "left" && align != "center" && align != "right") r.fail(w + ".align", "is left, center or right");
        out["align"] = align;
        if (!t.contains("width") || !t.contains("height")) r.fail(w, "needs width and height");
        out["width"] = tidy(r.number(t["width"], w + ".width", 0, 1e5));
        out["height"] = tidy(r.number(t["height"], w + ".height", 0, 1e5));
        for (const char* flag : {"multiline", "wordWrap", "bold"})
            out[flag] = t.contains(flag) ? r.boolean(t[flag], w + "." + flag) : false;
        const std::string type = t.contains("type") ? r.text(t["type"], w + ".type") : "dynamic";
        if (type != "dynamic" && type != "input") r.fail(w + ".type", "is dynamic or input");
        out["type"] = type;
    }
    if (auto it = c.find("instance"); it != c.end()) {
        ++kinds;
        out["kind"] = "instance";
        // The class is kept by name and checked only for being non-empty, unlike a picture, which
        // is resolved to its index.
        out["class"] = r.text(*it, where + ".instance");
        if (out["class"].get<std::string>().empty()) r.fail(where + ".instance", "is empty");
    }
    // Each content branch overwrites "kind", so a child with both an image and a text would
    // otherwise come out as a mixture of the two. A child with no content ends with a count of 0
    // and is refused too.
    if (kinds != 1) r.fail(where, "holds exactly one of image, shape, text, instance");

    // The child's own fields give its starting placement; buttons and sprites use it unchanged,
    // and a clip's keys build on it.
    Props base;
    readProps(r, c, where, base);
    json place = json::array();
    if (kind == "button") {
        if (c.contains("frames") || c.contains("keys")) r.fail(where, "a button's child has states, not frames");
        // A button's states are stored as frames 1 to 4, which matches the fixed frame count
        // compileClass gives a button.
        static const std::map<std::string, int> stateFrames = {{"up", 1}, {"over", 2}, {"down", 3}, {"hit", 4}};
        // Without a states list the child shows in all four states. The set removes repeats and
        // sorts, so ["down", "up", "up"] gives rows for frames 1 and 3.
        std::set<int> on = {1, 2, 3, 4};
        if (auto it = c.find("states"); it != c.end()) {
            on.clear();
            if (!it->is_array() || it->empty()) r.fail(where + ".states", "is a list of up, over, down, hit");
            for (const auto& s : *it) {
                auto f = stateFrames.find(r.text(s, where + ".states"));
                if (f == stateFrames.end()) r.fail(where + ".states", "holds only up, over, down, hit");
                on.insert(f->second);
            }
        }
        for (int f : on) place.push_back(row(f, base));
    } else {
        if (c.contains("states")) r.fail(where, "only a button's children have states");
        // By default a child is present for the whole length of the class. For a sprite that is
        // the single frame 1.
        int from = 1, to = frames;
        if (auto it = c.find("frames"); it != c.end()) {
            if (kind != "clip") r.fail(where + ".frames", "only a clip's children have frames");
            if (!it->is_array() || it->size() != 2) r.fail(where + ".frames", "is [first, last]");
            // Either end may be a label. With "walk" at frame 4, ["walk", 9] covers frames 4 to 9,
            // both included.
            from = frameOf(r, (*it)[0], labels, frames, where + ".frames[0]");
            to = frameOf(r, (*it)[1], labels, frames, where + ".frames[1]");
            if (to < from) r.fail(where + ".frames", "ends before it begins");
        }
        // Keys change the placement from their frame on; a tweened key is reached
        // gradually from the key before it.
        std::map<int, std::pair<Props, bool>> keys;
        // Seeds the first frame so that the loop below has a key to start from. A source key on
        // that same frame replaces this entry, and its tween flag then has no effect because no
        // key comes before it.
        keys[from] = {base, false};
        if (auto it = c.find("keys"); it != c.end()) {
            if (kind != "clip") r.fail(where + ".keys", "only a clip's children have keys");
            if (!it->is_array()) r.fail(where + ".keys", "is a list");
            // Carries the placement from key to key, so every entry stored in the map is complete
            // even when its key names a single field.
            Props current = base;
            int last = 0;
            for (size_t i = 0; i < it->size(); ++i) {
                const std::string w = where + ".keys[" + std::to_string(i) + "]";
                const json& k = (*it)[i];
                r.onlyKeys(k, w, {"frame", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "tween"});
                if (!k.contains("frame")) r.fail(w, "needs a frame");
                const int f = frameOf(r, k["frame"], labels, frames, w + ".frame");
                if (f < from || f > to) r.fail(w + ".frame", "lies outside the child's frames");
                // Frames have to rise strictly, because each key inherits from the one listed
                // before it. Starting last at 0 lets the first key sit on frame 1.
                if (f <= last) r.fail(w + ".frame", "does not follow the key before it");
                last = f;
                readProps(r, k, w, current);
                const bool tween = k.contains("tween") && r.boolean(k["tween"], w + ".tween");
                keys[f] = {current, tween};
            }
        }
        // Walks the keys alongside the frames. Before each row it moves on to the last key at or
        // before that frame, so it marks the key in force and the entry after it is the one being
        // approached.
        auto next = keys.begin();
        for (int f = from; f <= to; ++f) {
            while (std::next(next) != keys.end() && std::next(next)->first <= f) next = std::next(next);
            Props p = next->second.first;
            auto ahead = std::next(next);
            // The flag of the key ahead decides whether the way to it is gradual. If that key is
            // not tweened, or there is none ahead, the current placement is held.
            if (ahead != keys.end() && ahead->second.second) {
                // Map keys are distinct, so the divisor is at least 1. With x = 0 at frame 1 and a
                // tweened key x = 40 at frame 5, frame 3 gives t = 2 / 4 = 0.5 and x = 20; at
                // frame 5 the walk has reached the key and its exact value is used.
                const double t = static_cast<double>(f - next->first) / (ahead->first - next->first);
                p = lerp(next->second.first, ahead->second.first, t);
            }
            place.push_back(row(f, p));
        }
    }
    out["place"] = std::move(place);
    return out;
}

// Checks one class and lowers it to rows ordered by frame. Frame count, labels, actions and
// children are read in that order because each may refer to what was read before it. Only a clip
// may set frames, labels or actions, so for the other kinds these rows stay empty.
json compileClass(const SourceReader& r, const std::string& linkage, const json& c, const PictureTable& pictures) {
    const std::string where = "class \"" + linkage + "\"";
    r.onlyKeys(c, where, {"kind", "frames", "labels", "actions", "children"});
    if (!c.contains("kind")) r.fail(where, "needs a kind (sprite, clip or button)");
    const std::string kind = r.text(c["kind"], where + ".kind");
    if (kind != "sprite" && kind != "clip" && kind != "button") r.fail(where + ".kind", "is sprite, clip or button");
    int frames = kind == "button" ? 4 : 1;
    if (auto it = c.find("frames"); it != c.end()) {
        if (kind != "clip") r.fail(where + ".frames", "only a clip has frames");
        frames = r.integer(*it, where + ".frames", 1, MAX_FRAMES);
    }
    std::map<std::string, int> labels;
    json labelRows = json::array();
    if (auto it = c.find("labels"); it != c.end()) {
        if (kind != "clip") r.fail(where + ".labels", "only a clip has labels");
        if (!it->is_object()) r.fail(where + ".labels", "is an object of label: frame");
        std::set<int> used;
        // Reorders the labels by frame, whatever order the source object gives them in: {"end":
        // 10, "start": 1} becomes [[1, "start"], [10, "end"]].
        std::map<int, std::string> byFrame;
        for (auto l = it->begin(); l != it->end(); ++l) {
            if (l.key().empty()) r.fail(where + ".labels", "a label is empty");
            const int f = r.integer(l.value(), where + ".labels." + l.key(), 1, frames);
            // The rows are keyed by frame, so a second label on one frame would replace the first
            // in them; it is refused instead.
            if (!used.insert(f).second) r.fail(where + ".labels." + l.key(), "a frame has one label");
            labels[l.key()] = f;
            byFrame[f] = l.key();
        }
        for (const auto& [f, l] : byFrame) labelRows.push_back(json::array({f, l}));
    }
    json actionRows = json::array();
    if (auto it = c.find("actions"); it != c.end()) {
        if (kind != "clip") r.fail(where + ".actions", "only a clip has actions");
        if (!it->is_object()) r.fail(where + ".actions", "is an object of frame: [actions]");
        std::map<int, json> byFrame;
        for (auto a = it->begin(); a != it->end(); ++a) {
            const std::string w = where + ".actions." + a.key();
            int f = 0;
            // A label wins over a number. If the class has a label "5" on frame 9, the actions
            // listed under "5" belong to frame 9.
            if (auto l = labels.find(a.key()); l != labels.end()) {
                f = l->second;
            } else {
                const auto& k = a.key();
                // The length limit keeps std::stoi within range and still admits 10000, the
                // highest frame a clip can have. Signs, spaces and decimal points fail the digit
                // test.
                if (k.empty() || k.size() > 5 || k.find_first_not_of("0123456789") != std::string::npos)
                    r.fail(w, "is neither a frame number nor a label of the class");
                f = std::stoi(k);
                if (f < 1 || f > frames) r.fail(w, "lies outside the clip's frames");
            }
            // Different keys can mean the same frame, such as "5" and "05", or a number and a
            // label placed there.
            if (byFrame.count(f)) r.fail(w, "frame " + std::to_string(f) + " has its actions given twice");
            if (!a.value().is_array() || a.value().empty()) r.fail(w, "is a list of actions");
            // The row opens with its frame and the actions follow in source order, so a lone stop
            // on frame 5 becomes [5, {"do": "stop"}].
            json rowOut = json::array({f});
            for (size_t i = 0; i < a.value().size(); ++i)
                rowOut.push_back(compileAction(r, a.value()[i], labels, frames, w + "[" + std::to_string(i) + "]"));
            byFrame[f] = std::move(rowOut);
        }
        for (auto& [f, rowOut] : byFrame) actionRows.push_back(std::move(rowOut));
    }
    json children = json::array();
    if (auto it = c.find("children"); it != c.end()) {
        if (!it->is_array()) r.fail(where + ".children", "is a list");
        if (it->size() > 1024) r.fail(where + ".children", "too many children");
        for (size_t i = 0; i < it->size(); ++i)
            children.push_back(compileChild(r, (*it)[i], kind, frames, labels, pictures,
                                            where + ".children[" + std::to_string(i) + "]"));
    }
    return {{"linkage", linkage},  {"kind", kind},          {"frames", frames},
            {"labels", labelRows}, {"actions", actionRows}, {"children", children}};
}

// Accepts ASCII letters, digits and the underscore, compared directly so that the locale plays no
// part. The name becomes part of the output path unchanged.
bool bundleNameOk(const std::string& n) {
    if (n.empty()) return false;
    for (unsigned char c : n)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Appends the lowest byte first on every machine, whatever its own byte order: 300 is written as
// 44, 1, 0, 0.
void put32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

// Writes a 20-byte header, the compressed description and then each PNG behind its own 32-bit
// length. The header holds the four letters, a two-byte version with the low byte first, two zero
// bytes, the description's size before and after compression, and the number of PNGs. The PNGs
// must come in the order of the description's picture names, since children refer to them by
// position.
Bytes ClassicBundleStage::encode(const json& description, const std::vector<Bytes>& pngs) {
    const std::string text = description.dump();
    // compressBound gives the worst case, so the buffer cannot prove too small. compress2 then
    // replaces zSize with the length really used, and the buffer is cut to it.
    uLongf zSize = compressBound(text.size());
    Bytes z(zSize);
    if (compress2(z.data(), &zSize, reinterpret_cast<const Bytef*>(text.data()), text.size(), 9) != Z_OK)
        throw std::runtime_error("zlib refused to compress a bundle description");
    z.resize(zSize);
    Bytes out = {'Z', 'C', 'A', 'B', static_cast<std::uint8_t>(VERSION & 0xFF), static_cast<std::uint8_t>(VERSION >> 8),
                 0,   0};
    put32(out, static_cast<std::uint32_t>(text.size()));
    put32(out, static_cast<std::uint32_t>(z.size()));
    put32(out, static_cast<std::uint32_t>(pngs.size()));
    out.insert(out.end(), z.begin(), z.end());
    for (const auto& png : pngs) {
        put32(out, static_cast<std::uint32_t>(png.size()));
        out.insert(out.end(), png.begin(), png.end());
    }
    return out;
}

// Areas that share a bundle each keep their classes in a file of their own,
// <area>.classes.json, holding "classes" and "pictures" as bundle.json does;
// they join bundle.json in file-name order, and a name given twice stops the pack.
static void mergeFragments(const fs::path& folder, json& source, std::set<std::string>& files) {
    static const std::string SUFFIX = ".classes.json";
    for (const auto& name : Files::list(folder)) {
        // Only files directly in the folder count as fragments, and something must stand before
        // the suffix.
        if (name.find('/') != std::string::npos || name.size() <= SUFFIX.size() ||
            name.compare(name.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) != 0)
            continue;
        const fs::path fragmentFile = folder / name;
        // A reader of its own, so that a fault found while merging names the fragment and not
        // bundle.json.
        const SourceReader fr(fragmentFile);
        const json fragment = Files::readJson(fragmentFile);
        fr.onlyKeys(fragment, "fragment", {"pictures", "classes"});
        for (const char* key : {"pictures", "classes"}) {
            auto it = fragment.find(key);
            if (it == fragment.end()) continue;
            if (!it->is_object()) fr.fail(key, "is an object");
            // Indexing creates the field as null when bundle.json lacks it, and it is then made an
            // object. This lets bundle.json leave all its classes or pictures to fragments.
            json& into = source[key];
            if (into.is_null()) into = json::object();
            for (auto e = it->begin(); e != it->end(); ++e) {
                if (into.contains(e.key()))
                    fr.fail(std::string(key) + " \"" + e.key() + "\"", "is named twice in the bundle");
                into[e.key()] = e.value();
            }
        }
        // Reported back so that the check for unused files in compile accepts the fragment.
        files.insert(name);
    }
}

// Builds the bytes of one bundle without writing anything. Fragments are merged first, so from
// there on their pictures and classes are handled just like those of bundle.json and can refer to
// each other.
Bytes ClassicBundleStage::compile(const fs::path& folder, const std::string& bundleName) {
    const fs::path file = folder / SOURCE_FILE;
    const SourceReader r(file);
    json source = Files::readJson(file);
    r.onlyKeys(source, "bundle", {"pictures", "classes"});
    std::set<std::string> fragmentFiles;
    mergeFragments(folder, source, fragmentFiles);

    PictureTable pictures;
    json pictureNames = json::array();
    std::vector<Bytes> pngs;
    // Collects each file that plays a part in the bundle; whatever else the folder holds is
    // refused further down.
    std::set<std::string> usedFiles = {SOURCE_FILE};
    usedFiles.insert(fragmentFiles.begin(), fragmentFiles.end());
    if (auto it = source.find("pictures"); it != source.end()) {
        if (!it->is_object()) r.fail("pictures", "is an object of name: picture");
        for (auto p = it->begin(); p != it->end(); ++p) {
            const std::string w = "picture \"" + p.key() + "\"";
            if (p.key().empty()) r.fail("pictures", "a picture's name is empty");
            Picture picture;
            // A description with a "file" field is a PNG to read and may hold nothing else; any
            // other is handed over to be drawn.
            if (p.value().contains("file")) {
                r.onlyKeys(p.value(), w, {"file"});
                const std::string name = r.text(p.value()["file"], w + ".file");
                // Only a plain file name is accepted, so the PNG comes from the bundle's own
                // folder and its name has the same form as the names Files::list returns for that
                // folder.
                if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
                    name[0] == '.')
                    r.fail(w + ".file", "names a PNG beside bundle.json");
                usedFiles.insert(name);
                picture = Pictures::readPng(folder / name);
            } else {
                picture = art::drawDescription(p.key(), p.value(), "color", file);
            }
            if (picture.width > MAX_SIDE || picture.height > MAX_SIDE)
                r.fail(w, "is larger than " + std::to_string(MAX_SIDE) + " pixels a side");
            // The index is taken before the PNG is appended, so the first picture gets 0. Names
            // and PNGs grow together, which keeps one index valid for both lists.
            pictures.index[p.key()] = static_cast<int>(pngs.size());
            pictureNames.push_back(p.key());
            pngs.push_back(Pictures::encodePng(picture));
        }
    }
    // Catches leftovers and misspelt names. Files in subfolders are refused as well, since no
    // accepted name contains a slash; names starting with a dot are not listed and so pass
    // unnoticed.
    for (const auto& name : Files::list(folder))
        if (!usedFiles.count(name)) throw BuildError(folder / name, "is not used by " + file.string());

    json classes = json::array();
    auto it = source.find("classes");
    if (it == source.end() || !it->is_object() || it->empty()) r.fail("bundle", "\"classes\" holds at least one class");
    for (auto c = it->begin(); c != it->end(); ++c) {
        if (c.key().empty()) r.fail("classes", "a linkage name is empty");
        classes.push_back(compileClass(r, c.key(), c.value(), pictures));
    }
    const json description = {{"name", bundleName}, {"pictures", pictureNames}, {"classes", classes}};
    return encode(description, pngs);
}

void ClassicBundleStage::run(Context& context) {
    const auto root = context.content() / SOURCE;
    std::error_code ec;
    // Having no classic bundles at all is allowed, and the stage then does nothing.
    if (!fs::is_directory(root, ec)) return;
    std::set<std::string> folders;
    for (const auto& name : Files::list(root)) {
        // Listed names are relative to the root, so the part before the first slash is the
        // bundle's folder: "town/bundle.json" gives "town". The set keeps each folder once,
        // however many files it holds.
        const auto slash = name.find('/');
        if (slash == std::string::npos)
            throw BuildError(root / name, "a classic bundle is a folder bundles/classic/<name>/ holding bundle.json");
        folders.insert(name.substr(0, slash));
    }
    for (const auto& bundle : folders) {
        const auto folder = root / bundle;
        if (!bundleNameOk(bundle)) throw BuildError(folder, "bundle names use only letters, digits and \"_\"");
        // Checked before compiling so that the message speaks of the folder rather than of a file
        // that cannot be read.
        if (!fs::exists(folder / SOURCE_FILE)) throw BuildError(folder, "holds no bundle.json");
        context.write("asset/bundle/" + bundle + ".bundle", compile(folder, bundle), folder / SOURCE_FILE);
    }
}

}  // namespace zentrove::artpack
