/*
 * Turns socket packages into bytes and back: encode writes the four header bytes before the body,
 * and decode reads them from a ByteInput, leaving the record's body unset when fewer bytes than
 * announced have arrived.
 */
#include "engine/protocol/Package.h"

#include <stdexcept>

#include "engine/utils/CToolLog.h"

namespace zentrove {

Bytes Package::encode(int type, const Bytes* body) {
    size_t length = body ? body->size() : 0;
    // The header cannot say more; a longer body is a bug of the sender.
    if (length > MAX_BODY) throw std::length_error("package body longer than 16777215 bytes");
    Bytes out;
    out.reserve(HEADER_BYTES + length);
    out.push_back(static_cast<uint8_t>(type & 0xFF));
    // High byte first: a length of 70000 (0x011170) goes out as 01 11 70.
    out.push_back(static_cast<uint8_t>((length >> 16) & 0xFF));
    out.push_back(static_cast<uint8_t>((length >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(length & 0xFF));
    if (body) out.insert(out.end(), body->begin(), body->end());
    return out;
}

PackageRecord Package::decode(ByteInput& input) {
    PackageRecord rec;
    rec.type = input.readByte();
    int length = input.readByte() << 16;
    length |= input.readByte() << 8;
    length |= input.readByte();
    rec.length = length;
    // The header is consumed by now, so the caller must keep this record and read the missing body
    // itself.
    if (input.bytesAvailable() >= static_cast<size_t>(length)) {
        rec.body = input.readBytes(static_cast<size_t>(length));
    } else {
        CToolLog::o().debug2(true, "[Package] no enough length for current type:" + std::to_string(rec.type));
    }
    return rec;
}

}  // namespace zentrove
