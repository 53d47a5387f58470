#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"

namespace zentrove {

class DramaMainUI;

// Plays a drama over whatever screen runs: entered with {dramaID (text or
// number), callback (optional, a ParamRef callback)}, it loads the drama art
// behind the wait overlay, lays a DramaMainUI on the above layer and calls the
// callback once, after it has exited, when the drama reaches its end.
// Exited from outside it takes the layer away and never calls back. Entered
// again while a drama plays, the playing one is taken away without a callback
// and the new one starts.
class CModuleDrama : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleDRAMA";
    static constexpr const char* BUNDLE = "drama.bundle";

    CModuleDrama();
    ~CModuleDrama() override;

    // The layer of the drama playing, or none.
    const std::shared_ptr<DramaMainUI>& layer() const { return _layer; }
    const std::vector<std::string>& assetList() const { return _assetList; }
    // Whether a drama is loading or playing.
    bool playing() const { return _entered; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _show();
    void _takeDown();

    Params _params;
    std::shared_ptr<DramaMainUI> _layer;
    std::vector<std::string> _assetList{BUNDLE};
    LoadingHold _loading;
    bool _entered = false;
    // Reset by every enter and exit: art that arrives for an earlier enter builds nothing.
    platform::Guard _entry;
};

}  // namespace zentrove
