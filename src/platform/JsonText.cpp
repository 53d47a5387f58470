#include "platform/JsonText.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

namespace zentrove::platform {

static_assert(kJsonReadAhead >= simdjson::SIMDJSON_PADDING);

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Texts up to this size reuse one reader's buffers; larger ones get their
// own, so that one big body does not keep its memory for good.
constexpr size_t kReusedCapacity = 256 * 1024;

struct TooDeep {};

// The reader counts depth its own way (a value inside the deepest container
// counts too): it is let go a little deeper, and the bound is kept here.
constexpr size_t kReaderDepth = kJsonMaxDepth + 2;

// The DOM's values into Json; throws TooDeep past the bound.
Json build(element e, int depth);

void buildObject(simdjson::dom::object o, Json::object_t& members, int depth) {
    const size_t count = o.size();
    members.reserve(count);
    // A repeated key keeps its first place and takes the last value, as the
    // reference reader's member lookup does; large objects get an index
    // (its keys view the reader's own copy, which outlives the walk).
    std::unique_ptr<std::unordered_map<std::string_view, size_t>> index;
    if (count > 16) index = std::make_unique<std::unordered_map<std::string_view, size_t>>(count);
    for (auto field : o) {
        const std::string_view key = field.key;
        if (index) {
            auto [it, fresh] = index->try_emplace(key, members.size());
            if (!fresh) {
                (members.begin() + static_cast<std::ptrdiff_t>(it->second))->second = build(field.value, depth);
                continue;
            }
        } else {
            bool repeated = false;
            for (auto& m : members) {
                if (m.first.size() == key.size() && (key.empty() || m.first[0] == key[0]) &&
                    std::string_view(m.first) == key) {
                    m.second = build(field.value, depth);
                    repeated = true;
                    break;
                }
            }
            if (repeated) continue;
        }
        members.emplace_back(std::piecewise_construct, std::forward_as_tuple(key.data(), key.size()),
                             std::forward_as_tuple(build(field.value, depth)));
    }
}

Json build(element e, int depth) {
    switch (e.type()) {
        case element_type::OBJECT: {
            if (depth >= kJsonMaxDepth) throw TooDeep{};
            Json j(Json::value_t::object);
            buildObject(e.get_object().value_unsafe(), j.get_ref<Json::object_t&>(), depth + 1);
            return j;
        }
        case element_type::ARRAY: {
            if (depth >= kJsonMaxDepth) throw TooDeep{};
            Json j(Json::value_t::array);
            auto a = e.get_array().value_unsafe();
            auto& items = j.get_ref<Json::array_t&>();
            items.reserve(a.size());
            for (auto item : a) items.push_back(build(item, depth + 1));
            return j;
        }
        case element_type::INT64: {
            // The reference reader gives non-negative integers the unsigned kind.
            const int64_t v = e.get_int64().value_unsafe();
            if (v >= 0) return Json(static_cast<uint64_t>(v));
            return Json(v);
        }
        case element_type::UINT64: return Json(e.get_uint64().value_unsafe());
        case element_type::DOUBLE: return Json(e.get_double().value_unsafe());
        case element_type::STRING: return Json(std::string(e.get_string().value_unsafe()));
        case element_type::BOOL: return Json(e.get_bool().value_unsafe());
        case element_type::NULL_VALUE: break;
    }
    return Json(nullptr);
}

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
        return build(doc.value_unsafe(), 0);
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
