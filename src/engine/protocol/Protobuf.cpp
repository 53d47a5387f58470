/*
 * Encodes and decodes message bodies by the schemas that came with the last handshake.
 * Protobuf::init compiles the client and server descriptions into two process-wide sets, so a
 * later handshake replaces the schemas for every user. Encoder walks a JSON object and looks its
 * members up by name; Decoder walks the bytes and looks fields up by tag. Both recurse into nested
 * messages with a depth limit. Values that do not fit their field throw EncodeError, and malformed
 * bytes throw ProtocolError.
 */
#include "engine/protocol/Protobuf.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/protocol/ProtocolError.h"
#include "engine/utils/LooseValue.h"

namespace zentrove {

namespace {

using json = zentrove::Json;

// Deep enough for any real body, shallow enough for the stack.
constexpr int kMaxDepth = 64;
// Tags 0 to 63 are looked up in an array, 64 and above in the hash map.
constexpr uint64_t kSmallTags = 64;

// A nested message's description: declared inside the enclosing one, else shared.
const json* findMessage(const json& enclosing, const json& set, const std::string& type) {
    auto m = enclosing.find("__messages");
    if (m != enclosing.end() && m->is_object()) {
        auto it = m->find(type);
        if (it != m->end() && it->is_object()) return &*it;
    }
    // Shared descriptions lie beside the routes in the set, under a key starting with "message ";
    // build leaves those out of the routes.
    auto it = set.find("message " + type);
    if (it != set.end() && it->is_object()) return &*it;
    return nullptr;
}

// A schema's text entry; the server's schemas are outside input, so a wrong type gives "".
std::string textOf(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A number the client sends, read loosely: booleans as 1 and 0, texts as the
// loose reader reads them; what is no number at all goes out as 0.
double numberOf(const json& v) {
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number()) return v.get<double>();
    return LooseValue::number(v).value_or(0);
}

std::string shown(const json& v) {
    // The JSON writer prints these values as null, which would hide the cause in an error text.
    if (v.is_number_float() && !std::isfinite(v.get<double>()))
        return std::isnan(v.get<double>()) ? "NaN" : (v.get<double>() > 0 ? "Infinity" : "-Infinity");
    return v.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A whole number within [low, high]; anything else is refused, not wrapped or clamped.
int64_t wholeIn(const std::string& field, const std::string& type, const json& v, int64_t low, int64_t high) {
    const double n = numberOf(v);
    if (!std::isfinite(n))
        throw EncodeError("field " + field + " (" + type + "): " + shown(v) + " is not a finite number");
    // Cut toward zero before the range check: 3.9 becomes 3, and -0.5 passes a lower bound of 0 as
    // 0.
    const double cut = std::trunc(n);
    if (cut < static_cast<double>(low) || cut > static_cast<double>(high))
        throw EncodeError("field " + field + " (" + type + "): " + shown(v) + " is outside " + std::to_string(low) +
                          " to " + std::to_string(high));
    return static_cast<int64_t>(cut);
}

// Checks the limit before the caller narrows the value, so a float field is never written as
// infinity: 1e39 is refused for a float but accepted for a double.
double realIn(const std::string& field, const std::string& type, const json& v, double limit) {
    const double n = numberOf(v);
    if (!std::isfinite(n))
        throw EncodeError("field " + field + " (" + type + "): " + shown(v) + " is not a finite number");
    if (std::fabs(n) > limit) throw EncodeError("field " + field + " (" + type + "): " + shown(v) + " is out of range");
    return n;
}

// Writes the low byte first on every host: the float 1.0 goes out as 00 00 80 3F.
template <class T>
void writeLE(Bytes& out, T value) {
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
        for (size_t i = sizeof(T); i-- > 0;) out.push_back(raw[i]);
    } else {
        out.insert(out.end(), raw, raw + sizeof(T));
    }
}

// Int64 is recognised but not carried: the encoder leaves such fields out and the decoder throws
// on them.
enum class Kind { UInt32, SInt32, Float, Double, String, Int64, Message };

struct CompiledMessage;

struct Field {
    std::string name;
    bool repeated = false;
    Kind kind = Kind::Message;
    // Tag 5 on a string (wire type 2) gives 5 * 8 + 2 = 42.
    uint64_t key = 0;                         // tag << 3 | wire type
    // Not owned: it points to an entry held by the same CompiledSet.
    const CompiledMessage* nested = nullptr;  // message fields; none when the type is unknown
    std::string typeName;
};

// A description turned into lookups by name and by tag, made once per handshake.
struct CompiledMessage {
    // The lookups below keep indexes, not pointers, because this vector still grows while they are
    // filled.
    std::vector<Field> fields;
    std::unordered_map<std::string, size_t> byName;
    std::unordered_map<uint64_t, size_t> byTag;
    // The same for the small tags real schemas use, without hashing: field index or -1.
    std::vector<int> smallTags;

    // Null for a tag the schema does not list; the decoder treats that as an error.
    const Field* fieldOfTag(uint64_t tag) const {
        if (tag < smallTags.size()) return smallTags[tag] < 0 ? nullptr : &fields[static_cast<size_t>(smallTags[tag])];
        auto it = byTag.find(tag);
        return it == byTag.end() ? nullptr : &fields[it->second];
    }
};

Kind kindOf(const std::string& t) {
    if (t == "uInt32") return Kind::UInt32;
    if (t == "int32" || t == "sInt32") return Kind::SInt32;
    if (t == "float") return Kind::Float;
    if (t == "double") return Kind::Double;
    if (t == "string") return Kind::String;
    if (t == "uInt64" || t == "sInt64") return Kind::Int64;
    // Any other name is taken for a message type; if no description is found for it, nested stays
    // null.
    return Kind::Message;
}

// Decides the layout of repeated fields: numbers share one key, strings and messages repeat it.
// Encoder and Decoder must agree on this.
bool isNumber(Kind k) { return k != Kind::String && k != Kind::Message; }

class CompiledSet {
public:
    void build(const json& set) {
        // Frees the messages of the previous schemas, so pointers from route must not be kept
        // across a handshake. The keys are addresses inside the old JSON, and a new description
        // could lie at the same one.
        _byDesc.clear();
        _routes.clear();
        for (const auto& [key, desc] : set.items()) {
            // Shared messages are no routes; they are compiled when a field first refers to them.
            if (!desc.is_object() || key.rfind("message ", 0) == 0) continue;
            _routes[key] = compile(desc, set);
        }
    }
    const CompiledMessage* route(const std::string& r) const {
        auto it = _routes.find(r);
        return it == _routes.end() ? nullptr : it->second;
    }

private:
    const CompiledMessage* compile(const json& desc, const json& set) {
        // Each description is compiled once. A type that contains itself finds its own unfinished
        // entry here, which ends the recursion.
        auto found = _byDesc.find(&desc);
        if (found != _byDesc.end()) return found->second.get();
        auto owned = std::make_unique<CompiledMessage>();
        CompiledMessage* m = owned.get();
        _byDesc.emplace(&desc, std::move(owned));  // before the fields: types may refer to themselves
        for (const auto& [name, f] : desc.items()) {
            if (name == "__tags" || name == "__messages" || !f.is_object()) continue;
            auto tag = f.find("tag");
            // A field without a usable tag is left out, so the encoder skips that member like an
            // unknown one.
            if (tag == f.end() || !tag->is_number_integer() || tag->get<int64_t>() < 0) continue;
            Field field;
            field.name = name;
            field.repeated = textOf(f, "option") == "repeated";
            field.typeName = textOf(f, "type");
            field.kind = kindOf(field.typeName);
            field.key = (tag->get<uint64_t>() << 3) | static_cast<uint64_t>(Protobuf::wireType(field.typeName));
            if (field.kind == Kind::Message) {
                if (const json* nested = findMessage(desc, set, field.typeName)) field.nested = compile(*nested, set);
            }
            m->byName[name] = m->fields.size();
            m->fields.push_back(std::move(field));
        }
        // Decoding relies on this table alone: a field missing from it can still be sent, but its
        // tag is unknown on receipt. An entry "1": "name" makes tag 1 lead to the field called
        // name.
        auto tags = desc.find("__tags");
        if (tags != desc.end() && tags->is_object()) {
            for (const auto& [tagText, name] : tags->items()) {
                if (!name.is_string()) continue;
                auto f = m->byName.find(name.get<std::string>());
                if (f == m->byName.end()) continue;
                try {
                    // Text that is no number, or one too large, throws; only that entry is lost.
                    m->byTag[std::stoull(tagText)] = f->second;
                } catch (...) {
                }
            }
        }
        m->smallTags.assign(kSmallTags, -1);
        for (const auto& [tag, index] : m->byTag)
            if (tag < kSmallTags) m->smallTags[tag] = static_cast<int>(index);
        return m;
    }

    // Owns the compiled messages. Each sits behind its own pointer, so its address holds while the
    // map grows.
    std::map<const json*, std::unique_ptr<CompiledMessage>> _byDesc;
    std::map<std::string, const CompiledMessage*> _routes;
};

// The schemas of the last handshake, compiled: what the client sends, what it receives.
CompiledSet _clients;
CompiledSet _servers;

// Writes members in the order the message holds them, not in schema order. Members the schema does
// not know are dropped.
class Encoder {
public:
    void message(Bytes& out, const CompiledMessage& desc, const json& msg, int depth) {
        // Writes nothing for a value that is no object or lies too deep; as a nested message that
        // leaves a length of 0.
        if (depth > kMaxDepth || !msg.is_object()) return;
        for (const auto& [name, value] : msg.items()) {
            auto it = desc.byName.find(name);
            if (it == desc.byName.end()) continue;
            const Field& f = desc.fields[it->second];
            // Skipped before the key is written, since a key without a value would make the reader
            // take the next bytes for it. It also means single can rely on nested being set.
            if (f.kind == Kind::Int64 || (f.kind == Kind::Message && !f.nested)) continue;
            if (f.repeated) {
                if (!value.is_array() || value.empty()) continue;
                if (isNumber(f.kind)) {
                    // One key, then the number of elements, not of bytes: [1, 2, 3] in a uInt32
                    // field with tag 2 becomes 10 03 01 02 03 in hex.
                    Protobuf::writeVarint(out, f.key);
                    Protobuf::writeVarint(out, value.size());
                    for (const auto& e : value) single(out, f, e, depth);
                } else {
                    for (const auto& e : value) {
                        Protobuf::writeVarint(out, f.key);
                        single(out, f, e, depth);
                    }
                }
            } else {
                Protobuf::writeVarint(out, f.key);
                single(out, f, value, depth);
            }
        }
    }

private:
    void single(Bytes& out, const Field& f, const json& v, int depth) {
        switch (f.kind) {
            case Kind::UInt32:
                Protobuf::writeVarint(
                    out, static_cast<uint64_t>(wholeIn(f.name, f.typeName, v, 0, Protobuf::UINT32_MAX_VALUE)));
                break;
            case Kind::SInt32:
                // Zigzag keeps small negative numbers short: -1 is written as 1, and 1 as 2.
                Protobuf::writeVarint(out, Protobuf::zigzag(wholeIn(f.name, f.typeName, v, Protobuf::SINT32_MIN_VALUE,
                                                                    Protobuf::SINT32_MAX_VALUE)));
                break;
            case Kind::Float:
                writeLE(out, static_cast<float>(realIn(f.name, f.typeName, v, std::numeric_limits<float>::max())));
                break;
            case Kind::Double: writeLE(out, realIn(f.name, f.typeName, v, std::numeric_limits<double>::max())); break;
            case Kind::String: {
                if (v.is_string()) {
                    const std::string& s = v.get_ref<const std::string&>();
                    // The length counts bytes, not characters.
                    Protobuf::writeVarint(out, s.size());
                    out.insert(out.end(), s.begin(), s.end());
                } else {
                    // Any other value goes out as its JSON text: the number 12 as "12", null as
                    // "null".
                    std::string s = v.dump();
                    Protobuf::writeVarint(out, s.size());
                    out.insert(out.end(), s.begin(), s.end());
                }
                break;
            }
            case Kind::Int64: break;
            case Kind::Message: {
                // Coded in place behind a length slot sized for small bodies, moved when larger.
                const size_t lenAt = out.size();
                out.push_back(0);
                message(out, *f.nested, v, depth + 1);
                const size_t len = out.size() - lenAt - 1;
                if (len < 128) {
                    out[lenAt] = static_cast<uint8_t>(len);
                } else {
                    // A length of 300 needs two bytes, AC 02: the first fills the slot, the second
                    // is inserted and moves the body up by one.
                    Bytes prefix;
                    Protobuf::writeVarint(prefix, len);
                    out[lenAt] = prefix[0];
                    out.insert(out.begin() + static_cast<std::ptrdiff_t>(lenAt + 1), prefix.begin() + 1, prefix.end());
                }
                break;
            }
        }
    }
};

// All nesting levels share the cursor _p, while each gets its own end. No read goes past that end,
// so end - _p is never negative and can be cast to an unsigned type.
class Decoder {
    static constexpr size_t kAbsent = static_cast<size_t>(-1);

public:
    // Borrows the bytes; they must outlive the decoder.
    Decoder(const uint8_t* data, size_t size) : _p(data), _end(data + size) {}

    json message(const CompiledMessage& desc, const uint8_t* end, int depth) {
        if (depth > kMaxDepth) throw ProtocolError("schema body nested too deeply");
        json obj = json::object();
        // Members are appended directly, without a search by name, so the slots below are what
        // keeps each field to one member.
        auto& fields = obj.get_ref<json::object_t&>();
        // Where each field's member is, once it is there: a field seen again
        // (a repeated one, or a single one sent twice) goes to the same member.
        constexpr size_t kInline = 32;
        size_t inlineSlots[kInline];
        std::vector<size_t> moreSlots;
        size_t* slots = inlineSlots;
        if (desc.fields.size() > kInline) {
            moreSlots.resize(desc.fields.size());
            slots = moreSlots.data();
        }
        std::fill(slots, slots + desc.fields.size(), kAbsent);
        auto memberOf = [&](const Field& f) -> json& {
            // The field's index comes from its address, so f must be an element of desc.fields and
            // not a copy.
            size_t& slot = slots[static_cast<size_t>(&f - desc.fields.data())];
            if (slot == kAbsent) {
                slot = fields.size();
                fields.emplace_back(f.name, json());
            }
            // Valid only until another member is appended to this object. Nested messages append
            // to their own object, so arr below stays usable while its elements are read.
            return (fields.begin() + static_cast<std::ptrdiff_t>(slot))->second;
        };
        while (_p < end) {
            const uint64_t key = varint(end);
            const Field* found = desc.fieldOfTag(key >> 3);
            // An unknown field ends the decoding instead of being skipped. The wire type in the
            // low three bits is not looked at; the schema decides how the value is read.
            if (!found) throw ProtocolError("unknown tag " + std::to_string(key >> 3));
            const Field& f = *found;
            if (f.repeated) {
                json& arr = memberOf(f);
                if (!arr.is_array()) arr = json::array();
                if (isNumber(f.kind)) {
                    uint64_t count = varint(end);
                    // Every element takes at least one byte, so a count above the bytes left must
                    // be wrong and is refused before the loop starts.
                    if (count > static_cast<uint64_t>(end - _p))
                        throw ProtocolError("truncated repeated field " + f.name);
                    for (uint64_t i = 0; i < count; ++i) arr.push_back(single(f, end, depth));
                } else {
                    arr.push_back(single(f, end, depth));
                }
            } else {
                json value = single(f, end, depth);
                // A single field that arrives twice keeps its last value.
                memberOf(f) = std::move(value);
            }
        }
        return obj;
    }

    const uint8_t* end() const { return _end; }

private:
    uint64_t varint(const uint8_t* end) {
        // Short cut for values below 128, which take one byte.
        if (_p < end && *_p < 128) return *_p++;
        uint64_t value = 0;
        // Ten groups of seven bits cover 64 bits. The groups come low first: AC 02 gives 44 + 2 *
        // 128 = 300.
        for (int i = 0; i < 10; ++i) {
            if (_p >= end) throw ProtocolError("truncated varint");
            uint8_t b = *_p++;
            value |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
            if (b < 128) return value;
        }
        throw ProtocolError("varint too long");
    }

    template <class T>
    T readLE(const uint8_t* end) {
        if (static_cast<size_t>(end - _p) < sizeof(T)) throw ProtocolError("truncated number");
        uint8_t raw[sizeof(T)];
        if constexpr (std::endian::native == std::endian::big) {
            for (size_t i = 0; i < sizeof(T); ++i) raw[sizeof(T) - 1 - i] = _p[i];
        } else {
            std::memcpy(raw, _p, sizeof(T));
        }
        _p += sizeof(T);
        T v;
        // Copied out rather than read through a cast pointer, as the bytes may lie at any
        // alignment.
        std::memcpy(&v, raw, sizeof(T));
        return v;
    }

    // Reads one value and leaves _p just behind it. For a repeated field it is called once per
    // element. A uInt32 of 4294967295 comes back as -1.
    json single(const Field& f, const uint8_t* end, int depth) {
        switch (f.kind) {
            // Integers are held as signed 32-bit values, whatever width arrived.
            case Kind::UInt32: return static_cast<int32_t>(static_cast<uint32_t>(varint(end)));
            case Kind::SInt32: return static_cast<int32_t>(Protobuf::unzigzag(varint(end)));
            case Kind::Float: return static_cast<double>(readLE<float>(end));
            case Kind::Double: return readLE<double>(end);
            case Kind::String: {
                uint64_t len = varint(end);
                if (len > static_cast<uint64_t>(end - _p)) throw ProtocolError("truncated string");
                json s = std::string(reinterpret_cast<const char*>(_p), static_cast<size_t>(len));
                _p += len;
                return s;
            }
            case Kind::Int64: throw ProtocolError("64-bit fields are not supported");
            case Kind::Message: break;
        }
        if (!f.nested) throw ProtocolError("unknown message type " + f.typeName);
        uint64_t len = varint(end);
        if (len > static_cast<uint64_t>(end - _p)) throw ProtocolError("truncated nested message");
        // An empty nested message becomes false, not an empty object, so receivers must expect
        // both kinds.
        if (len == 0) return false;
        const uint8_t* innerEnd = _p + len;
        json v = message(*f.nested, innerEnd, depth + 1);
        _p = innerEnd;
        return v;
    }

    const uint8_t* _p;
    const uint8_t* _end;
};

}  // namespace

// 0 is a varint, 1 eight bytes, 5 four bytes, and 2 a length followed by that many bytes, which is
// also the answer for message names and unknown types.
int Protobuf::wireType(const std::string& type) {
    if (type == "uInt32" || type == "sInt32" || type == "int32") return 0;
    if (type == "double") return 1;
    if (type == "float") return 5;
    return 2;
}

void Protobuf::init(const Json& protos) {
    // Static because setOf returns a reference to it. A missing or malformed part counts as an
    // empty set, which removes the routes of the handshake before.
    static const json none = json::object();
    auto setOf = [&](const char* key) -> const json& {
        if (!protos.is_object()) return none;
        auto it = protos.find(key);
        return it != protos.end() && it->is_object() ? *it : none;
    };
    _clients.build(setOf("client"));
    _servers.build(setOf("server"));
}

bool Protobuf::hasClient(const std::string& route) { return _clients.route(route) != nullptr; }
bool Protobuf::hasServer(const std::string& route) { return _servers.route(route) != nullptr; }

// nullopt means that the route has no client schema; an empty result means that it has one but no
// member was written. If a field throws, the bytes written so far are discarded.
std::optional<Bytes> Protobuf::encode(const std::string& route, const Json& msg) {
    const CompiledMessage* desc = _clients.route(route);
    if (!desc) return std::nullopt;
    Bytes out;
    Encoder().message(out, *desc, msg, 0);
    return out;
}

// nullopt when the route has no server schema. With a schema, zero bytes decode to an empty
// object.
std::optional<Json> Protobuf::decode(const std::string& route, const uint8_t* data, size_t size) {
    const CompiledMessage* desc = _servers.route(route);
    if (!desc) return std::nullopt;
    Decoder d(data, size);
    return d.message(*desc, d.end(), 0);
}

void Protobuf::writeVarint(Bytes& out, uint64_t value) {
    // The test comes last so that 0 still writes one byte. 1000 becomes E8 07: the low seven bits
    // with the continuation bit set, then 7.
    do {
        uint8_t b = value & 0x7F;
        value >>= 7;
        if (value) b |= 0x80;
        out.push_back(b);
    } while (value);
}

}  // namespace zentrove
