#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/module/CModuleBase.h"
#include "platform/Json.h"

namespace zentrove {

class BattleMovieRootView;
class QELLayerScene;

// The battle movie over the running battle: enter with {params, callback}
// pushes a GPU scene with the movie's root view; the exit clears the
// movie's own clock and pops that scene, whose root view then destroys this
// module, which calls the callback once. Nothing is loaded here: the movie's
// atlases are in memory already (BattleMovieLoadController).
class CModuleBattleMovie : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleBattleMovie";
    static constexpr const char* MUSIC = "battle";
    static constexpr const char* RUN_GROUP = "BattleMC_battleMovie";
    // The name the running movie's root view is found by.
    static constexpr const char* VIEW_NAME = "BattleMovieRootView";

    CModuleBattleMovie();
    ~CModuleBattleMovie() override;

    // Plays the movie alone with its sample data, after loading every atlas it may ask for.
    static void enterTestBattleMovie();
    // The files the test entry queues in RUN_GROUP and in the per-duel group.
    static std::vector<std::string> testRunFiles();
    static std::vector<std::string> testDuelFiles();
    // Whether the test entry has registered the digit font (once per run).
    static bool testFontRegistered();
    static void resetStatics();

    // The running movie's root view and scene; none before enter and after exit.
    const std::shared_ptr<BattleMovieRootView>& view() const { return _view; }
    const std::shared_ptr<QELLayerScene>& scene() const { return _scene; }
    // The round parameters handed to the director; null for the sample movie.
    const Json& roundParams() const { return _params; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    // Clears the movie's clock and takes its scene down; the root view's disposal destroys this module.
    void takeDown();

    std::shared_ptr<BattleMovieRootView> _view;
    std::shared_ptr<QELLayerScene> _scene;
    Json _params;
    // A ParamRef to the caller's callback, null once called.
    Json _callback;
};

}  // namespace zentrove
