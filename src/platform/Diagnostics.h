#pragma once
#include <functional>
#include <string>

namespace zentrove::platform {

// Where the platform layer reports what it does (it has no log of its own).
// Standard error unless the engine routes it into its log.
void notice(const std::string& text);
void setNoticeSink(std::function<void(const std::string&)> sink);

}  // namespace zentrove::platform
