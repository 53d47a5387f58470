#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "game/ui/cardUpgrade/CardUpgradeRules.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class CardUpgradeViewGpu;
class QCpuGpuScene;
class QCpuLayer;

// Opens the level-up or the awakening screen of one owned card: chooses the materials, loads the art
// and pushes a paired scene of the classic screen over the shared GPU half.
// Entered with [card record, awaken flag, optional after-enter function].
class CModuleCardUpgraderGpu : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleCardUpgraderGpu";
    static constexpr const char* CLASSIC_BUNDLE = "card_lib.bundle";
    static constexpr const char* GPU_BUNDLE = "card_upgrade_item";

    CModuleCardUpgraderGpu();
    ~CModuleCardUpgraderGpu() override;

    const std::shared_ptr<QCpuLayer>& view() const { return _view; }
    const std::shared_ptr<CardUpgradeViewGpu>& gpuView() const { return _gpu; }
    const std::shared_ptr<QCpuGpuScene>& scene() const { return _scene; }
    const CardUpgradeRules::List& materials() const { return _materials; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _onLoaded();
    void _takeDown();

    std::shared_ptr<UserCardData> _card;
    bool _awaken = false;
    Json _afterEnter;
    CardUpgradeRules::List _materials;
    std::shared_ptr<QCpuLayer> _view;
    std::shared_ptr<CardUpgradeViewGpu> _gpu;
    std::shared_ptr<QCpuGpuScene> _scene;
    int _pending = 0;
    bool _bundleCounted = false;
    LoadingHold _loading;
    platform::Guard _entry;
};

}  // namespace zentrove
