/*
 * Schedules phone notifications when the game goes to the background and takes them back when it
 * returns. Entering the module builds the manager; addEventListener then ties three bus events to
 * cancelling, scheduling and the dig reminder, and does nothing if called before an enter. The
 * manager pointer doubles as the switch: it stays null off iOS and Android, and the methods that
 * talk to the phone return early without it. Cancelling rebuilds the code strings that scheduling
 * used, so the two must be changed together.
 */
#include "game/module/localNotification/CModuleLocalNotification.h"

#include <cmath>
#include <ctime>
#include <random>

#include "ane/localNotification/NotificationManager.h"
#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CModuleManager.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/ManufacturerUtils.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "platform/Runtime.h"
#include "platform/props/PropertyObject.h"

namespace zentrove {

namespace {
constexpr int64_t TEASER_SPREAD = 10800000;  // three hours

// Shared by all instances and empty until set; setting an empty function brings the built-in
// generator back.
CModuleLocalNotification::RandomMillis& randomSource() {
    static CModuleLocalNotification::RandomMillis source;
    return source;
}

// A source that was set wins; otherwise a generator seeded once draws from 0 to 10799999, so a
// teaser based on 17:00 fires before 20:00.
int64_t drawTeaserDelay() {
    if (auto& src = randomSource()) return src();
    static std::mt19937_64 gen{std::random_device{}()};
    return std::uniform_int_distribution<int64_t>(0, TEASER_SPREAD - 1)(gen);
}

std::tm localOf(int64_t millis) {
    // Floor rounds towards the past below zero too: -1 ms becomes second -1, where integer
    // division would give 0.
    std::time_t t = static_cast<std::time_t>(std::floor(static_cast<double>(millis) / 1000.0));
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// The local wall time of tm with the day moved and the clock set, in epoch milliseconds.
int64_t localAt(std::tm tm, int addDays, int hour, int64_t extraMillis) {
    // mktime normalises an overflowing day: 31 January plus 1 is day 32, which becomes 1 February.
    tm.tm_mday += addDays;
    tm.tm_hour = hour;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    // -1 lets mktime work out daylight saving for the target day; the flag copied from today could
    // shift the hour.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm)) * 1000 + extraMillis;
}

bool isPhone(const std::string& type) {
    return type == ManufacturerUtils::TYPE_IOS || type == ManufacturerUtils::TYPE_ANDROID;
}

Notification reminder(const std::string& title, const std::string& text, int number, int64_t fireDate) {
    Notification n;
    n.title = title;
    n.body = text;
    n.tickerText = text;
    n.numberAnnotation = number;
    n.fireDate = fireDate;
    return n;
}

// Epoch milliseconds at which energy is full, when the energy module knows it.
std::optional<double> energyFullTime() {
    auto* module = CEngine::sharedEngine().moduleManager().getModule("CModuleEnergy");
    auto* props = dynamic_cast<const platform::PropertyObject*>(module);
    if (!props) return std::nullopt;
    auto v = props->getNumber("DestEnergyTime");
    // NaN and infinity count as unknown, since the caller casts the value to an integer.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}
}  // namespace

CModuleLocalNotification::CModuleLocalNotification() : CModuleBase(NAME) {}

CModuleLocalNotification::~CModuleLocalNotification() = default;

void CModuleLocalNotification::setRandomSource(RandomMillis source) { randomSource() = std::move(source); }

void CModuleLocalNotification::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    _platformType = ManufacturerUtils::getManufacturerType();
    if (!isPhone(_platformType)) return;
    if (!_manager) _manager = std::make_unique<NotificationManager>();
    // Also removes what an earlier run left when it ended in the background.
    cancelRegular();
}

void CModuleLocalNotification::onExit(const Params& params) {
    CModuleBase::onExit(params);
    if (!_manager) return;
    // The listeners go first, and the codes are cancelled while the manager still exists, as
    // cancelRegular does nothing without one.
    _bus.clear();
    cancelRegular();
    _manager->dispose();
    _manager.reset();
}

void CModuleLocalNotification::addEventListener() {
    if (!isPhone(_platformType) || !_manager) return;
    auto& bus = CEventBus::sharedBus();
    // Cleared first so that a repeated call does not listen twice.
    _bus.clear();
    _bus.listen(bus, CEventConsts::KActivate, [this] { cancelRegular(); });
    _bus.listen(bus, CEventConsts::KDeactivate, [this] { scheduleAll(); });
    _bus.listen(bus, CDataEventConsts::KDataDigInfo, [this](platform::Event&, const Json& data) { onDigInfo(data); });
}

// The dig reminder's code is not among these, so it stays scheduled when the game comes back to
// the front.
void CModuleLocalNotification::cancelRegular() {
    if (!_manager) return;
    const std::string prefix = NOTIFICATION_CODE;
    for (int i = 0; i <= 14; ++i) {
        const auto n = std::to_string(i);
        _manager->cancel(prefix + n);
        _manager->cancel(prefix + n + "_12h");
        _manager->cancel(prefix + n + "_18h");
    }
    _manager->cancel(prefix + "ENERGY");
    for (int i = 0; i <= 3; ++i) _manager->cancel(prefix + std::to_string(i) + "_event");
}

void CModuleLocalNotification::scheduleAll() {
    if (!_manager || SWITCH_ACITIVITY || !CSystemSetting::notificationOn()) return;
    const std::string prefix = NOTIFICATION_CODE;
    const std::string product = CApplicationConfig::o().productName();
    const std::string daily =
        CToolLanguage::o().getLanguageString("LOCAL_NOTIFICATION_MSG5", {{"productName", product}});
    const int64_t now = platform::wallClockMillis();
    const std::tm today = localOf(now);

    static constexpr int EARLY[] = {1, 2, 3, 6};
    static constexpr int LATE[] = {2, 3, 4, 7};
    // From 17:00 on each teaser falls one day later: at 16:59 the first comes tomorrow, at 17:00
    // the day after.
    const int* offsets = today.tm_hour < 17 ? EARLY : LATE;
    for (int k = 0; k <= 3; ++k) {
        const int64_t fire = localAt(today, offsets[k], 17, drawTeaserDelay());
        auto n = reminder(EVENT_TITLE, EVENT_TEXT, k + 1, fire);
        _manager->notifyUser(prefix + std::to_string(k) + "_event", n);
    }

    // The second modulo keeps the result within 0 to 999 for a negative clock as well.
    const int64_t millisOfNow = ((now % 1000) + 1000) % 1000;
    for (int hour : {12, 18}) {
        const std::string suffix = hour == 12 ? "_12h" : "_18h";
        for (int d = 0; d <= 14; ++d) {
            const int64_t fire = localAt(localOf(now + d * ONE_DAY_TIME), 0, hour, millisOfNow);
            // Drops the hours of today that have passed: at 13:00 the 12:00 reminder of day 0 is
            // skipped and the 18:00 one kept.
            if (fire <= now) continue;
            auto n = reminder(product, daily, d + 1, fire);
            _manager->notifyUser(prefix + std::to_string(d) + suffix, n);
        }
    }

    const std::string energyText =
        CToolLanguage::o().getLanguageString("LOCAL_NOTIFICATION_MSG2", {{"productName", product}});
    if (auto full = energyFullTime(); full && *full > static_cast<double>(now)) {
        auto n = reminder(product, energyText, 1, static_cast<int64_t>(*full));
        _manager->notifyUser(prefix + "ENERGY", n);
    }
}

void CModuleLocalNotification::onDigInfo(const Json& data) {
    if (!_manager) return;
    const std::string code = std::string(NOTIFICATION_CODE) + "DIG";
    // Each report replaces the last reminder, so the old one goes before the data is checked; a
    // malformed report or a status of 0 leaves none.
    _manager->cancel(code);
    if (!data.is_object()) return;
    auto num = [&](const char* key) {
        auto it = data.find(key);
        return it != data.end() && it->is_number() ? it->get<double>() : 0.0;
    };
    const double status = num("status");
    const double remain = num("remaintime");
    // The form !(x > 0) turns NaN away as well. The remaining time counts in milliseconds: 60000
    // fires one minute from now.
    if (!(status > 0) || !(remain > 0) || !CSystemSetting::notificationOn()) return;
    const int64_t fireAt = platform::wallClockMillis() + static_cast<int64_t>(remain);
    auto n = reminder(CApplicationConfig::o().productName(), DIG_TEXT, 1, fireAt);
    _manager->notifyUser(code, n);
}

}  // namespace zentrove
