#pragma once
#include <memory>

#include "engine/engine/CModules.h"
#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "game/ui/handbook/HandBookData.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class HandBookMainView;
class QCpuLayerScene;

// The card catalogue: every card type meant to be shown, owned or not, twelve
// to a page, from the player's owned types the server reports. No parameters.
class CModuleHandbook : public CModuleBase {
public:
    static constexpr const char* NAME = CModules::HANDBOOK;
    static constexpr const char* BUNDLE = "handbook.bundle";
    static constexpr const char* CLASS_NAME = "qel.game.view.handbook.Container";
    static constexpr const char* ROUTE_GET = "main.handbookHandler.getUserHandbook";

    CModuleHandbook();
    ~CModuleHandbook() override;

    // The pages for those filters (0: all); none before the reply came or after a failed one.
    HandBookData::Pages getHandbook(int rarity = 0, int race = 0) const;

    const std::shared_ptr<HandBookMainView>& view() const { return _view; }
    const std::shared_ptr<QCpuLayerScene>& scene() const { return _scene; }
    const std::shared_ptr<HandBookData>& data() const { return _data; }
    bool loading() const { return _loading.held(); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _onArt();
    void _onReply(const Json& reply);
    void _takeDown();

    std::shared_ptr<HandBookData> _data;
    std::shared_ptr<HandBookMainView> _view;
    std::shared_ptr<QCpuLayerScene> _scene;
    LoadingHold _loading;
    // Reset on exit: art and replies that come later find nothing.
    platform::Guard _entry;
};

}  // namespace zentrove
