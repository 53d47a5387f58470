#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

// One guide's progress: how many of its steps the player has passed.
struct GuideProgress {
    std::string guideName;
    int step = 0;

    Json toJson() const { return {{"guideName", guideName}, {"step", step}}; }
    // None for an entry without a name.
    static std::optional<GuideProgress> fromJson(const Json& entry);
};

// The player's tutorial progress: loaded once per login, asked by every screen,
// raised step by step (the server is told of each step).
class GuideService {
public:
    static constexpr const char* LOADING_MODULE = "CModuleNetworkLoading";
    static constexpr const char* ROUTE_GET = "main.guideHandler.getGuideInfo";
    static constexpr const char* ROUTE_OVER = "main.guideHandler.overGuide";
    static constexpr const char* UNKNOWN_ERROR = "未知错误";

    using Callback = std::function<void()>;
    using FailCallback = std::function<void(const Json& reply)>;
    // Shows a message to the player; the common message box stands behind it.
    using MessageBoxFn = std::function<void(const std::string& text)>;

    static GuideService& inst();
    // Drops the instance; for a fresh start in tests.
    static void reset();

    // Raises std::logic_error ("singlenton Error") while an instance exists.
    GuideService();
    ~GuideService();
    GuideService(const GuideService&) = delete;
    GuideService& operator=(const GuideService&) = delete;

    // Enters the network overlay and fetches the progress. Success: the list is
    // replaced and cb runs; the overlay stays for the caller to leave. Failure: the
    // server's message (or "未知错误") shows, the list stays, the overlay is left
    // and onFail runs with the reply, so the caller is not left waiting;
    // given onFailClosed, the common message box shows it and runs onFailClosed
    // once the player has closed it.
    void getUserGuideInfo(Callback cb = nullptr, FailCallback onFail = nullptr, Callback onFailClosed = nullptr);
    bool isGuide(const std::string& guideName, int step) const;
    // Passes the next step: raised locally, flags recomputed, cb called, then the server told.
    void nextGuide(const std::string& guideName, Callback cb = nullptr);
    // Raises the step locally only and recomputes the unlock flags.
    void updateGuide2(const std::string& guideName);
    void setShouldCardGuide(bool value) { _shouldCardGuide = value; }

    // The held list; none before the first load.
    const std::optional<std::vector<GuideProgress>>& guides() const { return _guides; }
    static void setMessageBox(MessageBoxFn fn);

private:
    std::optional<std::vector<GuideProgress>> _guides;
    bool _shouldCardGuide = false;
    platform::Guard _guard;
};

}  // namespace zentrove
