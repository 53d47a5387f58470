/*
 * Turns AMF 3 bytes into JSON and back. Reader walks the bytes recursively through value(),
 * filling tables of strings, objects and traits that later references index; each read() or
 * write() starts with empty tables. A short reference can stand for a large value, so Reader
 * charges values, text and kept copies against limits, and a failure reaches read() as a
 * DecodeError. Writer has to number strings and traits in the order a reader meets them, and never
 * refers back to objects. JSON has fewer types, so dates come back as numbers and XML as text.
 */
#include "platform/amf/Amf3.h"

#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "platform/text/Utf8.h"

namespace zentrove::platform {

namespace {

using json = Json;

// The values are the bytes on the wire, so they cannot be renumbered. Reader takes all of them,
// Writer emits only some.
enum Marker : uint8_t {
    UNDEFINED = 0x00,
    NUL = 0x01,
    FALSE_ = 0x02,
    TRUE_ = 0x03,
    INTEGER = 0x04,
    DOUBLE = 0x05,
    STRING = 0x06,
    XML_DOC = 0x07,
    DATE = 0x08,
    ARRAY = 0x09,
    OBJECT = 0x0A,
    XML = 0x0B,
    BYTE_ARRAY = 0x0C,
    VECTOR_INT = 0x0D,
    VECTOR_UINT = 0x0E,
    VECTOR_DOUBLE = 0x0F,
    VECTOR_OBJECT = 0x10,
    DICTIONARY = 0x11,
};

// A signed integer of 29 bits runs from -268435456 to 268435455; Writer sends integers outside
// that range as doubles.
constexpr int32_t INT_MIN29 = -(1 << 28);
constexpr int32_t INT_MAX29 = (1 << 28) - 1;

// Thrown by fail() and caught in Amf3::read(). It does not derive from std::exception, so a
// handler for that type would miss it.
struct DecodeError {
    std::string message;
    bool overLimit = false;
};

// Replaces bytes that are not UTF-8 by U+FFFD, so every text is safe to dump.
std::string sanitizeUtf8(const uint8_t* p, size_t n) {
    std::string out;
    out.reserve(n);
    size_t i = 0;
    while (i < n) {
        const size_t start = i;
        // The loop ends only because nextUtf8 moves i on even when it refuses the bytes.
        if (platform::nextUtf8(p, n, i)) out.append(reinterpret_cast<const char*>(p + start), i - start);
        else out.append("\xEF\xBF\xBD");
    }
    return out;
}

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : _p(data), _size(size) {}

    // Reads one value of any type, marker first. Containers call it again with depth + 1, and the
    // check at the top bounds that recursion before it can exhaust the stack.
    json value(size_t depth) {
        if (depth > Amf3::MAX_DEPTH) fail("values nested too deep");
        uint8_t marker = byte();
        switch (marker) {
            case UNDEFINED:
            case NUL: return count(json(nullptr));
            case FALSE_: return count(json(false));
            case TRUE_: return count(json(true));
            case INTEGER: {
                uint32_t u = u29();
                // Bit 28 is the sign of a 29-bit number: 0x1FFFFFFF becomes 536870911 - 536870912
                // = -1, while 0x0FFFFFFF stays 268435455.
                int32_t v = (u & 0x10000000u) ? static_cast<int32_t>(u) - (1 << 29) : static_cast<int32_t>(u);
                return count(json(v));
            }
            case DOUBLE: return count(json(dbl()));
            case STRING: return count(json(string()));
            case XML_DOC:
            case XML: return xml();
            case DATE: return date();
            case ARRAY: return array(depth);
            case OBJECT: return object(depth);
            case BYTE_ARRAY: return byteArray();
            case VECTOR_INT:
            case VECTOR_UINT:
            case VECTOR_DOUBLE:
            case VECTOR_OBJECT: return vector(marker, depth);
            case DICTIONARY: return dictionary(depth);
            default: fail("unknown value marker " + std::to_string(marker));
        }
        return nullptr;
    }

    size_t position() const { return _pos; }

private:
    struct Traits {
        std::vector<std::string> sealed;
        bool dynamic = false;
    };
    // An object-table entry: the value once complete; a cycle meets an incomplete one.
    struct Complex {
        std::shared_ptr<json> value;
        // While the value is being read, these two hold the running totals from its start;
        // endComplex() turns them into its own cost.
        size_t nodes = 0;
        size_t textBytes = 0;
    };

    [[noreturn]] void fail(const std::string& message, bool overLimit = false) {
        throw DecodeError{message + " at byte " + std::to_string(_pos), overLimit};
    }

    void need(size_t n) {
        // _pos never passes _size, so this subtraction cannot wrap, whereas _pos + n could for a
        // large n.
        if (n > _size - _pos) fail("value runs past the end of the data");
    }
    uint8_t byte() {
        need(1);
        return _p[_pos++];
    }
    // Reads a number of one to four bytes. The first three give 7 bits each, with the high bit
    // saying that more follow, and a fourth gives all 8, which makes 29. For example 0x81 0x00 is
    // (1 << 7) | 0 = 128.
    uint32_t u29() {
        uint32_t v = 0;
        for (int i = 0; i < 3; ++i) {
            uint8_t b = byte();
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80)) return v;
        }
        return (v << 8) | byte();
    }
    double dbl() {
        need(8);
        uint64_t bits = 0;
        // Built up from the high byte, so the result does not depend on the byte order of the
        // machine.
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | _p[_pos++];
        return std::bit_cast<double>(bits);
    }
    uint32_t be32() {
        need(4);
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | _p[_pos++];
        return v;
    }
    // Hands the value back so that it can wrap a return; vector() calls it for the charge alone.
    json count(json v, size_t nodes = 1) {
        _nodes += nodes;
        if (_nodes > Amf3::MAX_NODES) fail("too many values", true);
        return v;
    }
    // A reference copies its text again: a short reference to a long text must
    // not be able to fill the memory, so every text made counts.
    void countText(size_t bytes, bool kept = false) {
        // Both totals share one limit. A charge that would pass it is refused before it is added,
        // so the subtraction cannot wrap.
        if (bytes > Amf3::MAX_TEXT_BYTES - _textBytes - _keptBytes) fail("too much text", true);
        (kept ? _keptBytes : _textBytes) += bytes;
    }

    // Reads a text or a reference to an earlier one, told apart by the low bit of the header: 0x07
    // is 3 bytes of text to follow, 0x06 is entry 3 of the table. Keys, class names and string
    // values share that table.
    std::string string() {
        uint32_t h = u29();
        if (!(h & 1)) {
            uint32_t index = h >> 1;
            if (index >= _strings.size()) fail("bad string reference " + std::to_string(index));
            countText(_strings[index].size());
            return _strings[index];
        }
        size_t len = h >> 1;
        need(len);
        countText(len);
        std::string s = sanitizeUtf8(_p + _pos, len);
        _pos += len;
        // The format never numbers the empty text; storing it would shift every later reference.
        if (!s.empty()) _strings.push_back(s);
        return s;
    }

    // Gives the referenced value when the header is a reference, else nothing.
    std::optional<json> reference(uint32_t header) {
        if (header & 1) return std::nullopt;
        uint32_t index = header >> 1;
        if (index >= _objects.size()) fail("bad object reference " + std::to_string(index));
        const Complex& c = _objects[index];
        // The slot belongs to a container that is still open around this reference, and a JSON
        // tree cannot hold such a cycle.
        if (!c.value) fail("reference to an object still being read");
        if (c.nodes > Amf3::MAX_NODES - _nodes) fail("too many values", true);  // before the copy, not after
        countText(c.textBytes);
        // The whole copy is charged, not one value, so references to references cannot multiply
        // for free.
        return count(*c.value, c.nodes);
    }
    // The slot is taken before the members are read, as the format numbers objects.
    size_t beginComplex() {
        // The totals so far are noted here for endComplex() to subtract.
        _objects.push_back(Complex{nullptr, _nodes, _textBytes});
        return _objects.size() - 1;
    }
    json endComplex(size_t slot, json v) {
        // The container counts itself before the cost is worked out: an array of two integers
        // costs 3.
        json out = count(std::move(v));
        // What a later reference to it costs: every value made while reading it.
        _objects[slot].nodes = _nodes - _objects[slot].nodes;
        _objects[slot].textBytes = _textBytes - _objects[slot].textBytes;
        // Keeping the copy costs as much again, at every level of nesting.
        _copied += _objects[slot].nodes;
        if (_copied > Amf3::MAX_COPIES) fail("values nested too deep for their size", true);
        // Kept text has a total of its own. In _textBytes it would become part of the enclosing
        // value's cost and be charged again with each reference to that.
        countText(_objects[slot].textBytes, true);
        _objects[slot].value = std::make_shared<json>(out);
        return out;
    }

    json xml() {
        uint32_t h = u29();
        if (auto r = reference(h)) return *r;
        size_t len = h >> 1;
        need(len);
        // The slot comes before the text is charged, or a later reference to this value would seem
        // to cost no text.
        size_t slot = beginComplex();
        countText(len);
        std::string s = sanitizeUtf8(_p + _pos, len);
        _pos += len;
        return endComplex(slot, json(std::move(s)));
    }
    json date() {
        uint32_t h = u29();
        if (auto r = reference(h)) return *r;
        size_t slot = beginComplex();
        return endComplex(slot, json(dbl()));
    }
    json byteArray() {
        uint32_t h = u29();
        if (auto r = reference(h)) return *r;
        size_t len = h >> 1;
        need(len);
        size_t slot = beginComplex();
        countText(len);
        json::binary_t bin(std::vector<uint8_t>(_p + _pos, _p + _pos + len));
        _pos += len;
        return endComplex(slot, json::binary(std::move(bin)));
    }

    // Reads the named entries, which end at an empty name, then the dense ones. The header's count
    // covers the dense part only.
    json array(size_t depth) {
        uint32_t h = u29();
        if (auto r = reference(h)) return *r;
        size_t dense = h >> 1;
        need(dense);  // every entry takes at least one byte
        size_t slot = beginComplex();
        json named = json::object();
        for (;;) {
            std::string key = string();
            if (key.empty()) break;
            named[key] = value(depth + 1);
        }
        // Without named entries this is a JSON list. With them it becomes an object, and dense
        // entries get their index as key: a = 5 with a dense 7 gives {"a":5,"0":7}. A dense entry
        // replaces a named one of the same key.
        json out;
        if (named.empty()) {
            out = json::array();
            for (size_t i = 0; i < dense; ++i) out.push_back(value(depth + 1));
        } else {
            out = std::move(named);
            for (size_t i = 0; i < dense; ++i) out[std::to_string(i)] = value(depth + 1);
        }
        return endComplex(slot, std::move(out));
    }

    // From bit 0 up, the header's flags say inline object, inline traits, externalizable and
    // dynamic, and the sealed count starts at bit 4. So 0x0B is an inline dynamic object with no
    // sealed members.
    json object(size_t depth) {
        uint32_t h = u29();
        if (auto r = reference(h)) return *r;
        Traits traits;
        if (!(h & 2)) {
            uint32_t index = h >> 2;
            if (index >= _traits.size()) fail("bad traits reference " + std::to_string(index));
            // A copy, not a reference into the table: reading the members may add traits and move
            // the table's storage.
            traits = _traits[index];
        } else if (h & 4) {
            // Only the class itself knows how such a body is laid out, so it cannot even be
            // skipped.
            fail("externalizable objects are not supported");
        } else {
            traits.dynamic = (h & 8) != 0;
            size_t sealedCount = h >> 4;
            string();  // class name: plain data comes back as plain objects
            // Each name takes at least one byte, so a count larger than the data left is refused
            // before the loop.
            need(sealedCount);
            for (size_t i = 0; i < sealedCount; ++i) traits.sealed.push_back(string());
            // Stored before the members are read, since an object nested in them may already refer
            // to these traits.
            _traits.push_back(traits);
        }
        size_t slot = beginComplex();
        json out = json::object();
        // Sealed values come without names, in the order the traits list them.
        for (const auto& name : traits.sealed) out[name] = value(depth + 1);
        if (traits.dynamic) {
            for (;;) {
                std::string key = string();
                if (key.empty()) break;
                out[key] = value(depth + 1);
            }
        }
        return endComplex(slot, std::move(out));
    }

    json vector(uint8_t marker, size_t depth) {
        uint32_t h = u29();
        if (auto r = reference(h)) return *r;
        size_t n = h >> 1;
        byte();  // fixed length: no meaning for plain data
        size_t slot = beginComplex();
        json out = json::array();
        if (marker == VECTOR_OBJECT) {
            string();  // element type name
            need(n);
            for (size_t i = 0; i < n; ++i) out.push_back(value(depth + 1));
        } else {
            size_t width = marker == VECTOR_DOUBLE ? 8 : 4;
            // Dividing avoids n * width, which could overflow a 32-bit size_t. With 20 bytes left,
            // 20 / 8 allows 2 doubles and refuses 3.
            if (n > (_size - _pos) / width) fail("vector runs past the end of the data");
            for (size_t i = 0; i < n; ++i) {
                // The same four bytes FF FF FF FF are -1 in a signed vector and 4294967295 in an
                // unsigned one.
                if (marker == VECTOR_INT) out.push_back(static_cast<int32_t>(be32()));
                else if (marker == VECTOR_UINT) out.push_back(be32());
                else out.push_back(dbl());
                // These elements do not pass through value(), so each is charged here.
                count(nullptr);
            }
        }
        return endComplex(slot, std::move(out));
    }

    json dictionary(size_t depth) {
        uint32_t h = u29();
        if (auto r = reference(h)) return *r;
        size_t n = h >> 1;
        byte();  // weak keys
        // An entry takes at least two bytes, so this is a loose bound that still stops an absurd
        // count early.
        need(n);
        size_t slot = beginComplex();
        json out = json::object();
        for (size_t i = 0; i < n; ++i) {
            // Key and value are read in separate statements because their order in the data
            // matters.
            json key = value(depth + 1);
            json v = value(depth + 1);
            // JSON keys are text, so any other key is stored as its JSON text: the number 5
            // becomes "5". It then shares a place with a text key "5", and the later entry wins.
            if (key.is_string()) {
                out[key.get<std::string>()] = std::move(v);
                continue;
            }
            // A key's text holds the keys inside it: counted, so nesting cannot double it at every level.
            std::string text = key.dump(-1, ' ', false, json::error_handler_t::replace);
            countText(text.size());
            out[std::move(text)] = std::move(v);
        }
        return endComplex(slot, std::move(out));
    }

    // The bytes are borrowed and have to outlive the Reader.
    const uint8_t* _p;
    size_t _size;
    size_t _pos = 0;
    size_t _nodes = 0;
    size_t _copied = 0;
    size_t _textBytes = 0;  // in the value read
    size_t _keptBytes = 0;  // in the reference table's copies
    std::vector<std::string> _strings;
    std::vector<Complex> _objects;
    std::vector<Traits> _traits;
};

// Appends values to one buffer in the order Reader expects them. Use one Writer per message, as
// its string and traits numbers count from the start of the output.
class Writer {
public:
    void value(const json& v) {
        switch (v.type()) {
            case json::value_t::null:
            case json::value_t::discarded: _out.push_back(NUL); break;
            case json::value_t::boolean: _out.push_back(v.get<bool>() ? TRUE_ : FALSE_); break;
            case json::value_t::number_integer: integer(v.get<int64_t>()); break;
            case json::value_t::number_unsigned: {
                uint64_t u = v.get<uint64_t>();
                // Compared while still unsigned, because a value above the int64_t range would
                // turn negative in the cast.
                if (u <= static_cast<uint64_t>(INT_MAX29)) integer(static_cast<int64_t>(u));
                else dbl(static_cast<double>(u));
                break;
            }
            // A float stays a double even when it is whole, so 2.0 is not read back as an integer.
            case json::value_t::number_float: dbl(v.get<double>()); break;
            case json::value_t::string:
                _out.push_back(STRING);
                string(v.get_ref<const std::string&>());
                break;
            case json::value_t::array:
                _out.push_back(ARRAY);
                u29((length(v.size()) << 1) | 1);
                string("");  // no named entries
                for (const auto& e : v) value(e);
                break;
            case json::value_t::object: {
                _out.push_back(OBJECT);
                // An empty name would end the dynamic members, so a member named ""
                // goes as the one sealed member of traits of its own.
                const auto unnamed = v.find("");
                if (unnamed != v.end()) {
                    u29(0b11011);  // inline traits, dynamic, one sealed member
                    string("");    // no class name
                    string("");    // the sealed member's name
                    // Counted before the member is written: objects inside it may add traits of
                    // their own, and their numbers have to follow this one.
                    ++_traitsCount;
                    value(*unnamed);
                } else if (_anonymousTraits) {
                    // Every other object shares one anonymous dynamic traits entry.
                    u29(static_cast<uint32_t>(*_anonymousTraits << 2) | 0b01);
                } else {
                    u29(0b1011);  // inline traits, dynamic, no sealed members
                    string("");   // no class name
                    // Also set before the members. In {"a":{}} the outer object writes entry 0
                    // inline, and the inner one already refers to it with the header (0 << 2) | 1
                    // = 1.
                    _anonymousTraits = _traitsCount++;
                }
                for (const auto& [key, member] : v.items()) {
                    if (key.empty()) continue;  // written above
                    string(key);
                    value(member);
                }
                string("");
                break;
            }
            case json::value_t::binary: {
                const auto& bin = v.get_binary();
                _out.push_back(BYTE_ARRAY);
                u29((length(bin.size()) << 1) | 1);
                _out.insert(_out.end(), bin.begin(), bin.end());
                break;
            }
        }
    }
    Amf3::Bytes take() { return std::move(_out); }
    bool tooLong() const { return _tooLong; }

private:
    // A length of the format has 28 bits; more would write a different value.
    uint32_t length(size_t n) {
        // The writing goes on with a length of 0 and the flag set, and write() then drops the
        // whole output.
        if (n > 0x0FFFFFFF) {
            _tooLong = true;
            return 0;
        }
        return static_cast<uint32_t>(n);
    }

    void integer(int64_t i) {
        if (i < INT_MIN29 || i > INT_MAX29) {
            dbl(static_cast<double>(i));
            return;
        }
        _out.push_back(INTEGER);
        // The mask keeps the low 29 bits of the two's complement form, so -1 goes out as
        // 0x1FFFFFFF, which Reader turns back into -1.
        u29(static_cast<uint32_t>(i) & 0x1FFFFFFF);
    }
    void dbl(double d) {
        _out.push_back(DOUBLE);
        uint64_t bits = std::bit_cast<uint64_t>(d);
        for (int i = 7; i >= 0; --i) _out.push_back(static_cast<uint8_t>(bits >> (i * 8)));
    }
    // The inverse of Reader's u29, in the fewest bytes: 128 becomes 0x81 0x00. The four-byte form
    // shifts by 22, 15 and 8, not by multiples of 7, because its last byte holds 8 bits. Values
    // must stay below 2^29, as higher bits are cut off.
    void u29(uint32_t v) {
        if (v < 0x80) {
            _out.push_back(static_cast<uint8_t>(v));
        } else if (v < 0x4000) {
            _out.push_back(static_cast<uint8_t>(((v >> 7) & 0x7F) | 0x80));
            _out.push_back(static_cast<uint8_t>(v & 0x7F));
        } else if (v < 0x200000) {
            _out.push_back(static_cast<uint8_t>(((v >> 14) & 0x7F) | 0x80));
            _out.push_back(static_cast<uint8_t>(((v >> 7) & 0x7F) | 0x80));
            _out.push_back(static_cast<uint8_t>(v & 0x7F));
        } else {
            _out.push_back(static_cast<uint8_t>(((v >> 22) & 0x7F) | 0x80));
            _out.push_back(static_cast<uint8_t>(((v >> 15) & 0x7F) | 0x80));
            _out.push_back(static_cast<uint8_t>(((v >> 8) & 0x7F) | 0x80));
            _out.push_back(static_cast<uint8_t>(v & 0xFF));
        }
    }
    void string(const std::string& s) {
        if (s.empty()) {
            // This is the header of an inline text of length 0. It also ends named entries and
            // dynamic members, and takes no place in the table.
            _out.push_back(0x01);
            return;
        }
        auto it = _strings.find(s);
        if (it != _strings.end()) {
            // A low bit of 0 marks a reference, so entry 3 is written as 6.
            u29(static_cast<uint32_t>(it->second) << 1);
            return;
        }
        // The size is taken before the insertion, so the first text gets index 0, as in Reader's
        // table.
        _strings.emplace(s, _strings.size());
        u29((length(s.size()) << 1) | 1);
        _out.insert(_out.end(), s.begin(), s.end());
    }

    Amf3::Bytes _out;
    std::map<std::string, size_t> _strings;
    std::optional<size_t> _anonymousTraits;  // its index in the traits table, once written
    size_t _traitsCount = 0;
    bool _tooLong = false;
};

}  // namespace

// Reads one value from the start of the data; bytes after it are left alone, and consumed tells
// where they begin. On failure value and consumed are not assigned. Empty data gives an error, as
// even the marker is lacking.
Amf3::ReadResult Amf3::read(const uint8_t* data, size_t size) {
    ReadResult result;
    Reader reader(data, size);
    try {
        result.value = reader.value(0);
        result.consumed = reader.position();
    } catch (const DecodeError& e) {
        result.error = e.message;
        result.overLimit = e.overLimit;
    } catch (const std::bad_alloc&) {
        // The limits bound what is counted, but an allocation can still fail below them; that is
        // reported like a limit, not as bad data.
        result.error = "out of memory";
        result.overLimit = true;
    }
    return result;
}

std::optional<Amf3::Bytes> Amf3::write(const Json& value, std::string* error) {
    Writer w;
    w.value(value);
    // Checked after the whole walk, since a length that did not fit leaves bytes that no reader
    // could follow. The caller may pass no error text to fill.
    if (w.tooLong()) {
        if (error) *error = "a text, list or binary is too long for AMF 3";
        return std::nullopt;
    }
    return w.take();
}

}  // namespace zentrove::platform
