/*
 * Translates between messages and their bytes. Encoding writes the flag, an id for requests, the
 * route as a dictionary code or as text, and then the body. Decoding reads the same order, but a
 * response carries no route, so the route comes from the pending request through _routeOf. The
 * route then decides whether Protobuf reads the body; if it gives nothing, the body is inflated
 * and parsed as JSON.
 */
#include "engine/protocol/Message.h"

#include <stdexcept>

#include "engine/protocol/Protobuf.h"
#include "engine/protocol/ProtocolError.h"
#include "engine/protocol/Routedic.h"
#include "platform/JsonText.h"
#include "platform/codec/RawDeflate.h"

namespace zentrove {

namespace {
constexpr size_t kKeptTextBytes = 1u << 20;
}  // namespace

Bytes Message::encode(unsigned id, const std::string& route, const Json& msg) {
    // Id 0 is reserved for notifies, which expect no reply and carry no id.
    const int type = id != 0 ? TYPE_REQUEST : TYPE_NOTIFY;
    std::optional<Bytes> body = Protobuf::encode(route, msg);
    std::string text;
    if (!body) platform::appendJsonText(msg, text);
    const int code = Routedic::getID(route);
    // A plain route has a single length byte, so 255 is the longest that fits.
    if (code == 0 && route.size() > 255) throw std::length_error("route longer than 255 bytes: " + route);

    Bytes out;
    out.reserve(1 + MSG_ID_MAX_BYTES + 1 + route.size() + (body ? body->size() : text.size()));
    // The type sits above the lowest bit, which marks a route code: a request with a code gives 1,
    // a notify with a plain route gives 2.
    out.push_back(static_cast<uint8_t>((type << 1) | (code != 0 ? 1 : 0)));
    if (id != 0) {
        uint8_t groups[MSG_ID_MAX_BYTES];
        int n = 0;
        unsigned v = id;
        do {
            groups[n++] = static_cast<uint8_t>(v & 0x7F);
            v >>= 7;
        } while (v != 0 && n < MSG_ID_MAX_BYTES);
        // Seven bits per byte, highest group first, with the top bit set on all but the last byte.
        // Id 300 splits into groups 44 and 2 and goes out as 0x82 0x2C.
        for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(groups[i] | (i > 0 ? 0x80 : 0)));
    }
    if (code != 0) {
        // High byte first, as decode reads it: code 300 becomes 0x01 0x2C.
        out.push_back(static_cast<uint8_t>((code >> 8) & 0xFF));
        out.push_back(static_cast<uint8_t>(code & 0xFF));
    } else {
        out.push_back(static_cast<uint8_t>(route.size()));
        out.insert(out.end(), route.begin(), route.end());
    }
    if (body) out.insert(out.end(), body->begin(), body->end());
    else out.insert(out.end(), text.begin(), text.end());
    return out;
}

MessageRecord Message::decode(const Bytes& buffer) {
    MessageRecord rec;
    size_t pos = 0;
    auto need = [&](size_t n, const char* what) {
        // Since pos never passes the end, the subtraction cannot wrap, whereas pos + n could for a
        // large n.
        if (buffer.size() - pos < n) throw ProtocolError(std::string("message truncated in its ") + what);
    };
    need(1, "flag");
    const uint8_t flag = buffer[pos++];
    const bool compressed = (flag & MSG_COMPRESS_ROUTE_MASK) != 0;
    rec.type = (flag >> 1) & MSG_TYPE_MASK;

    if (rec.type == TYPE_REQUEST || rec.type == TYPE_RESPONSE) {
        uint64_t id = 0;
        int count = 0;
        uint8_t b;
        do {
            need(1, "id");
            if (++count > MSG_ID_MAX_BYTES) throw ProtocolError("message id too long");
            b = buffer[pos++];
            id = (id << 7) | (b & 0x7F);
        } while (b & 0x80);
        // Five groups can carry 35 bits, more than the int in the record holds.
        if (id > 0x7FFFFFFF) throw ProtocolError("message id out of range");
        rec.id = static_cast<int>(id);
    }

    std::optional<int> code;
    if (rec.type == TYPE_REQUEST || rec.type == TYPE_NOTIFY || rec.type == TYPE_PUSH) {
        if (compressed) {
            need(MSG_ROUTE_CODE_BYTES, "route code");
            code = (buffer[pos] << 8) | buffer[pos + 1];
            pos += 2;
        } else {
            need(1, "route length");
            size_t len = buffer[pos++];
            need(len, "route");
            rec.route = std::string(buffer.begin() + static_cast<std::ptrdiff_t>(pos),
                                    buffer.begin() + static_cast<std::ptrdiff_t>(pos + len));
            pos += len;
        }
    } else if (rec.type == TYPE_RESPONSE) {
        // The request must still be registered when its response is decoded, or its route is lost
        // and the response is rejected.
        rec.route = _routeOf ? _routeOf(rec.id) : std::nullopt;
        if (!rec.route) throw UnknownResponseError(rec.id);
    }
    if (code) {
        // Pushes and notifies keep id 0 and get the dictionary's name; a request with a nonzero id
        // gets the code's digits as its route, such as "300".
        if (rec.id == 0) rec.route = Routedic::getName(*code);
        else rec.route = std::to_string(*code);
    }

    // A push whose code the dictionary lacks has no route to decode by; it is ignored.
    if (code && !rec.route) return rec;

    const uint8_t* rest = buffer.data() + pos;
    const size_t restSize = buffer.size() - pos;
    if (rec.route) {
        if (auto decoded = Protobuf::decode(*rec.route, rest, restSize)) {
            rec.body = std::move(*decoded);
            return rec;
        }
    }
    std::string why;
    // The buffer _text belongs to the object, so two decodes on one Message must not overlap.
    if (!platform::RawDeflate::inflateInto(std::span<const uint8_t>(rest, restSize), _text, &why))
        throw ProtocolError("message body does not inflate: " + why);
    // Zeroed spare bytes after the text spare the reader a copy of it.
    const size_t textSize = _text.size();
    // The size is taken before growing, so the parser sees only the text as content and the added
    // zero bytes as spare room.
    _text.resize(textSize + platform::kJsonReadAhead);
    rec.body = platform::parseJsonText(std::string_view(reinterpret_cast<const char*>(_text.data()), textSize),
                                       platform::kJsonReadAhead);
    // A rare huge body does not keep its memory.
    if (_text.capacity() > kKeptTextBytes) Bytes().swap(_text);
    if (rec.body.is_discarded()) throw ProtocolError("message body is not JSON");
    return rec;
}

}  // namespace zentrove
