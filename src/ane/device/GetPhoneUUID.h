#pragma once
#include <memory>
#include <string>

namespace zentrove {

namespace platform::ane {
class ExtensionContext;
}

// The Android device-UUID extension; every instance opens its own context.
class GetPhoneUUID {
public:
    static constexpr const char* EXTENSION_ID = "com.qel.androiduuid.Extension";
    GetPhoneUUID();
    ~GetPhoneUUID();
    // "" without the extension.
    std::string getUUID();
    std::string getMAC();

private:
    std::shared_ptr<platform::ane::ExtensionContext> _context;
};

}  // namespace zentrove
