#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Stage.h"

namespace zentrove::platform::web {

// The stand-in for the phone's native web view. There is no page engine here:
// an address given to loadURL goes to the system browser (through UrlOpener,
// which only records it in tests and headless runs), then the view announces,
// each as its own event of the loop, the location changing, the location
// changed and the load complete, with the address as the page's title.
// Only http and https addresses are taken; any other gives "error".
class NativeWebView : public EventDispatcher, public std::enable_shared_from_this<NativeWebView> {
public:
    NativeWebView() = default;
    ~NativeWebView() override = default;

    // The stage the view is drawn over (held weakly); none detaches it.
    void setStage(const std::shared_ptr<display::Stage>& stage) { _stage = stage; }
    std::shared_ptr<display::Stage> stage() const { return _stage.lock(); }
    // Screen pixels; none hides the view.
    void setViewPort(std::optional<display::Rectangle> viewPort) { _viewPort = viewPort; }
    const std::optional<display::Rectangle>& viewPort() const { return _viewPort; }

    void loadURL(const std::string& url);
    // The page moved to another location (a redirect or a link): changing, changed, complete.
    void navigate(const std::string& url);
    const std::string& location() const { return _location; }
    const std::string& title() const { return _title; }

    // Stops every announcement still due and detaches the view; a second call does nothing.
    void dispose();
    bool disposed() const { return _disposed; }

    static bool isWebAddress(const std::string& url);

private:
    void later(std::function<void()> fn);

    std::weak_ptr<display::Stage> _stage;
    std::optional<display::Rectangle> _viewPort;
    std::string _location;
    std::string _title;
    bool _disposed = false;
    Guard _guard;
};

}  // namespace zentrove::platform::web
