#pragma once
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Json.h"

namespace zentrove {

namespace platform::display {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
}  // namespace platform::display
namespace platform::gpu {
class BundleClip;
class BundleSprite;
class GpuBundle;
class GpuTextField;
class Image;
}  // namespace platform::gpu

// What the battle card views and panels take from the battle's art and
// settings: GPU parts of bundle "battle_normal", classic clips of the skill
// bundle, the battle speed and the figures of operation records.
class BattleViewArt {
public:
    static constexpr const char* GPU_BUNDLE = "battle_normal";
    static constexpr const char* SKILL_BUNDLE = "battle_skill.bundle";
    static constexpr const char* CLASSIC_BUNDLE = "battle_normal.bundle";

    // None (logged) when the bundle or the symbol is not there.
    static std::shared_ptr<platform::gpu::BundleClip> clip(const std::string& symbol, bool loop = false);
    static std::shared_ptr<platform::gpu::Image> image(const std::string& symbol);
    static std::shared_ptr<platform::gpu::BundleSprite> sprite(const std::string& symbol);
    // A classic clip of that class (a class that is no clip comes as a one-frame clip); none when missing.
    static std::shared_ptr<platform::display::MovieClip> classicClip(const std::string& cname, const std::string& file);
    // The text field of that name beneath a sprite (searched in depth), with the embedded font.
    static std::shared_ptr<platform::gpu::GpuTextField> text(const platform::display::DisplayObjectContainer* in,
                                                             const std::string& name);
    static std::shared_ptr<platform::display::DisplayObjectContainer> child(
        const platform::display::DisplayObjectContainer* in, const std::string& name);

    // 1, 1.5 or 2; 1 when the setting holds anything else.
    static double speed();
    static std::string intText(double v);
    // The skill's sound (from the skill table), played when there is one.
    static void playSkillSound(int type);
    static void playSound(const std::string& name);
    static void warn(const std::string& who, const std::string& what);
    // Texts joined by appending (no temporaries added to literals).
    static std::string join(std::initializer_list<std::string_view> parts);
};

}  // namespace zentrove
