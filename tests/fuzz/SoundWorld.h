#pragma once
// A headless runtime on the virtual clock with the sound system open on one
// backend: what the sound targets decode and play in.
#include <memory>
#include <string>

#include "platform/Diagnostics.h"
#include "platform/Runtime.h"
#include "platform/sound/SoundSystem.h"

namespace zentrove::fuzz {

struct SoundWorld {
    std::unique_ptr<platform::Runtime> runtime;
    explicit SoundWorld(platform::sound::SoundSystem::Backend backend) {
        platform::setNoticeSink([](const std::string&) {});
        platform::RuntimeOptions options;
        options.headless = true;
        options.virtualClock = true;
        runtime = std::make_unique<platform::Runtime>(std::move(options));
        platform::sound::SoundSystem::open(backend);
    }
};

}  // namespace zentrove::fuzz
