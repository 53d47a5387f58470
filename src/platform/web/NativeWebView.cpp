/*
 * Passes web addresses to UrlOpener and reports the outcome as events. loadURL checks and opens
 * the address, then navigate queues the three announcements. Events go out through later(), so
 * listeners run from a timer and not inside the caller's loadURL.
 */
#include "platform/web/NativeWebView.h"

#include <algorithm>
#include <cctype>

#include "platform/Diagnostics.h"
#include "platform/Runtime.h"
#include "platform/web/NativeWebViewEvent.h"
#include "platform/web/UrlOpener.h"

namespace zentrove::platform::web {

bool NativeWebView::isWebAddress(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool http = head.rfind("http://", 0) == 0 && url.size() > 7;
    const bool https = head.rfind("https://", 0) == 0 && url.size() > 8;
    return http || https;
}

void NativeWebView::later(std::function<void()> fn) {
    Runtime* rt = Runtime::current();
    // Without a runtime there is no timer to use, and the announcement is dropped.
    if (!rt) return;
    // A listener may drop the last owner of the view while it hears the event.
    rt->timers().setTimeout(0, _guard.wrap([this, fn = std::move(fn)] {
        auto keep = weak_from_this().lock();
        fn();
    }));
}

void NativeWebView::loadURL(const std::string& url) {
    if (_disposed) return;
    if (!isWebAddress(url)) {
        notice("web view: refused " + url + " (only http and https addresses are loaded)");
        later([this, url] {
            NativeWebViewEvent e(NativeWebViewEvent::ERROR, url, "not a web address");
            dispatchEvent(e);
        });
        return;
    }
    notice("web view: " + url + " goes to the system browser (stands in for the in-game web view)");
    if (!UrlOpener::open(url)) {
        later([this, url] {
            NativeWebViewEvent e(NativeWebViewEvent::ERROR, url, "the system could not open the address");
            dispatchEvent(e);
        });
        return;
    }
    navigate(url);
}

void NativeWebView::navigate(const std::string& url) {
    if (_disposed) return;
    later([this, url] {
        NativeWebViewEvent e(NativeWebViewEvent::LOCATION_CHANGING, url);
        dispatchEvent(e);
    });
    later([this, url] {
        // Stored just before its event, so a LOCATION_CHANGE listener already reads the new
        // address from location() and title().
        _location = url;
        _title = url;
        NativeWebViewEvent e(NativeWebViewEvent::LOCATION_CHANGE, url);
        dispatchEvent(e);
    });
    later([this, url] {
        NativeWebViewEvent e(NativeWebViewEvent::COMPLETE, url);
        dispatchEvent(e);
    });
}

void NativeWebView::dispose() {
    if (_disposed) return;
    // The flag turns away further loadURL and navigate calls, while resetting the guard deals with
    // the callbacks that later() has already queued.
    _disposed = true;
    _guard.reset();
    _viewPort.reset();
    _stage.reset();
    removeAllListeners();
}

}  // namespace zentrove::platform::web
