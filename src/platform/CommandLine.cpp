/*
 * Turns the argument list into a CommandLine in one pass from left to right. The first bad
 * argument ends the pass with an error text, and nullopt means success.
 */
#include "platform/CommandLine.h"

#include <cmath>
#include <stdexcept>

namespace zentrove::platform {

const char* CommandLine::usage() {
    return "usage: zentrove-client [--headless] [--app-dir DIR] [--storage DIR] [--set key=value]...\n"
           "                       [--frames N | --seconds S] [--screenshot FILE.png]\n";
}

std::optional<std::string> CommandLine::parse(const std::vector<std::string>& args, CommandLine& out) {
    // Starts from the defaults, so nothing from an earlier parse carries over.
    out = CommandLine{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i past the value, so the loop does not read it again as an option. False means the
        // list has ended.
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--app-dir") {
            if (!value(v) || v.empty()) return "--app-dir needs a folder";
            out.appDir = v;
        } else if (a == "--storage") {
            if (!value(v) || v.empty()) return "--storage needs a folder";
            out.storageDir = v;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return "--screenshot needs a file name";
            out.screenshot = v;
        } else if (a == "--set") {
            // The key must not be empty but the value may be: "a=" passes, "=b" does not.
            if (!value(v) || v.find('=') == std::string::npos || v.front() == '=') return "--set needs key=value";
            out.overrides.push_back(v);
        } else if (a == "--frames") {
            if (!value(v)) return "--frames needs a count";
            size_t used = 0;
            unsigned long long n = 0;
            try {
                n = std::stoull(v, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stoull stops at the first foreign character, so "12x" gives used 2 against size 3
            // and is refused. It also accepts a minus sign and wraps the number round, hence the
            // test for '-'.
            if (used != v.size() || v.empty() || v[0] == '-') return "--frames needs a whole number, got \"" + v + "\"";
            out.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return "--seconds needs a number";
            size_t used = 0;
            double s = -1;
            try {
                s = std::stod(v, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stod reads "inf" and "nan" as numbers, so isfinite turns them away. An empty text
            // throws and leaves s at -1, which the last test catches.
            if (used != v.size() || !std::isfinite(s) || s < 0)
                return "--seconds needs a number of seconds, got \"" + v + "\"";
            out.seconds = s;
        } else if (a.rfind("--", 0) == 0) {
            return "unknown option " + a;
        } else {
            out.positional.push_back(a);
        }
    }
    // Tests whether both were given, not their values, so "--frames 0 --seconds 0" is refused too.
    if (out.frames && out.seconds) return "--frames and --seconds exclude each other";
    return std::nullopt;
}

}  // namespace zentrove::platform
