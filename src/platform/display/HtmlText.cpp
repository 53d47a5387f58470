/*
 * Turns a small HTML subset into runs of formatted text, and runs or plain text back into strings.
 * parseHtmlText walks the input once, gathers literal characters in a pending string and hands
 * them to a Builder whenever a tag or newline comes up, so text gets the format in force where it
 * stood. The Builder holds the finished runs and a stack of open formats, which the tags'
 * attributes change. Entities are decoded after the tags have been split off, so an escaped
 * bracket ends up as text and cannot open a tag.
 */
#include "platform/display/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace zentrove::platform::display {

// Copies base, then lays the set properties on top. The tests ask whether an optional holds a
// value, so a bold set to false still replaces a base that is bold.
TextFormat TextFormat::over(const TextFormat& base) const {
    TextFormat f = base;
    if (font) f.font = font;
    if (size) f.size = size;
    if (color) f.color = color;
    if (bold) f.bold = bold;
    return f;
}

namespace {

// Deeper nesting than this is flattened into the innermost format kept.
constexpr size_t kMaxDepth = 256;

// The cast to unsigned char matters: tolower is undefined for negative values, which bytes of
// UTF-8 text can be where char is signed.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Writes cp as one to four bytes: the lead byte carries the length mark and the top bits, the
// later ones six bits each. U+00E9 goes out as C3 A9. Zero, surrogates and values past U+10FFFF
// become U+FFFD, so what is appended is valid UTF-8.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes the entity at html[i] ('&'); gives its length, 0 when it is none.
size_t entity(const std::string& html, size_t i, std::string& out) {
    size_t end = html.find(';', i);
    // The distance limit keeps a stray '&' from pairing with a semicolon far along in the text.
    // The longest code point in hexadecimal, #x10FFFF, puts its semicolon at offset 9 and still
    // fits.
    if (end == std::string::npos || end - i > 10) return 0;
    std::string name = html.substr(i + 1, end - i - 1);
    static const std::pair<const char*, const char*> named[] = {{"lt", "<"},    {"gt", ">"},   {"amp", "&"},
                                                                {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
    for (const auto& [n, v] : named) {
        if (lower(name) == n) {
            out += v;
            return end - i + 1;
        }
    }
    if (name.size() >= 2 && name[0] == '#') {
        bool hex = name[1] == 'x' || name[1] == 'X';
        std::string digits = name.substr(hex ? 2 : 1);
        // Seven digits keep the value within 32 bits, even FFFFFFF in hexadecimal; appendUtf8 then
        // deals with values outside the Unicode range.
        if (digits.empty() || digits.size() > 7) return 0;
        for (char c : digits) {
            if (!(hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c))))
                return 0;
        }
        appendUtf8(out, static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10)));
        return end - i + 1;
    }
    return 0;
}

// Works in one pass and does not read its own output again, so an escaped ampersand followed by
// "lt;" stays those characters and is not decoded twice. An '&' that starts no entity is copied as
// it is.
std::string decodeEntities(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (size_t n = entity(s, i, out)) {
                // The loop's own ++i steps over the entity's last character.
                i += n - 1;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

struct Tag {
    std::string name;  // lower case, without '/'
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes;  // names lower case
};

// Reads the tag between '<' and '>' (exclusive); none when it is not one.
std::optional<Tag> readTag(const std::string& body) {
    Tag t;
    size_t i = 0, n = body.size();
    if (i < n && body[i] == '/') {
        t.closing = true;
        ++i;
    }
    size_t start = i;
    while (i < n && (std::isalnum(static_cast<unsigned char>(body[i])))) ++i;
    // The name must follow the bracket or slash at once, which keeps text such as "1 < 2 > 0" from
    // being read as a tag.
    if (i == start) return std::nullopt;
    t.name = lower(body.substr(start, i - start));
    while (i < n) {
        while (i < n && (std::isspace(static_cast<unsigned char>(body[i])) || body[i] == '/')) ++i;
        size_t ns = i;
        while (i < n && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '=' && body[i] != '/') ++i;
        // An empty name means the end of the body or a stray '='; the attributes read so far are
        // kept.
        if (i == ns) break;
        std::string name = lower(body.substr(ns, i - ns));
        while (i < n && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        std::string value;
        if (i < n && body[i] == '=') {
            ++i;
            while (i < n && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
            if (i < n && (body[i] == '"' || body[i] == '\'')) {
                char q = body[i++];
                size_t vs = i;
                while (i < n && body[i] != q) ++i;
                value = body.substr(vs, i - vs);
                // Steps over the closing quote. A value without one runs to the end of the body.
                if (i < n) ++i;
            } else {
                // An unquoted value ends at white space alone, so a slash inside it belongs to the
                // value.
                size_t vs = i;
                while (i < n && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
                value = body.substr(vs, i - vs);
            }
        }
        t.attributes.emplace_back(std::move(name), decodeEntities(value));
    }
    return t;
}

// Takes one to six hex digits after an optional '#' or "0x". Short forms are read as a plain
// number: "#F00" gives 0x000F00, not full red.
std::optional<uint32_t> parseColor(std::string v) {
    if (!v.empty() && v[0] == '#') v.erase(0, 1);
    else if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) v.erase(0, 2);
    if (v.empty() || v.size() > 6) return std::nullopt;
    for (char c : v) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    return static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 16));
}

// None leaves the caller's size as it was. With 12 in force, "+2" gives 14, "-20" gives -8 and is
// refused, and "600" is held to 512. Trailing characters, as in "12px", make the whole value
// invalid.
std::optional<double> parseSize(const std::string& v, const std::optional<double>& current) {
    if (v.empty()) return std::nullopt;
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    if (end == v.c_str() || *end != '\0' || !std::isfinite(d)) return std::nullopt;
    // "+n" and "-n" are relative to the size in force (when one is known here).
    if ((v[0] == '+' || v[0] == '-') && current) d += *current;
    if (!(d >= 1)) return std::nullopt;
    return std::min(d, 512.0);
}

// Each stack entry is a complete format, copied from the one in force and changed by its tag, so
// the top entry alone decides how new text looks.
class Builder {
public:
    std::vector<TextRun> runs;
    std::vector<std::pair<std::string, TextFormat>> stack;  // tag name, format in force inside it

    const TextFormat& current() const {
        static const TextFormat none;
        return stack.empty() ? none : stack.back().second;
    }
    void text(const std::string& t) {
        if (t.empty()) return;
        // Text joins the last run when the format is the same and the line is still open, so a
        // dropped tag in the middle of a word does not split the run.
        if (!runs.empty() && !runs.back().lineBreak && runs.back().format == current()) {
            runs.back().text += t;
        } else {
            runs.push_back({t, current(), false});
        }
    }
    // Marks the last run as ending its line; if it already does, an empty run carries the extra
    // break. "a", two breaks and "b" give three runs: "a" with a break, an empty one with a break,
    // then "b".
    void lineBreak() {
        if (runs.empty() || runs.back().lineBreak) runs.push_back({"", current(), true});
        else runs.back().lineBreak = true;
    }
    void open(const std::string& name, const TextFormat& f) {
        // At the limit the new entry replaces the top one, so the stack stays at kMaxDepth.
        if (stack.size() >= kMaxDepth) stack.pop_back();
        stack.emplace_back(name, f);
    }
    // Drops the innermost open tag of this name together with everything opened inside it, so a
    // bold left open within a font ends with that font.
    void close(const std::string& name) {
        for (size_t k = stack.size(); k-- > 0;) {
            if (stack[k].first == name) {
                stack.resize(k);
                return;
            }
        }
    }
};

}  // namespace

std::vector<TextRun> parseHtmlText(const std::string& html) {
    Builder b;
    std::string pending;
    auto flush = [&] {
        b.text(decodeEntities(pending));
        pending.clear();
    };
    bool paragraphOpen = false;
    bool paragraphBreak = false;  // the last break came from a paragraph's end, with nothing since
    for (size_t i = 0; i < html.size(); ++i) {
        char c = html[i];
        if (c != '<') paragraphBreak = false;
        if (c == '\r' || c == '\n') {
            // Pending text must go out before the break, or it would land on the next line.
            flush();
            if (c == '\r' && i + 1 < html.size() && html[i + 1] == '\n') ++i;
            b.lineBreak();
            continue;
        }
        if (c != '<') {
            pending.push_back(c);
            continue;
        }
        size_t end = html.find('>', i + 1);
        std::optional<Tag> tag;
        if (end != std::string::npos) tag = readTag(html.substr(i + 1, end - i - 1));
        if (!tag) {
            // Just the bracket becomes text and scanning goes on right behind it, so a real tag
            // later in the same stretch is still found.
            pending.push_back(c);
            continue;
        }
        flush();
        i = end;
        const std::string& name = tag->name;
        // An opening tag other than a paragraph's counts as content after the paragraph's end, so
        // the break before it is kept at the end of the text.
        if (name != "p" && !tag->closing) paragraphBreak = false;
        if (name == "br") {
            b.lineBreak();
        } else if (name == "p") {
            // A paragraph ends its line; a new one after text starts on a new line.
            if (tag->closing || paragraphOpen) {
                // A line that has already ended gets no second break. Two closed paragraphs
                // therefore have one break between them: the first one's close ends the line and
                // the next opening adds nothing.
                if (!b.runs.empty() && !b.runs.back().lineBreak) {
                    b.lineBreak();
                    paragraphBreak = tag->closing;
                }
            }
            paragraphOpen = !tag->closing;
        } else if (name == "font" || name == "b") {
            if (tag->closing) {
                b.close(name);
                continue;
            }
            // Starts from the format in force, so attributes that are missing or do not parse keep
            // the outer value.
            TextFormat f = b.current();
            if (name == "b") f.bold = true;
            for (const auto& [key, value] : tag->attributes) {
                if (key == "color") {
                    if (auto col = parseColor(value)) f.color = col;
                } else if (key == "size") {
                    if (auto s = parseSize(value, f.size)) f.size = s;
                } else if (key == "face") {
                    if (!value.empty()) f.font = value;
                }
            }
            b.open(name, f);
        }
        // Any other tag: dropped, its content kept.
    }
    flush();
    // The last paragraph's end leaves no empty line behind.
    if (paragraphBreak && !b.runs.empty() && b.runs.back().lineBreak) {
        if (b.runs.back().text.empty()) b.runs.pop_back();
        else b.runs.back().lineBreak = false;
    }
    return b.runs;
}

// A break on the last run yields a trailing '\n'; without one the text ends bare.
std::string plainText(const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& r : runs) {
        out += r.text;
        if (r.lineBreak) out.push_back('\n');
    }
    return out;
}

// Quotes stay as they are, so the result suits text between tags, not attribute values.
// parseHtmlText followed by plainText gives the text back if it holds no '\r', which is read as a
// line break.
std::string escapeHtmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '\n': out += "<br>"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

}  // namespace zentrove::platform::display
