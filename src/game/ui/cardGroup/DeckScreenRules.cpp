/*
 * Holds the rules the deck screen draws by: the minimum deck size and its padding, the deck switch
 * list with its mark, and the count and cost labels. The functions keep no state; they read player
 * data and unlock flags at each call, so results can change between calls.
 */
#include "game/ui/cardGroup/DeckScreenRules.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/engine/CEngine.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/LooseValue.h"
#include "game/data/level/LevelDataManager.h"
#include "game/data/vip/VipDataManager.h"
#include "game/ui/guide/ButtonService.h"
#include "platform/display/TextField.h"

namespace zentrove {

int DeckScreenRules::minDeckSize() { return ButtonService::inst().cardEightUnlocked() ? 8 : 2; }

Json DeckScreenRules::emptySlot() { return Json{{"showEmpty", true}}; }

// Only the presence of the key counts; its value is not read.
bool DeckScreenRules::isEmptySlot(const Json& item) { return item.is_object() && item.contains("showEmpty"); }

int DeckScreenRules::padWithEmptySlots(Json& content, int minSize) {
    // Anything that is not an array, null included, is replaced by an empty one. A list already at
    // the minimum stays as it is and 0 is returned.
    if (!content.is_array()) content = Json::array();
    int added = 0;
    while (static_cast<int>(content.size()) < minSize) {
        content.push_back(emptySlot());
        ++added;
    }
    return added;
}

std::string DeckScreenRules::deckName(int deckId) {
    if (deckId < 1 || deckId > MAX_DECKS) return {};
    return CToolLanguage::o().getLanguageString("SSLIST_DECK_" + std::to_string(deckId));
}

std::shared_ptr<Json> DeckScreenRules::deckSwitchList() {
    auto list = std::make_shared<Json>(Json::array());
    for (int id = 1; id <= MAX_DECKS; ++id)
        list->push_back({{"type", CSelectListItemTypeConsts::SSLIST_DECK},
                         {"deckId", id},
                         {"text", deckName(id)},
                         {"isSelected", id == 1}});
    return list;
}

void DeckScreenRules::markDeck(Json& list, int deckId) {
    if (!list.is_array()) return;
    // Every entry is rewritten, so the old mark goes as the new one is set. An id that matches no
    // entry leaves the list without a mark.
    for (auto& item : list)
        if (item.is_object()) item["isSelected"] = LooseValue::whole(LooseValue::field(item, "deckId")) == deckId;
}

int DeckScreenRules::markedPosition(const Json& list) {
    if (!list.is_array()) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (LooseValue::flag(LooseValue::field(list[i], "isSelected"))) return static_cast<int>(i);
    return -1;
}

int DeckScreenRules::currentDeckId(const Json& list) {
    const int at = markedPosition(list);
    // 0 means no marked entry; real ids start at 1.
    return at < 0 ? 0 : LooseValue::whole(LooseValue::field(list[static_cast<size_t>(at)], "deckId"));
}

int DeckScreenRules::vipLevel() {
    const double v = LooseValue::numberOr(LooseValue::field(CEngine::getData("CDataUserVipInfo"), "viplevel"), 0);
    // Missing or negative levels count as 0.
    return v > 0 ? LooseValue::wholeOf(v) : 0;
}

int DeckScreenRules::playerLevel() {
    return LooseValue::whole(LooseValue::field(CEngine::getData("CDataUserInfo"), "level"));
}

int DeckScreenRules::costReduction() { return static_cast<int>(VipDataManager::GetUserCostDownLevel(vipLevel())); }

int DeckScreenRules::costLimit() { return LevelDataManager::GetCurrentLevelCost(playerLevel()); }

void DeckScreenRules::drawCount(platform::display::TextField& label, int count, int minSize) {
    // With a minimum of 8, 7 cards show red and 8 white. Until editing is unlocked the count stays
    // white, as the player cannot add cards yet.
    const bool short_ = ButtonService::inst().cardEditUnlocked() && count < minSize;
    label.setTextColor(short_ ? RED : WHITE);
    label.setText(std::to_string(count));
}

void DeckScreenRules::drawCost(platform::display::TextField& label, int cost, int vip, int reduction, int limit) {
    const bool over = cost > limit;
    label.setAutoSize("left");
    // Cost 45 with limit 40 at VIP 3 gives a red 45, a yellow (VIP3) and / 40; at cost 30 the
    // number is yellow.
    if (vip > 0 && reduction > 0) {
        // The cost and its VIP tag yellow, the tag smaller; " / L" keeps the label's own colour.
        label.setHtmlText(
            fmt::format(R"(<font color="#{:06X}">{}</font><font color="#{:06X}" size="{}"> (VIP{})</font> / {})",
                        over ? RED : YELLOW, cost, YELLOW, VIP_TAG_SIZE, vip, limit));
        return;
    }
    label.setTextColor(WHITE);
    // Without the VIP tag, 45 of 40 turns only the 45 red, while a cost equal to the limit stays
    // plain white text.
    if (over) label.setHtmlText(fmt::format(R"(<font color="#{:06X}">{}</font> / {})", RED, cost, limit));
    else label.setText(fmt::format("{} / {}", cost, limit));
}

}  // namespace zentrove
