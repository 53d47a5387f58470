#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/support/GameTest.h"
#include "platform/display/Screen.h"
#include "support/UiDriver.h"

namespace zentrove::test {

// Screen tests of the game layer. Gives what GameTest gives (the game's
// classes, the build's tables and the language table built from them) plus a
// headless 960 x 640 screen drawing offscreen, the UI driver on it, and the
// engine started on that screen (UiDriver::bootEngine), so QCpuRootNode.o and
// its five layers are on the stage and QELDirector can push scenes. The
// build's tables are in the started engine's store, so putTable reaches readers.
// loadBundles brings the build's classic art bundles into the test's
// application folder and loads them through CClass, as the loading screen does.
class GameUiTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void adjustOptions(platform::RuntimeOptions& o) const override;
    virtual std::pair<int, int> windowSize() const { return {960, 640}; }
    // Screen tests see only their own screen; a test of the start itself
    // overrides this to run the whole start chain (splash, first state, ...).
    virtual bool startChain() const { return false; }

    platform::display::Screen& screen() { return *_screen; }
    UiDriver& ui() { return *_ui; }

    // Loads the classic bundles by file name ("msgbox.bundle") and turns the
    // loop until they are there; a fatal failure when a file is missing from
    // the build or does not load. Wrap it in ASSERT_NO_FATAL_FAILURE.
    void loadBundles(const std::vector<std::string>& files);
    // Copies the build's packed GPU bundles by name ("mainSceneGpuCommon") into
    // the test's application folder, where GpuBundleManager looks for them,
    // unless they are there already; a fatal failure when the build lacks one.
    void copyGpuBundles(const std::vector<std::string>& names);
    // copyGpuBundles, then loads them through GpuBundleManager and turns the
    // loop until they are there; a fatal failure naming a bundle that did not
    // load. Wrap it in ASSERT_NO_FATAL_FAILURE.
    void loadGpuBundles(const std::vector<std::string>& names);
    // Copies the build's packed media files by name ("card_small_201_1.jpg")
    // into the test's application folder, where the picture views read them;
    // a fatal failure when the build lacks one.
    void copyMedia(const std::vector<std::string>& files);
    // The player's guide progress {name: step} (steps of 0 left out) written into `guides`, which the test's
    // scripted guide route answers with, then loaded as game initialisation loads it, with the account at that
    // level and energy, and the feature-unlock flags computed from both. Wrap it in ASSERT_NO_FATAL_FAILURE.
    void loadGuideProgress(Json& guides, const std::map<std::string, int>& steps, int level, int energy);

private:
    std::unique_ptr<platform::display::Screen> _screen;
    std::unique_ptr<UiDriver> _ui;
};

}  // namespace zentrove::test
