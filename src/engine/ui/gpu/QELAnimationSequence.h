#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/MovieClip.h"
#include "platform/display/gpu/TextureAtlas.h"

namespace zentrove {

namespace platform {
class Juggler;
}

// Named frame animations taken from texture atlases (an animation's frames
// are the atlas entries whose names start with its name, in name order); one
// is shown at a time, and "QEL_ANIM_COMPLETE" with its name comes each time
// the one shown reaches its end. Unknown names raise std::runtime_error.
class QELAnimationSequence : public platform::gpu::GpuSprite {
public:
    static inline const std::string EVENT_COMPLETE = "QEL_ANIM_COMPLETE";
    using AtlasPtr = std::shared_ptr<platform::display::TextureAtlas>;

    QELAnimationSequence(AtlasPtr textureAtlas, std::vector<std::string> animations, std::string firstAnimation,
                         double animFps = 30, bool firstAnimLoop = false, std::string smoothing = "bilinear");
    ~QELAnimationSequence() override;
    std::string className() const override { return "QELAnimationSequence"; }

    // None for a missing or empty name.
    platform::gpu::MovieClipPtr getAnimationReel(const std::string& animation) const;
    // animFps 0: the sequence's rate.
    void addTextureAtlasWithAnimations(const AtlasPtr& textureAtlas, const std::vector<std::string>& animations,
                                       double animFps = 0);
    void removeAnimations(const std::vector<std::string>& animations);
    // Shows the animation from its first frame (also the one on show).
    void changeAnimation(const std::string& animation, bool animLoop);
    // true: the shown animation runs; false: it stands still.
    void pauseAnimation(bool value);
    // A new sequence of the construction arguments (animations added later are not in it).
    std::shared_ptr<QELAnimationSequence> clone() const;
    void dispose() override;

    const std::map<std::string, platform::gpu::MovieClipPtr>& mcSequences() const { return _mcSequences; }
    const std::string& currentAnimation() const { return _previousAnimation; }

    // The animator the clips run on: the GPU library's, or a stand-in nobody
    // advances while there is none.
    static platform::Juggler& juggler();

private:
    void build(const AtlasPtr& atlas, const std::vector<std::string>& animations, double fps);
    void release(const platform::gpu::MovieClipPtr& clip);
    std::string missing(const std::string& animation) const;

    AtlasPtr _textureAtlas;
    std::vector<std::string> _animations;
    std::string _firstAnimation;
    double _animFps;
    bool _firstAnimLoop;
    std::string _smoothing;
    std::map<std::string, platform::gpu::MovieClipPtr> _mcSequences;
    std::map<const platform::gpu::MovieClip*, platform::Listener> _listeners;
    std::string _previousAnimation;
    bool _disposed = false;
};

}  // namespace zentrove
