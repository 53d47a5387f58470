#pragma once
#include <memory>
#include <string>

#include "engine/module/CModuleBase.h"
#include "engine/net/CRemoteCall.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

// The world chat's memory while the player is in the game: the recent history
// asked at each enter, every pushed line after it, the bus announcement the
// hub's strip hears and the "lastChat" marker of the line last seen.
class CModuleChatListener : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleChatListener";
    static constexpr const char* ROUTE_HISTORY = "main.chatHandler.queryOldMsg";
    // The server spells the push so.
    static constexpr const char* PUSH_MESSAGE = "onRomoteChatMessage";
    static constexpr const char* EVENT_NEW_MESSAGE = "KEvent_NewChatMessage";
    static constexpr const char* STORE_KEY = "lastChat";
    static constexpr size_t MAX_CHAT_LOG_LENGTH = 20;

    CModuleChatListener();
    ~CModuleChatListener() override;

    // The log itself, oldest first: the chat window's list shows this very array.
    const std::shared_ptr<Json>& chatlog() const { return _log; }

    // The registered listener, or none.
    static CModuleChatListener* find();
    // Whether the record is the player's own: its uid equals the account's, "12" as 12.
    static bool isOwn(const Json& record);
    // The record with "from" set ("me" or "other"); anything but an object gives none.
    static Json withFrom(const Json& record);
    // The nickname followed by the text, as "lastChat" keeps it.
    static std::string seenMarker(const Json& record);
    static void writeLastChat(const Json& record);

protected:
    void onInit(const Params& params) override;
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _onHistory(const Json& reply);
    void _onPush(const Json& body);
    // Appends the history behind the log, leaving out the stretch both already share.
    void _mergeHistory(const Json& history);

    std::shared_ptr<Json> _log;
    CRemoteCall::PushAction _push;
    // Lives with the module: the push subscription.
    platform::Guard _life;
    // Reset on exit: a history that comes after it adds nothing.
    platform::Guard _entry;
};

}  // namespace zentrove
