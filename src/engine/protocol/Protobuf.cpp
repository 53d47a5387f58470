#include "engine/protocol/Protobuf.h"

#include <bit>
#include <cstring>

#include "engine/protocol/ProtocolError.h"

namespace zentrove {

namespace {

using nlohmann::json;

// Deep enough for any real body, shallow enough for the stack.
constexpr int kMaxDepth = 64;

bool isNumberType(const std::string& t) {
    return t == "uInt32" || t == "sInt32" || t == "int32" || t == "uInt64" || t == "sInt64" || t == "float" ||
           t == "double";
}

// A nested message's description: declared inside the enclosing one, else shared.
const json* findMessage(const json& enclosing, const json& set, const std::string& type) {
    auto m = enclosing.find("__messages");
    if (m != enclosing.end() && m->is_object()) {
        auto it = m->find(type);
        if (it != m->end() && it->is_object()) return &*it;
    }
    auto it = set.find("message " + type);
    if (it != set.end() && it->is_object()) return &*it;
    return nullptr;
}

int64_t toInt(const json& v) {
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) return static_cast<int64_t>(v.get<double>());
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        try {
            return std::stoll(v.get<std::string>());
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

double toDouble(const json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    return 0;
}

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

class Encoder {
public:
    explicit Encoder(const json& set) : _set(set) {}

    bool message(Bytes& out, const json& desc, const json& msg, int depth) {
        if (depth > kMaxDepth || !msg.is_object()) return false;
        for (const auto& [name, value] : msg.items()) {
            if (name == "__tags" || name == "__messages") continue;
            auto f = desc.find(name);
            if (f == desc.end() || !f->is_object()) continue;
            const std::string option = f->value("option", "");
            const std::string type = f->value("type", "");
            const json& tagJ = (*f)["tag"];
            if (!tagJ.is_number_integer()) continue;
            const uint64_t tag = tagJ.get<uint64_t>();
            if (option == "repeated") {
                if (!value.is_array() || value.empty()) continue;
                if (isNumberType(type)) {
                    Protobuf::writeVarint(out, (tag << 3) | static_cast<uint64_t>(Protobuf::wireType(type)));
                    Protobuf::writeVarint(out, value.size());
                    for (const auto& e : value) single(out, desc, type, e, depth);
                } else {
                    for (const auto& e : value) {
                        Bytes one;
                        if (!single(one, desc, type, e, depth)) continue;
                        Protobuf::writeVarint(out, (tag << 3) | static_cast<uint64_t>(Protobuf::wireType(type)));
                        out.insert(out.end(), one.begin(), one.end());
                    }
                }
            } else {
                Bytes one;
                if (!single(one, desc, type, value, depth)) continue;
                Protobuf::writeVarint(out, (tag << 3) | static_cast<uint64_t>(Protobuf::wireType(type)));
                out.insert(out.end(), one.begin(), one.end());
            }
        }
        return true;
    }

private:
    // The value alone; false when the type cannot be coded (left out).
    bool single(Bytes& out, const json& desc, const std::string& type, const json& v, int depth) {
        if (type == "uInt32") {
            Protobuf::writeVarint(out, static_cast<uint64_t>(toInt(v)) & 0xFFFFFFFFu);
        } else if (type == "int32" || type == "sInt32") {
            Protobuf::writeVarint(out, Protobuf::zigzag(toInt(v)));
        } else if (type == "float") {
            writeLE(out, static_cast<float>(toDouble(v)));
        } else if (type == "double") {
            writeLE(out, toDouble(v));
        } else if (type == "string") {
            std::string s = v.is_string() ? v.get<std::string>() : v.dump();
            Protobuf::writeVarint(out, s.size());
            out.insert(out.end(), s.begin(), s.end());
        } else if (type == "uInt64" || type == "sInt64") {
            return false;
        } else {
            const json* nested = findMessage(desc, _set, type);
            if (!nested) return false;
            Bytes inner;
            if (!message(inner, *nested, v, depth + 1)) return false;
            Protobuf::writeVarint(out, inner.size());
            out.insert(out.end(), inner.begin(), inner.end());
        }
        return true;
    }

    const json& _set;
};

class Decoder {
public:
    Decoder(const json& set, const uint8_t* data, size_t size) : _set(set), _p(data), _end(data + size) {}

    json message(const json& desc, const uint8_t* end, int depth) {
        if (depth > kMaxDepth) throw ProtocolError("schema body nested too deeply");
        json obj = json::object();
        const json* tags = nullptr;
        auto t = desc.find("__tags");
        if (t != desc.end() && t->is_object()) tags = &*t;
        while (_p < end) {
            uint64_t key = varint(end);
            uint64_t tag = key >> 3;
            std::string name;
            if (tags) {
                auto it = tags->find(std::to_string(tag));
                if (it != tags->end() && it->is_string()) name = it->get<std::string>();
            }
            auto f = name.empty() ? desc.end() : desc.find(name);
            if (f == desc.end() || !f->is_object()) throw ProtocolError("unknown tag " + std::to_string(tag));
            const std::string option = f->value("option", "");
            const std::string type = f->value("type", "");
            if (option == "repeated") {
                json& arr = obj[name];
                if (!arr.is_array()) arr = json::array();
                if (isNumberType(type)) {
                    uint64_t count = varint(end);
                    if (count > static_cast<uint64_t>(end - _p)) throw ProtocolError("truncated repeated field " + name);
                    for (uint64_t i = 0; i < count; ++i) arr.push_back(single(desc, type, end, depth));
                } else {
                    arr.push_back(single(desc, type, end, depth));
                }
            } else {
                obj[name] = single(desc, type, end, depth);
            }
        }
        return obj;
    }

    const uint8_t* end() const { return _end; }

private:
    uint64_t varint(const uint8_t* end) {
        uint64_t value = 0;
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
        std::memcpy(&v, raw, sizeof(T));
        return v;
    }

    json single(const json& desc, const std::string& type, const uint8_t* end, int depth) {
        if (type == "uInt32") return varint(end);
        if (type == "int32" || type == "sInt32") return Protobuf::unzigzag(varint(end));
        if (type == "float") return static_cast<double>(readLE<float>(end));
        if (type == "double") return readLE<double>(end);
        if (type == "string") {
            uint64_t len = varint(end);
            if (len > static_cast<uint64_t>(end - _p)) throw ProtocolError("truncated string");
            std::string s(reinterpret_cast<const char*>(_p), static_cast<size_t>(len));
            _p += len;
            return s;
        }
        if (type == "uInt64" || type == "sInt64") throw ProtocolError("64-bit fields are not supported");
        const json* nested = findMessage(desc, _set, type);
        if (!nested) throw ProtocolError("unknown message type " + type);
        uint64_t len = varint(end);
        if (len > static_cast<uint64_t>(end - _p)) throw ProtocolError("truncated nested message");
        if (len == 0) return false;
        const uint8_t* innerEnd = _p + len;
        json v = message(*nested, innerEnd, depth + 1);
        _p = innerEnd;
        return v;
    }

    const json& _set;
    const uint8_t* _p;
    const uint8_t* _end;
};

const json* routeDesc(const json& set, const std::string& route) {
    auto it = set.find(route);
    if (it == set.end() || !it->is_object()) return nullptr;
    return &*it;
}

}  // namespace

int Protobuf::wireType(const std::string& type) {
    if (type == "uInt32" || type == "sInt32" || type == "int32") return 0;
    if (type == "double") return 1;
    if (type == "float") return 5;
    return 2;
}

void Protobuf::init(const nlohmann::json& protos) {
    _clients = json::object();
    _servers = json::object();
    if (!protos.is_object()) return;
    auto c = protos.find("client");
    if (c != protos.end() && c->is_object()) _clients = *c;
    auto s = protos.find("server");
    if (s != protos.end() && s->is_object()) _servers = *s;
}

bool Protobuf::hasClient(const std::string& route) { return routeDesc(_clients, route) != nullptr; }
bool Protobuf::hasServer(const std::string& route) { return routeDesc(_servers, route) != nullptr; }

std::optional<Bytes> Protobuf::encode(const std::string& route, const nlohmann::json& msg) {
    const json* desc = routeDesc(_clients, route);
    if (!desc) return std::nullopt;
    Bytes out;
    Encoder(_clients).message(out, *desc, msg, 0);
    return out;
}

std::optional<nlohmann::json> Protobuf::decode(const std::string& route, const uint8_t* data, size_t size) {
    const json* desc = routeDesc(_servers, route);
    if (!desc) return std::nullopt;
    Decoder d(_servers, data, size);
    return d.message(*desc, d.end(), 0);
}

void Protobuf::writeVarint(Bytes& out, uint64_t value) {
    do {
        uint8_t b = value & 0x7F;
        value >>= 7;
        if (value) b |= 0x80;
        out.push_back(b);
    } while (value);
}

}  // namespace zentrove
