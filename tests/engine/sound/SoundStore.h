#pragma once
// The shared asset store with silent sounds of chosen lengths under chosen
// names, installed as the asset groups' store.
#include <memory>
#include <string>

#include "engine/asset/AssetGroupManager.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/sound/Sound.h"

namespace zentrove::test {

struct SoundStore {
    std::shared_ptr<platform::display::AssetManager> assets = std::make_shared<platform::display::AssetManager>();

    SoundStore() { AssetGroupManager::o().setDefaultGpuAsset(assets); }

    std::shared_ptr<platform::sound::Sound> add(const std::string& name, double lengthMs) {
        auto sound = platform::sound::Sound::silence(lengthMs);
        assets->addSound(name, sound);
        return sound;
    }
};

}  // namespace zentrove::test
