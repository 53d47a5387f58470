#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/AssetGroupManager.h"
#include "engine/loader/CUpdateManager.h"
#include "platform/Bytes.h"
#include "platform/display/BitmapData.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/fs/WholeFile.h"
#include "support/TestRuntime.h"

namespace zentrove::test {

// A runtime whose application folder holds the files under asset/media/,
// with a fresh GPU asset manager as the groups' default. The resource server
// is a closed local port, so a file that is not there fails quickly.
class AssetFixture : public TestRuntime {
protected:
    platform::Settings initialSettings() const override {
        platform::Settings s;
        s.set("server.resource", "http://127.0.0.1:9/");
        return s;
    }

    void SetUp() override {
        TestRuntime::SetUp();
        store = std::make_shared<platform::display::AssetManager>(1, false);
        AssetGroupManager::o().setDefaultGpuAsset(store);
    }

    void TearDown() override {
        AssetGroupManager::reset();
        CUpdateManager::reset();
        store.reset();
        TestRuntime::TearDown();
    }

    std::filesystem::path mediaFile(const std::string& path) const { return appDir() / "asset" / "media" / path; }

    void put(const std::string& path, const std::string& content) {
        ASSERT_FALSE(
            platform::WholeFile::writeAtomic(mediaFile(path), platform::Bytes(content.begin(), content.end())));
    }
    void put(const std::string& path, const platform::Bytes& content) {
        ASSERT_FALSE(platform::WholeFile::writeAtomic(mediaFile(path), content));
    }
    void putPng(const std::string& path, int w = 4, int h = 4, uint32_t argb = 0xFF336699) {
        std::filesystem::create_directories(mediaFile(path).parent_path());
        platform::display::BitmapData picture(w, h, true, argb);
        ASSERT_TRUE(picture.savePng(mediaFile(path).string()));
    }

    AssetGroupManager& groups() { return AssetGroupManager::o(); }

    // Runs the loop until the manager is free again; false when it stays busy.
    bool settle() {
        return pumpUntil([] { return AssetGroupManager::o().state() == AssetGroupManager::STATE_FREE; }, 5, 20);
    }

    // How many log lines contain the text.
    size_t logCount(const std::string& part) const {
        size_t n = 0;
        for (const auto& l : logLines())
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

    std::shared_ptr<platform::display::AssetManager> store;
};

// Collects the ratios a run reports.
struct Ratios {
    std::vector<double> seen;
    std::function<void(double)> fn() {
        return [this](double r) { seen.push_back(r); };
    }
};

}  // namespace zentrove::test
