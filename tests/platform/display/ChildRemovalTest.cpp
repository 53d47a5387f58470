#include <gtest/gtest.h>

#include "platform/display/Sprite.h"

namespace zentrove::platform::display {
namespace {

// A container whose removal reads its argument after the base took the child
// out, as views that guard their child operations do.
class Guarded : public Sprite {
public:
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child) override {
        Sprite::removeChild(child);
        seen.push_back(child ? child->name() : "");
        return child;
    }
    std::vector<std::string> seen;
};

TEST(ChildRemoval, RemovingByIndexOrAllHandsOverridesALiveChild) {
    auto box = std::make_shared<Guarded>();
    for (const char* n : {"a", "b", "c"}) {
        auto s = std::make_shared<Sprite>();
        s->setName(n);
        box->addChild(s);
    }
    // The container holds the only reference to each child.
    auto got = box->removeChildAt(1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name(), "b");
    EXPECT_EQ(got->parent(), nullptr);
    got.reset();
    box->removeChildren();
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_EQ(box->seen, (std::vector<std::string>{"b", "a", "c"}));
}

}  // namespace
}  // namespace zentrove::platform::display
