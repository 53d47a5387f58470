#pragma once
#include <memory>
#include <string>

#include "platform/Json.h"

namespace zentrove::platform::ane {
class ExtensionContext;
}

namespace zentrove {

// The analytics extension: each operation is one native call, made only when
// the extension exists. One context serves every instance for the run.
class Umengame {
public:
    static constexpr const char* EXTENSION_ID = "com.qel.ane.umengame";
    Umengame();

    void InitializeUmengame(const std::string& appkey, unsigned policy, const std::string& chnId);
    void SetAppVersion(const std::string& version);
    void SetCrashReportEnabled(bool enabled);
    void CheckUpdate(const std::string& title, const std::string& okBtnLabel, const std::string& cancelButtonLabel);
    void OnResumeUmeng();
    void OnPauseUmeng();
    void OnKillProcess();
    void OpenActivityDurationTrack(bool flag);
    void Event(const std::string& eventId);
    void EventWithLabel(const std::string& eventId, const std::string& label);
    // The attributes go as one flat list: key, value, key, value ...
    void EventWithAttributes(const std::string& eventId, const Json& attr);
    void EventWithAccumulation(const std::string& eventId, int acc);
    void EventWithLabelAndAccumulation(const std::string& eventId, const std::string& label, int acc);
    void BeginEvent(const std::string& eventId);
    void EndEvent(const std::string& eventId);
    void BeginEventWithLabel(const std::string& eventId, const std::string& label);
    void EndEventWithLabel(const std::string& eventId, const std::string& label);
    // The attribute object goes as it is.
    void BeginEventWithPrimaryKey(const std::string& eventId, const std::string& primaryKey, const Json& attr);
    void EndEventWithPrimaryKey(const std::string& eventId, const std::string& primaryKey);
    void BeginLogPageView(const std::string& pageName);
    void EndLogPageView(const std::string& pageName);
    void startLevel(const std::string& level);
    void finishLevel(const std::string& level);
    void failLevel(const std::string& level);
    void pay(double cash, int source, double coin);
    void payForItem(double cash, int source, const std::string& item, int amount, double price);
    void buy(const std::string& item, int amount, double price);
    void useItem(const std::string& item, int amount, double price);
    void bonus(double coin, int source);
    void bonusWithItem(const std::string& item, int amount, double price, int source);
    void setUserId(const std::string& userId, int sex, int age, const std::string& platform);
    void setUserLevel(const std::string& level);

    bool hasContext() const;
    // Drops the shared context, so the next instance opens a new one (tests).
    static void reset();

private:
    void call(const std::string& fn, Json args);
};

}  // namespace zentrove
