#pragma once
#include <string>
#include <vector>

namespace zentrove {

// Which kind of device runs the client, read from the runtime's manufacturer text.
class ManufacturerUtils {
public:
    static inline const std::string TYPE_IOS = "iOS";
    static inline const std::string TYPE_ANDROID = "Android";
    static inline const std::string TYPE_WINDOWS = "Windows";
    static inline const std::string TYPE_OTHERS = "Others";
    static inline const std::string UNKNOWN = "unknown";
    // The order decides when the text holds more than one.
    static inline const std::vector<std::string> _supportManufacturer = {TYPE_IOS, TYPE_ANDROID, TYPE_WINDOWS};

    // The first supported type that occurs, case-sensitive, in the manufacturer text; else "Others".
    static std::string getManufacturerType();
    // The platform reported to the version check: "Android" on every device.
    static std::string getGamePlatform();
    static std::string getTypeByManufacturers(const std::vector<std::string>& types);
    // The operating system's description, unchanged.
    static std::string getDevice();
    // The whole major number after "iPhone OS " in the description; 0 without one.
    static int getIosVersion();
};

}  // namespace zentrove
