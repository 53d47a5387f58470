#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine/CModules.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/cardShow/CardSharePicture.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove {

class CardShowView;
class CModuleGetCard;
class QEL3DImage;
class QELImageLoader;
namespace platform::display {
class BitmapData;
class Texture;
class TextField;
}  // namespace platform::display
namespace platform::gpu {
class Quad;
}

// The draw screen: the art's three card backs over the battle's background
// (on the GPU half of the screen's paired scene), a tip line, the player's
// diamonds, recharge and leave. A turned card flips in 3D: the back, drawn
// once into a texture, turns away and the card's face, rendered by the
// big-card renderer, turns in.
class GetCardMainView : public QCpuLayer {
public:
    static constexpr const char* NAME = "GetCardMainView";
    static constexpr const char* DEFAULT_BACKGROUND = "battleground_1_0.gtx";
    static constexpr const char* SHARE_MODULE = CardSharePicture::SHARE_MODULE;
    static constexpr const char* SHOP_MODULE = CModules::SHOP;
    static constexpr int POSITIONS = 3;
    // The face is rendered at the size of the back: 291 of the big face's 382.
    static constexpr double FACE_SCALE = 291.0 / 382.0;
    static constexpr double BACK_TURN_SECONDS = 0.5;
    static constexpr double FACE_TURN_SECONDS = 0.6;
    static constexpr double FACE_OVERSHOOT = 3;
    static constexpr double EXIT_DELAY_MS = 3000;

    static const Json& revealDefaults();

    explicit GetCardMainView(DisplayObjectPtr art);
    ~GetCardMainView() override;
    std::string className() const override { return NAME; }

    // Builds the GPU background and starts listening; params as the module's.
    void show(const Json& params);

    struct Position {
        int index = 0;
        // A draw at this position has been answered.
        bool opened = false;
        // Turned over on screen (or turning).
        bool faceUp = false;
        // What it was turned over to show.
        Json entry;
        std::shared_ptr<platform::display::DisplayObject> back;
        std::shared_ptr<QEL3DImage> back3d, face3d;
    };
    const Position& position(int p) const { return _positions.at(static_cast<size_t>(p)); }
    int turnsLeft() const { return _turnsLeft; }
    int flipsRunning() const { return _flipsRunning; }
    const Json& lastCards() const { return _lastCards; }
    const std::shared_ptr<platform::display::Texture>& backTexture() const { return _backTexture; }
    const std::shared_ptr<QELImageLoader>& background() const { return _background; }
    const std::shared_ptr<platform::gpu::Quad>& veil() const { return _veil; }
    bool exitPending() const { return _exitTimer != 0; }

    // Turns position p over showing entry (a card id or a reward string);
    // nothing for a position already face up. share: offer the share when it
    // ends on an opened position holding a rare card.
    void turnOver(int p, const Json& entry, bool share);
    // Turns every position not opened over, for show, from the end of the last card list.
    void revealOthers();

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    CModuleGetCard* module() const;
    std::shared_ptr<platform::display::DisplayObject> part(const std::string& name) const;
    std::shared_ptr<platform::display::TextField> field(const std::string& name) const;
    void setTip(const std::string& text);
    void refreshDiamonds();
    void setBacksEnabled(bool enabled);
    void onBackTap(int p);
    void onLeave();
    void onReconnected();
    void faceArrived(int p, const Json& entry, bool share, std::shared_ptr<platform::display::Texture> face);
    void flipEnded(int p, const Json& entry, bool share);
    void offerShare(const Card& card);
    void enterShare(const Card& card, const std::shared_ptr<platform::display::BitmapData>& shot);
    void killFlips();

    DisplayObjectPtr _art;
    std::array<Position, POSITIONS> _positions;
    int _turnsLeft = 0;
    int _flipsRunning = 0;
    bool _shown = false;
    Json _lastCards;
    std::shared_ptr<platform::display::Texture> _backTexture;
    std::shared_ptr<QELImageLoader> _background;
    std::shared_ptr<platform::gpu::Quad> _veil;
    CardSharePicture _share;
    std::shared_ptr<platform::display::BitmapData> _shot;
    platform::TimerId _exitTimer = 0;
    platform::Subscriptions _listening;
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
