#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "game/ui/cardUpgrade/CardUpgradeRules.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace platform::display {
class DisplayObject;
}

namespace zentrove {

class CardUpgradeViewGpu;
class QCpuGpuScene;
class QCpuLayer;

// Opens the decompose screen: fetches the fragment count and a fresh card list, loads the art, chooses the
// cards that may be broken into fragments and pushes a paired scene of the classic screen over the GPU half.
class CModuleDecomposeGpu : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleDecomposeGpu";
    static constexpr const char* CLASSIC_BUNDLE = "card_lib.bundle";
    static constexpr const char* PART1 = "card.lib.decompose.part1";
    static constexpr const char* GPU_BUNDLE = "card_upgrade_item";
    static constexpr const char* ROUTE_FRAGMENTS = "main.cardHandler.getUserFragmentInfo";
    static constexpr const char* ROUTE_ALL_CARDS = "main.cardHandler.getAllCards";
    static constexpr int MIN_RARITY = 4;

    CModuleDecomposeGpu();
    ~CModuleDecomposeGpu() override;

    // The owned cards that may be decomposed: no hero card, no VIP card, rarity above 3, none in any deck.
    static CardUpgradeRules::List decomposable(const CardUpgradeRules::List& owned, const std::vector<DeckData>& decks);

    const std::shared_ptr<QCpuLayer>& view() const { return _view; }
    const std::shared_ptr<CardUpgradeViewGpu>& gpuView() const { return _gpu; }
    const std::shared_ptr<QCpuGpuScene>& scene() const { return _scene; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _arrived();
    void _onLoaded();
    void _takeDown();

    std::shared_ptr<QCpuLayer> _view;
    std::shared_ptr<CardUpgradeViewGpu> _gpu;
    std::shared_ptr<QCpuGpuScene> _scene;
    std::shared_ptr<platform::display::DisplayObject> _clip;
    int _pending = 0;
    bool _failed = false;
    bool _bundleCounted = false;
    unsigned _fragments = 0;
    LoadingHold _loading;
    platform::Guard _entry;
};

}  // namespace zentrove
