#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/cpu/CustomWebView.h"
#include "platform/EventDispatcher.h"
#include "platform/display/Stage.h"

namespace zentrove {

// The in-game page of an outside service's sign-in (authorisation code): the
// address with its query, the state that proves a redirect answers our own
// request, and the page's life. The QQ login and the microblog client use it.
class OAuthPage {
public:
    using Query = std::vector<std::pair<std::string, std::string>>;
    // Every address the page reports, as the owner decides what it means.
    using OnAddress = std::function<void(const std::string& url)>;
    // The player closed the page.
    using OnClosed = std::function<void()>;

    OAuthPage() = default;
    ~OAuthPage();
    OAuthPage(const OAuthPage&) = delete;
    OAuthPage& operator=(const OAuthPage&) = delete;

    // The application key followed by random digits from a strong source;
    // none when that source failed (then no page may open).
    static std::optional<std::string> newState(const std::string& appKey);
    // page followed by "?" and the query, each name and value percent-encoded.
    static std::string address(const std::string& page, const Query& query);
    // The decoded values of the query after the first "?" (up to a "#"); a later
    // repeat of a key wins, as the page's own reading of it would.
    static std::map<std::string, std::string> queryOf(const std::string& url);

    // Opens a page (closing one still open) and loads url in it.
    void open(const std::shared_ptr<platform::display::Stage>& stage, const std::string& url, OnAddress onAddress,
              OnClosed onClosed);
    // Takes the page down; its listeners go with it. Safe while the page is telling its owner something.
    void close();
    bool isOpen() const { return _open; }
    // The page while it is open, else none.
    CustomWebView* page() const { return _open ? _page.get() : nullptr; }

private:
    // Kept after close until the next open: close may come from inside the page's own event.
    std::unique_ptr<CustomWebView> _page;
    platform::Listener _onFinish, _onClose;
    bool _open = false;
};

}  // namespace zentrove
