#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/engine/CModules.h"
#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class ChooseHeroView;
class QCpuLayerScene;

// The tutorial's hero choice: the server offers a few heroes, the player picks
// the one in the centre of the carousel, and the module closes, calling back
// the optional "cb" (a ParamRef callback) of its entry parameter. The screen has
// no close control: a list that cannot be shown ends the visit with a message.
class CModuleChooseHero : public CModuleBase {
public:
    static constexpr const char* NAME = CModules::CHOOSE_HERO;
    static constexpr const char* BUNDLE = "chooseHero.bundle";
    static constexpr const char* CARD_BUNDLE = "cardshow.bundle";
    static constexpr const char* CLASS_NAME = "qel.game.view.chooseHero.MainView";
    static constexpr const char* ROUTE_LIST = "main.guideHandler.getHeroList";
    static constexpr const char* ROUTE_CHOOSE = "main.guideHandler.chooseHero";
    // Passed one step on the client alone once the choice is made.
    static constexpr const char* GUIDE = "guide7";
    // Shown when a failure reply carries no text of its own (the call layer's codes).
    static constexpr const char* KEY_NO_OFFERS = "CHOOSE_HERO_NO_OFFERS";
    static constexpr const char* KEY_CHOICE_FAILED = "CHOOSE_HERO_CHOICE_FAILED";

    using Callback = std::function<void()>;

    CModuleChooseHero();
    ~CModuleChooseHero() override;

    // Sends the choice of cardid; on success passes the guide step and calls callback. A failure shows its
    // message and the screen stays. Only while entered and no choice waits for its reply.
    void chooseHero(int cardid, Callback callback);

    // A failure reply: it has "errcode", a non-empty "err_msg", or is no object at all.
    static bool failed(const Json& reply);
    // What a failure reply says ("err_msg", else "errmsg"); "" when it says nothing.
    static std::string failureText(const Json& reply);

    const std::shared_ptr<ChooseHeroView>& view() const { return _view; }
    const std::shared_ptr<QCpuLayerScene>& scene() const { return _scene; }
    bool choosing() const { return _choosing; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void build();
    void onList(const Json& reply);
    // Ends a visit whose screen cannot be used: the message, then the exit once the player has read it.
    void giveUp(const std::string& text);
    // Drops the overlay, the scene and the view; then runs once the scene is off the stack.
    void takeDown(const std::function<void()>& then);

    Params _params;
    std::shared_ptr<ChooseHeroView> _view;
    std::shared_ptr<QCpuLayerScene> _scene;
    LoadingHold _loading;
    LoadingHold _choiceWait;
    bool _choosing = false;
    // Reset on exit: art, replies and messages that come back later do nothing.
    platform::Guard _entry;
};

}  // namespace zentrove
