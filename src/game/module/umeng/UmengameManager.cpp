/*
 * Passes analytics calls on to one shared Umengame wrapper, depending on the device type. Every
 * reporting call first asks forward() with a rule and does nothing when it gets null, so callers
 * need no platform check. The device type and the wrapper sit in one State for the whole process;
 * both are filled on demand and stay until reset(). Arguments arrive as Text, which has already
 * turned a null pointer into "", so the calls below can pass the value on directly.
 */
#include "game/module/umeng/UmengameManager.h"

#include "ane/umengame/Umengame.h"
#include "engine/utils/ManufacturerUtils.h"

namespace zentrove {

namespace {
// Kept here and not in the header, because the header only forward declares Umengame and
// unique_ptr needs the full type to delete it.
struct State {
    std::string deviceType;
    std::unique_ptr<Umengame> wrapper;
};
// Built on the first call, so it does not depend on the order in which static objects of other
// source files are initialised.
State& state() {
    static State s;
    return s;
}
// Only null is replaced; an array, a string or an object goes through unchanged.
Json attrs(const Json& attr) { return attr.is_null() ? Json::object() : attr; }
}  // namespace

const std::string& UmengameManager::deviceType() { return state().deviceType; }
bool UmengameManager::hasWrapper() { return state().wrapper != nullptr; }
// The wrapper is destroyed before Umengame's own static state is reset. Pointers obtained earlier
// from forward() dangle after this, so they must not be kept across calls.
void UmengameManager::reset() {
    state().wrapper.reset();
    state().deviceType.clear();
    Umengame::reset();
}

// The returned pointer is borrowed; State keeps ownership.
Umengame* UmengameManager::forward(Rule rule) {
    auto& s = state();
    // Detected once and then reused. This happens before the rule is checked, so a refused call
    // still fills deviceType() while hasWrapper() stays false.
    if (s.deviceType.empty()) s.deviceType = ManufacturerUtils::getManufacturerType();
    const bool ios = s.deviceType == ManufacturerUtils::TYPE_IOS;
    const bool android = s.deviceType == ManufacturerUtils::TYPE_ANDROID;
    // Rule::Ios on an Android device gives false here, and so does Rule::Both on a device that is
    // neither of the two types.
    const bool admitted = rule == Rule::Both ? (ios || android) : rule == Rule::Ios ? ios : android;
    if (!admitted) return nullptr;
    // Made only after the rule has admitted the device, and shared by all later calls.
    if (!s.wrapper) s.wrapper = std::make_unique<Umengame>();
    return s.wrapper.get();
}

void UmengameManager::InitializeUmengame(Text appkey, unsigned policy, Text chnId) {
    if (auto* w = forward(Rule::Both)) {
        // forward() has already filled the device type, so comparing it in the next step is valid
        // even on the very first call.
        if (state().deviceType == ManufacturerUtils::TYPE_IOS) w->InitializeUmengame(appkey.value, policy, chnId.value);
        else  // the Android build carries its key and channel in its own manifest
            w->InitializeUmengame("", 0, "");
    }
}
void UmengameManager::SetAppVersion(Text version) {
    if (auto* w = forward(Rule::Ios)) w->SetAppVersion(version.value);
}
void UmengameManager::SetCrashReportEnabled(bool enabled) {
    // The rule decides whether the call goes out, not the flag: false is forwarded too, so
    // reporting can be switched off.
    if (auto* w = forward(Rule::Ios)) w->SetCrashReportEnabled(enabled);
}
void UmengameManager::CheckUpdate(Text title, Text ok, Text cancel) {
    if (auto* w = forward(Rule::Ios)) w->CheckUpdate(title.value, ok.value, cancel.value);
}
void UmengameManager::OnResumeUmeng() {
    if (auto* w = forward(Rule::Android)) w->OnResumeUmeng();
}
void UmengameManager::OnPauseUmeng() {
    if (auto* w = forward(Rule::Android)) w->OnPauseUmeng();
}
void UmengameManager::OnKillProcess() {
    if (auto* w = forward(Rule::Android)) w->OnKillProcess();
}
void UmengameManager::OpenActivityDurationTrack(bool flag) {
    if (auto* w = forward(Rule::Android)) w->OpenActivityDurationTrack(flag);
}
void UmengameManager::Event(Text eventId) {
    if (auto* w = forward(Rule::Both)) w->Event(eventId.value);
}
void UmengameManager::EventWithLabel(Text eventId, Text label) {
    if (auto* w = forward(Rule::Both)) w->EventWithLabel(eventId.value, label.value);
}
void UmengameManager::EventWithAttributes(Text eventId, const Json& attr) {
    // attrs() makes sure a null attribute value reaches the wrapper as an empty object.
    if (auto* w = forward(Rule::Both)) w->EventWithAttributes(eventId.value, attrs(attr));
}
void UmengameManager::EventWithAccumulation(Text eventId, int acc) {
    if (auto* w = forward(Rule::Both)) w->EventWithAccumulation(eventId.value, acc);
}
void UmengameManager::EventWithLabelAndAccumulation(Text eventId, Text label, int acc) {
    if (auto* w = forward(Rule::Both)) w->EventWithLabelAndAccumulation(eventId.value, label.value, acc);
}
void UmengameManager::BeginEvent(Text eventId) {
    if (auto* w = forward(Rule::Both)) w->BeginEvent(eventId.value);
}
void UmengameManager::EndEvent(Text eventId) {
    if (auto* w = forward(Rule::Both)) w->EndEvent(eventId.value);
}
void UmengameManager::BeginEventWithLabel(Text eventId, Text label) {
    if (auto* w = forward(Rule::Both)) w->BeginEventWithLabel(eventId.value, label.value);
}
void UmengameManager::EndEventWithLabel(Text eventId, Text label) {
    if (auto* w = forward(Rule::Both)) w->EndEventWithLabel(eventId.value, label.value);
}
void UmengameManager::BeginEventWithPrimaryKey(Text eventId, Text primaryKey, const Json& attr) {
    // Uses the same null handling for attributes as EventWithAttributes; the matching end call
    // takes the event id and primary key without attributes.
    if (auto* w = forward(Rule::Both)) w->BeginEventWithPrimaryKey(eventId.value, primaryKey.value, attrs(attr));
}
void UmengameManager::EndEventWithPrimaryKey(Text eventId, Text primaryKey) {
    if (auto* w = forward(Rule::Both)) w->EndEventWithPrimaryKey(eventId.value, primaryKey.value);
}
void UmengameManager::BeginLogPageView(Text pageName) {
    if (auto* w = forward(Rule::Both)) w->BeginLogPageView(pageName.value);
}
void UmengameManager::EndLogPageView(Text pageName) {
    if (auto* w = forward(Rule::Both)) w->EndLogPageView(pageName.value);
}
void UmengameManager::startLevel(Text level) {
    if (auto* w = forward(Rule::Both)) w->startLevel(level.value);
}
void UmengameManager::finishLevel(Text level) {
    if (auto* w = forward(Rule::Both)) w->finishLevel(level.value);
}
void UmengameManager::failLevel(Text level) {
    if (auto* w = forward(Rule::Both)) w->failLevel(level.value);
}
// Amounts and source are passed on unchanged, with no range check, so zero or negative values are
// forwarded as well.
void UmengameManager::pay(double cash, int source, double coin) {
    if (auto* w = forward(Rule::Both)) w->pay(cash, source, coin);
}
void UmengameManager::payForItem(double cash, int source, Text item, int amount, double price) {
    if (auto* w = forward(Rule::Both)) w->payForItem(cash, source, item.value, amount, price);
}
void UmengameManager::buy(Text item, int amount, double price) {
    if (auto* w = forward(Rule::Both)) w->buy(item.value, amount, price);
}
void UmengameManager::useItem(Text item, int amount, double price) {
    if (auto* w = forward(Rule::Both)) w->useItem(item.value, amount, price);
}
void UmengameManager::bonus(double coin, int source) {
    if (auto* w = forward(Rule::Both)) w->bonus(coin, source);
}
void UmengameManager::bonusWithItem(Text item, int amount, double price, int source) {
    if (auto* w = forward(Rule::Both)) w->bonusWithItem(item.value, amount, price, source);
}
void UmengameManager::setUserId(Text userId, int sex, int age, Text platform) {
    if (auto* w = forward(Rule::Both)) w->setUserId(userId.value, sex, age, platform.value);
}
void UmengameManager::setUserLevel(Text level) {
    if (auto* w = forward(Rule::Both)) w->setUserLevel(level.value);
}

}  // namespace zentrove
