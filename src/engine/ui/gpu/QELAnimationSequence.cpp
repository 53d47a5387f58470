/*
 * Builds one MovieClip per animation name from a texture atlas and shows one of them as a child,
 * running on the juggler. _mcSequences holds the clips by name, _listeners holds their completion
 * listeners by clip address, and _previousAnimation names the clip on show, empty when there is
 * none. Construction builds the clips and shows the first, and changeAnimation swaps them. Both
 * build and removeAnimations drop clips through release. After dispose the calls that add, remove
 * or change animations return without effect.
 */
#include "engine/ui/gpu/QELAnimationSequence.h"

#include <stdexcept>

#include "platform/display/gpu/GpuRenderer.h"
#include "platform/tween/Juggler.h"

namespace zentrove {

using platform::gpu::MovieClip;
using platform::gpu::MovieClipPtr;

// Looked up on each call and not kept, as there may be no current renderer. The static fallback
// takes clips in that case, so callers need no null check.
platform::Juggler& QELAnimationSequence::juggler() {
    if (auto* gpu = platform::gpu::GpuRenderer::current()) return gpu->juggler();
    static platform::Juggler idle;
    return idle;
}

QELAnimationSequence::QELAnimationSequence(AtlasPtr textureAtlas, std::vector<std::string> animations,
                                           std::string firstAnimation, double animFps, bool firstAnimLoop,
                                           std::string smoothing)
    : _textureAtlas(std::move(textureAtlas)),
      _animations(std::move(animations)),
      _firstAnimation(std::move(firstAnimation)),
      _animFps(animFps),
      _firstAnimLoop(firstAnimLoop),
      _smoothing(std::move(smoothing)) {
    build(_textureAtlas, _animations, _animFps);
    auto first = getAnimationReel(_firstAnimation);
    if (!first) throw std::runtime_error(missing(_firstAnimation));
    addChild(first);
    juggler().add(first);
    first->setLoop(_firstAnimLoop);
    _previousAnimation = _firstAnimation;
}

QELAnimationSequence::~QELAnimationSequence() {
    // Clips may also be held elsewhere through getAnimationReel, and their listeners carry a raw
    // this, so they are detached here. After dispose the map is empty and the loop does nothing.
    for (auto& [name, clip] : _mcSequences) {
        juggler().remove(clip.get());
        if (auto it = _listeners.find(clip.get()); it != _listeners.end())
            clip->removeEventListener(MovieClip::COMPLETE, it->second);
    }
}

void QELAnimationSequence::build(const AtlasPtr& atlas, const std::vector<std::string>& animations, double fps) {
    for (const auto& name : animations) {
        auto frames = atlas && !name.empty() ? atlas->getTextures(name)
                                             : std::vector<std::shared_ptr<platform::display::Texture>>{};
        // A null atlas, an empty name and a name without textures all end here. Clips built for
        // earlier names in the list stay in place.
        if (frames.empty())
            throw std::runtime_error(std::string("[object TextureAtlas] doesn't have the ") + name +
                                     " animation in its TextureAtlas");
        // The pivot of an animation is its first frame's, when the atlas gives one.
        const auto names = atlas->getNames(name);
        const auto pivot = atlas->getPivot(names.front());
        auto clip = std::make_shared<MovieClip>(std::move(frames), fps);
        if (pivot) {
            clip->setPivotX(pivot->x);
            clip->setPivotY(pivot->y);
        }
        clip->setName(name);
        clip->setSmoothing(_smoothing);
        QELAnimationSequence* self = this;  // the listener goes with the clip's release
        auto l = platform::listener([self, name]() { self->dispatchEventWith(EVENT_COMPLETE, false, name); });
        clip->addEventListener(MovieClip::COMPLETE, l);
        if (auto old = _mcSequences.find(name); old != _mcSequences.end()) {
            // Read before release, which takes the old clip off the display; otherwise the
            // replacement for a shown animation would not be put up. A name listed twice takes
            // this path as well, so the later clip wins.
            const bool shown = old->second->parent() == this;
            release(old->second);
            _mcSequences[name] = clip;
            if (shown) {
                addChild(clip);
                juggler().add(clip);
            }
        } else {
            _mcSequences[name] = clip;
        }
        _listeners[clip.get()] = l;
    }
}

// The caller must still erase or overwrite the entry in _mcSequences. The _listeners entry goes
// here because its key is a bare address that a later clip could get again.
void QELAnimationSequence::release(const MovieClipPtr& clip) {
    juggler().remove(clip.get());
    if (clip->parent() == this) removeChild(clip);
    if (auto it = _listeners.find(clip.get()); it != _listeners.end()) {
        clip->removeEventListener(MovieClip::COMPLETE, it->second);
        _listeners.erase(it);
    }
    clip->dispose();
}

std::string QELAnimationSequence::missing(const std::string& animation) const {
    const std::string parentName = parent() ? parent()->name() : "null";
    return parentName + " doesn't have the " + animation + " animation set up in its animations' array";
}

MovieClipPtr QELAnimationSequence::getAnimationReel(const std::string& animation) const {
    if (animation.empty()) return nullptr;
    auto it = _mcSequences.find(animation);
    return it == _mcSequences.end() ? nullptr : it->second;
}

void QELAnimationSequence::addTextureAtlasWithAnimations(const AtlasPtr& textureAtlas,
                                                         const std::vector<std::string>& animations, double animFps) {
    if (_disposed) return;
    // A rate of 0 or below falls back to the constructor's: with _animFps 30, passing 0 gives 30
    // and passing 12 gives 12.
    build(textureAtlas, animations, animFps > 0 ? animFps : _animFps);
}

void QELAnimationSequence::removeAnimations(const std::vector<std::string>& animations) {
    if (_disposed) return;
    for (const auto& name : animations) {
        auto clip = getAnimationReel(name);
        if (!clip) throw std::runtime_error(missing(name));
        release(clip);
        _mcSequences.erase(name);
        if (_previousAnimation == name) _previousAnimation.clear();
    }
}

void QELAnimationSequence::changeAnimation(const std::string& animation, bool animLoop) {
    if (_disposed) return;
    // Looked up before the shown clip is taken down, so an unknown name throws and leaves the
    // display as it was.
    auto next = getAnimationReel(animation);
    if (!next) throw std::runtime_error(missing(animation));
    if (auto shown = getAnimationReel(_previousAnimation)) {
        removeChild(shown);
        juggler().remove(shown.get());
    }
    addChild(next);
    juggler().add(next);
    next->setLoop(animLoop);
    next->setCurrentFrame(0);
    next->play();
    _previousAnimation = animation;
}

void QELAnimationSequence::pauseAnimation(bool value) {
    auto shown = getAnimationReel(_previousAnimation);
    if (!shown) return;
    // Pausing works through the juggler alone: a clip outside it gets no time, so it keeps its
    // frame until it is added again.
    if (value) juggler().add(shown);
    else juggler().remove(shown.get());
}

std::shared_ptr<QELAnimationSequence> QELAnimationSequence::clone() const {
    return std::make_shared<QELAnimationSequence>(_textureAtlas, _animations, _firstAnimation, _animFps, _firstAnimLoop,
                                                  _smoothing);
}

void QELAnimationSequence::dispose() {
    if (_disposed) return;
    _disposed = true;
    // The loop is valid because release leaves _mcSequences alone. It runs before the base
    // dispose, while the shown clip is still a child.
    for (auto& [name, clip] : _mcSequences) release(clip);
    _mcSequences.clear();
    _previousAnimation.clear();
    GpuSprite::dispose();
}

}  // namespace zentrove
