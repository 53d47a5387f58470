/*
 * Replaces a card with a clip whose pieces carry a picture of it, then reports the end. bomb hides
 * the card, draws its GPU twin into a texture, hands that texture to the pieces and puts the clip
 * in the twin's place. The clip's last frame, a failed start and a lost layer all lead to end,
 * which releases everything and calls the callback once. While the clip runs, a repeating call on
 * the tween clock holds the object, so the caller need not keep it.
 */
#include "game/ui/battle/gpu/cardeffect/SBombCard.h"

#include "engine/loader/GpuBundleManager.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/CToolGpuImage.h"
#include "engine/ui/gpu/QELTriangleFan.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/gpu/SBattleCardView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/gpu/RenderTexture.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

namespace {
void warn(const std::string& what) { CToolLog::o().warn(std::string("[SBombCard] ").append(what)); }
}  // namespace

// Detaches the clip without calling the caller's callback; after a normal end _clip is already
// empty.
SBombCard::~SBombCard() {
    // Dropped unfinished (the tween clock was cleared): the pieces go with it.
    if (_clip) {
        _clip->onComplete = nullptr;
        if (auto* parent = _clip->parent()) parent->removeChild(_clip.get());
        _clip->dispose();
    }
}

void SBombCard::bomb(BattleCardView* battleCardView, std::function<void()> onComplete) {
    _onComplete = std::move(onComplete);
    // A shared reference keeps the card alive for the whole call, including moveOut.
    auto card = battleCardView ? std::static_pointer_cast<BattleCardView>(battleCardView->shared_from_this()) : nullptr;
    auto twin = card ? card->sBattleCardView() : nullptr;
    auto* layer = twin ? twin->parent() : nullptr;
    if (!card || !twin || !layer) {
        warn("no card view or GPU twin on a layer to break; finished at once");
        end();
        return;
    }
    _card = card;
    CSoundManager::getInstance().playSoundByName(SOUND);
    card->setVisible(false);

    auto bundle = GpuBundleManager::o().getBundle(BUNDLE);
    auto clip = bundle ? bundle->createMovieClip(CLIP) : nullptr;
    if (!clip) {
        warn(std::string("no clip ").append(CLIP).append(" of bundle ").append(BUNDLE).append("; finished at once"));
        // The card is already hidden here, so it still leaves its row although nothing will fly
        // apart.
        card->moveOut();
        end();
        return;
    }
    // The picture of the hidden card: shown for the drawing only.
    twin->setVisible(true);
    auto drawn = CToolGpuImage::drawGpuToTexture(*twin);
    // Hidden again within the same call, so the whole card does not appear beside its pieces.
    twin->setVisible(false);
    _texture = drawn.texture;
    _drawing = drawn.t;
    _textureWatch = _texture;
    // Each piece is expected as a clip child holding PIECE_SPRITE, whose first child is a triangle
    // fan; children built otherwise are skipped and keep their own look.
    for (const auto& piece : clip->children()) {
        auto* holder = dynamic_cast<platform::display::DisplayObjectContainer*>(piece.get());
        auto spr = holder ? std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(
                                holder->getChildByName(PIECE_SPRITE))
                          : nullptr;
        auto fan =
            spr && spr->numChildren() > 0 ? std::dynamic_pointer_cast<QELTriangleFan>(spr->getChildAt(0)) : nullptr;
        if (fan) fan->setTexture(_drawing);
    }
    clip->loop = false;
    // Position and pivot are copied from the twin, so the pieces start exactly where the card
    // stood.
    clip->setX(twin->x());
    clip->setY(twin->y());
    clip->setPivotX(twin->pivotX());
    clip->setPivotY(twin->pivotY());
    layer->addChild(clip);
    _clip = clip;
    card->moveOut();

    // Weak, because this object owns the clip: a strong capture would form a ring that holds both.
    std::weak_ptr<SBombCard> weak = shared_from_this();
    clip->onComplete = [weak] {
        if (auto self = weak.lock()) self->end();
    };
    // Holds this shatter while it runs and ends it when its layer leaves the stage.
    auto self = shared_from_this();
    auto watch = platform::TweenLib::delayedCall(0, [self] {
        if (self->_over) return;
        if (!self->_clip || !self->_clip->stage()) self->abandon("the layer left the stage mid-shatter");
    });
    // A count of 0 means repeating without limit, so the check goes on until stopWatch kills it.
    watch->setRepeatCount(0);
    _watch = watch;
}

void SBombCard::stopWatch() {
    if (auto w = _watch.lock()) w->kill();
    _watch.reset();
}

// The caller's callback still runs, so whatever waits on the shatter can go on.
void SBombCard::abandon(const std::string& why) {
    warn(why + "; finished at once");
    end();
}

void SBombCard::end() {
    if (_over) return;
    _over = true;
    // Killing the watch may release the last strong reference, and members are still used below.
    auto keep = weak_from_this().lock();
    stopWatch();
    if (auto clip = std::move(_clip)) {
        // Cleared first, so stopping or disposing the clip cannot call back into this object.
        clip->onComplete = nullptr;
        clip->stop();
        if (auto* parent = clip->parent()) parent->removeChild(clip.get());
        clip->dispose();
    }
    // Released after the clip, whose pieces were mapping this texture.
    _drawing.reset();
    _texture.reset();
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    // Runs last, when clip, textures and watch are already gone.
    if (done) done();
}

}  // namespace zentrove
