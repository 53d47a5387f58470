#pragma once
#include <memory>
#include <string>

#include "engine/engine/CModules.h"
#include "engine/module/CModuleBase.h"
#include "engine/module/ParamRef.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class PreludeFightView;
class PreludeMainView;
class QCpuGpuScene;
struct PreludeLevel;

// The training course: six scripted lessons, each opened by the one before. Its progress is the
// tutorial service's guide steps only; the module keeps nothing between enters.
// Params (optional): cb, then callback, both called when the module exits.
class CModulePrelude : public CModuleBase {
public:
    static constexpr const char* NAME = CModules::PRELUDE;
    static constexpr const char* BUNDLE = "prelude.bundle";
    static constexpr const char* DRAMA_BUNDLE = "drama.bundle";
    static constexpr const char* MOVIE_BUNDLE = "prelude_movie";
    static constexpr const char* MAIN_CLASS = "qel.game.view.prelude.Main";
    static constexpr const char* FIGHT_CLASS = "qel.game.view.prelude.Fight";
    static constexpr const char* CAPTION_CLASS = "qel.game.view.prelude.mc_desc";
    static constexpr const char* MOVIE_CLIP = "mc_move";
    static constexpr const char* OPENING_GUIDE = "guide_prelude_0_0";
    static constexpr const char* FINISHED_GUIDE = "guide_prelude_7_0";
    static constexpr int OPENING_DRAMA = 325;
    static constexpr int CLOSING_DRAMA = 334;
    static constexpr double CAPTION_X = 128.8;
    static constexpr double CAPTION_Y = 565.45;
    static constexpr const char* LOAD_FAIL_KEY = "PRELUDE_LOAD_FAIL";

    CModulePrelude();
    ~CModulePrelude() override;

    // Replaces the callback of the running enter (a caller finding the course entered uses it).
    void setCallback(const Json& cb);
    const Json& enterParam() const { return _params; }
    void reflashUI();
    void hideBottomTxt();
    void showFightView(const PreludeLevel& data);

    const std::shared_ptr<PreludeMainView>& mainView() const { return _main; }
    const std::shared_ptr<PreludeFightView>& fightView() const { return _fight; }
    const std::shared_ptr<QCpuGpuScene>& scene() const { return _scene; }
    bool loading() const { return _loading.held(); }
    // Whether the opening movie is on the screen.
    bool openingShown() const { return static_cast<bool>(_movie); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void loaded();
    void loadFailed(const std::string& what);
    void playOpening();
    void openingEnded();
    void buildScreen();
    void takeDown();

    Json _params = Json::object();
    bool _entered = false;
    int _waiting = 0;
    bool _starting = false;
    LoadingHold _loading;
    std::shared_ptr<QCpuGpuScene> _scene;
    std::shared_ptr<PreludeMainView> _main;
    std::shared_ptr<PreludeFightView> _fight;
    platform::display::DisplayObjectPtr _caption;
    platform::display::DisplayObjectPtr _movie;
    std::shared_ptr<ParamRef::Callback> _dramaDone;
    // From an enter to its exit: loads and dramas that end later do nothing.
    platform::Guard _entry;
};

}  // namespace zentrove
