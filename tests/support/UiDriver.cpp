#include "support/UiDriver.h"

#include <SDL.h>

#include <algorithm>
#include <sstream>

#include "engine/engine/CEngine.h"
#include "engine/ui/gpu/QELRootNode.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/ui/TextInput.h"

namespace zentrove::test {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::Point;
using platform::display::Screen;

namespace {
std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> out;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (!part.empty()) out.push_back(part);
    }
    return out;
}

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
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    return e;
}
}  // namespace

UiDriver::UiDriver(platform::Runtime& runtime) : _runtime(runtime) {}

bool UiDriver::bootEngine(double timeLimitMs, bool startChain) {
    Screen* screen = Screen::current();
    if (!screen) return false;
    _entry = std::make_shared<platform::display::Sprite>();
    _entry->setName("Zentrove");
    screen->stage().addChild(_entry);
    CEngine::sharedEngine().setStartChain(startChain);
    CEngine::sharedEngine().start(_entry);
    for (double t = 0; t <= timeLimitMs && !QELRootNode::o(); t += 10) advance(10);
    return QELRootNode::o() != nullptr;
}

std::vector<DisplayObject*> UiDriver::findAll(const std::string& path) const {
    std::vector<DisplayObject*> out;
    auto seg = split(path);
    Screen* screen = Screen::current();
    if (seg.empty() || !screen) return out;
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
    // The one shown wins over a hidden namesake.
    for (auto* n : all) {
        if (isShown(*n)) return n;
    }
    return all.empty() ? nullptr : all.front();
}

bool UiDriver::isShown(const DisplayObject& node) {
    if (!node.stage()) return false;
    for (const DisplayObject* o = &node; o; o = o->parent()) {
        if (!o->visible() || o->alpha() <= 0) return false;
    }
    return true;
}

namespace {

// A point of the node's stage in window pixels: the GPU stage is in design
// units inside its viewport, the classic stage already in window pixels.
Point onScreen(const DisplayObject& node, Point stagePoint) {
    Screen* screen = Screen::current();
    if (screen && screen->gpu() && node.stage() == &screen->gpu()->stage()) {
        const auto& vp = screen->gpu()->viewPort();
        double s = screen->gpu()->contentScaleFactor();
        return {vp.x + stagePoint.x * s, vp.y + stagePoint.y * s};
    }
    return stagePoint;
}

}  // namespace

Point UiDriver::screenPosition(const DisplayObject& node) { return onScreen(node, node.localToGlobal({0, 0})); }

Point UiDriver::screenCentre(const DisplayObject& node) {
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
    e.motion.state = SDL_BUTTON_LMASK;
    _runtime.handleSdlEvent(e);
}

void UiDriver::frame() { advance(1000.0 / _runtime.frameRate()); }

void UiDriver::tapAt(double x, double y) {
    mouseDown(x, y);
    frame();
    mouseUp(x, y);
    frame();
}

bool UiDriver::tap(const std::string& path) {
    DisplayObject* n = find(path);
    if (!n || !isShown(*n)) return false;
    Point c = screenCentre(*n);
    tapAt(c.x, c.y);
    return true;
}

void UiDriver::dragAt(double x, double y, double dx, double dy, int steps) {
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
            size_t n = std::min(text.size() - at, sizeof(SDL_TextInputEvent::text) - 1);
            // Never cut a UTF-8 character in two.
            while (n > 0 && at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) --n;
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            text.copy(e.text.text, n, at);
            _runtime.handleSdlEvent(e);
            at += n;
        }
        frame();
    };
    if (auto* input = dynamic_cast<platform::ui::TextInput*>(node)) {
        input->setFocus();
        if (!input->hasFocus()) return false;
        sendText();
        return true;
    }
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
        if (!tf->hasFocus()) return false;
        sendText();
        return true;
    }
    tf->appendText(text);
    tf->dispatchEventWith(platform::display::TextField::CHANGE, true);
    frame();
    return true;
}

std::optional<std::string> UiDriver::text(const std::string& path) const {
    DisplayObject* n = find(path);
    if (auto* tf = dynamic_cast<platform::display::TextField*>(n)) return tf->text();
    if (auto* g = dynamic_cast<platform::gpu::GpuTextField*>(n)) return g->text();
    return std::nullopt;
}

bool UiDriver::visible(const std::string& path) const {
    DisplayObject* n = find(path);
    return n && isShown(*n);
}

std::vector<std::string> UiDriver::shownMessages(const std::string& box) const {
    std::vector<std::string> out;
    for (auto* n : findAll(box + "/**/msg")) {
        if (!isShown(*n)) continue;
        if (auto* tf = dynamic_cast<platform::display::TextField*>(n)) out.push_back(tf->text());
        else if (auto* g = dynamic_cast<platform::gpu::GpuTextField*>(n)) out.push_back(g->text());
    }
    return out;
}

std::string UiDriver::shownMessage(const std::string& box) const {
    auto shown = shownMessages(box);
    return shown.empty() ? std::string() : shown.front();
}

bool UiDriver::screenshot(const std::string& file) {
    Screen* screen = Screen::current();
    return screen && screen->saveScreenshot(file);
}

}  // namespace zentrove::test
