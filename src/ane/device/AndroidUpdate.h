#pragma once
#include <string>

namespace zentrove {

// The Android package download: hands the address of a new package to the system.
class AndroidUpdate {
public:
    static constexpr const char* EXTENSION_ID = "com.qel.ane.androidupdate";
    AndroidUpdate();
    void downloadApk(const std::string& apkUrl);
    bool hasContext() const;
    static void reset();
};

}  // namespace zentrove
