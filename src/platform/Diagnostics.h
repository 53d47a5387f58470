#pragma once
#include <functional>
#include <string>

namespace zentrove::platform {

// Where the platform layer reports what it does (it has no log of its own).
// Standard error unless the engine routes it into its log.
void notice(const std::string& text);
void setNoticeSink(std::function<void(const std::string&)> sink);

// Runs fn; what it throws reaches onError as a text (the error's own, or one
// saying a value that is no error was thrown) instead of going further up.
void runCaught(const std::function<void()>& fn, const std::function<void(const std::string&)>& onError);

}  // namespace zentrove::platform
