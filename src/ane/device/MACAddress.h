#pragma once
#include <string>

namespace zentrove {

// The hardware-address extension (nothing calls it).
class MACAddress {
public:
    static constexpr const char* EXTENSION_ID = "com.qel.ane.MACAddress";
    MACAddress();
    std::string GetMACAddress();
    std::string getIFA();
    static void reset();
};

}  // namespace zentrove
