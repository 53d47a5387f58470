#include "engine/sound/QELSoundLoader.h"

#include "engine/asset/AssetGroupManager.h"
#include "platform/sound/SoundChannel.h"

namespace zentrove {

QELSoundLoader::~QELSoundLoader() { unwatch(); }

void QELSoundLoader::stop() {
    if (hasStopped) return;
    hasStopped = true;
    if (soundChannel) soundChannel->stop();
    dispose();
}

void QELSoundLoader::dispose() {
    if (!groupName || hasDisposed) return;
    hasDisposed = true;
    unwatch();
    AssetGroupManager::o().disposeAssetsByGroup(*groupName);
    // Last: the manager may hold the only other reference to this handle.
    if (auto fn = std::move(_onDisposed)) {
        _onDisposed = nullptr;
        auto keep = weak_from_this().lock();
        fn();
    }
}

void QELSoundLoader::takeChannel(std::shared_ptr<platform::sound::SoundChannel> channel) {
    unwatch();
    soundChannel = std::move(channel);
    if (!soundChannel) return;
    // Weak: the manager keeps the handle until it is disposed, the channel must not.
    std::weak_ptr<QELSoundLoader> weak = weak_from_this();
    _onComplete = platform::listener([weak] {
        if (auto self = weak.lock()) self->dispose();
    });
    soundChannel->addEventListener(platform::sound::SoundChannel::SOUND_COMPLETE, _onComplete);
}

void QELSoundLoader::unwatch() {
    if (_onComplete && soundChannel)
        soundChannel->removeEventListener(platform::sound::SoundChannel::SOUND_COMPLETE, _onComplete);
    _onComplete.reset();
}

}  // namespace zentrove
