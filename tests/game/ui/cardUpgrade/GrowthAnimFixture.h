#pragma once
// The result overlays of card growth on the booted screen: the build's card
// art and "card_upgrade_item" loaded, a paired scene running whose classic
// half shows a coloured panel (so its picture can be seen), and a frame-by-
// frame clock that records the bundle's sounds as they start.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/loader/GpuBundleManager.h"
#include "engine/sound/CSoundManager.h"
#include "game/ui/card/CardFaceFixture.h"
#include "game/ui/mainScene/TransparentButton.h"
#include "platform/display/Shape.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "platform/ui/Button.h"

namespace zentrove::test {

class GrowthAnimFixture : public CardFaceFixture {
protected:
    static constexpr double FRAME_MS = 1000.0 / 30;

    void SetUp() override {
        CardFaceFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadGpuBundles({"card_upgrade_item"}));
        panel = std::make_shared<platform::display::Shape>();
        panel->setName("classicPanel");
        panel->graphics().beginFill(0x2a6a3a);
        panel->graphics().drawRect(40, 40, 880, 560);
        panel->graphics().endFill();
        scene->cpuScene->normalLayer().addChild(panel);
        // The screen's own GPU half, which taps must not reach while an overlay plays.
        below = std::make_shared<TransparentButton>(960, 640);
        below->setName("screenBelow");
        below->addEventListener(platform::ui::Button::TRIGGERED, platform::listener([this] { ++tapsBelow; }));
        scene->gpuScene->normalLayer().addChild(below);
        CSoundManager::getInstance().setCurSound({});
    }

    // The name of a sound of the bundle, "" for any other.
    std::string soundName(const CSoundManager::SoundPtr& s) const {
        auto b = GpuBundleManager::o().getBundle("card_upgrade_item");
        for (const char* n : {"upgrade_1", "upgrade_2", "awaken_2", "awaken_3", "awaken_4"})
            if (b && b->textureManager().getSound(n) == s) return n;
        return "";
    }
    // One frame; a sound started in it is recorded with the time since mark().
    void frame() {
        advance(FRAME_MS);
        elapsedMs += FRAME_MS;
        auto& sm = CSoundManager::getInstance();
        if (sm.curSound().sound) {
            played.push_back({soundName(sm.curSound().sound), elapsedMs});
            sm.setCurSound({});
        }
    }
    // Frames until the condition holds, at most `limitMs`; false when it never did.
    template <class F>
    bool framesUntil(F&& condition, double limitMs = 10000) {
        for (double t = 0; t <= limitMs; t += FRAME_MS) {
            if (condition()) return true;
            frame();
        }
        return condition();
    }
    void framesFor(double ms) {
        for (double t = 0; t < ms - 1e-6; t += FRAME_MS) frame();
    }
    int timesPlayed(const std::string& name) const {
        int n = 0;
        for (const auto& p : played) n += p.name == name;
        return n;
    }
    // When the first play of the sound came, -1 when none did.
    double firstPlayMs(const std::string& name) const {
        for (const auto& p : played)
            if (p.name == name) return p.atMs;
        return -1;
    }

    struct Played {
        std::string name;
        double atMs;
    };
    std::vector<Played> played;
    double elapsedMs = 0;
    std::shared_ptr<platform::display::Shape> panel;
    std::shared_ptr<TransparentButton> below;
    int tapsBelow = 0;
};

}  // namespace zentrove::test
