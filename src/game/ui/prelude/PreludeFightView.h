#pragma once
#include <memory>

#include "engine/ui/cpu/QCpuNode.h"
#include "game/data/prelude/CDataPrelude.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"

namespace zentrove {

class HeadImageLoader;

// The detail panel of a training level: its title, head, name and hint, a close button that puts
// the course's pointer back, and the fight button that asks the server for the training duel.
class PreludeFightView : public QCpuNode {
public:
    static constexpr double HEAD_SIZE = 118;
    static constexpr const char* ROUTE_CHALLENGE = "main.storyHandler.challengeGuide";
    static constexpr const char* BATTLE_MODULE = "CModuleBattle";
    static constexpr int NO_ENERGY = 2003;

    explicit PreludeFightView(platform::display::DisplayObjectPtr mc);
    std::string className() const override { return "PreludeFightView"; }

    void refreshUI(const PreludeLevel& data);
    void show();
    void hide();

    const PreludeLevel& data() const { return _data; }
    const std::shared_ptr<HeadImageLoader>& head() const { return _head; }
    // The battle's level name of a training level: "0-<levelid>-0".
    static std::string battleLevel(int levelid);

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    platform::display::DisplayObject* part(const std::string& name) const;
    void onClose();
    void onFight();
    void onReply(const Json& reply, int levelid);

    platform::display::DisplayObjectPtr _mc;
    PreludeLevel _data;
    std::shared_ptr<HeadImageLoader> _head;
    platform::Listener _onCloseClick, _onFightClick;
    LoadingHold _hold;
    // Replies that come after the panel went do nothing.
    platform::Guard _guard;
};

}  // namespace zentrove
