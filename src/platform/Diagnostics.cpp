/*
 * Sends notices to one replaceable sink, or to standard error while none is set, and turns
 * exceptions into texts.
 */
#include "platform/Diagnostics.h"

#include <cstdio>
#include <exception>

namespace zentrove::platform {

namespace {
// A static inside the function is built on first use, so notices work even during static
// initialisation.
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
}  // namespace

void notice(const std::string& text) {
    if (sink()) {
        sink()(text);
        return;
    }
    std::fprintf(stderr, "[platform] %s\n", text.c_str());
}

// An empty function brings back standard error.
void setNoticeSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

void runCaught(const std::function<void()>& fn, const std::function<void(const std::string&)>& onError) {
    try {
        fn();
    } catch (const std::exception& e) {
        onError(e.what());
    } catch (...) {
        onError("a thrown value that is no error");
    }
}

}  // namespace zentrove::platform
