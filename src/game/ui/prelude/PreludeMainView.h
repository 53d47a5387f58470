#pragma once
#include <memory>
#include <vector>

#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Guard.h"

namespace zentrove {

class PreludeLevelView;

// The training course's screen over its Main clip: the six level buttons, opened one by one as the
// levels are won, the pointer on the next level to play, and the closing once all six are won.
class PreludeMainView : public QCpuLayer {
public:
    static constexpr const char* LAYER_NAME = "CPreludeMain";
    static constexpr const char* PUSH_NEW_LEVEL = "storyGuideNewLevel";
    static constexpr int LEVELS = 6;

    explicit PreludeMainView(platform::display::DisplayObjectPtr mc);

    void reflashUI();
    void hideBottomTxt();

    platform::display::DisplayObject* part(const std::string& name) const;
    PreludeLevelView* level(int levelid) const;
    // The level the pointer shows, 0 for none.
    int pointedLevel() const { return _pointed; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void onNewLevel(const Json& body);
    void closing();

    platform::display::DisplayObjectPtr _mc;
    std::vector<std::shared_ptr<PreludeLevelView>> _levels;
    int _pointed = 0;
    bool _closing = false;
    platform::Listener _onClose, _onAdded;
    CRemoteCall::PushAction _onPush;
    std::shared_ptr<std::function<void(const Json&)>> _closingDone, _mapShown;
    platform::Guard _guard;
};

}  // namespace zentrove
