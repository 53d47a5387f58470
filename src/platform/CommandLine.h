#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentrove::platform {

// The client's command line:
//   [--headless] [--app-dir DIR] [--storage DIR] [--set key=value]...
//   [--frames N | --seconds S] [--screenshot FILE.png]
// Arguments that are not options are kept in order (the scenario tool takes its file so).
struct CommandLine {
    bool headless = false;
    std::optional<std::filesystem::path> appDir;
    std::optional<std::filesystem::path> storageDir;
    std::vector<std::string> overrides;
    std::optional<uint64_t> frames;
    std::optional<double> seconds;
    // The last frame is saved there when the run ends.
    std::optional<std::filesystem::path> screenshot;
    std::vector<std::string> positional;
    bool help = false;

    // Gives an error text for an unknown option or a missing or bad value.
    static std::optional<std::string> parse(const std::vector<std::string>& args, CommandLine& out);
    static const char* usage();
};

}  // namespace zentrove::platform
