// A frame of the demo timeline clip, drawn from its packed bundle, against a reference picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/loader/CClass.h"
#include "platform/display/MovieClip.h"
#include "support/ReferenceImage.h"
#include "support/UiTest.h"

using namespace zentrove;
namespace fs = std::filesystem;

namespace {

const fs::path kReference = fs::path(ZENTROVE_TEST_SOURCE_DIR) / "reference" / "classic_clip_frame8.png";

class ClassicClipScreenshot : public test::UiTest {};

TEST_F(ClassicClipScreenshot, FrameEightOfTheDemoClipMatchesTheReference) {
    fs::create_directories(appDir() / "asset/bundle");
    fs::copy_file(fs::path(ZENTROVE_TEST_APP_DIR) / "asset/bundle/demo.bundle", appDir() / "asset/bundle/demo.bundle");
    bool loaded = false;
    CClass::loadBundle({"demo.bundle"}, nullptr, [&] { loaded = true; });
    advance(50);
    ASSERT_TRUE(loaded);
    auto clip = CClass::getClassDirect("demo.timeline", "demo.bundle")->createAs<platform::display::MovieClip>();
    ASSERT_TRUE(clip);
    clip->setX(100);
    clip->setY(80);
    clip->setScaleX(2);
    clip->setScaleY(2);
    clip->gotoAndStop(8);
    screen().stage().addChild(clip);

    test::TempDir dir;
    const auto shot = dir.path() / "frame.png";
    ASSERT_TRUE(screen().saveScreenshot(shot.string()));
    const auto pair = test::shotBesideReference(shot, kReference);
    ASSERT_TRUE(pair);
    const auto* a = &pair->shot;
    // The clip's back plate, its ball part way along (frame 8 of 12: x = 280 * 7 / 11),
    // and the screen around it.
    EXPECT_EQ(a->rgb(100 + 2 * 310, 80 + 2 * 5), 0x102030u);
    const int ballX = 100 + static_cast<int>(2 * (280.0 * 7 / 11 + 20));
    EXPECT_EQ(a->rgb(ballX, 80 + 2 * 140), 0xE04040u);
    EXPECT_EQ(a->rgb(50, 50), 0u);
    // Text rasterisation may differ a little between library versions; the shapes may not.
    EXPECT_LT(pair->stray(), pair->strayLimit()) << pair->stray() << " pixels differ";
}

}  // namespace
