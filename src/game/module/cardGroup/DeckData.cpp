/*
 * Converts a deck between the server's item form and the record used here. Reading accepts the
 * content as a list or as JSON text; writing gives a list of order ids, taken from the resolved
 * cards when there are any.
 */
#include "game/module/cardGroup/DeckData.h"

#include <cmath>

#include "engine/utils/CToolLog.h"
#include "game/data/card/CardValue.h"

namespace zentrove {

namespace {
Json plain(double v) {
    // Examples: 7.0 becomes the integer 7, 7.5 stays 7.5, and an unset NaN becomes null.
    if (std::isnan(v)) return nullptr;
    // Only whole numbers that fit are written as integers; a huge id from the
    // server stays a number instead of overflowing the cast.
    if (v == std::trunc(v) && std::fabs(v) < 9007199254740992.0) return static_cast<int64_t>(v);
    return v;
}
}  // namespace

DeckData::DeckData(const Json& item) {
    if (!item.is_object()) {
        CToolLog::o().warn("DeckData: a deck item that is not a record: " + item.dump());
        return;
    }
    if (item.contains("uid")) uid = CardValue::toNumber(item["uid"]);
    if (item.contains("deckid")) deckId = CardValue::toNumber(item["deckid"]);
    isDefault = item.contains("isdefault") && CardValue::toBool(item["isdefault"]);
    const auto content = item.value("deckcontent", Json());
    if (content.is_array()) {
        deckcontent = content;
    } else if (content.is_string()) {
        // Parsing without exceptions: broken text gives a discarded value, which fails the array
        // test. The text "[3,5]" becomes a list of two ids.
        auto parsed = Json::parse(content.get<std::string>(), nullptr, false);
        if (parsed.is_array()) {
            deckcontent = std::move(parsed);
        } else {
            CToolLog::o().warn("DeckData: deck " + CardValue::toKey(plain(deckId)) +
                               " has a content text that is no list; taken as empty");
        }
    }
}

Json DeckData::toJson() const {
    Json content = deckcontent;
    // Resolved cards take precedence over deckcontent, and none of them may be null.
    if (!cards.empty()) {
        content = Json::array();
        for (const auto& c : cards) content.push_back(plain(c->cardOrderId));
    }
    return {{"uid", plain(uid)}, {"deckid", plain(deckId)}, {"isdefault", isDefault}, {"deckcontent", content}};
}

}  // namespace zentrove
