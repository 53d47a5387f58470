// The textures of this build's application folder: one output for every
// source under content/textures/, in the resource list as renewable.
#include <gtest/gtest.h>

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
    for (const auto& entry : fs::directory_iterator(sources)) {
        if (!entry.is_directory()) continue;
        ++folders;
        const std::string name = entry.path().filename().string();
        std::vector<std::string> outputs;
        if (fs::exists(entry.path() / "frames")) outputs = {"media/" + name + ".png", "media/" + name + ".xml"};
        else if (fs::exists(entry.path() / "gtx.json") || fs::exists(entry.path() / "gtx.png"))
            outputs = {"media/gtxAndroid/" + name + ".gtx", "media/gtxiOs/" + name + ".gtx",
                       "media/gtxWindows/" + name + ".gtx"};
        else if (fs::exists(entry.path() / "jpg.json") || fs::exists(entry.path() / "jpg.png"))
            outputs = {"media/" + name + ".jpg"};
        else outputs = {"media/" + name + ".png"};
        for (const auto& out : outputs) {
            ASSERT_TRUE(list.contains(out)) << out;
            EXPECT_EQ(list[out].value("update", 0), 1) << out;
        }
    }
    EXPECT_GT(folders, 0);
}

TEST(AppDirTexturesTest, TheDemoPicturesDecodeAtTheirSizes) {
    const auto head = Pictures::readPng(app / "asset/media/card_head_0000.png");
    EXPECT_EQ(head.width, 96);
    EXPECT_EQ(head.height, 96);
    const auto mark = Pictures::readPng(app / "asset/media/watermark.png");
    EXPECT_EQ(mark.width, 180);
    EXPECT_EQ(mark.rgba[3 + (10 * 180 + 10) * 4], 0xc0);  // half see-through, as the snapshot expects

    const auto sheet = Pictures::readPng(app / "asset/media/anim_demo.png");
    const auto bytes = readFile(app / "asset/media/anim_demo.xml");
    const std::string xml(bytes.begin(), bytes.end());
    const std::regex sub(R"re(name="([a-z]+)_\d+" x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)")re");
    std::map<std::string, int> frames;
    for (auto m = std::sregex_iterator(xml.begin(), xml.end(), sub); m != std::sregex_iterator(); ++m) {
        ++frames[(*m)[1]];
        EXPECT_LE(std::stoi((*m)[2]) + std::stoi((*m)[4]), sheet.width);
        EXPECT_LE(std::stoi((*m)[3]) + std::stoi((*m)[5]), sheet.height);
    }
    EXPECT_EQ(frames, (std::map<std::string, int>{{"burst", 4}, {"spin", 6}}));
}

}  // namespace
}  // namespace zentrove::artpack::test
