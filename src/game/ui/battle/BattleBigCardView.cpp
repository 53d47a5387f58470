/*
 * Draws one card enlarged, with a clip of its skill texts when that clip's class can be found. The
 * card and the view may come in either order: refreshWithData keeps the card and draws only if the
 * face exists, and onInitialize builds the face and draws a card already waiting. Both paths end
 * in draw(), which fills the face first because the skill texts are then read back from it.
 */
#include "game/ui/battle/BattleBigCardView.h"

#include "engine/loader/CClass.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/card/CardView.h"
#include "platform/display/TextField.h"

namespace zentrove {

using platform::display::DisplayObjectPtr;
using platform::display::TextField;

namespace {

void warn(const std::string& what) { CToolLog::o().warn(std::string("[BattleBigCardView] ").append(what)); }

// The in-battle figure when the card carries it, else the base one.
std::string figure(const Card& card, const char* actualKey, int base) {
    // Only a value that does not read as a number falls back to base; an in-battle figure of 0 is
    // still shown as 0.
    const auto v = TableValue::number(card.get(actualKey));
    return std::to_string(v ? TableValue::wholeInt(*v) : base);
}

void deafen(platform::display::DisplayObjectContainer& c) {
    for (const auto& child : c.children()) {
        child->setMouseEnabled(false);
        if (auto* sub = dynamic_cast<platform::display::DisplayObjectContainer*>(child.get()))
            sub->setMouseChildren(false);
    }
}

}  // namespace

BattleBigCardView::BattleBigCardView() : QCpuLayer(NAME) {}

BattleBigCardView::~BattleBigCardView() = default;

void BattleBigCardView::onInitialize() {
    _cardContent = std::make_shared<CardView>();
    _cardContent->setScaleX(CARD_SCALE);
    _cardContent->setScaleY(CARD_SCALE);
    addChild(_cardContent);
    auto cls = CClass::getClassDirect(SKILL_TIP_CLASS, BUNDLE_FILE);
    if (cls) _skillTip = cls->createAs<platform::display::MovieClip>();
    if (_skillTip) addChild(_skillTip);
    else warn(std::string("no class ").append(SKILL_TIP_CLASS));
    // Must follow both addChild calls, since deafen() reaches only the children present when it
    // runs.
    deafen(*this);
    if (_card) draw();
}

void BattleBigCardView::refreshWithData(std::shared_ptr<Card> card) {
    if (!card) return;
    _card = std::move(card);
    if (_cardContent) draw();
}

void BattleBigCardView::draw() {
    const Card& card = *_card;
    // Comes before the two figure setters, which replace what the refresh wrote with the in-battle
    // numbers.
    _cardContent->refreshWithData(card);
    _cardContent->setFightValueText(figure(card, "leadership_actual", card.leadership()));
    _cardContent->setPowerValueText(figure(card, "power_actual", card.power()));
    if (!_skillTip) return;
    auto text = [this](const char* name) {
        return std::dynamic_pointer_cast<TextField>(_skillTip->getChildByName(name));
    };
    if (auto personal = text("personalSkillText"))
        CFontUtils::setEmbeddedFonts(*personal, _cardContent->getSkillText());
    auto group = text("groupSkillText");
    DisplayObjectPtr noGroup = _skillTip->getChildByName("noGourpSkillTip");
    // Only a JSON true counts as having the group. A missing value or a number such as 1 takes the
    // else branch and shows the no-group notice.
    const Json same = card.get("hasSameGroup");
    if (same.is_boolean() && same.get<bool>()) {
        if (noGroup) noGroup->setVisible(false);
        if (group) {
            group->setVisible(true);
            CFontUtils::setEmbeddedFonts(*group, _cardContent->getGroupSkillText());
        }
    } else {
        if (noGroup) {
            noGroup->setVisible(true);
            if (auto* c = dynamic_cast<platform::display::DisplayObjectContainer*>(noGroup.get()))
                if (auto tip = std::dynamic_pointer_cast<TextField>(c->getChildByName("noGroupTipText")))
                    CFontUtils::setEmbeddedFonts(*tip);
        }
        if (group) group->setVisible(false);
    }
}

}  // namespace zentrove
