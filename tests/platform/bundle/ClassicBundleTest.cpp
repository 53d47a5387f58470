// The classic bundle reader on good and bad bytes, and the classes it gives.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/Diagnostics.h"
#include "platform/Json.h"
#include "platform/bundle/classic/ClassDomain.h"
#include "platform/bundle/classic/ClassicBundle.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/bundle/classic/ContentLoader.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"
#include "support/TestRuntime.h"

using namespace zentrove;
using namespace zentrove::platform;
using namespace zentrove::platform::classic;
using json = zentrove::Json;

namespace {

// Low byte first: 0x12345678 is written as 78 56 34 12.
void put32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The file layout around a description, as the packer writes it.
Bytes encode(const std::string& description, const std::vector<Bytes>& pngs = {}, uint16_t version = 1) {
    uLongf zSize = compressBound(description.size());
    Bytes z(zSize);
    compress2(z.data(), &zSize, reinterpret_cast<const Bytef*>(description.data()), description.size(), 9);
    z.resize(zSize);
    // The fixed part is 20 bytes: magic at 0, version at 4, two zero bytes, inflated size at 8,
    // compressed size at 12 and picture count at 16. The compressed description follows, then each
    // picture behind its own length. Some refusal cases below change single bytes at these
    // offsets, so a change of layout must be carried over to them.
    Bytes out = {'Z', 'C', 'A', 'B', static_cast<uint8_t>(version), static_cast<uint8_t>(version >> 8), 0, 0};
    put32(out, static_cast<uint32_t>(description.size()));
    put32(out, static_cast<uint32_t>(z.size()));
    put32(out, static_cast<uint32_t>(pngs.size()));
    out.insert(out.end(), z.begin(), z.end());
    for (const auto& p : pngs) {
        put32(out, static_cast<uint32_t>(p.size()));
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// The smallest description around one class: it has no pictures, so a class passed in here cannot
// refer to one.
json oneClass(json cls) { return {{"name", "t"}, {"pictures", json::array()}, {"classes", json::array({cls})}}; }

// The linkage is fixed to "a.b", the name under which the tests look the class up. Tests start
// from this valid clip and change one thing.
json clip(int frames, json children = json::array()) {
    return {{"linkage", "a.b"}, {"kind", "clip"}, {"frames", frames}, {"children", std::move(children)}};
}

// Reads the description and defines its classes in a fresh domain; none, with
// the reason, when it does not read.
std::optional<LoaderInfo> defineFresh(const json& description, std::string* error) {
    // Goes through the real file form, so a description is checked by the reader just as one from
    // disk would be.
    auto b = ClassicBundle::read(encode(description.dump()), error);
    if (!b) return std::nullopt;
    LoaderInfo li("t", std::make_shared<ClassDomain>());
    // The local bundle pointer ends with this function, yet callers create objects later. The
    // defined classes must keep what they need themselves.
    ContentLoader::defineClasses(b, li);
    return li;
}

Bytes packedDemo() {
    // A file that cannot be opened gives empty bytes, which the reader refuses; the tests that
    // first read the demo bundle would then fail with that reason.
    std::ifstream in(std::filesystem::path(ZENTROVE_TEST_APP_DIR) / "asset/bundle/demo.bundle", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(ClassicBundleRead, ThePackedDemoBundleReads) {
    std::string error;
    auto b = ClassicBundle::read(packedDemo(), &error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->name(), "demo");
    ASSERT_EQ(b->pictureCount(), 1u);
    EXPECT_EQ(b->pictureName(0), "star");
    std::vector<std::string> names;
    for (const auto& c : b->classes()) names.push_back(c.linkage);
    EXPECT_EQ(names, (std::vector<std::string>{"demo.badge", "demo.button", "demo.timeline"}));
}

// make is a function, so the bytes are built when the test runs and not while static data is set
// up. The reason needs to be just a part of the error text, and the label becomes part of the
// test's name, so it must be unique and made of letters and digits.
struct BadBytes {
    const char* label;
    std::function<Bytes()> make;
    const char* reason;
};

class ClassicBundleRefusal : public ::testing::TestWithParam<BadBytes> {};

// Checking the reason as well as the null result makes sure that a case fails for its own fault
// and not for an earlier one.
TEST_P(ClassicBundleRefusal, GivesNoneWithTheReason) {
    std::string error;
    EXPECT_EQ(ClassicBundle::read(GetParam().make(), &error), nullptr);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

const BadBytes badBytes[] = {
    {"Empty", [] { return Bytes{}; }, "not a classic bundle"},
    {"OtherMagic",
     [] {
         auto b = packedDemo();
         b[0] = 'X';
         return b;
     },
     "not a classic bundle"},
    {"LaterVersion", [] { return encode(oneClass(clip(1)).dump(), {}, 2); }, "version 2 is not supported"},
    {"CutShort",
     [] {
         auto b = packedDemo();
         // Takes off ten bytes, or the whole content when there are fewer, so the end iterator
         // cannot fall before the start.
         return Bytes(b.begin(), b.end() - std::min<std::ptrdiff_t>(10, std::ssize(b)));
     },
     "cut short"},
    {"TrailingBytes",
     [] {
         auto b = packedDemo();
         b.push_back(0);
         return b;
     },
     "bytes follow the last picture"},
    {"HugeDescription",
     [] {
         auto b = packedDemo();
         // Byte 11 is the highest byte of the inflated size, so the file now claims at least
         // 0x7F000000 bytes, about 2 GB. The expected reason is the range check, not a failed
         // inflate.
         b[11] = 0x7F;
         return b;
     },
     "size is out of range"},
    {"TooManyPictures",
     [] {
         auto b = packedDemo();
         // Byte 18 is the third byte of the picture count. The demo's count of 1 becomes
         // 0x00FF0001, which is 16711681.
         b[18] = 0xFF;
         return b;
     },
     "too many pictures"},
    {"WrongInflatedSize",
     [] {
         auto b = packedDemo();
         // Flips the lowest bit of the inflated size. The value is off by one and still in range,
         // so it takes the inflating step to notice it.
         b[8] ^= 1;
         return b;
     },
     "does not inflate"},
    {"NotJson", [] { return encode("{\"name\": "); }, "no JSON object"},
    {"NoClasses", [] { return encode(R"({"name": "t", "pictures": []})"); }, "\"classes\" is missing"},
    {"PictureCountDiffers", [] { return encode(R"({"name": "t", "pictures": ["x"], "classes": []})"); },
     "names 1 pictures, the file holds 0"},
    {"PictureNoPng", [] { return encode(R"({"name": "t", "pictures": ["x"], "classes": []})", {Bytes(30, 7)}); },
     "is no PNG"},
    {"UnknownKind",
     [] {
         auto c = clip(1);
         c["kind"] = "movie";
         return encode(oneClass(c).dump());
     },
     "is no class kind"},
    {"SpriteWithFrames",
     [] {
         // The frame count of 3 would do for a clip; the kind "sprite" is what makes it wrong.
         auto c = clip(3);
         c["kind"] = "sprite";
         return encode(oneClass(c).dump());
     },
     "a sprite has one frame"},
    {"TooManyFrames", [] { return encode(oneClass(clip(20000)).dump()); }, "frames is out of range"},
    {"ChildKind",
     [] {
         // The place list is empty, so the unknown kind is the one thing to object to.
         return encode(oneClass(clip(2, {{{"kind", "video"}, {"place", json::array()}}})).dump());
     },
     "is no child kind"},
    {"PlaceBeyondFrames",
     [] {
         // The first number of a place row is its frame. The clip has frames 1 and 2, so a row for
         // frame 3 lies outside.
         json child = {{"kind", "instance"}, {"class", "x"}, {"place", {{3, 0, 0, 1, 1, 0, 1}}}};
         return encode(oneClass(clip(2, {child})).dump());
     },
     "out of range"},
    {"PlaceOutOfOrder",
     [] {
         // Both frames exist, but the rows must go up in frame order and here 2 comes before 1.
         json child = {{"kind", "instance"}, {"class", "x"}, {"place", {{2, 0, 0, 1, 1, 0, 1}, {1, 0, 0, 1, 1, 0, 1}}}};
         return encode(oneClass(clip(2, {child})).dump());
     },
     "does not follow"},
    {"PictureIndexOutside",
     [] {
         // Picture indexes start at 0, but this file has no pictures, so even 0 is outside.
         json child = {{"kind", "image"}, {"picture", 0}, {"place", json::array()}};
         return encode(oneClass(clip(1, {child})).dump());
     },
     "picture is out of range"},
    {"UnknownAction",
     [] {
         auto c = clip(2);
         c["actions"] = {{1, {{"do", "explode"}}}};
         return encode(oneClass(c).dump());
     },
     "is no action"},
    {"LinkageTwice",
     [] {
         // clip() gives both classes the linkage "a.b". Their frame counts differ, so the name
         // alone makes them clash.
         json d = {{"name", "t"}, {"pictures", json::array()}, {"classes", {clip(1), clip(2)}}};
         return encode(d.dump());
     },
     "given twice"},
};

// Uses the label instead of a number in the test name, so a failing case can be recognised and run
// by itself.
INSTANTIATE_TEST_SUITE_P(Bytes, ClassicBundleRefusal, ::testing::ValuesIn(badBytes),
                         [](const auto& info) { return std::string(info.param.label); });

// Every truncation of a good file is refused, none crashes.
TEST(ClassicBundleRead, EveryTruncationIsRefused) {
    // Cuts at each length from 0 to one byte less than the whole, so the end falls inside the
    // header, the description and the picture in turn.
    const auto good = packedDemo();
    for (size_t n = 0; n < good.size(); ++n) {
        Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        std::string error;
        EXPECT_EQ(ClassicBundle::read(cut, &error), nullptr) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

// Gives each test the demo bundle with its classes defined in a new domain, so definitions do not
// carry over from one test to the next.
class ClassicClasses : public test::TestRuntime {
protected:
    void SetUp() override {
        TestRuntime::SetUp();
        std::string error;
        bundle = ClassicBundle::read(packedDemo(), &error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies may use
        // bundle and info without checking them.
        ASSERT_TRUE(bundle) << error;
        info = std::make_shared<LoaderInfo>("demo.bundle", std::make_shared<ClassDomain>());
        // The return value is the number of classes defined; the demo bundle has three.
        EXPECT_EQ(ContentLoader::defineClasses(bundle, *info), 3u);
    }
    // An unknown name gives null, and the tests call through the result directly, so ask just for
    // names that the demo bundle holds.
    ClassicClassPtr cls(const std::string& name) { return info->applicationDomain()->getDefinition(name); }

    std::shared_ptr<const ClassicBundle> bundle;
    std::shared_ptr<LoaderInfo> info;
};

TEST_F(ClassicClasses, ASpriteGivesAFreshTreeWithNamedChildrenEachTime) {
    auto a = cls("demo.badge")->createAs<display::Sprite>();
    auto b = cls("demo.badge")->createAs<display::Sprite>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    auto label = std::dynamic_pointer_cast<display::TextField>(a->getChildByName("label"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "DEMO");
    EXPECT_EQ(label->size(), 20);
    EXPECT_EQ(label->color(), 0xFFFFFFu);
    EXPECT_EQ(label->align(), "center");
    EXPECT_DOUBLE_EQ(label->x(), 4);
    // Changing one instance's text must not reach the other, or the class's description from which
    // later instances are built.
    label->setText("changed");
    auto other = std::dynamic_pointer_cast<display::TextField>(b->getChildByName("label"));
    EXPECT_EQ(other->text(), "DEMO");
    ASSERT_TRUE(a->getChildByName("plate"));
    EXPECT_DOUBLE_EQ(a->getChildByName("plate")->width(), 120);
}

TEST_F(ClassicClasses, AClipNestsInstancesOfOtherClassesAndShowsPicturesOnTheirFrames) {
    auto clip = cls("demo.timeline")->createAs<display::MovieClip>();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->totalFrames(), 12);
    // Frames count from 1, and a new clip already shows its first frame with that frame's children
    // and label.
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->currentLabel(), "start");
    auto badge = std::dynamic_pointer_cast<display::Sprite>(clip->getChildByName("badge"));
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->getChildByName("label"));
    // Children exist just on the frames that place them. The star is absent on frame 1 and appears
    // with the jump to "ring".
    EXPECT_FALSE(clip->getChildByName("star"));
    clip->gotoAndStop("ring");
    auto star = std::dynamic_pointer_cast<display::Bitmap>(clip->getChildByName("star"));
    ASSERT_TRUE(star);
    ASSERT_TRUE(star->bitmapData());
    EXPECT_EQ(star->bitmapData()->width(), 64);
    // Drawn above the ball and below the badge, as the timeline orders them.
    EXPECT_LT(clip->getChildIndex(clip->getChildByName("ball").get()), clip->getChildIndex(star.get()));
    EXPECT_LT(clip->getChildIndex(star.get()), clip->getChildIndex(badge.get()));
}

TEST_F(ClassicClasses, AButtonShowsItsStatesAndIsTheTargetOfPresses) {
    auto button = cls("demo.button")->createAs<display::SimpleButton>();
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->upState() && button->downState() && button->hitTestState());
    // The parts of a state take no presses themselves, so a hit is reported as the button and not
    // as the shape under the pointer.
    EXPECT_FALSE(button->mouseChildren());
    auto up = std::dynamic_pointer_cast<display::Sprite>(button->upState());
    auto down = std::dynamic_pointer_cast<display::Sprite>(button->downState());
    EXPECT_TRUE(up->getChildByName("face"));
    // The up and down states are separate trees: "pressed" is in the second alone.
    EXPECT_FALSE(up->getChildByName("pressed"));
    EXPECT_TRUE(down->getChildByName("pressed"));
    bool hit = false;
    EXPECT_EQ(button->hitTestMouse({50, 20}, hit), button.get());
    EXPECT_TRUE(hit);
    EXPECT_EQ(button->hitTestMouse({150, 20}, hit), nullptr);
    // hit was true from the call before, so a miss must actively set it to false.
    EXPECT_FALSE(hit);
}

TEST_F(ClassicClasses, ANestedClassThatIsMissingLeavesItsChildOutAndNotices) {
    std::vector<std::string> notices;
    setNoticeSink([&](const std::string& t) { notices.push_back(t); });
    // The child names a class that no domain defines. Reading and defining still succeed; the gap
    // shows as one notice and a missing child, while its sibling is built as usual.
    json child = {{"name", "ghost"}, {"kind", "instance"}, {"class", "no.such"}, {"place", {{1, 0, 0, 1, 1, 0, 1}}}};
    json other = {{"name", "box"}, {"kind", "shape"}, {"width", 5},
                  {"height", 5},   {"color", 0},      {"place", {{1, 0, 0, 1, 1, 0, 1}}}};
    std::string error;
    auto li = defineFresh(oneClass(clip(1, {child, other})), &error);
    ASSERT_TRUE(li) << error;
    auto mc = li->applicationDomain()->getDefinition("a.b")->createAs<display::MovieClip>();
    setNoticeSink(nullptr);
    ASSERT_TRUE(mc);
    EXPECT_FALSE(mc->getChildByName("ghost"));
    EXPECT_TRUE(mc->getChildByName("box"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("no.such"), std::string::npos);
}

TEST_F(ClassicClasses, AnActionOnAMissingChildClipNoticesOnceAndTheClipGoesOn) {
    auto c = clip(3);
    // A row holds a frame number followed by its actions in order. Frame 2 first stops a child
    // that does not exist and then sends the event "after", so the event proves that the rest of
    // the row still runs.
    c["actions"] = {{2, {{"do", "stop"}, {"target", "gone"}}, {{"do", "event"}, {"event", "after"}}}};
    std::string error;
    auto li = defineFresh(oneClass(c), &error);
    ASSERT_TRUE(li) << error;
    auto mc = li->applicationDomain()->getDefinition("a.b")->createAs<display::MovieClip>();
    ASSERT_TRUE(mc);
    int events = 0;
    mc->addEventListener("after", listener([&] { ++events; }));
    std::vector<std::string> notices;
    // Set after the clip has been created, so just the notices of the jump to frame 2 are counted.
    setNoticeSink([&](const std::string& t) { notices.push_back(t); });
    mc->gotoAndPlay(2);
    // The sink refers to the local vector, so it is taken away before the ASSERT below, which may
    // leave the test early.
    setNoticeSink(nullptr);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("no child clip named \"gone\""), std::string::npos) << notices[0];
    // The stop was meant for the child. It must not fall back on the clip itself, which therefore
    // keeps playing.
    EXPECT_TRUE(mc->isPlaying());
    EXPECT_EQ(events, 1);
}

TEST_F(ClassicClasses, InputActionsSwitchTapsForTheClipOrOneChildAndLastUntilTheNext) {
    // Frames 1 on; 2 off; 3 on; 4 the child "mc" off; 5 no action.
    auto c = clip(5, {{{"name", "back"},
                       {"kind", "shape"},
                       {"width", 100},
                       {"height", 100},
                       {"color", 0},
                       {"place",
                        {{1, 0, 0, 1, 1, 0, 1},
                         {2, 0, 0, 1, 1, 0, 1},
                         {3, 0, 0, 1, 1, 0, 1},
                         {4, 0, 0, 1, 1, 0, 1},
                         {5, 0, 0, 1, 1, 0, 1}}}},
                      {{"name", "mc"},
                       {"kind", "instance"},
                       {"class", "a.box"},
                       {"place",
                        {{1, 10, 10, 1, 1, 0, 1},
                         {2, 10, 10, 1, 1, 0, 1},
                         {3, 10, 10, 1, 1, 0, 1},
                         {4, 10, 10, 1, 1, 0, 1},
                         {5, 10, 10, 1, 1, 0, 1}}}}});
    // Each row sets taps on or off for the clip itself, or for the child named as its target.
    // Frame 5 has no row, which lets the test tell "keeps the last setting" from "goes back to a
    // default".
    c["actions"] = {{1, {{"do", "input"}, {"on", true}}},
                    {2, {{"do", "input"}, {"on", false}}},
                    {3, {{"do", "input"}, {"on", true}}},
                    {4, {{"do", "input"}, {"on", false}, {"target", "mc"}}}};
    // This box is 20 by 20 and placed at (10,10), so it covers 10 to 30 both ways. Point (15,15)
    // lies on it and on the background, while (50,50) lies on the background alone.
    json box = {
        {"linkage", "a.box"},
        {"kind", "sprite"},
        {"frames", 1},
        {"children",
         {{{"kind", "shape"}, {"width", 20}, {"height", 20}, {"color", 0}, {"place", {{1, 0, 0, 1, 1, 0, 1}}}}}}};
    // The clip refers to a.box although that class stands after it in the list, so the order of
    // classes does not matter.
    json d = {{"name", "t"}, {"pictures", json::array()}, {"classes", {c, box}}};
    std::string error;
    auto li = defineFresh(d, &error);
    ASSERT_TRUE(li) << error;
    auto mc = li->applicationDomain()->getDefinition("a.b")->createAs<display::MovieClip>();
    ASSERT_TRUE(mc);
    auto inner = std::dynamic_pointer_cast<display::Sprite>(mc->getChildByName("mc"));
    ASSERT_TRUE(inner);
    bool hit = false;

    mc->gotoAndStop(3);
    mc->gotoAndStop(4);  // after an "on": taps reach the clip, not its child "mc"
    EXPECT_TRUE(mc->mouseEnabled());
    EXPECT_TRUE(mc->mouseChildren());
    // Switching a child off clears both of its flags, so neither it nor anything inside it can
    // take the tap.
    EXPECT_FALSE(inner->mouseEnabled());
    EXPECT_FALSE(inner->mouseChildren());
    EXPECT_EQ(mc->hitTestMouse({50, 50}, hit), mc.get());
    // The point is over the switched-off child, yet the tap is not lost: the background under it
    // is hit and the clip is the target.
    EXPECT_EQ(mc->hitTestMouse({15, 15}, hit), mc.get());

    mc->gotoAndStop(2);
    // Frame 2 switched the whole clip off, and frame 5 says nothing about input, so the state
    // depends on the way there and not on the frame alone.
    mc->gotoAndStop(5);  // a frame without an action keeps the last setting: nothing takes taps
    EXPECT_FALSE(mc->mouseEnabled());
    EXPECT_FALSE(mc->mouseChildren());
    EXPECT_EQ(mc->hitTestMouse({50, 50}, hit), nullptr);

    // The "on" of frame 1 must restore both flags that frame 2 cleared.
    mc->gotoAndStop(1);
    EXPECT_TRUE(mc->mouseEnabled());
    EXPECT_TRUE(mc->mouseChildren());
}

TEST_F(ClassicClasses, ATextFieldOfTheArtMayBeAnInputField) {
    // Of the two text children this one states a type; the other leaves it out, which has to give
    // "dynamic".
    json field = {{"name", "inputText"}, {"kind", "text"},  {"width", 100},
                  {"height", 20},        {"type", "input"}, {"place", {{1, 0, 0, 1, 1, 0, 1}}}};
    json plain = {
        {"name", "label"}, {"kind", "text"}, {"width", 100}, {"height", 20}, {"place", {{1, 0, 0, 1, 1, 0, 1}}}};
    auto c = clip(1, {field, plain});
    // clip(1) has a single frame, so it may be turned into a sprite by changing the kind.
    c["kind"] = "sprite";
    std::string error;
    auto li = defineFresh(oneClass(c), &error);
    ASSERT_TRUE(li) << error;
    auto s = li->applicationDomain()->getDefinition("a.b")->createAs<display::Sprite>();
    ASSERT_TRUE(s);
    auto input = std::dynamic_pointer_cast<display::TextField>(s->getChildByName("inputText"));
    auto label = std::dynamic_pointer_cast<display::TextField>(s->getChildByName("label"));
    ASSERT_TRUE(input && label);
    EXPECT_EQ(input->type(), "input");
    EXPECT_EQ(label->type(), "dynamic");
    // Changes the first child, the input field, in place. A type other than the two known ones
    // must be refused when the bundle is read, before any class is defined.
    c["children"][0]["type"] = "static";
    EXPECT_EQ(ClassicBundle::read(encode(oneClass(c).dump()), &error), nullptr);
    EXPECT_NE(error.find("neither dynamic nor input"), std::string::npos) << error;
}

TEST(ClassicBundleRead, AnInputActionNeedsItsSetting) {
    std::string error;
    // Two ways to get the switch wrong: leaving "on" out, and giving a text where a boolean is
    // needed. Neither is taken as a default.
    const std::pair<json, const char*> cases[] = {{json{{"do", "input"}}, "\"on\" is missing"},
                                                  {json{{"do", "input"}, {"on", "yes"}}, ".on is no boolean"}};
    for (const auto& [action, reason] : cases) {
        auto c = clip(2);
        c["actions"] = {{1, action}};
        EXPECT_EQ(ClassicBundle::read(encode(oneClass(c).dump()), &error), nullptr) << action.dump();
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST_F(ClassicClasses, AClassThatHoldsItselfEndsWithANoticeInsteadOfRecursingForever) {
    // The child is an instance of "a.b", the very class it belongs to, so building one would call
    // for another inside it without end.
    json self = {{"name", "me"}, {"kind", "instance"}, {"class", "a.b"}, {"place", {{1, 0, 0, 1, 1, 0, 1}}}};
    auto c = clip(1, {self});
    c["kind"] = "sprite";
    std::string error;
    auto li = defineFresh(oneClass(c), &error);
    ASSERT_TRUE(li) << error;
    int notices = 0;
    // Set after the classes are defined, so the one notice counted below comes from create().
    // Reading and defining accept the self-reference.
    setNoticeSink([&](const std::string&) { ++notices; });
    auto s = li->applicationDomain()->getDefinition("a.b")->create();
    setNoticeSink(nullptr);
    // The outer object is still returned; a refused inner instance does not make the whole
    // creation fail.
    ASSERT_TRUE(s);
    EXPECT_EQ(notices, 1);
}

TEST_F(ClassicClasses, ClassesThatMultiplyEachOtherAreCutOffWithOneNotice) {
    // 300 children of 300 children: more objects than one instance may have.
    auto many = [](const std::string& linkage, json child) {
        json children = json::array();
        for (int i = 0; i < 300; ++i) children.push_back(child);
        return json{{"linkage", linkage}, {"kind", "sprite"}, {"frames", 1}, {"children", children}};
    };
    json leaf = {{"kind", "shape"}, {"width", 1}, {"height", 1}, {"color", 0}, {"place", {{1, 0, 0, 1, 1, 0, 1}}}};
    json inner = {{"kind", "instance"}, {"class", "b"}, {"place", {{1, 0, 0, 1, 1, 0, 1}}}};
    // Class a holds 300 instances of b, and b holds 300 shapes. Built in full, that would be 300 +
    // 300 * 300 = 90300 objects below the top one, although the description itself stays small and
    // no class contains itself.
    json d = {{"name", "t"}, {"pictures", json::array()}, {"classes", {many("a", inner), many("b", leaf)}}};
    std::string error;
    auto li = defineFresh(d, &error);
    ASSERT_TRUE(li) << error;
    int notices = 0;
    setNoticeSink([&](const std::string&) { ++notices; });
    auto top = li->applicationDomain()->getDefinition("a")->createAs<display::Sprite>();
    // Created while the sink is still set, so the count of one below also shows that this second
    // creation, with its 300 children, raises no notice.
    auto again = li->applicationDomain()->getDefinition("b")->createAs<display::Sprite>();
    setNoticeSink(nullptr);
    ASSERT_TRUE(top && again);
    std::vector<display::DisplayObjectPtr> all;
    top->collect(all);
    EXPECT_LE(all.size(), 20001u);
    // The lower bound makes sure that building goes on until the allowance is nearly used, instead
    // of giving up at the first sign of a large tree.
    EXPECT_GT(all.size(), 10000u);
    // One notice for the whole cut-off, not one for each of the thousands of objects left out.
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(again->numChildren(), 300);  // the next instance has its own allowance
}

// root and child form a chain, while beside has no parent and stands alone. Two class objects
// share the name "x.y", so comparing pointers shows which definition was found.
TEST(ClassDomains, ALookupSeesTheParentsAndTheFirstDefinitionStays) {
    auto root = std::make_shared<ClassDomain>();
    auto child = std::make_shared<ClassDomain>(root);
    auto beside = std::make_shared<ClassDomain>();
    auto first = std::make_shared<ClassicClass>("x.y", [] { return std::make_shared<display::Sprite>(); });
    auto second = std::make_shared<ClassicClass>("x.y", [] { return std::make_shared<display::Sprite>(); });
    EXPECT_TRUE(root->define(first));
    // define returns false and leaves the domain as it was, so a child cannot shadow a class of
    // its parent.
    EXPECT_FALSE(child->define(second));  // the parent defines it already
    EXPECT_EQ(child->getDefinition("x.y"), first);
    EXPECT_EQ(beside->getDefinition("x.y"), nullptr);
    // The same class object refused by child is accepted here, because the clash is looked for
    // along the parent chain and not across separate domains.
    EXPECT_TRUE(beside->define(second));
    EXPECT_EQ(beside->getDefinition("x.y"), second);
}

}  // namespace
