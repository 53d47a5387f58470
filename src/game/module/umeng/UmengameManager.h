#pragma once
#include <memory>
#include <string>

#include "platform/Json.h"

namespace zentrove {

class Umengame;

// The one analytics facade. Each operation reaches the extension only on the
// device types it is meant for (see each line); elsewhere it does nothing and
// no wrapper is made. A null text goes as "", null attributes as {}.
class UmengameManager {
public:
    // A text argument that may be null (a null pointer or nullptr gives "").
    struct Text {
        Text(const std::string& s) : value(s) {}
        Text(std::string&& s) : value(std::move(s)) {}
        Text(const char* s) : value(s ? s : "") {}
        Text(std::nullptr_t) {}
        std::string value;
    };

    // iOS: the given values; Android: "", 0 and "".
    static void InitializeUmengame(Text appkey, unsigned policy, Text chnId);
    // iOS only.
    static void SetAppVersion(Text version);
    static void SetCrashReportEnabled(bool enabled);
    static void CheckUpdate(Text title, Text okBtnLabel, Text cancelButtonLabel);
    // Android only.
    static void OnResumeUmeng();
    static void OnPauseUmeng();
    static void OnKillProcess();
    static void OpenActivityDurationTrack(bool flag);
    // iOS and Android.
    static void Event(Text eventId);
    static void EventWithLabel(Text eventId, Text label);
    static void EventWithAttributes(Text eventId, const Json& attr);
    static void EventWithAccumulation(Text eventId, int acc);
    static void EventWithLabelAndAccumulation(Text eventId, Text label, int acc);
    static void BeginEvent(Text eventId);
    static void EndEvent(Text eventId);
    static void BeginEventWithLabel(Text eventId, Text label);
    static void EndEventWithLabel(Text eventId, Text label);
    static void BeginEventWithPrimaryKey(Text eventId, Text primaryKey, const Json& attr);
    static void EndEventWithPrimaryKey(Text eventId, Text primaryKey);
    static void BeginLogPageView(Text pageName);
    static void EndLogPageView(Text pageName);
    static void startLevel(Text level);
    static void finishLevel(Text level);
    static void failLevel(Text level);
    static void pay(double cash, int source, double coin);
    static void payForItem(double cash, int source, Text item, int amount, double price);
    static void buy(Text item, int amount, double price);
    static void useItem(Text item, int amount, double price);
    static void bonus(double coin, int source);
    static void bonusWithItem(Text item, int amount, double price, int source);
    static void setUserId(Text userId, int sex, int age, Text platform);
    static void setUserLevel(Text level);

    // The device type kept for the run ("" before the first use).
    static const std::string& deviceType();
    // Whether a wrapper has been made.
    static bool hasWrapper();
    // Forgets the device type and the wrapper (tests).
    static void reset();

private:
    enum class Rule { Ios, Android, Both };
    // The wrapper when the rule admits the device type, else none.
    static Umengame* forward(Rule rule);
};

}  // namespace zentrove
