#include "platform/JsonText.h"

#include <simdjson.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace zentrove::platform {

static_assert(kJsonReadAhead >= simdjson::SIMDJSON_PADDING);

namespace {

// Texts up to this size reuse one reader's buffers; larger ones get their
// own, so that one big body does not keep its memory for good.
constexpr size_t kReusedCapacity = 256 * 1024;

struct TooDeep {};

// The reader counts depth its own way (a value inside the deepest container
// counts too): it is let go a little deeper, and the bound is kept here.
constexpr size_t kReaderDepth = kJsonMaxDepth + 2;

// Walks the reader's tape (its documented layout: a word per value with the
// kind in the top byte, a second word for a number, a container's word holding
// the index past its end and its member count) straight into Json, in order,
// each value made in its final place.
class TapeWalk {
public:
    explicit TapeWalk(const simdjson::dom::document& doc) : _tape(doc.tape.get()), _strings(doc.string_buf.get()) {}

    // Throws TooDeep past the bound.
    void root(Json& out) {
        _at = 1;  // past the root word
        read(out, 0);
    }

private:
    static constexpr size_t kIndexedMembers = 16;

    std::string_view stringAt(uint64_t word) const {
        const uint8_t* p = _strings + (word & simdjson::internal::JSON_VALUE_MASK);
        uint32_t length;
        std::memcpy(&length, p, sizeof length);
        return {reinterpret_cast<const char*>(p + sizeof length), length};
    }

    static size_t countOf(uint64_t word) { return (word >> 32) & simdjson::internal::JSON_COUNT_MASK; }
    // Where the container's closing word is.
    static size_t closeOf(uint64_t word) { return static_cast<uint32_t>(word) - 1; }

    void read(Json& out, int depth) {
        const uint64_t word = _tape[_at];
        switch (static_cast<char>(word >> 56)) {
            case '{': {
                if (depth >= kJsonMaxDepth) throw TooDeep{};
                out = Json(Json::value_t::object);
                readMembers(out.get_ref<Json::object_t&>(), word, depth + 1);
                return;
            }
            case '[': {
                if (depth >= kJsonMaxDepth) throw TooDeep{};
                out = Json(Json::value_t::array);
                auto& items = out.get_ref<Json::array_t&>();
                if (countOf(word) < simdjson::internal::JSON_COUNT_MASK) items.reserve(countOf(word));
                const size_t close = closeOf(word);
                ++_at;
                while (_at < close) read(items.emplace_back(), depth + 1);
                _at = close + 1;
                return;
            }
            case '"':
                out = stringAt(word);
                ++_at;
                return;
            case 'l': {
                // The reference reader gives non-negative integers the unsigned kind.
                const auto v = std::bit_cast<int64_t>(_tape[_at + 1]);
                if (v >= 0) out = static_cast<uint64_t>(v);
                else out = v;
                _at += 2;
                return;
            }
            case 'u':
                out = _tape[_at + 1];
                _at += 2;
                return;
            case 'd':
                out = std::bit_cast<double>(_tape[_at + 1]);
                _at += 2;
                return;
            case 't':
                out = true;
                ++_at;
                return;
            case 'f':
                out = false;
                ++_at;
                return;
            default:
                out = nullptr;
                ++_at;
                return;
        }
    }

    // A repeated key keeps its first place and takes the last value, as the
    // reference reader's member lookup does.
    void readMembers(Json::object_t& members, uint64_t word, int depth) {
        // A count past the field's width is saturated: no size to go by.
        const size_t count = countOf(word);
        const bool known = count < simdjson::internal::JSON_COUNT_MASK;
        const size_t close = closeOf(word);
        if (known) members.reserve(count);
        ++_at;
        auto fresh = [&](std::string_view key) -> Json& {
            return members.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple())
                .second;
        };
        if (count > kIndexedMembers) {
            // Large objects get an index; its keys view the reader's strings.
            std::unordered_map<std::string_view, size_t> index(known ? count : 0);
            while (_at < close) {
                const std::string_view key = stringAt(_tape[_at++]);
                auto [it, isNew] = index.try_emplace(key, members.size());
                read(isNew ? fresh(key) : (members.begin() + static_cast<std::ptrdiff_t>(it->second))->second, depth);
            }
        } else {
            // Small ones keep a sketch of the keys seen: a key whose bit is
            // not set yet is new, and only the others are looked up.
            uint64_t seen = 0;
            while (_at < close) {
                const std::string_view key = stringAt(_tape[_at++]);
                const unsigned first = key.empty() ? 0 : static_cast<unsigned char>(key.front());
                const unsigned last = key.empty() ? 0 : static_cast<unsigned char>(key.back());
                const uint64_t bit = uint64_t{1} << (((first * 31 + last) * 7 + key.size()) & 63);
                Json* slot = nullptr;
                if (seen & bit) {
                    for (auto& m : members) {
                        if (std::string_view(m.first) == key) {
                            slot = &m.second;
                            break;
                        }
                    }
                }
                seen |= bit;
                read(slot ? *slot : fresh(key), depth);
            }
        }
        _at = close + 1;
    }

    const uint64_t* _tape;
    const uint8_t* _strings;
    size_t _at = 0;
};

// The reference reader, for what the fast one refuses (integers beyond 64
// bits become doubles there, a leading byte order mark is skipped), so that
// both give the same answer; the depth bound holds here too.
Json parseSlow(std::string_view text) {
    try {
        return Json::parse(
            text.begin(), text.end(),
            [](int depth, Json::parse_event_t event, Json&) {
                if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
                    depth >= kJsonMaxDepth)
                    throw TooDeep{};
                return true;
            },
            false);
    } catch (const TooDeep&) {
        return Json(Json::value_t::discarded);
    }
}

bool validUtf8(const unsigned char* p, const unsigned char* end) {
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        size_t n;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) n = 1;
        else if (c == 0xE0) n = 2, lo = 0xA0;
        else if (c == 0xED) n = 2, hi = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF) n = 2;
        else if (c == 0xF0) n = 3, lo = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) n = 3;
        else if (c == 0xF4) n = 3, hi = 0x8F;
        else return false;
        if (static_cast<size_t>(end - p) <= n) return false;
        if (p[1] < lo || p[1] > hi) return false;
        for (size_t i = 2; i <= n; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        p += n + 1;
    }
    return true;
}

void appendString(const std::string& s, std::string& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    bool wide = false;
    for (const auto* q = p; q < end; ++q) {
        if (*q >= 0x80) {
            wide = true;
            break;
        }
    }
    if (wide && !validUtf8(p, end)) {
        // Replacement of broken sequences is the reference writer's own.
        out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    const auto* run = p;
    for (; p < end; ++p) {
        const unsigned char c = *p;
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
        run = p + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                const char esc[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
                out.append(esc, 6);
            }
        }
    }
    out.append(reinterpret_cast<const char*>(run), static_cast<size_t>(end - run));
    out.push_back('"');
}

template <class T>
void appendInteger(T v, std::string& out) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

}  // namespace

Json parseJsonText(std::string_view text, size_t readable) {
    thread_local simdjson::dom::parser reused;
    std::unique_ptr<simdjson::dom::parser> own;
    simdjson::dom::parser* parser = &reused;
    if (text.size() > kReusedCapacity) {
        own = std::make_unique<simdjson::dom::parser>();
        parser = own.get();
    }
    if (parser->max_depth() != kReaderDepth || parser->capacity() < text.size()) {
        if (parser->allocate(std::max(text.size(), parser->capacity()), kReaderDepth)) return parseSlow(text);
    }
    auto doc = parser->parse(text.data(), text.size(), readable < simdjson::SIMDJSON_PADDING);
    if (doc.error() == simdjson::DEPTH_ERROR) return Json(Json::value_t::discarded);
    if (doc.error()) return parseSlow(text);
    try {
        Json out;
        TapeWalk(parser->doc).root(out);
        return out;
    } catch (const TooDeep&) {
        return Json(Json::value_t::discarded);
    }
}

void appendJsonText(const Json& v, std::string& out) {
    switch (v.type()) {
        case Json::value_t::null: out += "null"; return;
        case Json::value_t::boolean: out += v.get<bool>() ? "true" : "false"; return;
        case Json::value_t::number_integer: appendInteger(v.get<int64_t>(), out); return;
        case Json::value_t::number_unsigned: appendInteger(v.get<uint64_t>(), out); return;
        case Json::value_t::number_float: {
            const double d = v.get<double>();
            if (!std::isfinite(d)) {
                out += "null";
                return;
            }
            // The reference writer's own shortest form, so that both agree digit for digit.
            char buf[64];
            char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, d);
            out.append(buf, end);
            return;
        }
        case Json::value_t::string: appendString(v.get_ref<const std::string&>(), out); return;
        case Json::value_t::array: {
            out.push_back('[');
            bool first = true;
            for (const auto& item : v.get_ref<const Json::array_t&>()) {
                if (!first) out.push_back(',');
                first = false;
                appendJsonText(item, out);
            }
            out.push_back(']');
            return;
        }
        case Json::value_t::object: {
            out.push_back('{');
            bool first = true;
            for (const auto& [key, item] : v.get_ref<const Json::object_t&>()) {
                if (!first) out.push_back(',');
                first = false;
                appendString(key, out);
                out.push_back(':');
                appendJsonText(item, out);
            }
            out.push_back('}');
            return;
        }
        case Json::value_t::binary:
        case Json::value_t::discarded: break;
    }
    out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string dumpJsonText(const Json& v) {
    std::string out;
    appendJsonText(v, out);
    return out;
}

}  // namespace zentrove::platform
