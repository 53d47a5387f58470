#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace zentrove {

class Card;

// The static reader of the card tables: card rows, level chains, awakening,
// costs, skill texts, element restraint and the faction and element pickers.
// Each table is read once into a map on first use and kept for the run.
// Rows handed out are shared: callers read them and never change them.
//
// A card id or rarity the tables lack never fails hard: each reader gives its
// failure value and logs one line.
class CardDataManager {
public:
    using Row = Json;

    // The card-table row of the id; none when there is none.
    static const Row* getCardBaseInfoByCardID(int cardid);
    // The row with "cardmaxlevel", "needexp", "cardname" and the faction's
    // keys added, computed once per id; none (and nothing cached) without a row.
    static const Row* getCardEnhancedInfoByCardID(int cardid);
    // The rows of the card type in table order; empty for an unknown type.
    static std::vector<const Row*> getCardListByType(const std::string& type);
    // The distinct card types, in no defined order.
    static std::vector<int> getAllType();
    static int getNumOfType();
    // The highest level among the type's rows (compared as numbers); 0 for an unknown type.
    static int getCardMaxReachableLevel(const std::string& type);
    // The card ids of the type's rows, in numeric order.
    static std::vector<std::string> getAllCardIdWithType(const std::string& type);
    // The next form on the level chain (not awakened, level + 1); none when there is none.
    static const Row* getCardInfoWithNextLevel(int cardId);
    // The id of the type's awakened form; -1 when there is none or the card is unknown.
    static int getAwakendCardId(int cardId);
    // The level-table row of the card's rarity; none when there is none.
    static const Row* getSingleCardLevelInfo(int cardId);
    // The level-table rows by rarity.
    static const std::map<int, const Row*>& getCardLevelInfo();
    // The experience the card's level took: "level1" up to the level below its own.
    static int64_t getSingleCardExpTotal(int cardId);
    static uint32_t getLevelupGainInfo(int cardId);
    static double getLevelupCoinCoeff(int cardId);
    static uint32_t getAwakenCoinCost(int cardId);
    // "cost" of the decompose row whose rarity text is exactly the argument; 4294967295 when none is.
    static uint32_t GetSmeltCost(const std::string& rarity);
    // Fresh copies of the faction rows and of the element rows.
    static Json getGroupInfo();
    static Json getElementalInfo();
    // Picker entries {type, value, text, isSelected} of the factions and of the elements.
    static Json InitGroupListContent();
    static Json InitElementListContent();
    // Whether card1's element restrains card2's (one way).
    static bool isCardElementalRestrict(const Card& card1, const Card& card2);
    // {short, detail} of the card's own skill.
    static Json getCardSkillText(const Card& card);
    // {short, detail} of a skill; type, conditions and value1 are read as
    // integers, value2 is used as given.
    static Json getSkillInfo(const Json& type, const Json& cond1, const Json& cond2, const Json& value1,
                             const Json& value2);
    // {short, detail} of the card's race skill.
    static Json getCardGroupSkillText(const Card& card);

    // Development aid: one line per distinct picture name of the card table,
    // `pathEntry` elements to paste into a packing list, and the file name
    // it is meant to be saved under.
    static std::string getNotPackagePic();
    static constexpr const char* NOT_PACKAGE_PIC_FILE = "不导出的卡牌图.txt";

    // Forgets every cache; the next read takes the tables again (tests, new tables).
    static void reset();
};

}  // namespace zentrove
