/*
 * Turns the raw values of a card or a reward string into what a face shows: reward name, frames,
 * art and amount, glow colour, border picture and skill line. The functions keep no state between
 * calls. Bad or unknown input falls back to a default, and texts come from the language table.
 */
#include "game/ui/card/CardFaceRules.h"

#include <cctype>

#include "engine/utils/CToolLanguage.h"
#include "engine/utils/LooseValue.h"

namespace zentrove {

namespace {

constexpr int kMaxSkillFields = 20;

std::string lang(const std::string& key, Json params = nullptr) {
    return CToolLanguage::o().getLanguageStringOrEmpty(key, std::move(params));
}

}  // namespace

CardFaceRules::Reward CardFaceRules::rewardOf(const std::string& awardData) {
    struct Kind {
        const char* prefix;
        size_t from;  // where the amount starts: the kind word and one separator
        const char* name;
        int classicFrame, gpuFrame;
        const char* art;
    };
    static const Kind kinds[] = {
        {"coin", 5, "一包金币", 1, 0, "card_big_jinbi.jpg"},
        {"fragment", 9, "卡牌碎片", 4, 3, "card_big_fragment.jpg"},
        {"diamond", 8, "一包晶钻", 2, 1, "card_big_jingzuan.jpg"},
        {"vxticket", 9, "一包纹章", 3, 2, "card_big_jingzuan.jpg"},
    };
    // An unknown kind leaves the loop without a match and keeps the struct's defaults: empty name,
    // amount 0 and this art.
    Reward out;
    out.art = "card_big_jingzuan.jpg";
    for (const auto& k : kinds) {
        if (awardData.rfind(k.prefix, 0) != 0) continue;
        out.name = k.name;
        out.classicFrame = k.classicFrame;
        out.gpuFrame = k.gpuFrame;
        out.art = k.art;
        // The separator is skipped without a check, so "coin:100" and "coin_100" both start at
        // index 5 and give 100.
        for (size_t i = k.from; i < awardData.size() && std::isdigit(static_cast<unsigned char>(awardData[i])); ++i) {
            out.amount = out.amount * 10 + (awardData[i] - '0');
            // Stopping just past the 32-bit limit keeps a long run of digits from overflowing the
            // 64-bit amount.
            if (out.amount > 2147483647) break;
        }
        out.iconHidden = std::string(k.prefix) == "fragment" && out.amount == 1;
        break;
    }
    return out;
}

uint32_t CardFaceRules::glowColorOf(int rarity) {
    if (rarity == 5) return GLOW_RARITY_5;
    if (rarity == 4) return GLOW_RARITY_4;
    return GLOW_OTHER;
}

std::string CardFaceRules::borderPictureOf(int rarity) {
    if (rarity >= 3 && rarity <= 5) return "bigCardBorder_" + std::to_string(rarity) + ".png";
    return "bigCardBorder_1.png";
}

std::string CardFaceRules::skillText(const Card& card, const std::string& prefix) {
    if (!LooseValue::flag(card.get(prefix + "skilleffecttype"))) return lang("NONE_TEXT");
    std::string out;
    for (int n = 1; n <= kMaxSkillFields; ++n) {
        const auto v = card.get(prefix + "skillcond_" + std::to_string(n));
        // The numbered fields are read from 1 up and the first unset one ends the list, so a value
        // after a gap is not used.
        if (!LooseValue::flag(v)) break;
        out += lang("SKILL_COND_" + LooseValue::text(v));
    }
    Json params = Json::object();
    for (int n = 1; n <= kMaxSkillFields; ++n) {
        const auto v = card.get(prefix + "skilleffectvalue_" + std::to_string(n));
        if (!LooseValue::flag(v)) break;
        // The text's placeholders are named by position: skilleffectvalue_2 fills "value2".
        params["value" + std::to_string(n)] = LooseValue::text(v);
    }
    out += lang("SKILL_EFFECT_SHORT_" + LooseValue::text(card.get(prefix + "skilleffecttype")), params);
    return out;
}

}  // namespace zentrove
