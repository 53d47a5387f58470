/*
 * Keeps one process-wide record of a weakly held root, a table of component factories and an
 * optional button factory, which the static methods read and change. To build a component, an
 * entry's name goes through componentKeyFor and the key found goes to createComponent. Buttons
 * come from the set factory or, without one, are plain ui::Button objects.
 */
#include "platform/display/gpu/bundle/GpuBundleRuntime.h"

#include "platform/ui/Button.h"

namespace zentrove::platform::gpu {

namespace {

struct State {
    // Held weakly, so the root can die while initialized stays true; root() then gives null.
    std::weak_ptr<display::DisplayObject> root;
    bool initialized = false;
    std::map<std::string, GpuBundleRuntime::ComponentFactory> components;
    GpuBundleRuntime::ButtonFactory button;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void GpuBundleRuntime::init(const display::DisplayObjectPtr& root) {
    state().root = root;
    state().initialized = true;
}
display::DisplayObjectPtr GpuBundleRuntime::root() { return state().root.lock(); }
bool GpuBundleRuntime::initialized() { return state().initialized; }

void GpuBundleRuntime::registerComponent(const std::string& key, ComponentFactory factory) {
    // An empty key would begin every name and look like componentKeyFor's no-match answer; an
    // empty factory would throw when called.
    if (key.empty() || !factory) return;
    state().components[key] = std::move(factory);
}
void GpuBundleRuntime::unregisterComponent(const std::string& key) { state().components.erase(key); }

std::string GpuBundleRuntime::componentKeyFor(const std::string& entryName) {
    std::string best;
    // With keys "Bar" and "BarLong", the entry "BarLong_1" gives "BarLong". Two different matching
    // keys cannot be equally long, so map order does not matter.
    for (const auto& [key, f] : state().components)
        if (entryName.starts_with(key) && key.size() > best.size()) best = key;
    return best;
}

display::DisplayObjectPtr GpuBundleRuntime::createComponent(const std::string& key) {
    auto it = state().components.find(key);
    return it == state().components.end() ? nullptr : it->second();
}

std::vector<std::string> GpuBundleRuntime::componentKeys() {
    std::vector<std::string> out;
    for (const auto& [k, f] : state().components) out.push_back(k);
    return out;
}

void GpuBundleRuntime::setButtonFactory(ButtonFactory factory) { state().button = std::move(factory); }

display::DisplayObjectPtr GpuBundleRuntime::createButton(const display::DisplayObjectPtr& skin,
                                                         const std::string& classLink) {
    if (state().button) return state().button(skin, classLink);
    auto b = std::make_shared<ui::Button>();
    b->setDefaultIcon(skin);
    b->setName(classLink);
    return b;
}

void GpuBundleRuntime::reset() {
    State& s = state();
    s.components.clear();
    s.button = nullptr;
    s.root.reset();
    s.initialized = false;
}

}  // namespace zentrove::platform::gpu
