#pragma once
#include <optional>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// The public configuration: server addresses, resource-list ids and whatever
// else the version check returns (kept under its own name). The built-in
// addresses are deployment settings: server.log + server.errorLogPath,
// server.resource and server.web.
class CPublicConfig {
public:
    static CPublicConfig& o();
    // Back to the built-in values.
    static void reset();

    std::string ERROR_LOG_SERVER;
    std::string RESOUNRCE_SERVER;
    std::string MD5_REMOTE;
    std::optional<std::string> MD5_LOCAL;
    std::string PHP_SERVER_BASE;
    Json others = Json::object();

    // Copies every key of the record on; typed fields take texts (ids also as
    // numbers); a null MD5_LOCAL unsets it. Other values of a typed field are refused with a log line.
    void assign(const Json& record);
    // The whole configuration as one record (an unset MD5_LOCAL left out).
    Json toJson() const;

private:
    CPublicConfig();
};

}  // namespace zentrove
