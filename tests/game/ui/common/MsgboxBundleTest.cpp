// The message-box art the common boxes look up, as the build packs it, loaded
// through the screen-test fixture.
#include <gtest/gtest.h>

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/support/GameUiTest.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"

using namespace zentrove;
using namespace zentrove::platform::display;

namespace {

class MsgboxBundle : public test::GameUiTest {};

// Looks at direct children alone and takes the first one with that name. The pointer stays owned
// by the container, so it is good while that container lives. A missing name gives null, which
// dynamic_cast passes on as null, so the caller's check reports it.
DisplayObject* child(DisplayObjectContainer& c, const std::string& name) {
    for (const auto& k : c.children())
        if (k->name() == name) return k.get();
    return nullptr;
}

TEST_F(MsgboxBundle, EveryBoxClassHasTheChildrenItsBoxUses) {
    ASSERT_NE(QCpuRootNode::o().stage(), nullptr);
    // A fatal assertion inside loadBundles() leaves just that helper. The wrapper ends the test as
    // well, before classes are looked up in a bundle that did not load.
    ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
    struct Row {
        const char* linkage;
        std::vector<const char*> texts, clips, buttons;
    };
    const Row rows[] = {
        {"messagebox.textshow", {"msg"}, {"background"}, {}},
        {"messagebox.alert", {"msg"}, {}, {}},
        {"messagebox.query", {"msg"}, {"background"}, {"confirmBtn", "cancelBtn"}},
        {"messagebox.rule", {"msg"}, {}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.linkage);
        auto cls = CClass::getClassDirect(r.linkage, "msgbox.bundle");
        ASSERT_TRUE(cls);
        auto made = std::dynamic_pointer_cast<DisplayObjectContainer>(cls->create());
        ASSERT_TRUE(made);
        for (const char* n : r.texts) EXPECT_TRUE(dynamic_cast<TextField*>(child(*made, n))) << n;
        for (const char* n : r.clips) {
            auto* clip = dynamic_cast<MovieClip*>(child(*made, n));
            // Fatal here, unlike the text check above, because the next line reads through the
            // pointer. The name is printed since one row can list more than one child.
            ASSERT_TRUE(clip) << n;
            EXPECT_GT(clip->height(), 100) << n;
        }
        for (const char* n : r.buttons) {
            auto* b = dynamic_cast<SimpleButton*>(child(*made, n));
            ASSERT_TRUE(b) << n;
            EXPECT_GE(b->width(), 100) << n;
            EXPECT_GE(b->height(), 44) << n;
        }
        EXPECT_GT(made->width(), 300);
    }
}

}  // namespace
