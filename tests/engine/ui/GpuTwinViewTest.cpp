/*
 * Tests that a view and its counterpart on the GPU tree, the twin, keep in step, and that a handle
 * to a view goes empty when the view does. An Owner makes its Twin in its constructor; what is set
 * on the Owner is then looked for on the Twin, whose place must also allow for its pivot. Joining
 * a GPU parent copies the view's state again, and destroying the Owner detaches a twin that may
 * outlive it. The ViewRef tests at the end need only a bare EventDispatcher.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/GpuTwinView.h"
#include "engine/ui/ViewRef.h"
#include "platform/display/gpu/GpuSprite.h"

using namespace zentrove;
using namespace zentrove::platform;

namespace {

// Twin holds a handle to Owner while Owner's base names Twin, so one of the two has to be declared
// first.
class Owner;

// A twin turning about a point other than its origin, as a card twin does.
class Twin : public gpu::GpuSprite {
public:
    explicit Twin(Owner* owner) : _owner(owner) {
        // Non-zero and unequal, so that a forgotten pivot or swapped axes gives a wrong place in
        // the checks.
        setPivotX(50);
        setPivotY(20);
    }
    Owner* owner() const { return _owner.get(); }
    void detach() {
        ++detached;
        _owner.reset();
    }
    void dispose() override {
        ++disposed;
        gpu::GpuSprite::dispose();
    }
    int detached = 0;
    int disposed = 0;

private:
    ViewRef<Owner> _owner;
};

class Owner : public GpuTwinView<Twin> {
public:
    Owner() : GpuTwinView("owner") { setGpuTwin(std::make_shared<Twin>(this)); }
    void attach(display::DisplayObjectContainer& parent) { attachGpuTwin(parent); }
    void dropTwin() { disposeGpuTwin(); }
};

struct Transform {
    double x, y, scaleX, scaleY, alpha;
    bool visible;
};

// Scale goes first because the twin's place is worked out when x or y is set, with the scale of
// that moment. For x 10 and scale 0.5 the twin lands at 10 + 50 * 0.5 = 35; with x set first it
// would stay at 60.
void apply(Owner& view, const Transform& t) {
    view.setScaleX(t.scaleX);
    view.setScaleY(t.scaleY);
    view.setX(t.x);
    view.setY(t.y);
    view.setAlpha(t.alpha);
    view.setVisible(t.visible);
}

void expectMirrored(const Owner& view, const Transform& t) {
    const auto& twin = *view.gpuTwin();
    EXPECT_DOUBLE_EQ(view.x(), t.x);
    EXPECT_DOUBLE_EQ(view.y(), t.y);
    // The twin's pivot, scaled like the view, puts its corner on the view's.
    EXPECT_DOUBLE_EQ(twin.x(), t.x + 50 * t.scaleX);
    EXPECT_DOUBLE_EQ(twin.y(), t.y + 20 * t.scaleY);
    EXPECT_DOUBLE_EQ(twin.scaleX(), t.scaleX);
    EXPECT_DOUBLE_EQ(twin.scaleY(), t.scaleY);
    EXPECT_DOUBLE_EQ(twin.alpha(), t.alpha);
    EXPECT_EQ(twin.visible(), t.visible);
}

class TwinTransform : public ::testing::TestWithParam<Transform> {};

TEST_P(TwinTransform, WhatIsSetOnTheViewIsCopiedToTheTwin) {
    auto view = std::make_shared<Owner>();
    apply(*view, GetParam());
    expectMirrored(*view, GetParam());
}

TEST_P(TwinTransform, TheTwinTakesWhatWasSetBeforeItJoinedItsParent) {
    auto view = std::make_shared<Owner>();
    apply(*view, GetParam());
    // Something moved the twin meanwhile (an effect); joining puts it back under the view.
    view->gpuTwin()->setX(-999);
    view->gpuTwin()->setScaleX(7);
    // Negated so that it differs from the view's value in each case; the other spoiled values
    // match no case either.
    view->gpuTwin()->setVisible(!GetParam().visible);
    view->gpuTwin()->setAlpha(0.01);
    gpu::GpuSprite layer;
    view->attach(layer);
    EXPECT_EQ(view->gpuTwin()->parent(), &layer);
    expectMirrored(*view, GetParam());
}

TEST_P(TwinTransform, TweenedPropertiesReachTheTwin) {
    // Tweens set properties by name: they must go through the view's own setters.
    auto view = std::make_shared<Owner>();
    const auto& t = GetParam();
    ASSERT_TRUE(view->setNumber("scaleX", t.scaleX));
    ASSERT_TRUE(view->setNumber("scaleY", t.scaleY));
    ASSERT_TRUE(view->setNumber("x", t.x));
    ASSERT_TRUE(view->setNumber("y", t.y));
    ASSERT_TRUE(view->setNumber("alpha", t.alpha));
    ASSERT_TRUE(view->setProperty("visible", t.visible));
    expectMirrored(*view, t);
}

// In the last case the scale is zero, so the pivot offset vanishes and the twin stands exactly at
// the view's -4, 8.
INSTANTIATE_TEST_SUITE_P(Transforms, TwinTransform,
                         ::testing::Values(Transform{0, 0, 1, 1, 1, true}, Transform{120, -35.5, 1, 1, 0.5, false},
                                           Transform{10, 20, 0.5, 2, 1, true}, Transform{-4, 8, 0, 0, 0, true}));

TEST(GpuTwinView, AScaleChangeLeavesTheTwinsPlace) {
    auto view = std::make_shared<Owner>();
    view->setX(10);
    view->setScaleX(0.5);
    // The twin grows about its pivot; its place follows the next move.
    EXPECT_DOUBLE_EQ(view->gpuTwin()->x(), 60);
    // The same x again is not skipped: it places the twin anew with the scale 0.5, at 10 + 25.
    view->setX(10);
    EXPECT_DOUBLE_EQ(view->gpuTwin()->x(), 35);
}

TEST(GpuTwinView, RotationStaysTheViewsOwn) {
    auto view = std::make_shared<Owner>();
    view->setRotation(30);
    EXPECT_DOUBLE_EQ(view->gpuTwin()->rotation(), 0);
}

TEST(GpuTwinView, TheTwinKnowsItsViewOnlyWhileTheViewLives) {
    std::shared_ptr<Twin> twin;
    {
        auto view = std::make_shared<Owner>();
        // This reference keeps the twin alive past the view, so what the view did to it on going
        // can be read.
        twin = view->gpuTwin();
        EXPECT_EQ(twin->owner(), view.get());
        EXPECT_EQ(twin->detached, 0);
    }
    EXPECT_EQ(twin->detached, 1) << "the view detaches its twin when it goes";
    EXPECT_EQ(twin->owner(), nullptr);
}

TEST(GpuTwinView, DisposingTakesTheTwinOffTheGpuTree) {
    auto view = std::make_shared<Owner>();
    gpu::GpuSprite layer;
    view->attach(layer);
    ASSERT_EQ(layer.numChildren(), 1);
    view->dropTwin();
    EXPECT_EQ(layer.numChildren(), 0);
    EXPECT_EQ(view->gpuTwin()->parent(), nullptr);
    EXPECT_EQ(view->gpuTwin()->disposed, 1);
    // The view keeps its twin until it goes, so late setters still have one.
    view->setX(3);
    EXPECT_DOUBLE_EQ(view->gpuTwin()->x(), 53);
}

// --- the handle

class Plain : public EventDispatcher {};

TEST(ViewRef, GivesTheViewWhileItLivesWhateverOwnsIt) {
    ViewRef<Plain> fromStack, fromShared, fromMember;
    {
        Plain onStack;
        auto shared = std::make_shared<Plain>();
        std::optional<Plain> member;
        member.emplace();
        fromStack = &onStack;
        fromShared = shared.get();
        fromMember = &*member;
        EXPECT_EQ(fromStack.get(), &onStack);
        EXPECT_EQ(fromShared.get(), shared.get());
        EXPECT_EQ(fromMember.get(), &*member);
        EXPECT_TRUE(fromStack);
        // Destroys the view inside the optional while the optional itself lives on, so the handle
        // must notice the end of the object, not of the scope.
        member.reset();
        EXPECT_EQ(fromMember.get(), nullptr);
        EXPECT_FALSE(fromMember);
    }
    EXPECT_EQ(fromStack.get(), nullptr);
    EXPECT_EQ(fromShared.get(), nullptr);
}

// Placement new puts both objects in one buffer, so their addresses are equal and comparing
// addresses could not tell them apart. The destructors are called by hand because the buffer does
// not run them.
TEST(ViewRef, ANewViewAtTheSameAddressIsNotTheOldOne) {
    ViewRef<Plain> ref;
    alignas(Plain) unsigned char storage[sizeof(Plain)];
    auto* first = new (storage) Plain();
    ref = first;
    first->~Plain();
    auto* second = new (storage) Plain();
    EXPECT_EQ(ref.get(), nullptr);
    second->~Plain();
}

TEST(ViewRef, ResetAndNullHoldNothing) {
    Plain view;
    ViewRef<Plain> ref(&view);
    ref.reset();
    EXPECT_EQ(ref.get(), nullptr);
    ViewRef<Plain> none(nullptr);
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_EQ(ViewRef<Plain>().get(), nullptr);
}

}  // namespace
