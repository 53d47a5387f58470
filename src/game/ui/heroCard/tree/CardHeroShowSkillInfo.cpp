/*
 * Shows a skill's name, effect and state, with its requirements as numbered lines. show places a
 * new dialog on the dialog layer, and onInitialize lays it out from a copy of the skill info. The
 * layout depends on order: the state picks the background frame, the background's height places
 * the button, and each requirement's text height places the next line. The confirm button only
 * closes the dialog.
 */
#include "game/ui/heroCard/tree/CardHeroShowSkillInfo.h"

#include <utility>

#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/heroCard/HeroCardDataManager.h"
#include "game/ui/heroCard/tree/HeroTreeArt.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace zentrove {

using platform::display::MouseEvent;

namespace {

// Weak, so it empties by itself once nothing else holds the dialog.
std::weak_ptr<CardHeroShowSkillInfo> lastShown;

std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageStringOrEmpty(key); }

}  // namespace

CardHeroShowSkillInfo::CardHeroShowSkillInfo(HeroSkillInfo info) : QCpuLayer(NAME), _info(std::move(info)) {}

std::shared_ptr<CardHeroShowSkillInfo> CardHeroShowSkillInfo::show(const HeroSkillInfo& info) {
    auto dialog = std::make_shared<CardHeroShowSkillInfo>(info);
    if (auto* layer = HeroTreeArt::dialogLayer()) layer->addChild(dialog);
    else CToolLog::o().error("[CardHeroShowSkillInfo] no layer to show the dialog on");
    // Set even when no layer was found; the dialog then lives only as long as the caller keeps the
    // returned pointer.
    lastShown = dialog;
    return dialog;
}

std::shared_ptr<CardHeroShowSkillInfo> CardHeroShowSkillInfo::last() { return lastShown.lock(); }

// Builds the texts apart from any display object; the bool beside each text says whether the
// requirement is met and later picks its colour.
std::vector<std::pair<std::string, bool>> CardHeroShowSkillInfo::conditionLines(const HeroSkillInfo& info) {
    std::vector<std::pair<std::string, bool>> lines;
    auto add = [&](const std::string& what, bool met) {
        // Numbered by the lines already added, so an absent requirement leaves no gap: a skill
        // that needs only skill 2 gets the line "1.".
        const std::string number = std::to_string(lines.size() + 1) + ".";
        lines.emplace_back(number + what + lang(met ? "HEROCARD_MSG_IS_DONE" : "HEROCARD_MSG_UNDO"), met);
    };
    // An achievement id of 0 is a real requirement and only a negative one means none, whereas the
    // skill ids below mean none at 0 as well.
    if (info.needAid >= 0)
        add(lang("HEROCARD_MSG_FINISH_ACHIV") + "  " + lang("ACH_DESC_" + std::to_string(info.needAid)),
            info.isNeedAidMeet);
    if (info.needSkill1 > 0)
        add(lang("HEROCARD_MSG_LV_UP_SKILL") + "  " + HeroCardDataManager::_getSkillNameById(info.needSkill1),
            info.isNeedSkill1Meet);
    if (info.needSkill2 > 0)
        add(lang("HEROCARD_MSG_LV_UP_SKILL") + "  " + HeroCardDataManager::_getSkillNameById(info.needSkill2),
            info.isNeedSkill2Meet);
    return lines;
}

void CardHeroShowSkillInfo::onInitialize() {
    _art = HeroTreeArt::make(CLASS_NAME);
    if (_art) {
        addChild(_art);
        if (auto tf = HeroTreeArt::field(_art, "skill_name")) CFontUtils::setEmbeddedFonts(*tf, _info.name);
        if (auto tf = HeroTreeArt::field(_art, "skill_effect")) {
            tf->setAutoSize("left");
            CFontUtils::setEmbeddedFonts(*tf, _info.effect);
        }
        auto state = HeroTreeArt::field(_art, "indlg_curstate/desp");
        auto block = HeroTreeArt::part(_art, "indlg_activecond");
        // 0 leaves the clips on the frame they have, which is the case for a skill neither full
        // nor locked.
        int frame = 0;
        // Tested before the lock, so a skill flagged both full and locked is shown as full, with
        // its requirements hidden.
        if (_info.isMax) {
            if (state) {
                CFontUtils::setEmbeddedFonts(*state, lang("HEROCARD_MSG_ALREAD_FULL"));
                state->setTextColor(FULL_COLOR);
            }
            if (block) block->setVisible(false);
            frame = 2;
        } else if (_info.isLock) {
            if (state) {
                CFontUtils::setEmbeddedFonts(*state, lang("HEROCARD_MSG_IS_LOCK"));
                state->setTextColor(LOCK_COLOR);
            }
            if (block) block->setVisible(true);
            frame = 1;
        }
        // The frames are switched before the button is placed, because the background's height is
        // read right after and can differ between frames.
        if (frame > 0) {
            for (const char* name : {"bg", "nextLabel"})
                if (auto c = HeroTreeArt::clip(_art, name)) c->gotoAndStop(frame);
        }
        // The button sits at the foot of the dialog, tall or short.
        auto bg = HeroTreeArt::part(_art, "bg");
        // With the background at y 0 and 300 high and a button 40 high, the button lands at 300 -
        // 40 - 16 = 244.
        if (auto b = HeroTreeArt::part(_art, "confirm_btn"); b && bg)
            b->setY(bg->y() + bg->height() - b->height() - FOOT_MARGIN);
        // Also entered for a skill that is neither full nor locked: its lines are filled in, but
        // the block keeps the visibility the art gave it.
        if (block && !_info.isMax) {
            const auto lines = conditionLines(_info);
            double nextY = 0;
            // Three fields match the three requirements conditionLines can return at most.
            for (size_t k = 0; k < 3; ++k) {
                auto tf = HeroTreeArt::field(block, "cond_" + std::to_string(k + 1));
                if (!tf) continue;
                // Fields without a line are hidden, so the art's placeholder text does not show.
                tf->setVisible(k < lines.size());
                if (k >= lines.size()) continue;
                tf->setWordWrap(true);
                tf->setAutoSize("left");
                CFontUtils::setEmbeddedFonts(*tf, lines[k].first);
                // Unmet lines keep the colour the art gives them.
                if (lines[k].second) tf->setTextColor(MET_COLOR);
                // Each line starts under the end of the one above, so wrapped lines never overlap.
                if (k > 0) tf->setY(nextY);
                // Read after the text is set, so that wrapping counts: a line at y 5 with text 40
                // high puts the next at 5 + 40 + 10 = 55.
                nextY = tf->y() + tf->textHeight() + LINE_GAP;
            }
        }
        if (auto b = HeroTreeArt::part(_art, "confirm_btn"))
            _listening.listen(*b, MouseEvent::CLICK, [this] { close(); });
    }
    QCpuLayer::onInitialize();
}

void CardHeroShowSkillInfo::close() {
    if (_closed) return;
    _closed = true;
    // Keeps the dialog alive until this method ends, even if the removal drops its last owner.
    auto keep = weak_from_this().lock();
    removeFromParent(true);
}

}  // namespace zentrove
