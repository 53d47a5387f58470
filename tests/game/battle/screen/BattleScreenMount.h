#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/loader/CClass.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/ui/battle/gpu/BattleGpuView.h"

namespace zentrove::test {

// A battle screen of class V (a BattleView) on a new paired scene, its GPU
// layer below it, as the ready step puts them there; it builds on the next
// frames. The classic art "battle_normal.bundle" must be loaded.
template <class V>
void mountBattleScreen(std::shared_ptr<QCpuGpuScene>& scene, std::shared_ptr<BattleGpuView>& gpu,
                       std::shared_ptr<V>& view) {
    auto cls = CClass::getClassDirect("battle.normal", "battle_normal.bundle");
    ASSERT_TRUE(cls);
    scene = std::make_shared<QCpuGpuScene>();
    QELDirector::o().pushScene(scene);
    gpu = std::make_shared<BattleGpuView>();
    view = std::make_shared<V>(cls->create());
    gpu->setBattleView(view.get());
    view->battleGpuView = gpu.get();
    scene->gpuScene->normalLayer().addChild(gpu);
    scene->cpuScene->normalLayer().addChild(view);
}

}  // namespace zentrove::test
