/*
 * Checks how named textures, atlases, XML and objects are stored, found and freed, and how XML
 * text that does not parse is reported. An atlas cuts named regions out of one sheet texture, and
 * the asset manager looks a name up among loose textures and atlas entries alike. The tests keep
 * their own shared pointers to textures, so they can still ask whether one was disposed after the
 * manager has let it go.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

#include "platform/display/Texture.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/TextureAtlas.h"
#include "platform/xml/XmlParser.h"

using namespace zentrove;
using namespace zentrove::platform;
using namespace zentrove::platform::display;

namespace {

std::shared_ptr<Texture> blank(int w, int h) {
    return Texture::fromSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

// A parse failure is recorded but does not stop the test, and the caller then gets a null
// document. Use it for XML that is known to be well formed.
std::shared_ptr<pugi::xml_document> xmlOf(const std::string& text) {
    std::string error;
    auto doc = xml::XmlParser::parse(text, &error);
    EXPECT_TRUE(doc) << error;
    return doc;
}

// Each entry has its purpose: hit_02 stands before hit_01 to show sorting, hit_01 has a frame,
// star is rotated, "nameless" has zero width and the last one has no name. The final two must be
// left out of the atlas.
const char* kAtlas = R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="B_others.png">
  <SubTexture name="hit_02" x="10" y="0" width="10" height="20"/>
  <SubTexture name="hit_01" x="0" y="0" width="10" height="20" frameX="-1" frameY="-2" frameWidth="12" frameHeight="24"/>
  <SubTexture name="star" x="20" y="20" width="8" height="8" rotated="true"/>
  <SubTexture name="nameless" x="0" y="0" width="0" height="8"/>
  <SubTexture x="0" y="0" width="4" height="4"/>
</TextureAtlas>)";

TEST(TextureAtlas, ReadsSubTexturesWithFramesAndRotation) {
    auto doc = xmlOf(kAtlas);
    auto tex = blank(64, 64);
    TextureAtlas atlas(tex, doc->document_element());
    EXPECT_EQ(atlas.getNames(), (std::vector<std::string>{"hit_01", "hit_02", "star"}));
    EXPECT_EQ(atlas.getNames("hit_"), (std::vector<std::string>{"hit_01", "hit_02"}));
    auto hit2 = atlas.getTexture("hit_02");
    ASSERT_TRUE(hit2);
    EXPECT_EQ(hit2->frame(), (Rectangle{10, 0, 10, 20}));
    // A sub-texture is a view of the sheet and not a copy, which is why disposing the atlas below
    // also disposes hit2.
    EXPECT_EQ(&hit2->root(), tex.get());
    EXPECT_EQ(atlas.getFrame("hit_01"), (Rectangle{-1, -2, 12, 24}));
    // Without frame attributes the result is empty, not a rectangle of zeros.
    EXPECT_FALSE(atlas.getFrame("hit_02"));
    EXPECT_TRUE(atlas.getRotation("star"));
    EXPECT_FALSE(atlas.getRotation("hit_01"));
    EXPECT_FALSE(atlas.getTexture("nameless"));

    atlas.dispose();
    EXPECT_TRUE(tex->disposed());
    EXPECT_TRUE(hit2->disposed());
}

TEST(AssetManager, KeepsEachKindUnderItsOwnNames) {
    AssetManager am;
    EXPECT_EQ(am.scaleFactor(), 1);
    EXPECT_FALSE(am.useMipMaps());
    auto plain = blank(4, 4);
    am.addTexture("ghostfire", plain);
    am.addXml("ghostfire", xmlOf("<particleEmitterConfig/>"));
    am.addObject("ghostfire", std::make_shared<Json>(Json{{"a", 1}}));
    EXPECT_EQ(am.getTexture("ghostfire"), plain);
    EXPECT_EQ(std::string(am.getXml("ghostfire")->document_element().name()), "particleEmitterConfig");
    EXPECT_EQ((*am.getObject("ghostfire"))["a"], 1);
    EXPECT_FALSE(am.getSound("ghostfire"));

    am.removeXml("ghostfire");
    EXPECT_FALSE(am.getXml("ghostfire"));
    EXPECT_EQ(am.getTexture("ghostfire"), plain);
    am.removeObject("ghostfire");
    EXPECT_FALSE(am.getObject("ghostfire"));
}

TEST(AssetManager, FindsAtlasEntriesByNameAndFreesOnRemovalWhenAsked) {
    AssetManager am;
    auto sheet = blank(64, 64);
    // The XML document is destroyed at the end of this statement, and pugixml nodes are only
    // handles into it. The atlas must therefore have read all it needs in its constructor.
    auto atlas = std::make_shared<TextureAtlas>(sheet, xmlOf(kAtlas)->document_element());
    am.addTextureAtlas("B_others", atlas);
    auto hitA = blank(2, 2);
    am.addTexture("hit_00", hitA);
    ASSERT_TRUE(am.getTexture("star"));
    EXPECT_EQ(am.getTexture("star")->frame(), (Rectangle{20, 20, 8, 8}));
    auto hits = am.getTextures("hit_");
    // The loose hit_00 and the two atlas entries come back as one list ordered by name, not
    // grouped by source.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], hitA);
    EXPECT_EQ(hits[1], atlas->getTexture("hit_01"));
    EXPECT_EQ(hits[2], atlas->getTexture("hit_02"));

    // Passing false drops the name but leaves the texture usable. The default, used for "other"
    // below, also disposes it.
    am.removeTexture("hit_00", false);
    EXPECT_FALSE(am.getTexture("hit_00"));
    EXPECT_FALSE(hitA->disposed());
    auto other = blank(2, 2);
    am.addTexture("other", other);
    am.removeTexture("other");
    EXPECT_TRUE(other->disposed());

    am.removeTextureAtlas("B_others", false);
    EXPECT_FALSE(sheet->disposed());
    EXPECT_FALSE(am.getTexture("star"));
    // Removal without disposal leaves the atlas intact, so it can be added again.
    am.addTextureAtlas("B_others", atlas);
    am.removeTextureAtlas("B_others");
    EXPECT_TRUE(sheet->disposed());
}

TEST(AssetManager, PurgeDropsAndFreesEverything) {
    AssetManager am(1, false);
    auto t = blank(2, 2);
    auto sheet = blank(64, 64);
    am.addTexture("t", t);
    am.addTextureAtlas("a", std::make_shared<TextureAtlas>(sheet, xmlOf(kAtlas)->document_element()));
    am.addObject("o", std::make_shared<Json>(Json::array()));
    am.purge();
    EXPECT_TRUE(t->disposed());
    EXPECT_TRUE(sheet->disposed());
    EXPECT_FALSE(am.getTexture("t"));
    EXPECT_FALSE(am.getTexture("star"));
    EXPECT_FALSE(am.getObject("o"));
}

TEST(XmlParser, MalformedTextIsAnErrorValue) {
    // In turn: no text, mismatched tags, no element at all, and an attribute value that is not
    // closed.
    for (const char* bad : {"", "<a><b></a>", "just text", "<a attr=\"1></a>"}) {
        std::string error;
        EXPECT_FALSE(xml::XmlParser::parse(std::string(bad), &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
