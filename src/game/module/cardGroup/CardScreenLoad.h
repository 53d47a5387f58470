#pragma once
#include <functional>
#include <string>

#include "game/module/cardGroup/UserCardUtil.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

// What a card screen loads before it shows: its art class, the owned cards
// and the decks, asked at once under the loading overlay. Only the first good
// reply of each counts. A failed part ends the load (logged, the error tip)
// and nothing is shown; what an ended or restarted load still receives finds
// nothing.
class CardScreenLoad {
public:
    using Cards = UserCardUtil::List;
    static constexpr const char* ROUTE_ALL_CARDS = "main.cardHandler.getAllCards";
    static constexpr const char* ROUTE_ALL_DECKS = "main.deckHandler.getAllDecks";

    struct Options {
        std::string owner;  // who loads, for the log
        const char* className = "";
        const char* bundle = "";
        bool wantTypeForms = false;  // the cards' type forms, as the parser gives them on request
    };

    // Both replies are in; the art may still be on its way.
    std::function<void(Cards& cards)> onData;
    // The art and both replies are in and the overlay is down.
    std::function<void(platform::display::DisplayObjectPtr art, Cards cards)> onReady;

    ~CardScreenLoad();

    // Ends any load under way and starts a fresh one.
    void start(Options options);
    // Ends a load: no callback comes and the overlay lifts.
    void reset();
    bool loading() const { return _loading.held(); }

private:
    void onArt(const platform::display::DisplayObjectPtr& art);
    void onCards(const Json& reply);
    void onDecks(const Json& reply);
    void failed(const std::string& what);
    void readyCheck();

    Options _options;
    bool _artReady = false;
    bool _cardsReady = false;
    bool _decksReady = false;
    bool _dataTold = false;
    bool _failed = false;
    platform::display::DisplayObjectPtr _art;
    Cards _cards;
    LoadingHold _loading;
    platform::Guard _entry;
};

}  // namespace zentrove
