#pragma once
#include <cstdint>
#include <exception>
#include <string>

namespace zentrove {

namespace platform {
class UncaughtErrorEvent;
}

// Sends uncaught errors to the game's error log, at most three per run.
class GlobalErrorHandler {
public:
    static constexpr int MAX_REPORTS = 3;

    static GlobalErrorHandler& o();
    // Drops the instance (the count starts again); for a fresh start in tests.
    static void reset();

    void onUncaughtError(const std::exception& error) { sendErr(error); }
    // The listener for the runtime's (or a bundle's) uncaught-error event.
    void onUncaughtError(const platform::UncaughtErrorEvent& event);
    void sendErr(const std::exception& error);
    // A thrown value without an error object reports its text as the stack.
    void sendErr(const std::string& stackText);

    int errorSendTimes() const { return _errorSendTimes; }
    const std::string& clientVersion() const { return _clientVersion; }
    // The error-log address: from the settings until the public settings replace it.
    const std::string& errorLogServer() const { return _errorLogServer; }
    void setErrorLogServer(std::string url) { _errorLogServer = std::move(url); }

    static std::string md5Hex(const std::string& text);

private:
    GlobalErrorHandler();

    int32_t _errorSendTimes = 0;
    std::string _clientVersion;
    std::string _errorLogServer;
};

}  // namespace zentrove
