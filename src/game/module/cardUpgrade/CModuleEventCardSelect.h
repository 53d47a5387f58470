#pragma once
#include <memory>
#include <string>

#include "engine/module/CModuleBase.h"
#include "engine/module/ParamRef.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class CardEventSelectView;
class CardUpgradeViewGpu;
class QCpuGpuScene;

// Lets the player pick one owned card for an event fight: asks for every owned card, loads the art and shows
// the pick screen over the shared GPU half, at once or when the caller's before-step lets it. Entered with
// {af, bf, adv}; its exit parameter goes to "af" once the scene is gone.
class CModuleEventCardSelect : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleEventCardSelect";
    static constexpr const char* CLASSIC_BUNDLE = "card_lib.bundle";
    static constexpr const char* GPU_BUNDLE = "card_upgrade_item";
    static constexpr const char* ROUTE_ALL_CARDS = "main.cardHandler.getAllCards";

    CModuleEventCardSelect();
    ~CModuleEventCardSelect() override;

    const std::shared_ptr<CardEventSelectView>& view() const { return _view; }
    const std::shared_ptr<CardUpgradeViewGpu>& gpuView() const { return _gpu; }
    const std::shared_ptr<QCpuGpuScene>& scene() const { return _scene; }
    const std::string& advText() const { return _adv; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _onArrived(const Json& error, const Json& reply);
    void _show();
    void _releaseBundle();
    void _takeDown();

    Json _af, _bf;
    std::string _adv;
    std::shared_ptr<CardEventSelectView> _view;
    std::shared_ptr<CardUpgradeViewGpu> _gpu;
    std::shared_ptr<QCpuGpuScene> _scene;
    // What "bf" gets to show the screen; held here, as the reference it travels as does not hold it.
    std::shared_ptr<ParamRef::Callback> _continue;
    bool _pending = false;
    bool _pushed = false;
    bool _bundleCounted = false;
    LoadingHold _loading;
    platform::Guard _entry;
};

}  // namespace zentrove
