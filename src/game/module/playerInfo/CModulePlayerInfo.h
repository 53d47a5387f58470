#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

class CAccountInfo;
class PlayerInfoView;

// The player's own profile: entered with nothing or {noEdit: true}, it loads
// the art and the profile record together under the loading overlay and lays
// the profile over the running classic scene. It also carries the profile's
// requests (head picture, titles), each failure shown with the server's "errmsg".
class CModulePlayerInfo : public CModuleBase {
public:
    static constexpr const char* NAME = "CModulePlayerInfo";
    static constexpr const char* BUNDLE = "player_info.bundle";
    static constexpr const char* CLASS_NAME = "player.info";
    static constexpr const char* ROUTE_GET_INFO = "main.userAccountHandler.getUserInfo";
    static constexpr const char* ROUTE_HEAD_PIC = "main.userAccountHandler.updateUserHeadPic";
    static constexpr const char* ROUTE_TITLES = "main.userAccountHandler.getUserTitles";
    static constexpr const char* ROUTE_TITLE = "main.userAccountHandler.updateUserTitle";
    using Reply = std::function<void(const Json& reply)>;

    CModulePlayerInfo();
    ~CModulePlayerInfo() override;

    // On success the account record of CDataUserInfo takes the new head (no
    // announcement) and the callback gets the reply.
    void changeHeadPic(const std::string& pic, Reply callback);
    void getTitles(Reply callback);
    // On success the callback gets the reply, then the shown record takes the title.
    void changeTitle(int titleid, Reply callback);

    const std::shared_ptr<PlayerInfoView>& view() const { return _view; }
    const std::shared_ptr<CAccountInfo>& userData() const { return _userData; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _tryShow();
    void _drop();
    // One request under the overlay; a failure shows "errmsg", a success goes to onSuccess.
    void _ask(const char* route, const Json& msg, Reply onSuccess);

    std::shared_ptr<CAccountInfo> _userData;
    platform::display::DisplayObjectPtr _clip;
    std::shared_ptr<PlayerInfoView> _view;
    Json _params = Json::object();
    bool _clipLoaded = false;
    bool _recordLoaded = false;
    bool _opening = false;
    LoadingHold _loading;
    // Reset on exit: what answers after it finds nothing.
    platform::Guard _entry;
};

}  // namespace zentrove
