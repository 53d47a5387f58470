// The textures of this build's application folder: one output for every
// source under content/textures/, in the resource list as renewable.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "ArtpackTestSupport.h"
#include "Pictures.h"

namespace zentrove::artpack::test {
namespace {

namespace fs = std::filesystem;

const fs::path app = ZENTROVE_TEST_APP_DIR;
const fs::path sources = fs::path(ZENTROVE_REPO_DIR) / "content/textures";

TEST(AppDirTexturesTest, EveryTextureSourceIsPackedAndListedAsRenewable) {
    const auto list = checkResourceList(app);
    int folders = 0;
    // A texture folder's outputs; name is the path under media/ ("drama/201" for a group's member).
    auto check = [&](const fs::path& folder, const std::string& name) {
        ++folders;
        std::vector<std::string> outputs;
        if (fs::exists(folder / "frames")) outputs = {"media/" + name + ".png", "media/" + name + ".xml"};
        else if (fs::exists(folder / "gtx.json") || fs::exists(folder / "gtx.png"))
            outputs = {"media/gtxAndroid/" + name + ".gtx", "media/gtxiOs/" + name + ".gtx",
                       "media/gtxWindows/" + name + ".gtx"};
        else if (fs::exists(folder / "jpg.json") || fs::exists(folder / "jpg.png"))
            outputs = {"media/" + name + ".jpg"};
        else outputs = {"media/" + name + ".png"};
        for (const auto& out : outputs) {
            ASSERT_TRUE(list.contains(out)) << out;
            EXPECT_EQ(list[out].value("update", 0), 1) << out;
        }
    };
    for (const auto& entry : fs::directory_iterator(sources)) {
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        // A group holds texture folders only (no source of its own, no frames/).
        bool group = !fs::exists(entry.path() / "frames");
        for (const auto& inner : fs::directory_iterator(entry.path())) group = group && inner.is_directory();
        if (!group) {
            check(entry.path(), name);
            continue;
        }
        for (const auto& member : fs::directory_iterator(entry.path()))
            check(member.path(), name + "/" + member.path().filename().string());
    }
    EXPECT_GT(folders, 0);
}

TEST(AppDirTexturesTest, TheDemoPicturesDecodeAtTheirSizes) {
    const auto head = Pictures::readPng(app / "asset/media/card_head_0000.png");
    EXPECT_EQ(head.width, 118);
    EXPECT_EQ(head.height, 118);
    // The snapshot's word mark: letters across its middle, none of it fully
    // opaque (the snapshot shows through), its corners clear.
    const auto mark = Pictures::readPng(app / "asset/media/watermark.png");
    ASSERT_EQ(mark.width, 180);
    ASSERT_EQ(mark.height, 48);
    int most = 0, inkedColumns = 0;
    for (int x = 0; x < mark.width; ++x) {
        bool ink = false;
        for (int y = 0; y < mark.height; ++y) {
            const int a = mark.rgba[(static_cast<std::size_t>(y) * mark.width + x) * 4 + 3];
            most = std::max(most, a);
            ink = ink || a > 0x60;
        }
        inkedColumns += ink;
    }
    EXPECT_LE(most, 0xc0);
    EXPECT_GT(inkedColumns, mark.width / 2) << "the word runs across the mark";
    EXPECT_EQ(mark.rgba[3], 0);
    EXPECT_EQ(mark.rgba[mark.rgba.size() - 1], 0);

    const auto sheet = Pictures::readPng(app / "asset/media/anim_demo.png");
    const auto bytes = readFile(app / "asset/media/anim_demo.xml");
    const std::string xml(bytes.begin(), bytes.end());
    const std::regex sub(R"re(name="([a-z]+)_\d+" x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)")re");
    std::map<std::string, std::vector<std::vector<std::uint8_t>>> frames;
    for (auto m = std::sregex_iterator(xml.begin(), xml.end(), sub); m != std::sregex_iterator(); ++m) {
        const int x = std::stoi((*m)[2]), y = std::stoi((*m)[3]), w = std::stoi((*m)[4]), h = std::stoi((*m)[5]);
        ASSERT_LE(x + w, sheet.width);
        ASSERT_LE(y + h, sheet.height);
        std::vector<std::uint8_t> pixels;
        for (int row = y; row < y + h; ++row) {
            const auto* from = &sheet.rgba[(static_cast<std::size_t>(row) * sheet.width + x) * 4];
            pixels.insert(pixels.end(), from, from + static_cast<std::size_t>(w) * 4);
        }
        frames[(*m)[1]].push_back(std::move(pixels));
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames["burst"].size(), 4u);
    EXPECT_EQ(frames["spin"].size(), 6u);
    // The atlas lists its frames in name order: each one moves on from the one before.
    for (const auto& [name, list] : frames)
        for (std::size_t i = 1; i < list.size(); ++i) EXPECT_NE(list[i], list[i - 1]) << name << " frame " << i + 1;
}

}  // namespace
}  // namespace zentrove::artpack::test
