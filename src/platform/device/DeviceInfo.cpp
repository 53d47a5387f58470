/*
 * Describes the machine the program runs on, through one replaceable process-wide device object.
 * current() makes a desktop implementation on demand unless install() has supplied another. The
 * desktop one draws on the runtime's settings, uname, SDL and a directory of network interfaces,
 * and falls back to a default or an empty answer where a source gives nothing.
 */
#include "platform/device/DeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <fstream>

#include "platform/Runtime.h"

namespace zentrove::platform {

namespace {
std::unique_ptr<DeviceInfo>& installed() {
    static std::unique_ptr<DeviceInfo> device;
    return device;
}

// Gives an empty text when the file cannot be opened.
std::string firstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

// Also true for an empty text. "00:00:00:00:00:00" counts as no address; a single other digit
// makes it a real one.
bool allZero(const std::string& address) {
    return std::all_of(address.begin(), address.end(), [](char c) { return c == '0' || c == ':'; });
}
}  // namespace

DeviceInfo& DeviceInfo::current() {
    auto& d = installed();
    if (!d) d = std::make_unique<DesktopDeviceInfo>();
    return *d;
}

// Destroys the previous device, so references taken from current() before this must not be used
// after it. Installing null makes the next current() create a desktop device.
void DeviceInfo::install(std::unique_ptr<DeviceInfo> device) { installed() = std::move(device); }

std::string DesktopDeviceInfo::manufacturer() const {
    if (auto* rt = Runtime::current()) {
        auto text = rt->settings().getString("device.manufacturer");
        if (!text.empty()) return text;
    }
    return "Linux";
}

std::string DesktopDeviceInfo::osDescription() const {
    struct utsname u {};
    if (uname(&u) != 0) return "Linux";
    std::string out = u.sysname;
    out.append(" ");
    out.append(u.release);
    return out;
}

std::optional<ScreenSize> DesktopDeviceInfo::screenSize() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return std::nullopt;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return std::nullopt;
    return ScreenSize{mode.w, mode.h};
}

std::vector<NetworkInterfaceInfo> DesktopDeviceInfo::networkInterfaces() const {
    struct Entry {
        long index;
        NetworkInterfaceInfo info;
    };
    std::vector<Entry> entries;
    std::error_code ec;
    // With the error code, a directory that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& dirent : std::filesystem::directory_iterator(_netClassDir, ec)) {
        const auto dir = dirent.path();
        NetworkInterfaceInfo info;
        info.name = dir.filename().string();
        info.hardwareAddress = firstLine(dir / "address");
        if (allZero(info.hardwareAddress)) info.hardwareAddress.clear();
        long index = 0;
        try {
            // stol throws when the file is missing, empty or does not start with a number.
            index = std::stol(firstLine(dir / "ifindex"));
        } catch (...) {
            index = 1L << 30;  // unknown: after the numbered ones
        }
        entries.push_back({index, std::move(info)});
    }
    // The system's order is the interface index.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Names break ties, so interfaces without a readable index still come in a fixed order,
        // whatever order the directory listed them in.
        return a.index != b.index ? a.index < b.index : a.info.name < b.info.name;
    });
    std::vector<NetworkInterfaceInfo> out;
    for (auto& e : entries) out.push_back(std::move(e.info));
    return out;
}

}  // namespace zentrove::platform
