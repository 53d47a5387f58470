/*
 * Passes payment pushes from the server on to UmengameManager while the module is entered.
 * onMessage picks the report by the body's "key", and the small readers above it replace a missing
 * or mistyped field with a default, so an incomplete body is still reported. A key it does not
 * know is dropped without a log.
 */
#include "game/module/umeng/CModuleUmengPay.h"

#include <limits>

#include "game/module/umeng/UmengameConsts.h"
#include "game/module/umeng/UmengameManager.h"

namespace zentrove {

namespace {
using json = zentrove::Json;
// A missing real number is not-a-number, a missing int 0, a missing text "".
double real(const json& body, const char* key) {
    auto it = body.find(key);
    return it != body.end() && it->is_number() ? it->get<double>() : std::numeric_limits<double>::quiet_NaN();
}
int integer(const json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    // Checked before the cast, which is undefined outside int's range. The negated form also turns
    // not-a-number into 0, and the two limits themselves give 0 as well. Fractions are cut: 3.9
    // gives 3.
    if (!(v > std::numeric_limits<int>::min() && v < std::numeric_limits<int>::max())) return 0;
    return static_cast<int>(v);
}
std::string text(const json& body, const char* key) {
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : "";
}
}  // namespace

CModuleUmengPay::CModuleUmengPay() : CModuleBase(NAME) {
    // Made once here, so that onExit removes the same handler that onEnter added.
    _onPush = CRemoteCall::pushAction([](const json& body) { onMessage(body); });
}

CModuleUmengPay::~CModuleUmengPay() = default;

void CModuleUmengPay::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    CRemoteCall::o().addEventListener(PUSH, _onPush);
}

void CModuleUmengPay::onExit(const Params& params) {
    CModuleBase::onExit(params);
    CRemoteCall::o().removeEventListener(PUSH, _onPush);
}

int CModuleUmengPay::paySource(const json& body) {
    const int source = integer(body, "source");
    // A source number other than 0 wins over the channel and is passed on as it is. A source of 0,
    // a missing one or one sent as text leaves the choice to the channel name, which must match
    // exactly, so "Alipay" counts as OTHER.
    if (source != 0) return source;
    const std::string channel = text(body, "channel");
    if (channel == "App Store") return UmengamePaySource::APPSTORE;
    if (channel == "alipay") return UmengamePaySource::ALIPAY;
    return UmengamePaySource::OTHER;
}

void CModuleUmengPay::onMessage(const json& body) {
    if (!body.is_object() || body.empty()) return;
    const std::string key = text(body, "key");
    if (key == "pay") {
        UmengameManager::pay(real(body, "rmb"), paySource(body), real(body, "diamond"));
    } else if (key == "payForItem") {
        UmengameManager::payForItem(real(body, "rmb"), paySource(body), text(body, "itemname"), integer(body, "amount"),
                                    real(body, "price"));
    } else if (key == "bonus") {
        // Only "admin" marks a developer bonus. Other reasons, and a missing one, count as a game
        // reward.
        const int source =
            text(body, "reason") == "admin" ? UmengameBonusSource::DEVELOPER : UmengameBonusSource::GAMEREWARD;
        UmengameManager::bonus(real(body, "diamond"), source);
    } else if (key == "buy") {
        UmengameManager::buy(text(body, "reason"), 1, real(body, "diamond"));
    }
}

}  // namespace zentrove
