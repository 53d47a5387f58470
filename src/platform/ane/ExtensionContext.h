#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/Json.h"

namespace zentrove::platform::ane {

// A status report of a native extension: its code and level texts.
class StatusEvent : public Event {
public:
    static constexpr const char* STATUS = "status";
    StatusEvent(std::string code, std::string level)
        : Event(STATUS), _code(std::move(code)), _level(std::move(level)) {}
    const std::string& code() const { return _code; }
    const std::string& level() const { return _level; }

private:
    std::string _code;
    std::string _level;
};

// The client's side of one native extension: functions called by name with a
// list of arguments, status events heard as "status". Arguments and results are
// JSON; byte arrays travel as JSON binary. After dispose every call gives null.
class ExtensionContext : public EventDispatcher {
public:
    // The context of the extension, or none when the extension is not present.
    static std::shared_ptr<ExtensionContext> createExtensionContext(const std::string& extensionId,
                                                                    const std::string& contextType = "");

    using Factory = std::function<std::shared_ptr<ExtensionContext>(const std::string& contextType)>;
    // Replaces the extension behind an id (tests); an empty factory makes it absent.
    static void install(const std::string& extensionId, Factory factory);
    // The desktop's own extension behind the id again.
    static void uninstall(const std::string& extensionId);
    // Back to the desktop's own extensions.
    static void reset();

    const std::string& extensionId() const { return _extensionId; }
    const std::string& contextType() const { return _contextType; }
    bool disposed() const { return _disposed; }

    Json call(const std::string& functionName, const Json& args = Json::array());
    void dispose();

    // Sends a status event to the listeners at once.
    void dispatchStatus(const std::string& code, const std::string& level);

    ExtensionContext(std::string extensionId, std::string contextType)
        : _extensionId(std::move(extensionId)), _contextType(std::move(contextType)) {}

protected:
    virtual Json onCall(const std::string& functionName, const Json& args) = 0;
    virtual void onDispose() {}

private:
    std::string _extensionId;
    std::string _contextType;
    bool _disposed = false;
};

}  // namespace zentrove::platform::ane
