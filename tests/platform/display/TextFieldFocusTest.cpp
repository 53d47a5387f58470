/*
 * Sends presses, keys and typed text through the test screen and checks which field holds the
 * focus and what its text becomes. The fixture logs focus events as "name:type" in the order they
 * arrive, so a test can compare a whole sequence. One focus is shared by all fields, and
 * TextField::focused() reads it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform;
using namespace zentrove::platform::display;

namespace {

// Two classic input fields and a plain label on the stage, every focus change written down.
class TextFieldFocus : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A fatal failure in the base SetUp returns only from that call, so it is checked before
        // the screen is used.
        if (HasFatalFailure()) return;
        a = field("a", "input", 100);
        b = field("b", "input", 200);
        label = field("label", "dynamic", 300);
    }
    // The fields are 40 high and 100 apart, so a press inside one cannot touch another.
    TextFieldPtr field(const std::string& name, const std::string& type, double y) {
        auto f = std::make_shared<TextField>();
        f->setName(name);
        f->setType(type);
        f->setX(100);
        f->setY(y);
        f->setWidth(200);
        f->setHeight(40);
        for (const char* t : {TextField::FOCUS_IN, TextField::FOCUS_OUT}) {
            // The name is captured by value because the listener outlives this call.
            auto l = listener([this, name, t] { log.push_back(name + ":" + t); });
            f->addEventListener(t, l);
            keep.push_back(l);
        }
        screen().stage().addChild(f);
        return f;
    }
    // Field coordinates serve as screen coordinates here because the fields sit directly on the
    // stage.
    void press(const TextFieldPtr& f) {
        screen().mouseDown(f->x() + 10, f->y() + 10);
        screen().mouseUp(f->x() + 10, f->y() + 10);
    }
    // The event names no field; the focus alone decides who receives it.
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        rt().handleSdlEvent(e);
    }

    TextFieldPtr a, b, label;
    std::vector<std::string> log;
    std::vector<Listener> keep;
};

TEST_F(TextFieldFocus, APressGivesAnInputFieldTheFocusAndAPressElsewhereTakesItAway) {
    using V = std::vector<std::string>;
    press(a);
    EXPECT_TRUE(a->hasFocus());
    press(b);
    EXPECT_TRUE(b->hasFocus());
    EXPECT_FALSE(a->hasFocus());
    press(label);
    EXPECT_EQ(TextField::focused(), nullptr) << "a field that is not for input takes no focus and ends it";
    // The old field's focusOut comes before the new one's focusIn, and the label logs nothing.
    EXPECT_EQ(log, (V{"a:focusIn", "a:focusOut", "b:focusIn", "b:focusOut"}));
    press(a);
    screen().stage().removeChild(a);
    EXPECT_EQ(TextField::focused(), nullptr) << "leaving the stage ends the focus";
    EXPECT_EQ(log.back(), "a:focusOut");
}

TEST_F(TextFieldFocus, OnlyTheFocusedFieldTakesTypingAndBackspaceRemovesWholeCharacters) {
    int changes = 0;
    auto onChange = listener([&] { ++changes; });
    a->addEventListener(TextField::CHANGE, onChange);
    EXPECT_TRUE(ui().type("a", "名字"));
    EXPECT_TRUE(ui().type("a", "x"));
    EXPECT_EQ(a->text(), "名字x");
    EXPECT_EQ(b->text(), "");
    // Two presses take away "x" and then the three UTF-8 bytes of the second character as one.
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE);
    EXPECT_EQ(a->text(), "名");
    // Two typed strings and two deletions make at least 4; a string may report more than one
    // change.
    EXPECT_GE(changes, 4);
    press(b);
    key(SDLK_BACKSPACE);
    EXPECT_EQ(a->text(), "名") << "typing goes to the field with the focus only";
    EXPECT_TRUE(ui().type("b", "z"));
    EXPECT_EQ(b->text(), "z");
    EXPECT_EQ(a->text(), "名");
}

TEST_F(TextFieldFocus, TypingStopsAtTheLimitCountedInUtf16UnitsWhileCodeMaySetMore) {
    struct Case {
        const char* before;
        const char* typed;
        size_t limit;
        const char* after;
    } cases[] = {
        {"", "abcdef", 4, "abcd"},
        {"ab", "名字很长", 4, "ab名字"},
        {"abc", "\U0001F600x", 4, "abc"},  // a character of two units does not fit in one
        {"ab", "\U0001F600x", 4, "ab\U0001F600"},
        {"abcd", "e", 4, "abcd"},
        {"", "abcdef", 0, "abcdef"},
    };
    // In the third case 3 + 2 units exceed 4, and the "x" after it is dropped too although it
    // would fit: typing stops at the first character that does not. A limit of 0 means no limit.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " + " + c.typed);
        a->setMaxChars(c.limit);
        a->setText(c.before);
        EXPECT_TRUE(ui().type("a", c.typed));
        EXPECT_EQ(a->text(), c.after);
    }
    a->setMaxChars(2);
    // Fifteen characters set by code stay whole under a limit of 2.
    a->setText("longer than two");
    EXPECT_EQ(a->text(), "longer than two");
}

}  // namespace
