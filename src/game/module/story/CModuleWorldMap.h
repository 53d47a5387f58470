#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class QCpuLayerScene;
class WorldMapView;

// The campaign's entry screen: fetches the story progress behind the loading
// overlay and shows the chapters in a classic-only scene. A failed fetch shows
// the server's message and leaves the screen below as it was.
class CModuleWorldMap : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleWorldMap";
    static constexpr const char* BUNDLE = "worldmap.bundle";
    static constexpr const char* CLASS_NAME = "qel.game.view.story.WorldMap";
    static constexpr const char* ROUTE_PROGRESS = "main.storyHandler.getProgress";

    // Set when the hub sends a new player here, cleared when the map's scene is pushed.
    static inline bool isEntering = false;

    CModuleWorldMap();

    // The view while the module is entered and its art came (tests and the chapter map).
    const std::shared_ptr<WorldMapView>& view() const { return _view; }
    const std::shared_ptr<QCpuLayerScene>& scene() const { return _scene; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void onArt(const platform::display::DisplayObjectPtr& mc);
    void onProgress(const Json& reply);
    void onShown(const Json& progress);
    void takeDown();

    Json _params;
    LoadingHold _hold;
    std::shared_ptr<WorldMapView> _view;
    std::shared_ptr<QCpuLayerScene> _scene;
    bool _busy = false;
    // From an enter to its exit: the art, the reply and the push of a left entry do nothing.
    platform::Guard _entry;
};

}  // namespace zentrove
