/*
 * Reports error texts to a log address by GET, together with their MD5 and the client version.
 * Both event and exception overloads build a text and end in sendErr(const std::string&), where
 * the limit is applied and the report is sent.
 */
#include "engine/net/GlobalErrorHandler.h"

#include <memory>

#include "engine/loader/CUpdateManager.h"
#include "engine/net/CHttpRemoteCall.h"
#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"
#include "platform/UncaughtErrorEvent.h"
#include "platform/crypto/Md5.h"

namespace zentrove {

namespace {
std::unique_ptr<GlobalErrorHandler> g_instance;
}

GlobalErrorHandler& GlobalErrorHandler::o() {
    if (!g_instance) g_instance.reset(new GlobalErrorHandler());
    return *g_instance;
}

void GlobalErrorHandler::reset() { g_instance.reset(); }

GlobalErrorHandler::GlobalErrorHandler() {
    _clientVersion = CUpdateManager::getApplicationVersionNumber();
    if (auto* rt = platform::Runtime::current()) {
        const auto& s = rt->settings();
        _errorLogServer = s.getString("server.log", "http://127.0.0.1:3001");
        // The two settings are joined as they stand, so a slash between them must come from one of
        // the values.
        _errorLogServer.append(s.getString("server.errorLogPath", "/clientError"));
    } else {
        _errorLogServer = "http://127.0.0.1:3001/clientError";
    }
}

std::string GlobalErrorHandler::md5Hex(const std::string& text) { return platform::Md5::hex(text); }

void GlobalErrorHandler::onUncaughtError(const platform::UncaughtErrorEvent& event) {
    sendErr(std::string("Error: ") + event.message());
}

void GlobalErrorHandler::sendErr(const std::exception& error) { sendErr(std::string("Error: ") + error.what()); }

void GlobalErrorHandler::sendErr(const std::string& stackText) {
    // From the fourth error on, nothing is sent or written to the debug log. The count rises
    // before sending, so a failed transfer uses up a report too.
    if (_errorSendTimes >= MAX_REPORTS) return;
    ++_errorSendTimes;
    CToolLog::o().debug2(true, stackText);
    Json query = {{"md5", md5Hex(stackText)}, {"clientVersion", _clientVersion}, {"errorStack", stackText}};
    // The null callback means the log server's answer is ignored.
    CHttpRemoteCall::request(_errorLogServer, query, nullptr, "GET");
}

}  // namespace zentrove
