#pragma once
#include <functional>
#include <memory>
#include <string>

namespace zentrove {

class BattleCardView;
namespace platform {
class DelayedCall;
}
namespace platform::display {
class DisplayObject;
class Texture;
}  // namespace platform::display
namespace platform::gpu {
class BundleClip;
class RenderTexture;
}  // namespace platform::gpu

// Breaks a card into pieces that fly apart: the card's GPU twin is drawn
// once into a texture that every piece of the clip "mc_cardsplit" (GPU
// bundle "battle_normal") maps; the card leaves its row hidden (the screen's
// own resets bring it back). The clip plays at its bundle's rate, which the
// battle speed sets. One instance serves one bomb call; make it with
// std::make_shared. onComplete is called once: at the clip's last frame, at
// once when there is nothing to break, or when the layer goes away meanwhile.
class SBombCard : public std::enable_shared_from_this<SBombCard> {
public:
    static constexpr const char* BUNDLE = "battle_normal";
    static constexpr const char* CLIP = "mc_cardsplit";
    static constexpr const char* PIECE_SPRITE = "piecespr";
    static constexpr const char* SOUND = "hitcard_sui";

    SBombCard() = default;
    ~SBombCard();
    SBombCard(const SBombCard&) = delete;
    SBombCard& operator=(const SBombCard&) = delete;

    void bomb(BattleCardView* battleCardView, std::function<void()> onComplete = nullptr);

    // The running pieces' clip and the drawn card (for tests); both gone after the end.
    std::weak_ptr<platform::gpu::BundleClip> clip() const { return _clip; }
    std::weak_ptr<platform::gpu::RenderTexture> texture() const { return _textureWatch; }

private:
    void end();
    void abandon(const std::string& why);
    void stopWatch();

    std::shared_ptr<platform::gpu::BundleClip> _clip;
    std::shared_ptr<platform::gpu::RenderTexture> _texture;
    std::shared_ptr<platform::display::Texture> _drawing;
    std::weak_ptr<platform::gpu::RenderTexture> _textureWatch;
    std::weak_ptr<BattleCardView> _card;
    std::weak_ptr<platform::DelayedCall> _watch;
    std::function<void()> _onComplete;
    bool _over = false;
};

}  // namespace zentrove
