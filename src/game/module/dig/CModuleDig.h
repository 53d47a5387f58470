#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class DigView;
class QCpuLayerScene;

// The timed dig of one chapter, entered with {chapter} (missing or 0: chapter 1).
// Under the loading overlay it loads the art and the dig record together; a
// refusal, or a dig running in another chapter, sends the player back. The
// screen is a scene of its own on the director, and only that scene goes when
// the module exits.
class CModuleDig : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleDig";
    static constexpr const char* ROUTE_GET = "main.digHandler.getDigInfo";
    static constexpr const char* GUIDE = "digspeak";
    static constexpr const char* SCENE = "DigScene";

    CModuleDig();
    ~CModuleDig() override;

    const std::shared_ptr<DigView>& view() const { return _view; }
    const std::shared_ptr<QCpuLayerScene>& scene() const { return _scene; }
    bool loading() const { return _loading.held(); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _onReply(const Json& reply);
    void _tryShow();
    void _leave();
    void _takeDown();

    Json _params = Json::object();
    int _chapter = 1;
    bool _artLoaded = false;
    bool _recordLoaded = false;
    bool _opening = false;
    std::shared_ptr<DigView> _view;
    std::shared_ptr<QCpuLayerScene> _scene;
    LoadingHold _loading;
    // Reset on exit: art and replies that come later find nothing.
    platform::Guard _entry;
};

}  // namespace zentrove
