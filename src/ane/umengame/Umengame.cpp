/*
 * Forwards analytics calls to the native extension, one method to one named function. The wrappers
 * hold no context themselves: they all use a shared one, opened by the first constructor that
 * finds none. Each method packs its arguments into a JSON array in the order the function takes
 * them, and call drops them silently when no context is open. No answer is read back, so callers
 * learn of no failure.
 */
#include "ane/umengame/Umengame.h"

#include <cmath>

#include "platform/ane/ExtensionContext.h"

namespace zentrove {

namespace {
using json = zentrove::Json;
std::shared_ptr<platform::ane::ExtensionContext>& shared() {
    static std::shared_ptr<platform::ane::ExtensionContext> ctx;
    return ctx;
}
// A missing real number reaches the native side as not-a-number; JSON has
// none, so it travels as null.
json real(double v) { return std::isfinite(v) ? json(v) : json(nullptr); }
}  // namespace

Umengame::Umengame() {
    if (!shared()) shared() = platform::ane::ExtensionContext::createExtensionContext(EXTENSION_ID);
}

// Answers for the shared context, so every instance gives the same result.
bool Umengame::hasContext() const { return shared() != nullptr; }

// Instances that already exist stay usable, but their calls do nothing until another constructor
// opens a new context.
void Umengame::reset() {
    if (shared()) shared()->dispose();
    shared().reset();
}

// Arguments are matched by position, not name. A braced list at the call sites becomes a JSON
// array because its first element is a plain value, not a key and value pair.
void Umengame::call(const std::string& fn, json args) {
    if (auto& ctx = shared()) ctx->call(fn, args);
}

void Umengame::InitializeUmengame(const std::string& appkey, unsigned policy, const std::string& chnId) {
    call("initUmengame", {appkey, policy, chnId});
}
void Umengame::SetAppVersion(const std::string& version) { call("setAppVersion", {version}); }
void Umengame::SetCrashReportEnabled(bool enabled) { call("setCrashReportEnabled", {enabled}); }
void Umengame::CheckUpdate(const std::string& title, const std::string& ok, const std::string& cancel) {
    call("checkUpdate", {title, ok, cancel});
}
// The empty array is written out because bare braces would make a null value instead of an empty
// argument list.
void Umengame::OnResumeUmeng() { call("onResume", json::array()); }
void Umengame::OnPauseUmeng() { call("onPause", json::array()); }
void Umengame::OnKillProcess() { call("onKillProcess", json::array()); }
void Umengame::OpenActivityDurationTrack(bool flag) { call("openActivityDurationTrack", {flag}); }
void Umengame::Event(const std::string& eventId) { call("event", {eventId}); }
void Umengame::EventWithLabel(const std::string& eventId, const std::string& label) {
    call("eventWithLabel", {eventId, label});
}
void Umengame::EventWithAttributes(const std::string& eventId, const json& attr) {
    // Attributes are flattened into one list with each key followed by its value: {"map": "3"}
    // becomes ["map", "3"].
    json list = json::array();
    if (attr.is_object())
        for (auto it = attr.begin(); it != attr.end(); ++it) {
            list.push_back(it.key());
            list.push_back(it.value());
        }
    // The list stays nested as the second argument, as in ["fight", ["map", "3"]]. Attributes that
    // are not an object leave it empty, and the event is still sent.
    call("eventWithAttributes", {eventId, list});
}
void Umengame::EventWithAccumulation(const std::string& eventId, int acc) {
    call("eventWithAccumulation", {eventId, acc});
}
void Umengame::EventWithLabelAndAccumulation(const std::string& eventId, const std::string& label, int acc) {
    call("eventWithLabelAndAccumulation", {eventId, label, acc});
}
void Umengame::BeginEvent(const std::string& eventId) { call("beginEvent", {eventId}); }
void Umengame::EndEvent(const std::string& eventId) { call("endEvent", {eventId}); }
void Umengame::BeginEventWithLabel(const std::string& eventId, const std::string& label) {
    call("beginEventWithLabel", {eventId, label});
}
void Umengame::EndEventWithLabel(const std::string& eventId, const std::string& label) {
    call("endEventWithLabel", {eventId, label});
}
void Umengame::BeginEventWithPrimaryKey(const std::string& eventId, const std::string& primaryKey, const json& attr) {
    // Unlike in EventWithAttributes, the attributes go as the JSON value given, without
    // flattening.
    call("beginEventWithPrimaryKey", {eventId, primaryKey, attr});
}
void Umengame::EndEventWithPrimaryKey(const std::string& eventId, const std::string& primaryKey) {
    call("endEventWithPrimaryKey", {eventId, primaryKey});
}
void Umengame::BeginLogPageView(const std::string& pageName) { call("beginLogPageView", {pageName}); }
void Umengame::EndLogPageView(const std::string& pageName) { call("endLogPageView", {pageName}); }
void Umengame::startLevel(const std::string& level) { call("startLevel", {level}); }
void Umengame::finishLevel(const std::string& level) { call("finishLevel", {level}); }
void Umengame::failLevel(const std::string& level) { call("failLevel", {level}); }
// Only the doubles need real(), as an int cannot be infinite or not-a-number. A cash of NaN with
// source 1 and coin 5 travels as [null, 1, 5.0], so the other positions hold.
void Umengame::pay(double cash, int source, double coin) { call("pay", {real(cash), source, real(coin)}); }
void Umengame::payForItem(double cash, int source, const std::string& item, int amount, double price) {
    call("payForItem", {real(cash), source, item, amount, real(price)});
}
void Umengame::buy(const std::string& item, int amount, double price) { call("buy", {item, amount, real(price)}); }
// The native function is called "use", not by the method's name.
void Umengame::useItem(const std::string& item, int amount, double price) { call("use", {item, amount, real(price)}); }
void Umengame::bonus(double coin, int source) { call("bonus", {real(coin), source}); }
void Umengame::bonusWithItem(const std::string& item, int amount, double price, int source) {
    // The source comes last here, whereas payForItem sends it second; swapping two numbers would
    // raise no error on this side.
    call("bonusWithItem", {item, amount, real(price), source});
}
void Umengame::setUserId(const std::string& userId, int sex, int age, const std::string& platform) {
    // Sex and age are passed as plain numbers with no range check.
    call("setUserId", {userId, sex, age, platform});
}
void Umengame::setUserLevel(const std::string& level) { call("setUserLevel", {level}); }

}  // namespace zentrove
