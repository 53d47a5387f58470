/*
 * Builds a folder tree shaped like the one Linux keeps for network interfaces and checks what
 * DesktopDeviceInfo reads from it, then asks a default-made one about the running desktop.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/DeviceInfo.h"
#include "support/TestRuntime.h"

using namespace zentrove::platform;
using zentrove::test::TempDir;

namespace {

void addInterface(const std::filesystem::path& root, const std::string& name, int index, const std::string& address) {
    std::filesystem::create_directories(root / name);
    // Both values end in a newline, which the reader must drop. The temporary streams close at the
    // end of their statements, so the text is written before anything reads it.
    std::ofstream(root / name / "ifindex") << index << "\n";
    std::ofstream(root / name / "address") << address << "\n";
}

TEST(DesktopDeviceInfo, ListsInterfacesInIndexOrderWithTheLoopbackAddressEmpty) {
    TempDir dir;
    // Made in the order 3, 1, 2, so neither creation order nor name order (eth0, lo, wlan0) gives
    // the expected list.
    addInterface(dir.path(), "wlan0", 3, "aa:bb:cc:dd:ee:03");
    addInterface(dir.path(), "lo", 1, "00:00:00:00:00:00");
    addInterface(dir.path(), "eth0", 2, "aa:bb:cc:dd:ee:02");
    auto list = DesktopDeviceInfo(dir.path()).networkInterfaces();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "lo");
    EXPECT_EQ(list[0].hardwareAddress, "");
    EXPECT_EQ(list[1].name, "eth0");
    EXPECT_EQ(list[1].hardwareAddress, "aa:bb:cc:dd:ee:02");
    EXPECT_EQ(list[2].hardwareAddress, "aa:bb:cc:dd:ee:03");
}

TEST(DesktopDeviceInfo, AMissingNetworkFolderGivesNoInterfaces) {
    TempDir dir;
    EXPECT_TRUE(DesktopDeviceInfo(dir.path() / "none").networkInterfaces().empty());
}

TEST(DesktopDeviceInfo, DescribesThisDesktop) {
    DesktopDeviceInfo device;
    EXPECT_EQ(device.manufacturer(), "Linux");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(device.osDescription().rfind("Linux ", 0), 0u);
    // Headless tests open no display, so no screen size is known.
    EXPECT_FALSE(device.screenSize().has_value());
}

}  // namespace
