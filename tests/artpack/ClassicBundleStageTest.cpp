// The classic bundle stage: what it compiles, which faults stop it, and the
// start bundles of this build's application folder.
#include <gtest/gtest.h>

#include <optional>

#include "ArtpackTestSupport.h"
#include "BuildError.h"
#include "ClassicBundleStage.h"
#include "Context.h"
#include "Pictures.h"
#include "platform/bundle/classic/ClassicBundle.h"
#include "platform/display/BitmapData.h"

namespace zentrove::artpack::test {
namespace {

namespace fs = std::filesystem;
using platform::classic::ClassDef;
using platform::classic::ClassicBundle;

// One class of each kind and one drawn picture, so a single compile covers sprites, clips and
// buttons. Frames are given both as numbers and as labels: "end" in the actions stands for frame
// 5, and "go" in the frames of "late" stands for frame 2. The actions are written with "end"
// before "1" on purpose for the order check in the test below.
const char* const kSource = R"({
  "pictures": {"dot": {"width": 8, "height": 6, "color": "#ff0000", "art": "dot"}},
  "classes": {
    "t.clip": {
      "kind": "clip", "frames": 5,
      "labels": {"go": 2, "end": 5},
      "actions": {"end": ["stop", {"event": "done", "bubbles": true}], "1": [{"gotoAndPlay": "go", "target": "inner"}]},
      "children": [
        {"name": "mover", "shape": {"width": 4, "height": 4, "color": "#00ff00"},
         "keys": [{"frame": 3, "x": 10}, {"frame": 5, "x": 30, "alpha": 0.5, "tween": true}]},
        {"name": "late", "image": "dot", "frames": ["go", 3]},
        {"name": "inner", "instance": "t.sprite", "x": 1.23456}
      ]
    },
    "t.sprite": {"kind": "sprite", "children": [
      {"name": "txt", "text": {"text": "hi", "size": 14, "color": "#123456", "width": 50, "height": 20, "wordWrap": true}},
      {"name": "field", "text": {"width": 50, "height": 20, "type": "input"}}]},
    "t.button": {"kind": "button", "children": [
      {"name": "face", "shape": {"shape": "ellipse", "width": 10, "height": 10, "color": "#0000ff"}, "states": ["up", "hit"]},
      {"name": "lit", "shape": {"width": 10, "height": 10, "color": "#ffffff"}, "states": ["over", "down"]}]}
  }
})";

// GoogleTest builds a new fixture object for each test, so each one starts with its own empty
// scratch folder, which goes away when the fixture is destroyed.
class ClassicStage : public ::testing::Test {
protected:
    // Lays the bundle out as the stage expects it, in a folder of its own below bundles/classic,
    // and gives that folder back so that a test can put PNGs or class fragments beside bundle.json
    // before compiling.
    fs::path source(const std::string& json, const std::string& bundle = "t") {
        const auto folder = scratch / "content" / "bundles/classic" / bundle;
        writeFile(folder / "bundle.json", json);
        return folder;
    }
    // Takes the source through the stage and straight on to the client's reader, so the tests
    // judge what the reader understands and not the raw bytes. A failed read is reported with
    // EXPECT, because the ASSERT macros need a void function; the null pointer is still returned,
    // so callers must check it before use.
    std::shared_ptr<const ClassicBundle> compiled(const std::string& json) {
        const Bytes bytes = ClassicBundleStage::compile(source(json), "t");
        std::string error;
        auto b = ClassicBundle::read(bytes, &error);
        EXPECT_TRUE(b) << error;
        return b;
    }
    // The pointer leads into the bundle's own class list, so the caller has to keep the bundle
    // alive while using it. An unknown name gives null.
    const ClassDef* find(const ClassicBundle& b, const std::string& name) {
        for (const auto& c : b.classes())
            if (c.linkage == name) return &c;
        return nullptr;
    }
    ScratchDir scratch;
};

TEST_F(ClassicStage, CompilesClassesFramesLabelsActionsAndChildrenForTheReader) {
    auto b = compiled(kSource);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name(), "t");
    ASSERT_EQ(b->pictureCount(), 1u);
    ASSERT_TRUE(b->picture(0));
    EXPECT_EQ(b->picture(0)->width(), 8);

    const ClassDef* clip = find(*b, "t.clip");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->kind, ClassDef::Kind::Clip);
    EXPECT_EQ(clip->frames, 5);
    EXPECT_EQ(clip->labels, (std::vector<std::pair<int, std::string>>{{2, "go"}, {5, "end"}}));
    // Two entries in the source become three actions, as "end" holds both a stop and an event.
    // They come out as (frame, action) pairs in frame order: the one on frame 1 leads although it
    // is written last, and the two on frame 5 keep the order of their list.
    ASSERT_EQ(clip->actions.size(), 3u);
    EXPECT_EQ(clip->actions[0].first, 1);
    EXPECT_EQ(clip->actions[0].second.target, "inner");
    EXPECT_EQ(clip->actions[0].second.label, "go");
    EXPECT_EQ(clip->actions[1].first, 5);
    EXPECT_EQ(clip->actions[2].second.event, "done");
    EXPECT_TRUE(clip->actions[2].second.bubbles);

    // Keys hold until the next one; a tweened key is reached gradually.
    const auto& mover = clip->children[0];
    // The child has no "frames" of its own, so it is placed on all five frames of the clip, and
    // each placement is gathered in frame order.
    std::vector<double> xs, alphas;
    for (const auto& [frame, p] : mover.place) {
        xs.push_back(p.x);
        alphas.push_back(p.alpha);
    }
    // No key covers frames 1 and 2, so x stays at its default of 0. Frame 3 jumps to 10, as that
    // key has no tween. Frame 5 is tweened, so frame 4 lies halfway: 10 + (30 - 10) / 2 = 20.
    // Alpha goes the same way from 1 to 0.5, with 0.75 between. These values have exact binary
    // forms, so comparing doubles with == holds here.
    EXPECT_EQ(xs, (std::vector<double>{0, 0, 10, 20, 30}));
    EXPECT_EQ(alphas, (std::vector<double>{1, 1, 1, 0.75, 0.5}));
    const auto& late = clip->children[1];
    // A child is listed just for the frames it is on, so "late" has two placements, the first on
    // frame 2 from the label "go".
    ASSERT_EQ(late.place.size(), 2u);
    EXPECT_EQ(late.place[0].first, 2);
    EXPECT_EQ(late.place[1].first, 3);
    // The value is rounded, not cut off: 1.23456 becomes 1.235, where cutting would give 1.234.
    EXPECT_DOUBLE_EQ(clip->children[2].place[0].second.x, 1.235);  // kept to thousandths

    const ClassDef* button = find(*b, "t.button");
    ASSERT_TRUE(button);
    // A button has no "frames" in the source; its four states become frames 1 to 4 in the order
    // up, over, down, hit.
    EXPECT_EQ(button->frames, 4);
    EXPECT_TRUE(button->children[0].ellipse);
    std::vector<int> faceFrames, litFrames;
    for (const auto& [f, p] : button->children[0].place) faceFrames.push_back(f);
    for (const auto& [f, p] : button->children[1].place) litFrames.push_back(f);
    // "up" and "hit" are frames 1 and 4, "over" and "down" are frames 2 and 3. The two children
    // together fill the four states without sharing one.
    EXPECT_EQ(faceFrames, (std::vector<int>{1, 4}));
    EXPECT_EQ(litFrames, (std::vector<int>{2, 3}));

    const ClassDef* sprite = find(*b, "t.sprite");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->children[0].text, "hi");
    EXPECT_EQ(sprite->children[0].color, 0x123456u);
    EXPECT_TRUE(sprite->children[0].wordWrap);
    // The first text names no type and gets "dynamic" as the default; the second asks for "input".
    EXPECT_EQ(sprite->children[0].type, "dynamic");
    EXPECT_EQ(sprite->children[1].type, "input");
}

TEST_F(ClassicStage, InputActionsCompileForTheClipOrAChild) {
    // The child places a class "x" that this source does not define, and the compile still goes
    // through: an instance name is not checked against the bundle's own classes.
    auto b = compiled(R"({"classes": {"g": {"kind": "clip", "frames": 3,
        "actions": {"1": [{"input": false}], "3": [{"input": true, "target": "mc"}]},
        "children": [{"name": "mc", "instance": "x"}]}}})");
    ASSERT_TRUE(b);
    const ClassDef* g = find(*b, "g");
    ASSERT_TRUE(g);
    ASSERT_EQ(g->actions.size(), 2u);
    EXPECT_EQ(g->actions[0].first, 1);
    EXPECT_EQ(g->actions[0].second.type, platform::classic::Action::Type::Input);
    EXPECT_FALSE(g->actions[0].second.on);
    // An action without a target applies to the clip itself, which the reader shows as an empty
    // target.
    EXPECT_EQ(g->actions[0].second.target, "");
    EXPECT_EQ(g->actions[1].first, 3);
    EXPECT_EQ(g->actions[1].second.type, platform::classic::Action::Type::Input);
    EXPECT_TRUE(g->actions[1].second.on);
    EXPECT_EQ(g->actions[1].second.target, "mc");
}

// Compares whole outputs, so anything that differs between two compiles, such as a time written
// into the bundle, would show up here. Both compiles happen in one process.
TEST_F(ClassicStage, TheSameSourceGivesTheSameBytes) {
    const auto folder = source(kSource);
    EXPECT_EQ(ClassicBundleStage::compile(folder, "t"), ClassicBundleStage::compile(folder, "t"));
}

TEST_F(ClassicStage, AGivenPngIsCarried) {
    const auto folder = source(R"({"pictures": {"p": {"file": "p.png"}},
        "classes": {"c": {"kind": "sprite", "children": [{"image": "p"}]}}})");
    Picture pic;
    // Width and height differ, so a mix-up of the two would fail the height check at the end.
    pic.width = 3;
    pic.height = 2;
    // Four bytes per pixel, so 3 * 2 * 4 = 24 bytes in all.
    pic.rgba.assign(3 * 2 * 4, 200);
    const Bytes png = Pictures::encodePng(pic);
    // The string is built from a pair of iterators because PNG data holds zero bytes, and a string
    // made from a plain char pointer would end at the first of them.
    writeFile(folder / "p.png", std::string(png.begin(), png.end()));
    std::string error;
    auto b = ClassicBundle::read(ClassicBundleStage::compile(folder, "t"), &error);
    ASSERT_TRUE(b) << error;
    ASSERT_TRUE(b->picture(0));
    EXPECT_EQ(b->picture(0)->height(), 2);
}

TEST_F(ClassicStage, ClassFragmentsJoinTheBundle) {
    // bundle.json names neither fragment and has no pictures. The classes "b" and "c" are found
    // through the ending .classes.json alone, and the picture can come only from
    // boxes.classes.json, which shows that a fragment may bring its own pictures.
    const auto folder = source(R"({"classes": {"a": {"kind": "sprite"}}})");
    writeFile(folder / "boxes.classes.json",
              R"({"pictures": {"p": {"width": 2, "height": 2, "color": "#ff0000", "art": "fill"}},
        "classes": {"b": {"kind": "sprite", "children": [{"image": "p"}]}}})");
    writeFile(folder / "rewards.classes.json", R"({"classes": {"c": {"kind": "sprite"}}})");
    std::string error;
    auto b = ClassicBundle::read(ClassicBundleStage::compile(folder, "t"), &error);
    ASSERT_TRUE(b) << error;
    EXPECT_TRUE(find(*b, "a"));
    EXPECT_TRUE(find(*b, "b"));
    EXPECT_TRUE(find(*b, "c"));
    EXPECT_TRUE(b->picture(0));
}

// One faulty source and a part of the message it must cause. The label becomes the end of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct SourceFault {
    const char* label;
    std::string file;                 // under bundles/classic/
    std::optional<std::string> text;  // none: a folder without bundle.json
    std::string message;
};

// Stands apart from ClassicStage and makes its own scratch folder, since these cases lay out the
// bundles/classic folder themselves.
class ClassicStageFault : public ::testing::TestWithParam<SourceFault> {};

TEST_P(ClassicStageFault, StopsThePackNamingTheFile) {
    // Calls run() on a whole content folder rather than compile() on one bundle, so that faults of
    // bundles/classic itself, such as a loose file or a badly named folder, are covered too.
    const auto& f = GetParam();
    ScratchDir scratch;
    const auto root = scratch / "content" / "bundles/classic";
    // A good bundle beside (or under) the faulty file.
    writeFile(root / "a/bundle.json", R"({"classes": {"ok": {"kind": "sprite"}}})");
    // Written after the good bundle, and the order matters: a case for a/bundle.json replaces the
    // good one, while a case for another file in "a" needs it to stay. The repeated class "ok",
    // for instance, clashes with the one written above.
    if (f.text) {
        writeFile(root / f.file, *f.text);
    } else {
        fs::create_directories(root / f.file);
        writeFile(root / f.file / "other.json", "{}");
    }
    Context context(scratch / "content", scratch / "out");
    try {
        ClassicBundleStage().run(context);
        FAIL() << "no fault found";
    } catch (const BuildError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(f.message), std::string::npos) << what;
        // Searching backwards from position 0 can match only at the very start, so the message has
        // to begin with the path of the bundles folder.
        EXPECT_EQ(what.rfind(root.string(), 0), 0u) << what;
    }
}

// The body of a valid class for cases whose fault lies elsewhere. It must stay above the table:
// objects in one source file are initialised from top to bottom, and the table's rows are built
// from this string.
const std::string kSprite = R"("kind": "sprite", "children": [])";

// Each row breaks one rule and expects a piece of the message for it. The limits are crossed
// narrowly where that tells more: action frame "4" in a clip of 3 frames, or a key on frame 4 that
// lies inside the 5-frame clip but outside the child's own frames 1 to 2. Rewording a message in
// the stage means changing its row here.
const SourceFault sourceFaults[] = {
    {"NotJson", "a/bundle.json", "{\"classes\": ", "not valid JSON"},
    {"NoClasses", "a/bundle.json", "{\"classes\": {}}", "\"classes\" holds at least one class"},
    {"UnknownTopField", "a/bundle.json", "{\"klasses\": {}}", "unknown field \"klasses\""},
    {"UnknownKind", "a/bundle.json", R"({"classes": {"x": {"kind": "movie"}}})", "is sprite, clip or button"},
    {"SpriteFrames", "a/bundle.json", R"({"classes": {"x": {"kind": "sprite", "frames": 3}}})",
     "only a clip has frames"},
    {"ChildTwoKinds", "a/bundle.json",
     R"({"classes": {"x": {"kind": "sprite", "children": [{"instance": "y", "text": {"width": 1, "height": 1}}]}}})",
     "holds exactly one of image, shape, text, instance"},
    {"MissingPicture", "a/bundle.json", R"({"classes": {"x": {"kind": "sprite", "children": [{"image": "nope"}]}}})",
     "names no picture of the bundle: \"nope\""},
    {"BadColour", "a/bundle.json",
     R"({"classes": {"x": {"kind": "sprite", "children": [{"shape": {"width": 1, "height": 1, "color": "red"}}]}}})",
     "\"red\" is no colour"},
    {"UnknownLabel", "a/bundle.json",
     R"({"classes": {"x": {"kind": "clip", "frames": 3, "actions": {"fin": ["stop"]}}}})",
     "is neither a frame number nor a label"},
    {"ActionOutside", "a/bundle.json",
     R"({"classes": {"x": {"kind": "clip", "frames": 3, "actions": {"4": ["stop"]}}}})",
     "lies outside the clip's frames"},
    {"UnknownAction", "a/bundle.json",
     R"({"classes": {"x": {"kind": "clip", "frames": 3, "actions": {"1": ["jump"]}}}})", "\"jump\" is no action"},
    {"InputNoBoolean", "a/bundle.json",
     R"({"classes": {"x": {"kind": "clip", "frames": 3, "actions": {"1": [{"input": "off"}]}}}})",
     ".input: is no boolean"},
    {"InputWithStop", "a/bundle.json",
     R"({"classes": {"x": {"kind": "clip", "frames": 3, "actions": {"1": [{"input": true, "stop": true}]}}}})",
     "holds exactly one of"},
    {"TextType", "a/bundle.json",
     R"({"classes": {"x": {"kind": "sprite", "children": [{"text": {"width": 1, "height": 1, "type": "static"}}]}}})",
     "is dynamic or input"},
    {"GotoUnknownLabel", "a/bundle.json",
     R"({"classes": {"x": {"kind": "clip", "frames": 3, "actions": {"1": [{"gotoAndStop": "nowhere"}]}}}})",
     "names no label of the class: \"nowhere\""},
    {"KeyOutsideFrames", "a/bundle.json",
     R"({"classes": {"x": {"kind": "clip", "frames": 5, "children": [{"instance": "y", "frames": [1, 2], "keys": [{"frame": 4}]}]}}})",
     "lies outside the child's frames"},
    {"KeysOutOfOrder", "a/bundle.json",
     R"({"classes": {"x": {"kind": "clip", "frames": 5, "children": [{"instance": "y", "keys": [{"frame": 4}, {"frame": 2}]}]}}})",
     "does not follow the key before it"},
    {"ButtonState", "a/bundle.json",
     R"({"classes": {"x": {"kind": "button", "children": [{"instance": "y", "states": ["pressed"]}]}}})",
     "holds only up, over, down, hit"},
    {"LabelTwiceOnAFrame", "a/bundle.json",
     R"({"classes": {"x": {"kind": "clip", "frames": 3, "labels": {"a": 2, "b": 2}}}})", "a frame has one label"},
    {"DrawnPictureTooLarge", "a/bundle.json",
     R"({"pictures": {"p": {"width": 5000, "height": 1, "color": "#000000", "art": "fill"}}, "classes": {"x": {)" +
         kSprite + "}}}",
     "picture \"p\": \"width\" is a whole number from 1 to 2048"},
    {"DrawnPictureWithoutArt", "a/bundle.json",
     R"({"pictures": {"p": {"width": 5, "height": 1, "color": "#000000"}}, "classes": {"x": {)" + kSprite + "}}}",
     "picture \"p\": \"art\" is missing: say what the picture is (see content/README.md)"},
    {"DrawnPictureBadSetting", "a/bundle.json",
     R"({"pictures": {"p": {"width": 5, "height": 5, "color": "#000000", "art": {"kind": "dot", "ring": 1}}},
         "classes": {"x": {)" +
         kSprite + "}}}",
     "picture \"p\": art.ring is true or false"},
    {"PictureFileMissing", "a/bundle.json",
     R"({"pictures": {"p": {"file": "gone.png"}}, "classes": {"x": {)" + kSprite + "}}}", "gone.png"},
    {"PictureFileOutside", "a/bundle.json",
     R"({"pictures": {"p": {"file": "../x.png"}}, "classes": {"x": {)" + kSprite + "}}}",
     "names a PNG beside bundle.json"},
    {"StrayFile", "a/notes.txt", "x", "is not used by"},
    {"LooseFile", "b.json", "{}", "a classic bundle is a folder"},
    {"BadBundleName", "bad-name/bundle.json", R"({"classes": {"x": {)" + kSprite + "}}}", "bundle names use only"},
    {"NoBundleJson", "c", std::nullopt, "holds no bundle.json"},
    {"FragmentNamesAClassTwice", "a/x.classes.json", R"({"classes": {"ok": {"kind": "sprite"}}})",
     "is named twice in the bundle"},
    {"FragmentUnknownField", "a/x.classes.json", R"({"class": {}})", "unknown field \"class\""},
};

INSTANTIATE_TEST_SUITE_P(Sources, ClassicStageFault, ::testing::ValuesIn(sourceFaults),
                         [](const auto& info) { return std::string(info.param.label); });

// Reads the application folder made by the build instead of a scratch folder, so the pack must
// have run before this test. The names are listed by hand; a further start bundle is not checked
// until it is added.
TEST(ClassicStartBundles, TheBuildPacksEveryStartBundleWithAClassAndListsItAsNeverRenewed) {
    const fs::path app(ZENTROVE_TEST_APP_DIR);
    const auto list = Json::parse(readFile(app / "asset/md5.json"));
    for (const char* name : {"login", "loading", "msgbox", "guide", "main", "card", "checkin", "guidepig", "drama",
                             "battle_normal", "battle_skill", "demo"}) {
        const std::string resource = std::string("bundle/") + name + ".bundle";
        const Bytes bytes = readFile(app / "asset" / resource);
        // Checked first because the lines below look into the entry. An ASSERT leaves the whole
        // test, so the bundles after a failing one are not looked at in that run.
        ASSERT_TRUE(list.contains(resource)) << resource;
        EXPECT_EQ(list[resource]["md5"], md5Of(bytes)) << resource;
        // The missing "update" field is what marks the entry as never renewed.
        EXPECT_FALSE(list[resource].contains("update")) << resource;
        std::string error;
        auto b = ClassicBundle::read(bytes, &error);
        ASSERT_TRUE(b) << resource << ": " << error;
        // The name stored inside the bundle has to match its file name without folder and ending.
        EXPECT_EQ(b->name(), name);
        EXPECT_FALSE(b->classes().empty()) << resource;
    }
}

}  // namespace
}  // namespace zentrove::artpack::test
