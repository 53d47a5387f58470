#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/EventDispatcher.h"

namespace zentrove {

namespace platform::sound {
class SoundChannel;
}

// The handle of one load-and-play: the asset group that holds the sound
// while it loads and plays, and its channel once it plays.
class QELSoundLoader : public std::enable_shared_from_this<QELSoundLoader> {
public:
    bool hasLoaded = false;
    bool hasStopped = false;
    bool hasDisposed = false;
    std::shared_ptr<platform::sound::SoundChannel> soundChannel;
    // None for a handle that loads nothing (effects muted or paused).
    std::optional<std::string> groupName;

    QELSoundLoader() = default;
    QELSoundLoader(const QELSoundLoader&) = delete;
    QELSoundLoader& operator=(const QELSoundLoader&) = delete;
    ~QELSoundLoader();

    // The first call stops the channel when there is one and disposes; later calls do nothing.
    void stop();
    // The first call with a group releases it; without a group nothing happens.
    void dispose();

    // The sound manager's part: the channel plays, and its end disposes.
    void takeChannel(std::shared_ptr<platform::sound::SoundChannel> channel);
    // Runs once when the handle is disposed (the manager lets go of it then).
    void setOnDisposed(std::function<void()> fn) { _onDisposed = std::move(fn); }

private:
    void unwatch();

    platform::Listener _onComplete;
    std::function<void()> _onDisposed;
};

}  // namespace zentrove
