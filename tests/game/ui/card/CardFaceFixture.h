#pragma once
// Card faces of both trees on the booted screen, with the build's card art:
// the classic "card.bundle", the GPU bundle "smallcard" on a paired scene,
// the place-holders loaded as at start-up, and the card pictures a test copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/support/CardUiTest.h"
#include "game/ui/card/CardPlaceHolder.h"

namespace zentrove::test {

class CardFaceFixture : public CardUiTest {
protected:
    void SetUp() override {
        CardUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadGpuBundles({"smallcard"}));
        scene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(scene);
        ASSERT_NO_FATAL_FAILURE(copyMedia({CardPlaceHolder::BIG, CardPlaceHolder::SMALL}));
        bool loaded = false;
        CardPlaceHolder::loadHolder([&] { loaded = true; });
        for (int i = 0; i < 200 && !loaded; ++i) advance(10);
        ASSERT_TRUE(loaded) << "the place-holders did not load";
    }
    void TearDown() override {
        scene.reset();
        CardUiTest::TearDown();
    }
    // Turns the loop until the picture views have what the files gave them.
    void settle() {
        for (int i = 0; i < 20; ++i) advance(10);
    }

    std::shared_ptr<QCpuGpuScene> scene;
};

}  // namespace zentrove::test
