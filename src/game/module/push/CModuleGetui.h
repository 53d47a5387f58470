#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

class Getui;

// The push service while the player is in the game: started on enter with
// the application's credentials (settings), the client id it receives told
// to the server, stopped on exit. iOS and Android only.
class CModuleGetui : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleGetui";
    static constexpr const char* ROUTE_MAP = "main.deviceHandler.mapGetui";

    CModuleGetui();
    ~CModuleGetui() override;

    Getui* getui() const { return _getui.get(); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    void drop();

    std::unique_ptr<Getui> _getui;
    platform::Listener _onClientId;
};

}  // namespace zentrove
