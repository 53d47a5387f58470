#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class CardFragmentView;
class QCpuLayerScene;

// The fragment exchange: cards bought with fragments and coins from timed
// offers. Loads its art and the player's offers together; entered without
// parameters from the hub's compose building.
class CModuleFragment : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleFragment";
    static constexpr const char* BUNDLE = "fragment.bundle";
    static constexpr const char* CLASS_NAME = "card.fragment.main";
    static constexpr const char* ROUTE_INFO = "main.cardHandler.getUserFragmentAndCombineInfo";

    CModuleFragment();
    ~CModuleFragment() override;

    const std::shared_ptr<CardFragmentView>& view() const { return _view; }
    const std::shared_ptr<QCpuLayerScene>& scene() const { return _scene; }
    bool loading() const { return _loading.held(); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _onBoth();
    void _takeDown();

    std::shared_ptr<CardFragmentView> _view;
    std::shared_ptr<QCpuLayerScene> _scene;
    LoadingHold _loading;
    int _pending = 0;
    bool _artFailed = false;
    Json _reply;
    platform::Guard _entry;
};

}  // namespace zentrove
