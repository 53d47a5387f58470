/*
 * Turns a zlib-compressed JSON document into a checked GpuBundleLayout, and a JSON document back
 * into such bytes. read inflates under a limit and parses the JSON, then parse fills the layout
 * part by part through small readers that check type, length and range. Those readers throw Fault
 * with the place of the error in its text; parse catches it, so the caller gets a whole layout or
 * none with a reason. References between symbols are checked last, when the symbols are all known.
 * displayFilter later turns a checked filter record into the display's own filter.
 */
#include "platform/display/gpu/bundle/GpuBundleLayout.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>

namespace zentrove::platform::gpu {

using json = zentrove::Json;

namespace {

// Thrown by the readers below for a broken rule of the format; its text becomes the error that
// parse reports, so it is written for whoever made the bundle.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Accepts exactly one complete zlib stream. The limit is tested after each chunk, so the output
// grows past maxOut by at most one chunk of 16384 bytes before it is refused. Empty input is
// reported as truncated.
std::optional<Bytes> inflateBounded(std::span<const uint8_t> in, size_t maxOut, std::string& error) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        error = "inflate cannot start";
        return std::nullopt;
    }
    Bytes out;
    uint8_t chunk[16384];
    // zlib declares next_in without const in its usual build, but inflate does not write to the
    // input.
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            // The whole input is given at once and the output chunk is fresh on each turn, so
            // Z_BUF_ERROR can only mean that the input ran out before the end of the stream.
            error = rc == Z_BUF_ERROR ? "the zlib stream is truncated" : "the zlib stream is corrupt";
            inflateEnd(&zs);
            return std::nullopt;
        }
        // avail_out is what inflate left unused: with 16000 left, the first 384 bytes of the chunk
        // are taken.
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
        if (out.size() > maxOut) {
            error = "the layout inflates beyond its limit";
            inflateEnd(&zs);
            return std::nullopt;
        }
    }
    bool trailing = zs.avail_in != 0;
    inflateEnd(&zs);
    if (trailing) {
        error = "bytes follow the zlib stream";
        return std::nullopt;
    }
    return out;
}

// Reads a short text. A missing key and a null count as the same: a fault when required, else an
// empty string. The length limit is in bytes, not characters.
std::string name(const json& o, const char* key, bool required, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) {
        if (required) throw Fault(where + ": \"" + key + "\" is missing");
        return {};
    }
    if (!it->is_string()) throw Fault(where + ": \"" + key + "\" is not a text");
    const auto& s = it->get_ref<const std::string&>();
    if (s.size() > GpuBundleLayout::MAX_NAME) throw Fault(where + ": \"" + key + "\" is too long");
    if (required && s.empty()) throw Fault(where + ": \"" + key + "\" is empty");
    return s;
}

// Reads a longer text, for display. Unlike a required name it may be empty, and an empty text
// given in the file wins over the fallback.
std::string text(const json& o, const char* key, const std::string& fallback, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    if (!it->is_string()) throw Fault(where + ": \"" + key + "\" is not a text");
    if (it->get_ref<const std::string&>().size() > GpuBundleLayout::MAX_TEXT)
        throw Fault(where + ": \"" + key + "\" is too long");
    return it->get<std::string>();
}

// The limit is on the magnitude: with a limit of 1000, -2 passes and 1000.5 does not. Callers for
// whom the sign matters test it afterwards. The fallback is returned without a check.
double number(const json& o, const char* key, double fallback, const std::string& where,
              double limit = GpuBundleLayout::MAX_EXTENT) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw Fault(where + ": \"" + key + "\" is not a number");
    double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > limit) throw Fault(where + ": \"" + key + "\" is out of range");
    return v;
}

// A double holds every 32-bit whole number exactly, so nothing is lost on the way. The two range
// checks keep the cast defined; a fraction is cut off, 255.9 giving 255.
uint32_t colour(const json& o, const char* key, uint32_t fallback, const std::string& where) {
    double v = number(o, key, fallback, where, 4294967295.0);
    if (v < 0) throw Fault(where + ": \"" + key + "\" is out of range");
    return static_cast<uint32_t>(v);
}

// Returns a reference into the document, or to a shared empty list when the key is missing or
// null, so the result must not outlive the document. The limit is a maximum; callers that need an
// exact count test it themselves.
const json& array(const json& o, const char* key, size_t limit, const std::string& where) {
    static const json empty = json::array();
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return empty;
    if (!it->is_array()) throw Fault(where + ": \"" + key + "\" is not a list");
    if (it->size() > limit) throw Fault(where + ": \"" + key + "\" has too many entries");
    return *it;
}

GpuBundleFilter readFilter(const json& f, const std::string& where) {
    if (!f.is_object()) throw Fault(where + ": the filter is not an object");
    GpuBundleFilter out;
    out.type = name(f, "type", true, where);
    if (out.type == "colorMatrix") {
        const json& m = array(f, "matrix", 20, where);
        // The limit above stops longer lists, and this stops shorter ones, a missing matrix
        // included.
        if (m.size() != 20) throw Fault(where + ": a colour matrix has 20 numbers");
        for (size_t i = 0; i < 20; ++i) {
            // The type is tested first because get throws on a value that is not a number.
            if (!m[i].is_number() || !std::isfinite(m[i].get<double>()) || std::fabs(m[i].get<double>()) > 1e4)
                throw Fault(where + ": the colour matrix holds a bad number");
            out.matrix[i] = m[i].get<double>();
        }
    } else if (out.type == "blur" || out.type == "glow") {
        out.blurX = number(f, "blurX", 0, where, 256);
        out.blurY = number(f, "blurY", 0, where, 256);
        // Drops the top byte, so 0xFF336699 becomes 0x336699; opacity is read from its own key
        // below.
        out.color = colour(f, "color", 0, where) & 0xFFFFFF;
        out.alpha = number(f, "alpha", 1, where, 1);
    } else {
        throw Fault(where + ": unknown filter \"" + out.type + "\"");
    }
    return out;
}

// Reads the children in list order. The symbol names are taken on trust here, because a child may
// name a symbol that is read later; checkReferences looks them up.
std::vector<GpuBundlePlacing> readPlacings(const json& list, const std::string& where) {
    std::vector<GpuBundlePlacing> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& p = list[i];
        // Children are counted from 0 in messages, while clip frames are counted from 1.
        std::string at = where + " child " + std::to_string(i);
        if (!p.is_object()) throw Fault(at + " is not an object");
        GpuBundlePlacing pl;
        pl.symbol = name(p, "symbol", true, at);
        pl.name = name(p, "name", false, at);
        pl.x = number(p, "x", 0, at);
        pl.y = number(p, "y", 0, at);
        pl.scaleX = number(p, "scaleX", 1, at, 1000);
        pl.scaleY = number(p, "scaleY", 1, at, 1000);
        pl.skewX = number(p, "skewX", 0, at, 36000);
        pl.skewY = number(p, "skewY", 0, at, 36000);
        pl.rotation = number(p, "rotation", 0, at, 36000);
        pl.alpha = number(p, "alpha", 1, at, 1);
        if (auto v = p.find("visible"); v != p.end()) {
            // Unlike the other optional keys, a null is refused here.
            if (!v->is_boolean()) throw Fault(at + ": \"visible\" is not true or false");
            pl.visible = v->get<bool>();
        }
        if (auto f = p.find("filter"); f != p.end() && !f->is_null()) pl.filter = readFilter(*f, at);
        if (auto e = p.find("editableProperties"); e != p.end() && !e->is_null()) {
            if (!e->is_object()) throw Fault(at + ": \"editableProperties\" is not an object");
            // Copied as it stands; beyond being an object, its content is not checked.
            pl.editableProperties = *e;
        }
        out.push_back(std::move(pl));
    }
    return out;
}

// The spellings must stay in step with gpuSymbolKindName, and are matched exactly, case included.
GpuSymbolKind kindOf(const std::string& k, const std::string& where) {
    static const std::map<std::string, GpuSymbolKind> kinds = {
        {"sprite", GpuSymbolKind::Sprite},    {"clip", GpuSymbolKind::Clip},
        {"image", GpuSymbolKind::Image},      {"text", GpuSymbolKind::Text},
        {"button", GpuSymbolKind::Button},    {"scale9", GpuSymbolKind::Scale9},
        {"shape", GpuSymbolKind::Shape},      {"component", GpuSymbolKind::Component},
        {"particle", GpuSymbolKind::Particle}};
    auto it = kinds.find(k);
    if (it == kinds.end()) throw Fault(where + ": unknown kind \"" + k + "\"");
    return it->second;
}

// Reads the keys that belong to the symbol's kind; keys of other kinds are ignored, and their
// fields keep the defaults of the record.
GpuBundleSymbol readSymbol(const json& s, const std::string& where) {
    if (!s.is_object()) throw Fault(where + " is not an object");
    GpuBundleSymbol out;
    out.kind = kindOf(name(s, "kind", true, where), where);
    switch (out.kind) {
        case GpuSymbolKind::Sprite:
        case GpuSymbolKind::Component:
        case GpuSymbolKind::Button:
            out.children = readPlacings(array(s, "children", GpuBundleLayout::MAX_CHILDREN, where), where);
            break;
        case GpuSymbolKind::Clip: {
            const json& frames = array(s, "frames", GpuBundleLayout::MAX_FRAMES, where);
            // A missing list arrives here as an empty one, so this also refuses a clip without
            // frames.
            if (frames.empty()) throw Fault(where + ": a clip has at least one frame");
            for (size_t i = 0; i < frames.size(); ++i) {
                std::string at = where + " frame " + std::to_string(i + 1);
                if (!frames[i].is_object()) throw Fault(at + " is not an object");
                GpuBundleFrame f;
                f.label = name(frames[i], "label", false, at);
                // The limit on children holds for one frame, not for the clip as a whole.
                f.children = readPlacings(array(frames[i], "children", GpuBundleLayout::MAX_CHILDREN, at), at);
                out.frames.push_back(std::move(f));
            }
            break;
        }
        case GpuSymbolKind::Image:
        case GpuSymbolKind::Shape: out.texture = name(s, "texture", true, where); break;
        case GpuSymbolKind::Scale9: {
            out.texture = name(s, "texture", true, where);
            const json& g = array(s, "grid", 4, where);
            if (g.size() != 4) throw Fault(where + ": \"grid\" has four numbers");
            double v[4];
            for (int i = 0; i < 4; ++i) {
                // The checks run from left to right: the type must be known to be a number before
                // get is called.
                if (!g[i].is_number() || !std::isfinite(g[i].get<double>()) || g[i].get<double>() < 0 ||
                    g[i].get<double>() > GpuBundleLayout::MAX_EXTENT)
                    throw Fault(where + ": \"grid\" holds a bad number");
                v[i] = g[i].get<double>();
            }
            out.grid = {v[0], v[1], v[2], v[3]};
            out.width = number(s, "width", 0, where);
            out.height = number(s, "height", 0, where);
            // number lets negative values through, so the sign is tested here.
            if (out.width < 0 || out.height < 0) throw Fault(where + ": a size is negative");
            break;
        }
        case GpuSymbolKind::Text:
            out.width = number(s, "width", 100, where);
            out.height = number(s, "height", 20, where);
            if (out.width < 0 || out.height < 0) throw Fault(where + ": a size is negative");
            out.text = text(s, "text", "", where);
            out.font = name(s, "font", false, where);
            out.size = number(s, "size", 12, where, 1000);
            // Zero is refused along with negative sizes; a missing size has become 12 by now.
            if (out.size <= 0) throw Fault(where + ": \"size\" is not positive");
            out.color = colour(s, "color", 0, where) & 0xFFFFFF;
            out.align = name(s, "align", false, where);
            // Filled in afterwards because name gives an empty string for a missing, null or empty
            // value.
            if (out.align.empty()) out.align = "left";
            out.vAlign = name(s, "vAlign", false, where);
            if (out.vAlign.empty()) out.vAlign = "top";
            break;
        case GpuSymbolKind::Particle:
            out.pex = name(s, "pex", true, where);
            out.texture = name(s, "texture", true, where);
            break;
    }
    return out;
}

// Every placing names a symbol of the bundle, no symbol holds itself, and
// none makes more display objects than the limit (nesting multiplies them;
// a clip counts its largest frame).
void checkReferences(const GpuBundleLayout& layout) {
    std::map<std::string, int> state;  // 1 visiting, 2 done
    std::map<std::string, double> nodes;
    // Walks down from a symbol and returns how many display objects it makes, itself included. The
    // results are kept, so a symbol placed in many others is walked once and the work does not
    // multiply with the nesting. It is a std::function because it has to call itself.
    std::function<double(const std::string&, int)> visit = [&](const std::string& sym, int depth) -> double {
        // Tested before anything else, so this limit also bounds the recursion.
        if (depth > GpuBundleLayout::MAX_DEPTH) throw Fault("symbol \"" + sym + "\" is nested too deep");
        int& st = state[sym];
        if (st == 2) return nodes[sym];
        // Met again while its own children are still being walked, so the path has come back to
        // it, as when a places b and b places a.
        if (st == 1) throw Fault("symbol \"" + sym + "\" holds itself");
        st = 1;
        const auto& s = layout.symbols.at(sym);
        auto each = [&](const std::vector<GpuBundlePlacing>& list) {
            double n = 0;
            for (const auto& p : list) {
                // Tested before the visit, because the lookup there would throw std::out_of_range,
                // which parse does not catch.
                if (!layout.symbols.count(p.symbol))
                    throw Fault("symbol \"" + sym + "\" places \"" + p.symbol + "\", which the bundle lacks");
                n += visit(p.symbol, depth + 1);
            }
            return n;
        };
        double n = each(s.children);
        // The frames of a clip are not added up: frames of three and five images give 5, and 6
        // with the clip itself. A sprite that places this clip ten times then counts 61.
        for (const auto& f : s.frames) n = std::max(n, each(f.children));
        n += 1;
        // A symbol is tested as soon as it is counted, so a total over the limit stops the walk
        // before it is multiplied further up.
        if (n > static_cast<double>(GpuBundleLayout::MAX_NODES))
            throw Fault("symbol \"" + sym + "\" makes too many display objects");
        state[sym] = 2;
        nodes[sym] = n;
        return n;
    };
    // Starts from every symbol in turn, so those that no other symbol places are checked as well.
    for (const auto& [n, s] : layout.symbols) visit(n, 0);
}

}  // namespace

const char* gpuSymbolKindName(GpuSymbolKind kind) {
    switch (kind) {
        case GpuSymbolKind::Sprite: return "sprite";
        case GpuSymbolKind::Clip: return "clip";
        case GpuSymbolKind::Image: return "image";
        case GpuSymbolKind::Text: return "text";
        case GpuSymbolKind::Button: return "button";
        case GpuSymbolKind::Scale9: return "scale9";
        case GpuSymbolKind::Shape: return "shape";
        case GpuSymbolKind::Component: return "component";
        case GpuSymbolKind::Particle: return "particle";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

// On failure the half-filled layout is dropped, and error, which may be null, gets the reason; on
// success error is left untouched. Order matters in the end: the symbols must all be read before
// checkReferences runs.
std::optional<GpuBundleLayout> GpuBundleLayout::parse(const json& doc, std::string* error) {
    try {
        if (!doc.is_object()) throw Fault("the layout is not an object");
        if (name(doc, "format", true, "layout") != FORMAT) throw Fault("the layout is of another format");
        auto v = doc.find("version");
        // The version must be written as a whole number; a form with a decimal point, such as 2.0,
        // is refused even when the value is right.
        if (v == doc.end() || !v->is_number_integer() || v->get<int64_t>() != VERSION)
            throw Fault("the layout is of an unknown version");
        GpuBundleLayout out;
        const json& atlases = array(doc, "atlases", MAX_ATLASES, "layout");
        std::set<std::string> atlasNames;
        for (size_t i = 0; i < atlases.size(); ++i) {
            std::string at = std::string("atlas ").append(std::to_string(i));
            if (!atlases[i].is_object()) throw Fault(at + " is not an object");
            GpuBundleAtlas a{name(atlases[i], "name", true, at), name(atlases[i], "image", true, at),
                             name(atlases[i], "xml", true, at)};
            // The atlases are a list, so unlike the keys of an object their names can repeat and
            // need this test.
            if (!atlasNames.insert(a.name).second) throw Fault(at + ": the name \"" + a.name + "\" is taken");
            out.atlases.push_back(std::move(a));
        }
        // The same as array, but for an object used as a map. It has to return a reference:
        // items() keeps one to the object it walks, and a returned copy could be gone before the
        // loop runs.
        auto objectOf = [&](const char* key, size_t limit) -> const json& {
            static const json empty = json::object();
            auto it = doc.find(key);
            if (it == doc.end() || it->is_null()) return empty;
            if (!it->is_object()) throw Fault(std::string("\"") + key + "\" is not an object");
            if (it->size() > limit) throw Fault(std::string("\"") + key + "\" has too many entries");
            return *it;
        };
        for (const auto& [fname, f] : objectOf("fonts", 64).items()) {
            std::string at = "font \"" + fname + "\"";
            // Map keys do not pass through name, so the same limits are applied by hand here and
            // for sounds and symbols.
            if (fname.empty() || fname.size() > MAX_NAME) throw Fault("a font name is empty or too long");
            if (!f.is_object()) throw Fault(at + " is not an object");
            GpuBundleFont font;
            font.page = name(f, "page", false, at);
            font.size = number(f, "size", 12, at, 1000);
            // Falls back to the size just read, so the size has to be read first: a font of size
            // 18 without a line height gets 18.
            font.lineHeight = number(f, "lineHeight", font.size, at, 1000);
            const json& glyphs = array(f, "glyphs", MAX_GLYPHS, at);
            for (size_t i = 0; i < glyphs.size(); ++i) {
                std::string gat = at + " glyph " + std::to_string(i);
                if (!glyphs[i].is_object()) throw Fault(gat + " is not an object");
                std::string ch = name(glyphs[i], "char", true, gat);
                // One UTF-8 character.
                uint32_t code = 0;
                auto c0 = static_cast<uint8_t>(ch[0]);
                // The leading bits of the first byte give the length: 0 means one byte, 110 two,
                // 1110 three and 11110 four. Anything else, such as a continuation byte in front,
                // gives 0 and is refused. A letter followed by a separate combining mark is
                // refused too, as its text is longer than the first byte says.
                size_t len = c0 < 0x80 ? 1 : (c0 >> 5) == 6 ? 2 : (c0 >> 4) == 14 ? 3 : (c0 >> 3) == 30 ? 4 : 0;
                if (len == 0 || ch.size() != len) throw Fault(gat + ": \"char\" is not one character");
                // Keeps the value bits of the first byte; each following byte then adds six. For
                // the bytes C3 A9, C3 & 1F is 3, and 3 << 6 | 29 gives E9, the letter é.
                code = len == 1 ? c0 : c0 & (0x7F >> len);
                for (size_t k = 1; k < len; ++k) {
                    auto ck = static_cast<uint8_t>(ch[k]);
                    if ((ck >> 6) != 2) throw Fault(gat + ": \"char\" is not UTF-8");
                    code = (code << 6) | (ck & 0x3F);
                }
                // A missing xAdvance is stored as -1, which keeps it apart from an advance of 0
                // given in the file.
                font.glyphs.push_back({code, name(glyphs[i], "texture", true, gat),
                                       number(glyphs[i], "xOffset", 0, gat), number(glyphs[i], "yOffset", 0, gat),
                                       number(glyphs[i], "xAdvance", -1, gat)});
            }
            out.fonts[fname] = std::move(font);
        }
        for (const auto& [sname, file] : objectOf("sounds", 1024).items()) {
            // is_string has to come before the calls to get, which throw on another type.
            if (sname.empty() || sname.size() > MAX_NAME || !file.is_string() || file.get<std::string>().empty() ||
                file.get<std::string>().size() > MAX_NAME)
                throw Fault("sound \"" + sname + "\" is not a file name");
            out.sounds[sname] = file.get<std::string>();
        }
        for (const auto& [sname, s] : objectOf("symbols", MAX_SYMBOLS).items()) {
            if (sname.empty() || sname.size() > MAX_NAME) throw Fault("a symbol name is empty or too long");
            out.symbols[sname] = readSymbol(s, "symbol \"" + sname + "\"");
        }
        // Runs after the loop because a symbol may place one that is listed after it.
        checkReferences(out);
        return out;
    } catch (const Fault& f) {
        if (error) *error = f.what();
    } catch (const json::exception& e) {
        // A type error raised by the JSON library itself ends as a refusal like the others and
        // does not reach the caller.
        if (error) *error = e.what();
    }
    return std::nullopt;
}

std::optional<GpuBundleLayout> GpuBundleLayout::read(std::span<const uint8_t> bytes, std::string* error) {
    std::string why;
    auto plain = inflateBounded(bytes, MAX_INFLATED, why);
    if (!plain) {
        if (error) *error = why;
        return std::nullopt;
    }
    // The last argument turns exceptions off: bad JSON gives a discarded value, which is tested
    // next.
    json doc = json::parse(plain->begin(), plain->end(), nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = "the layout is not JSON";
        return std::nullopt;
    }
    return parse(doc, error);
}

// Does not check the document against the format, so a faulty one is found when it is read back.
// An empty result means that compression failed; a real zlib stream has at least its header and
// checksum.
Bytes GpuBundleLayout::encode(const json& doc) {
    std::string text = doc.dump();
    // compressBound gives the largest size the output can have. compress2 then writes the true
    // length into cap, and the buffer is cut to it.
    uLongf cap = compressBound(static_cast<uLong>(text.size()));
    Bytes out(cap);
    if (compress2(out.data(), &cap, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 9) !=
        Z_OK)
        return {};
    out.resize(cap);
    return out;
}

// Relies on readFilter having let through just three types: what is neither colorMatrix nor glow
// is taken as a blur.
display::BitmapFilter displayFilter(const GpuBundleFilter& f) {
    if (f.type == "colorMatrix") return display::ColorMatrixFilter(f.matrix);
    if (f.type == "glow") {
        display::GlowFilter g;
        g.color = f.color;
        g.alpha = f.alpha;
        g.blurX = f.blurX;
        g.blurY = f.blurY;
        g.strength = 1;
        return g;
    }
    // A blur has no use for the colour and alpha that readFilter also reads for it.
    return display::BlurFilter{f.blurX, f.blurY, 1};
}

}  // namespace zentrove::platform::gpu
