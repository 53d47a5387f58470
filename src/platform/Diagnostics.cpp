#include "platform/Diagnostics.h"

#include <cstdio>

namespace zentrove::platform {

namespace {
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

void setNoticeSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

}  // namespace zentrove::platform
