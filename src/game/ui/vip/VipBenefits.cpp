/*
 * Builds the VIP benefit rows as JSON, with one value per level, for the panel and for its shorter
 * overview. Both go through rowsOf(), which fixes the order of the rows; its panel flag picks the
 * names and adds pictures and claim state. Amounts come from the VIP table, while the card lists
 * and what was taken today come from the info passed in. Zero amounts are mostly left as the
 * number 0, which isZero() recognises. The remaining functions turn a duration, a level or a claim
 * reply into what is shown.
 */
#include "game/ui/vip/VipBenefits.h"

#include <cmath>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolString.h"
#include "engine/utils/LooseValue.h"
#include "game/data/vip/CDataUserVipInfo.h"
#include "game/data/vip/VipDataManager.h"

namespace zentrove {

namespace {

std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageString(key); }

// Whole numbers without a fraction, others as few digits as they need (0.3 x 100 shows 30).
std::string figure(double n) { return CToolString::numberToText(std::round(n * 1e6) / 1e6); }

// The prefix, then the text, by appending (the release compiler misreads a short literal put before a text).
std::string prefixed(const char* prefix, const std::string& text) {
    std::string out = prefix;
    out += text;
    return out;
}

// 5 with the prefix "× " gives "× 5". Zero gets no prefix and stays a number, so that isZero() can
// tell it from a text.
Json amountValue(double n, const char* prefix) {
    if (n == 0) return 0;
    return prefixed(prefix, figure(n));
}

// What differs between the card grades, so that one loop in rowsOf() can build their rows.
struct Grade {
    const char* grade;  // of the card lists' keys
    const char* frame;  // the row's grade text
    const char* panelKey;
    const char* briefKey;
    const char* claim;
    const char* taken;  // the VIP info's card taken today
};

// The order here is the order of the grade rows.
constexpr Grade GRADES[] = {
    {"b", "B", "VIP_CONTENT_BCARD2", "VIP_CONTENT_BCARD", VipBenefits::CLAIM_BCARD, "bcardId"},
    {"a", "A", "VIP_CONTENT_ACARD2", "VIP_CONTENT_ACARD", VipBenefits::CLAIM_ACARD, "acardId"},
    {"s", "S", "VIP_CONTENT_SCARD2", "VIP_CONTENT_SCARD", VipBenefits::CLAIM_SCARD, "scardId"},
};

// The flag may come as a boolean or as a number, where anything but 0 means taken. A missing field
// counts as not taken.
bool taken(const Json& info, const char* key) {
    const Json& v = LooseValue::field(info, key);
    if (v.is_boolean()) return v.get<bool>();
    return LooseValue::numberOr(v, 0) != 0;
}

bool levelHasCard(const Json& lists, const std::string& grade, int level) {
    const Json& list = LooseValue::field(lists, VipBenefits::cardListKey(grade, level));
    return list.is_array() && !list.empty();
}

// The rows of both lists, the panel's parts only with panel set.
Json rowsOf(const Json& info, bool panel) {
    const Json& lists = LooseValue::field(info, "vipcardlist");
    Json rows = Json::array();
    // Calls fn for levels 1 to 3 and stores the results as "value1" to "value3".
    auto perLevel = [](auto fn) {
        Json row = Json::object();
        for (int l = 1; l <= VipBenefits::LEVELS; ++l) row["value" + std::to_string(l)] = fn(l);
        return row;
    };
    // The returned pointer goes into the rows array, and the next push may move its elements.
    // Finish a row before adding another, and take the new pointer each time.
    auto add = [&](Json row, const char* panelKey, const char* briefKey, Json frame) {
        row["itemName"] = lang(panel ? panelKey : briefKey);
        row["frame"] = std::move(frame);
        rows.push_back(std::move(row));
        return &rows.back();
    };
    // Does nothing for the overview, so callers needn't test panel themselves.
    auto claim = [&](Json* row, const char* kind, bool got) {
        if (!panel) return;
        (*row)["claim"] = kind;
        (*row)["gotItem"] = got;
    };

    Json* r = add(perLevel([](int l) { return amountValue(VipDataManager::GetUserFreeDiamond(l), "× "); }),
                  "VIP_CONTENT_DIAMOND", "VIP_CONTENT_DIAMOND", 3);
    if (panel) (*r)["imgFrame"] = 2;
    claim(r, VipBenefits::CLAIM_DIAMOND, taken(info, "diamond"));

    r = add(perLevel([](int l) { return amountValue(VipDataManager::GetUserFreeEnergy(l), "× "); }),
            "VIP_CONTENT_ENERGY", "VIP_CONTENT_ENERGY", 4);
    if (panel) (*r)["imgFrame"] = 3;
    claim(r, VipBenefits::CLAIM_ENERGY, taken(info, "energy"));

    for (const Grade& g : GRADES) {
        // Set while perLevel() runs, so the row has to be built before the test. Cards at level 3
        // alone give the values 1, 1, 2; a grade without cards at any level gets no row.
        bool any = false;
        Json row = perLevel([&](int l) {
            const bool has = levelHasCard(lists, g.grade, l);
            any = any || has;
            return has ? 2 : 1;
        });
        if (!any) continue;
        r = add(std::move(row), g.panelKey, g.briefKey, g.frame);
        if (!panel) continue;
        // An id above 0 does two jobs: it is the card shown, and it marks the row as taken.
        const int takenId = LooseValue::whole(LooseValue::field(info, g.taken));
        (*r)["cardId"] = VipBenefits::rowCard(lists, g.grade, takenId);
        claim(r, g.claim, takenId > 0);
    }

    r = add(perLevel([](int l) { return amountValue(VipDataManager::GetUserFreeHamburg(l), "× "); }),
            "VIP_CONTENT_HAMBURG2", "VIP_CONTENT_HAMBURG", 5);
    if (panel) (*r)["cardId"] = VipBenefits::HAMBURG_CARD;
    claim(r, VipBenefits::CLAIM_HAMBURG, taken(info, "hamburg"));

    // The rows from here on have neither picture nor claim, on the panel as well. A gain of 0.07
    // shows as "7%": the product is slightly above 7 in floating point, and figure() rounds that
    // away.
    auto percent = [](double n) -> Json { return n == 0 ? Json(0) : Json(figure(n * 100) + "%"); };
    add(perLevel([&](int l) { return percent(VipDataManager::GetUserExpCoinGain(l)); }), "VIP_CONTENT_EXPCOIN2",
        "VIP_CONTENT_EXPCOIN", 5);
    add(perLevel([&](int l) { return percent(VipDataManager::GetUserDigGain(l)); }), "VIP_CONTENT_DIG",
        "VIP_CONTENT_DIG", 5);
    add(perLevel([](int l) { return VipDataManager::hasUserDogpack(l) ? 2 : 1; }), "VIP_CONTENT_LOSER",
        "VIP_CONTENT_LOSER", "DIG");
    add(perLevel([](int l) -> Json {
            const int n = VipDataManager::GetUserFreeRestHeroTimes(l);
            // A negative count stands for no limit and shows a text; 0 stays the number 0.
            if (n < 0) return lang("CARD_VIP_HERO_UNLIMITED");
            return n;
        }),
        "VIP_CONTENT_HERO", "VIP_CONTENT_HERO", 5);
    add(perLevel([](int l) -> Json {
            const unsigned n = VipDataManager::GetUserCombineCardNum(l);
            return n == 0 ? Json(0) : Json(prefixed("+", std::to_string(n)));
        }),
        "VIP_CONTENT_FRAGMENT", "VIP_CONTENT_FRAGMENT", 5);
    add(perLevel([](int l) -> Json {
            const unsigned n = VipDataManager::GetUserCostDownLevel(l);
            // Unlike the other rows, zero has a text of its own here; a reduction of 2 shows as
            // "-2".
            return n == 0 ? Json(lang("CARD_VIP_COST_UNCHANGED")) : Json(prefixed("-", std::to_string(n)));
        }),
        "VIP_CONTENT_COST", "VIP_CONTENT_COST", 5);
    return rows;
}

}  // namespace

// Without a proper info the rows still come, with nothing marked as taken and no grade rows.
Json VipBenefits::panelRows(const Json& info) { return rowsOf(info.is_object() ? info : Json::object(), true); }

// Wraps the lists under the key where rowsOf() looks for them.
Json VipBenefits::briefRows(const Json& vipcardlist) {
    return rowsOf(Json{{"vipcardlist", vipcardlist.is_object() ? vipcardlist : Json::object()}}, false);
}

std::optional<VipBenefits::TimeLeft> VipBenefits::timeLeft(double ms) {
    if (!std::isfinite(ms)) return std::nullopt;
    // Days round up, and the 1 ms taken off keeps exactly 2 days at 2 instead of 3. Hours and
    // minutes are cut down: 25 hours shows 2 days, 2 hours 59 minutes shows 2 hours.
    const double days = std::trunc((ms - 1) / 86400000) + 1;
    const double hours = std::fmod(std::trunc(ms / 3600000), 24);
    const double minutes = std::fmod(std::trunc(ms / 60000), 60);
    // Only the largest unit is shown. Up to 24 hours give a day count of 1, which falls through to
    // hours or minutes in the other colour.
    if (days > 1) return TimeLeft{figure(days) + lang("TIME_DAY"), 0xFFFFFF};
    if (hours > 0) return TimeLeft{figure(hours) + lang("TIME_HOUR"), 0xFC0000};
    if (minutes > 0) return TimeLeft{figure(minutes) + lang("TIME_MIN"), 0xFC0000};
    return std::nullopt;
}

bool VipBenefits::isZero(const Json& value) {
    if (value.is_number()) return value.get<double>() == 0;
    if (!value.is_string()) return false;
    std::string s = value.get<std::string>();
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    // A plus sign alone carries no number and is not a zero.
    if (s.empty()) return false;
    const auto n = LooseValue::number(Json(s));
    return n && *n == 0;
}

std::string VipBenefits::cardListKey(const std::string& grade, int level) {
    return "card_" + grade + "_vip" + std::to_string(level);
}

// Searches from level 3 down. With [11] at level 1, [22, 23] at level 2 and an empty list at level
// 3 the result is 22.
int VipBenefits::rowCard(const Json& vipcardlist, const std::string& grade, int takenId) {
    if (takenId > 0) return takenId;
    for (int l = LEVELS; l >= 1; --l) {
        const Json& list = LooseValue::field(vipcardlist, cardListKey(grade, l));
        if (list.is_array() && !list.empty()) return LooseValue::whole(list.front());
    }
    return 0;
}

int VipBenefits::currentLevel() {
    const double v = LooseValue::numberOr(LooseValue::field(CEngine::getData(CDataUserVipInfo::NAME), "viplevel"), 0);
    // Infinite, NaN and negative values are sorted out before the conversion to int, which could
    // not represent them properly.
    return std::isfinite(v) && v > 0 ? LooseValue::wholeOf(v) : 0;
}

double VipBenefits::amountOf(const Json& reply, const std::string& field, double tableValue) {
    const auto n = LooseValue::number(LooseValue::field(reply, field));
    // A 0 in the reply is a number and is used; the table value steps in only when no finite
    // number came.
    return n && std::isfinite(*n) ? *n : tableValue;
}

}  // namespace zentrove
