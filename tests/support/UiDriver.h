#pragma once
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Screen.h"

namespace zentrove::test {

// A regular expression (ECMAScript) over the characters of a UTF-8 text, not
// its bytes: "^.{2}$" holds for "胜利". Throws std::regex_error when the
// pattern is none.
class TextPattern {
public:
    explicit TextPattern(const std::string& pattern);
    // Whether the whole text matches.
    bool matches(const std::string& text) const;

private:
    std::wregex _re;
};

// Drives the client's screens the way a player does: finds nodes by name
// path across both trees, presses and releases through the runtime's own
// input path (SDL events), types, advances time, reads what is shown and
// saves the frame.
//
// A path is names joined by "/": the first name may be anywhere in a tree,
// each next one is a child of the one before, "**" stands for any number of
// levels in between ("QELRootNode/**/confirmBtn").
class UiDriver {
public:
    explicit UiDriver(platform::Runtime& runtime);

    // Puts an entry sprite on the stage, starts the engine on it and runs the
    // loop until the GPU root exists. Gives false when it never came. Without
    // startChain the engine shows no splash and enters no state (the screen
    // under test is the only thing shown); with it the whole start runs.
    bool bootEngine(double timeLimitMs = 1000, bool startChain = false);

    platform::display::DisplayObject* find(const std::string& path) const;
    // Every match, classic tree first.
    std::vector<platform::display::DisplayObject*> findAll(const std::string& path) const;

    // Whether the node is on a stage with it and all its ancestors visible and not transparent (its flags only).
    static bool isShown(const platform::display::DisplayObject& node);
    // Why a player would not see the node, "" when they would: it is shown (above), its centre lies on the
    // screen, and no node drawn above it takes a press there (the classic tree is drawn over the GPU tree).
    static std::string notSeen(const platform::display::DisplayObject& node);
    // The node a press at the screen point goes to: the classic tree's target, or when that is the classic
    // stage (nothing there) the GPU tree's; null when neither tree has anything there.
    static platform::display::DisplayObject* pressTarget(platform::display::Point screenPoint);
    // The centre of the node's bounds in screen pixels (either tree).
    static platform::display::Point screenCentre(const platform::display::DisplayObject& node);
    static platform::display::Point screenPosition(const platform::display::DisplayObject& node);

    // Press and release at the node's centre, as a player's finger would; false, with nothing pressed, when the
    // node is missing or a player would not see it there (hidden, off the screen, covered: see notSeen).
    bool tap(const std::string& path);
    // The same for a node the test holds (where names repeat).
    bool tap(const platform::display::DisplayObject& node);
    // Press and release at a point of the screen (the classic stage's pixels); false off the screen.
    bool tapAt(double x, double y);
    // Press and release at a point of the node's bounds where a press meets the node itself or something inside
    // it, as a player taps a box's background beside its texts; false when a press meets it nowhere.
    bool tapInside(const std::string& path);
    // Why the last tap, tapAt or seen gave false.
    const std::string& lastFailure() const { return _failure; }
    // Press at the node's centre, move by (dx, dy) in steps (one frame each), release.
    bool drag(const std::string& path, double dx, double dy, int steps = 5);
    void dragAt(double x, double y, double dx, double dy, int steps = 5);
    // Types the text through the system's text events into a GPU text input or a
    // classic input field (pressed first for the focus when it lacks it), or
    // appends it to another classic text field and announces the change; false
    // when it is none of these or an input field cannot take the focus.
    bool type(const std::string& path, const std::string& text);
    std::optional<std::string> text(const std::string& path) const;
    // Whether a player sees the node at the path (notSeen gives "").
    bool visible(const std::string& path) const;
    // Why not, or "".
    std::string whyNotVisible(const std::string& path) const;
    // The texts of the message boxes now shown: the "msg" field of each shown
    // box of that name ("MessageBox", "QuestionBox"), in tree order.
    std::vector<std::string> shownMessages(const std::string& box = "MessageBox") const;
    // The first of them; "" when no such box shows.
    std::string shownMessage(const std::string& box = "MessageBox") const;

    void advance(double ms) { _runtime.advance(ms); }
    // One frame of the runtime.
    void frame();
    bool screenshot(const std::string& file);

    void mouseDown(double x, double y);
    void mouseMove(double x, double y);
    void mouseUp(double x, double y);

private:
    platform::Runtime& _runtime;
    std::shared_ptr<platform::display::DisplayObjectContainer> _entry;
    std::string _failure;
};

}  // namespace zentrove::test
