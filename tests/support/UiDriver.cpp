/*
 * Finds display nodes by name path, works out whether a player could see and press them, and feeds
 * SDL events to the runtime. Lookups go through findAll, which searches the classic stage and then
 * the GPU stage; find picks one of its matches. Positions are compared in window pixels, with
 * onScreen converting GPU points out and toStage converting them back. tap asks notSeen first,
 * then tapAt sends press and release with a frame after each. The nodes handed out are plain
 * pointers into live trees, so use them before a later frame or event can remove them.
 */
#include "support/UiDriver.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/engine/CEngine.h"
#include "engine/ui/gpu/QELRootNode.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/TouchEvent.h"
#include "platform/text/Utf8.h"
#include "platform/ui/TextInput.h"

namespace zentrove::test {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::Point;
using platform::display::Screen;

namespace {
// Empty parts are dropped: "/A//b/" gives {A, b}, and "" or "/" gives an empty list, which findAll
// answers with no matches.
std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> out;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (!part.empty()) out.push_back(part);
    }
    return out;
}

// Goes depth first, a node before its children and earlier siblings before later ones. drawnOverAt
// relies on this order, since it takes the last hit as the topmost.
void everyNode(DisplayObject* node, std::vector<DisplayObject*>& out) {
    out.push_back(node);
    if (!node->isContainer()) return;
    for (const auto& c : static_cast<DisplayObjectContainer*>(node)->children()) everyNode(c.get(), out);
}

// Matches segments [i..] beneath node (node itself matched segment i - 1).
void matchFrom(DisplayObject* node, const std::vector<std::string>& seg, size_t i, std::vector<DisplayObject*>& out) {
    if (i == seg.size()) {
        out.push_back(node);
        return;
    }
    if (!node->isContainer()) return;
    auto* c = static_cast<DisplayObjectContainer*>(node);
    if (seg[i] == "**") {
        matchFrom(node, seg, i + 1, out);
        for (const auto& child : c->children()) matchFrom(child.get(), seg, i, out);
        return;
    }
    for (const auto& child : c->children()) {
        if (child->name() == seg[i]) matchFrom(child.get(), seg, i + 1, out);
    }
}

SDL_Event button(Uint32 type, double x, double y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    // Fractions are cut off, so a press at 120.9 lands on pixel 120.
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    return e;
}
}  // namespace

// The regex counts wchar_t units. With 16-bit units a character beyond U+FFFF would take two, and
// a pattern such as "^.{2}$" would miscount.
static_assert(sizeof(wchar_t) == 4, "a wide character holds one code point");

namespace {
std::wstring codePoints(const std::string& utf8) {
    std::wstring out;
    const auto* p = reinterpret_cast<const uint8_t*>(utf8.data());
    // The loop has no step of its own because nextUtf8 moves i past what it reads. Bytes that do
    // not decode become U+FFFD, so malformed text is still matched instead of stopping the
    // conversion.
    for (size_t i = 0; i < utf8.size();)
        out.push_back(static_cast<wchar_t>(platform::nextUtf8(p, utf8.size(), i).value_or(0xFFFD)));
    return out;
}
}  // namespace

TextPattern::TextPattern(const std::string& pattern) : _re(codePoints(pattern), std::regex::ECMAScript) {}

bool TextPattern::matches(const std::string& text) const { return std::regex_match(codePoints(text), _re); }

UiDriver::UiDriver(platform::Runtime& runtime) : _runtime(runtime) {}

bool UiDriver::bootEngine(double timeLimitMs, bool startChain) {
    Screen* screen = Screen::current();
    if (!screen) return false;
    _entry = std::make_shared<platform::display::Sprite>();
    _entry->setName("Zentrove");
    screen->stage().addChild(_entry);
    // The choice has to be in place before start runs.
    CEngine::sharedEngine().setStartChain(startChain);
    CEngine::sharedEngine().start(_entry);
    // The root is tested before each step, so one that already exists costs no time. With the
    // default limit t runs 0, 10, ... 1000, which is at most 101 steps or 1010 ms of runtime.
    for (double t = 0; t <= timeLimitMs && !QELRootNode::o(); t += 10) advance(10);
    return QELRootNode::o() != nullptr;
}

std::vector<DisplayObject*> UiDriver::findAll(const std::string& path) const {
    std::vector<DisplayObject*> out;
    auto seg = split(path);
    Screen* screen = Screen::current();
    if (seg.empty() || !screen) return out;
    // The classic stage goes first, and this order lasts through to the result; find falls back on
    // its front element.
    std::vector<DisplayObject*> roots{&screen->stage()};
    if (screen->gpu()) roots.push_back(&screen->gpu()->stage());
    for (DisplayObject* root : roots) {
        std::vector<DisplayObject*> all;
        everyNode(root, all);
        for (DisplayObject* n : all) {
            if (seg[0] == "**" || n->name() == seg[0]) matchFrom(n, seg, 1, out);
        }
    }
    // "**" can reach one node along two ways.
    std::vector<DisplayObject*> unique;
    for (auto* n : out) {
        if (std::find(unique.begin(), unique.end(), n) == unique.end()) unique.push_back(n);
    }
    return unique;
}

DisplayObject* UiDriver::find(const std::string& path) const {
    auto all = findAll(path);
    // The one a player sees wins over a covered namesake, and that over a hidden one.
    for (auto* n : all) {
        if (notSeen(*n).empty()) return n;
    }
    for (auto* n : all) {
        if (isShown(*n)) return n;
    }
    // A match that is not shown is still returned, so a caller can tell a hidden node from a
    // missing one and ask notSeen for the reason.
    return all.empty() ? nullptr : all.front();
}

namespace {
std::string describe(const DisplayObject& node) {
    // Appended piece by piece: GCC 12 misreads a literal joined in front of a string (-Wrestrict).
    std::string name;
    if (node.name().empty()) name.append("a nameless ").append(node.className());
    else name.append("\"").append(node.name()).append("\"");
    if (const DisplayObject* p = node.parent(); p && !p->name().empty())
        name.append(" in \"").append(p->name()).append("\"");
    return name;
}

// Root first.
std::vector<const DisplayObject*> lineage(const DisplayObject& node) {
    std::vector<const DisplayObject*> out;
    for (const DisplayObject* o = &node; o; o = o->parent()) out.push_back(o);
    std::reverse(out.begin(), out.end());
    return out;
}

// Whether a is drawn over b: a later sibling's subtree is drawn over an earlier one's, a child over its
// parent, and the classic tree over the GPU tree.
bool drawnOver(const DisplayObject& a, const DisplayObject& b) {
    auto la = lineage(a), lb = lineage(b);
    // Different roots mean separate trees, and only the classic stage wins there; a node in a
    // detached tree is over nothing outside it.
    if (la.front() != lb.front()) {
        Screen* screen = Screen::current();
        return screen && la.front() == &screen->stage();
    }
    // Finds where the two paths part. The roots are equal here, so i ends at 1 or more and la[i -
    // 1] exists. For stage/A/x against stage/B it stops at 1, and the places of A and B among the
    // stage's children decide.
    size_t i = 0;
    while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
    if (i == la.size()) return false;  // a is b or holds it
    if (i == lb.size()) return true;   // a lies inside b
    const auto* parent = static_cast<const DisplayObjectContainer*>(la[i - 1]);
    return parent->getChildIndex(la[i]) > parent->getChildIndex(lb[i]);
}

// A node counts as within itself, and a null inner is within nothing.
bool within(const DisplayObject* inner, const DisplayObject& outer) {
    for (const DisplayObject* o = inner; o; o = o->parent())
        if (o == &outer) return true;
    return false;
}
}  // namespace

namespace {
// The node's stage point of a screen point.
Point toStage(const DisplayObject& node, Point screenPoint) {
    Screen* screen = Screen::current();
    if (screen && screen->gpu() && node.stage() == &screen->gpu()->stage())
        return screen->gpu()->screenToStage(screenPoint.x, screenPoint.y);
    return screenPoint;
}

bool onGpuStage(const DisplayObject& node) {
    Screen* screen = Screen::current();
    return screen && screen->gpu() && node.stage() == &screen->gpu()->stage();
}

bool listensToPresses(const DisplayObject& node) {
    using platform::display::MouseEvent;
    return node.hasEventListener(MouseEvent::MOUSE_DOWN) || node.hasEventListener(MouseEvent::MOUSE_UP) ||
           node.hasEventListener(MouseEvent::CLICK) || node.hasEventListener(platform::gpu::TouchEvent::TOUCH);
}

// What takes the node's presses for it: the outermost classic ancestor that keeps its children's presses
// (mouseChildren off), or the node itself.
const DisplayObject& pressOwner(const DisplayObject& node) {
    const DisplayObject* owner = &node;
    if (!onGpuStage(node)) {
        // The walk goes on to the root instead of stopping at the first find, so the outermost
        // wins: with mouseChildren off on both a panel and a row in it, a label in the row is
        // owned by the panel.
        for (const DisplayObjectContainer* o = node.parent(); o; o = o->parent())
            if (!o->mouseChildren()) owner = o;
    }
    return *owner;
}

// Whether the node's own subtree would take a press at the screen point, left alone on its stage.
bool takesPressAt(const DisplayObject& node, Point screenPoint) {
    auto& n = const_cast<DisplayObject&>(node);
    const Point local = node.globalToLocal(toStage(node, screenPoint));
    if (onGpuStage(node)) {
        // The hit test below starts at the node, so an ancestor that is not touchable has to be
        // looked for here.
        for (const DisplayObject* o = node.parent(); o; o = o->parent())
            if (!o->touchable()) return false;
        return n.hitTest(local, true) != nullptr;
    }
    bool hit = false;
    return n.hitTestMouse(local, hit) != nullptr;
}

// The topmost node of the node's tree drawn over it with content at the screen point, outside the node.
const DisplayObject* drawnOverAt(const DisplayObject& node, Point screenPoint) {
    const DisplayObject* root = &node;
    while (root->parent()) root = root->parent();
    std::vector<DisplayObject*> all;
    everyNode(const_cast<DisplayObject*>(root), all);
    const Point p = toStage(node, screenPoint);
    const DisplayObject* top = nullptr;
    for (DisplayObject* o : all) {
        // Passes over the root, the node with its own subtree, what is not shown, and what lies
        // underneath.
        if (o == root || within(o, node) || !UiDriver::isShown(*o) || !drawnOver(*o, node)) continue;
        bool hit = false;
        // The returned target is ignored on purpose: hit tells of content at the point even where
        // that content takes no press, so a plain picture can be named as the cover.
        o->hitTestMouse(o->globalToLocal(p), hit);
        // Later nodes in this order are drawn over earlier ones, so overwriting leaves the
        // topmost.
        if (hit) top = o;
    }
    return top;
}
}  // namespace

DisplayObject* UiDriver::pressTarget(Point p) {
    Screen* screen = Screen::current();
    if (!screen) return nullptr;
    // As the screen sends a press: to the classic stage first, and what reaches the stage to the GPU tree.
    DisplayObject* classic = screen->stage().targetAt(p.x, p.y);
    if (classic != &screen->stage()) return classic;
    auto* gpu = screen->gpu();
    if (!gpu) return nullptr;
    DisplayObject* hit = gpu->stage().hitTest(gpu->screenToStage(p.x, p.y), true);
    return hit == &gpu->stage() ? nullptr : hit;
}

// Checks the flags first, then the position, then who takes a press, and the first check that
// fails supplies the text. Only the centre is tested: a node with covered edges still counts as
// seen, and one covered just at its centre does not.
std::string UiDriver::notSeen(const DisplayObject& node) {
    if (!node.stage()) return describe(node) + " is not on the stage";
    for (const DisplayObject* o = &node; o; o = o->parent()) {
        const std::string who = o == &node ? "it" : describe(*o);
        if (!o->visible()) return describe(node) + " is hidden (" + who + " is not visible)";
        if (o->alpha() <= 0) return describe(node) + " is transparent (" + who + " has alpha 0)";
    }
    Screen* screen = Screen::current();
    const Point c = screenCentre(node);
    if (!screen || !(c.x >= 0 && c.y >= 0 && c.x < screen->width() && c.y < screen->height())) {
        return describe(node) + " has its centre (" + std::to_string(static_cast<int>(c.x)) + ", " +
               std::to_string(static_cast<int>(c.y)) + ") off the screen";
    }
    DisplayObject* taker = pressTarget(c);
    // With no taker nothing is in the way. A taker inside the node is fine too, as when a button's
    // label gets the press, and pressOwner widens this to an ancestor that takes its children's
    // presses.
    if (!taker || within(taker, pressOwner(node))) return "";
    if (within(&node, *taker)) {
        // An ancestor takes the press (something of it without a target of its own lies there): the same
        // listeners hear it unless the node or one between listens itself.
        bool listens = false;
        // Stops short of the taker, whose own listeners hear the press anyway. An icon without
        // listeners in a pressed panel passes; a button with its own CLICK listener there does
        // not, since the press would miss it.
        for (const DisplayObject* o = &node; o && o != taker; o = o->parent())
            listens = listens || listensToPresses(*o);
        if (!listens) return "";
    } else if (!takesPressAt(node, c) && !drawnOver(*taker, node)) {
        // A node that takes no press of its own (a label) is covered only by what is drawn over it.
        return "";
    }
    // Cover and taker can differ: a picture in a popup may lie on top while the popup takes the
    // press, and the text then names both. When no content is found above the node, the taker
    // alone is named.
    const DisplayObject* cover = drawnOverAt(node, c);
    std::string why = describe(node) + " is covered by " + describe(cover ? *cover : *taker);
    if (cover && cover != taker) why += ", for which " + describe(*taker) + " takes the press at its centre";
    else why += ", which takes the press at its centre";
    return why;
}

bool UiDriver::isShown(const DisplayObject& node) {
    if (!node.stage()) return false;
    for (const DisplayObject* o = &node; o; o = o->parent()) {
        // Each alpha is tested by itself, not their product, so 0.01 inside 0.01 still counts as
        // shown.
        if (!o->visible() || o->alpha() <= 0) return false;
    }
    return true;
}

namespace {

// A point of the node's stage in window pixels: the GPU stage is in design
// units inside its viewport, the classic stage already in window pixels.
Point onScreen(const DisplayObject& node, Point stagePoint) {
    Screen* screen = Screen::current();
    // The reverse of toStage: scale first, then shift by the viewport. With the viewport at x 40
    // and scale 2, stage x 100 becomes 40 + 100 * 2 = 240.
    if (screen && screen->gpu() && node.stage() == &screen->gpu()->stage()) {
        const auto& vp = screen->gpu()->viewPort();
        double s = screen->gpu()->contentScaleFactor();
        return {vp.x + stagePoint.x * s, vp.y + stagePoint.y * s};
    }
    return stagePoint;
}

}  // namespace

// Gives the node's own origin, which need not be a corner of its bounds when its content is drawn
// away from (0, 0).
Point UiDriver::screenPosition(const DisplayObject& node) { return onScreen(node, node.localToGlobal({0, 0})); }

Point UiDriver::screenCentre(const DisplayObject& node) {
    // Bounds are asked for without a target space and used as stage coordinates, which onScreen
    // expects. {100, 50, 200, 100} has its centre at (200, 100) before the conversion.
    auto b = node.getBounds(nullptr);
    return onScreen(node, {b.x + b.width / 2, b.y + b.height / 2});
}

void UiDriver::mouseDown(double x, double y) { _runtime.handleSdlEvent(button(SDL_MOUSEBUTTONDOWN, x, y)); }
void UiDriver::mouseUp(double x, double y) { _runtime.handleSdlEvent(button(SDL_MOUSEBUTTONUP, x, y)); }
void UiDriver::mouseMove(double x, double y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(x);
    e.motion.y = static_cast<Sint32>(y);
    // The left button is reported as held in each motion event, even when no mouseDown came
    // before.
    e.motion.state = SDL_BUTTON_LMASK;
    _runtime.handleSdlEvent(e);
}

// At 50 frames a second one call advances 20 ms.
void UiDriver::frame() { advance(1000.0 / _runtime.frameRate()); }

bool UiDriver::tapAt(double x, double y) {
    Screen* screen = Screen::current();
    // Written as a negated range so that a NaN coordinate is refused as well. The far edges are
    // outside: on a screen 960 wide, x = 960 fails.
    if (!screen || !(x >= 0 && y >= 0 && x < screen->width() && y < screen->height())) {
        // _failure is set when a tap fails and not cleared by a later success, so it means
        // something only right after a false.
        _failure = "the point (" + std::to_string(x) + ", " + std::to_string(y) + ") is off the screen";
        return false;
    }
    // The frame between press and release lets the runtime act on the press before the release
    // arrives.
    mouseDown(x, y);
    frame();
    mouseUp(x, y);
    frame();
    return true;
}

bool UiDriver::tap(const std::string& path) {
    DisplayObject* n = find(path);
    if (!n) {
        _failure = "no node " + path;
        return false;
    }
    return tap(*n);
}

bool UiDriver::tap(const DisplayObject& n) {
    if (std::string why = notSeen(n); !why.empty()) {
        _failure = why;
        // Said where a test's failed check shows it.
        std::fprintf(stderr, "UiDriver: no tap on %s: %s\n", n.name().c_str(), why.c_str());
        return false;
    }
    Point c = screenCentre(n);
    return tapAt(c.x, c.y);
}

bool UiDriver::tapInside(const std::string& path) {
    DisplayObject* n = find(path);
    if (!n) {
        _failure = "no node " + path;
        return false;
    }
    const auto b = n->getBounds(nullptr);
    // Tries a 9 by 9 grid of inner points, row by row, leaving out the edges. For bounds {100, 50,
    // 200, 100} the first is (120, 60) and the last (280, 140), and the first one that meets the
    // node is tapped.
    for (int j = 1; j < 10; ++j)
        for (int i = 1; i < 10; ++i) {
            const Point p = onScreen(*n, {b.x + b.width * i / 10, b.y + b.height * j / 10});
            // Climbs from the target, so a press on something inside the node counts as meeting
            // it.
            for (const DisplayObject* hit = pressTarget(p); hit; hit = hit->parent())
                if (hit == n) return tapAt(p.x, p.y);
        }
    _failure = "a press meets " + path + " nowhere";
    return false;
}

void UiDriver::dragAt(double x, double y, double dx, double dy, int steps) {
    // Keeps the division below defined and makes sure of at least one move. With dx 100 and 5
    // steps the moves reach x + 20, x + 40, ... x + 100, so the pointer is already at the release
    // point before mouseUp.
    if (steps < 1) steps = 1;
    mouseDown(x, y);
    frame();
    for (int i = 1; i <= steps; ++i) {
        mouseMove(x + dx * i / steps, y + dy * i / steps);
        frame();
    }
    mouseUp(x + dx, y + dy);
    frame();
}

bool UiDriver::drag(const std::string& path, double dx, double dy, int steps) {
    DisplayObject* n = find(path);
    // Only the flags are checked, unlike in tap: a covered node or one off the screen is dragged
    // all the same. A false here leaves _failure as it was.
    if (!n || !isShown(*n)) return false;
    Point c = screenCentre(*n);
    dragAt(c.x, c.y, dx, dy, steps);
    return true;
}

bool UiDriver::type(const std::string& path, const std::string& text) {
    DisplayObject* node = find(path);
    // As a keyboard does: the system sends the focused field the text in pieces.
    auto sendText = [&] {
        size_t at = 0;
        while (at < text.size()) {
            // One event holds 31 bytes of text, the zeroed event supplying the end mark. Twelve
            // 3-byte characters make 36 bytes: a cut at 31 would split the eleventh, so n drops to
            // 30 and the last 6 bytes go in a second event.
            size_t n = std::min(text.size() - at, sizeof(SDL_TextInputEvent::text) - 1);
            // Never cut a UTF-8 character in two.
            while (n > 0 && at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) --n;
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            text.copy(e.text.text, n, at);
            _runtime.handleSdlEvent(e);
            at += n;
        }
        // Runs once after all the pieces, and also for an empty text, which sends no event.
        frame();
    };
    if (auto* input = dynamic_cast<platform::ui::TextInput*>(node)) {
        input->setFocus();
        if (!input->hasFocus()) return false;
        sendText();
        return true;
    }
    // The casts give null for a null node too, so a path that finds nothing ends here with false.
    auto* tf = dynamic_cast<platform::display::TextField*>(node);
    if (!tf) return false;
    if (tf->type() == "input") {
        // An input field is pressed first, which gives it the focus, as a player's finger does.
        if (!tf->hasFocus()) {
            if (!isShown(*tf)) return false;
            Point c = screenCentre(*tf);
            mouseDown(c.x, c.y);
            mouseUp(c.x, c.y);
            frame();
        }
        // Text events go to whatever has the focus, so nothing is sent when the press did not
        // bring it to this field.
        if (!tf->hasFocus()) return false;
        sendText();
        return true;
    }
    tf->appendText(text);
    // The text was appended directly and not typed, so listeners are told of the change by hand.
    tf->dispatchEventWith(platform::display::TextField::CHANGE, true);
    frame();
    return true;
}

std::optional<std::string> UiDriver::text(const std::string& path) const {
    DisplayObject* n = find(path);
    if (auto* tf = dynamic_cast<platform::display::TextField*>(n)) return tf->text();
    if (auto* g = dynamic_cast<platform::gpu::GpuTextField*>(n)) return g->text();
    // Tells a missing or textless node apart from a field whose text is "".
    return std::nullopt;
}

bool UiDriver::visible(const std::string& path) const { return whyNotVisible(path).empty(); }

std::string UiDriver::whyNotVisible(const std::string& path) const {
    DisplayObject* n = find(path);
    return n ? notSeen(*n) : "no node " + path;
}

std::vector<std::string> UiDriver::shownMessages(const std::string& box) const {
    std::vector<std::string> out;
    // "**" also stands for no level, so a msg directly under the box is found as well.
    for (auto* n : findAll(box + "/**/msg")) {
        if (!isShown(*n)) continue;
        if (auto* tf = dynamic_cast<platform::display::TextField*>(n)) out.push_back(tf->text());
        else if (auto* g = dynamic_cast<platform::gpu::GpuTextField*>(n)) out.push_back(g->text());
    }
    return out;
}

std::string UiDriver::shownMessage(const std::string& box) const {
    auto shown = shownMessages(box);
    // A shown box with an empty message gives "" too; shownMessages tells the two cases apart.
    return shown.empty() ? std::string() : shown.front();
}

bool UiDriver::screenshot(const std::string& file) {
    Screen* screen = Screen::current();
    return screen && screen->saveScreenshot(file);
}

}  // namespace zentrove::test
