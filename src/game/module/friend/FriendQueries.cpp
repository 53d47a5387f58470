/*
 * Sends two questions to the server through one helper, ask(), which holds the loading overlay
 * until the reply and passes on only an object that reports no failure. getHeroCardInfo() then
 * narrows the reply to one record, while requestFriendRank() hands it over whole.
 */
#include "game/module/friend/FriendQueries.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/loading/LoadingHold.h"
#include "game/ui/common/MessageBox.h"

namespace zentrove {

namespace {

// One request under the overlay; a failure shows the handler's own message.
void ask(const char* route, const Json& msg, std::function<void(const Json&)> onSuccess) {
    // Held through a shared pointer so that all copies of the reply callback share a single hold.
    auto hold = std::make_shared<LoadingHold>(LoadingHold::enter());
    CRemoteCall::o().request(route, msg, [route, hold, onSuccess = std::move(onSuccess)](const Json& reply) {
        // Released first, so the overlay is down before a message box opens or the caller's code
        // runs.
        hold->exit();
        if (!reply.is_object() || NetWorkCheckUtil::checkObjectData(reply)) {
            // "err_msg" wins over "errmsg"; with neither, the refusal is only logged.
            const Json* text = LooseValue::find(reply, "err_msg");
            if (!text) text = LooseValue::find(reply, "errmsg");
            CToolLog::o().warn(std::string("[FriendQueries] ") + route + " refused: " + LooseValue::text(reply));
            if (text) MessageBox::popWithData(LooseValue::text(*text));
            return;
        }
        if (onSuccess) onSuccess(reply);
    });
}

}  // namespace

void FriendQueries::getHeroCardInfo(std::function<void(const Json& heroCard)> callback) {
    ask(ROUTE_HERO_CARD, Json::object(), [callback = std::move(callback)](const Json& reply) {
        const Json& hero = LooseValue::field(reply, "heroCard");
        // A reply can succeed and still lack the record. That case is logged, without a message or
        // a callback.
        if (!hero.is_object()) {
            CToolLog::o().warn("[FriendQueries] the hero card reply has no heroCard record: " + reply.dump());
            return;
        }
        if (callback) callback(hero);
    });
}

void FriendQueries::requestFriendRank(std::function<void(const Json& reply)> callback, const Json& uid) {
    // With the default uid the request still carries the field, as null.
    ask(ROUTE_RANK, Json{{"uid", uid}}, std::move(callback));
}

}  // namespace zentrove
