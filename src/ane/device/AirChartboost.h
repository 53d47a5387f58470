#pragma once
#include <memory>
#include <string>

namespace zentrove {

namespace platform::ane {
class ExtensionContext;
}

// The ad-service extension (nothing calls it). Only the first instance,
// which getInstance gives, owns a context.
class AirChartboost {
public:
    static constexpr const char* EXTENSION_ID = "com.qel.ane.chartboost";
    AirChartboost();
    static AirChartboost& getInstance();
    void startSession(const std::string& appID, const std::string& appSignature);
    void showInterstitial();
    std::string getIFA();
    bool hasContext() const { return _context != nullptr; }
    static void reset();

private:
    std::shared_ptr<platform::ane::ExtensionContext> _context;
};

}  // namespace zentrove
