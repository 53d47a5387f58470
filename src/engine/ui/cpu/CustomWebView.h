#pragma once
#include <memory>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/web/NativeWebView.h"

namespace zentrove {

// A web page inside the game: the native view in the design area below a
// title bar with a close button, reporting location changes to its owner.
// It never closes itself: the owner hears "web_view_close" and disposes it.
class CustomWebView : public platform::EventDispatcher {
public:
    static constexpr const char* BAR_CLASS = "messagebox.webview";
    static constexpr const char* BAR_BUNDLE = "msgbox.bundle";

    explicit CustomWebView(const std::shared_ptr<platform::display::Stage>& stage);
    ~CustomWebView() override;

    void loadUrl(const std::string& url);
    // Closes the native view and takes the bar off; a second call does nothing.
    void dispose(const Json& data = nullptr);

    // Where the page is drawn, in screen pixels; none once disposed.
    std::optional<platform::display::Rectangle> viewPort() const;
    const std::shared_ptr<platform::display::DisplayObject>& bar() const { return _webViewBar; }
    const std::shared_ptr<platform::display::TextField>& titleField() const { return _titleField; }
    // The native view while the page lives.
    const std::shared_ptr<platform::web::NativeWebView>& nativeView() const { return _webView; }

    // The page's rectangle in screen pixels for a stage of stageW x stageH with the
    // design area of deviceW x deviceH centred in it, below a bar barH design units
    // high and beside a button buttonW design units wide at the right.
    static platform::display::Rectangle placement(double stageW, double stageH, double deviceW, double deviceH,
                                                  double barH, double buttonW);

private:
    void setTitle(const std::string& text);
    void finishLoad(const std::string& url);

    std::shared_ptr<platform::web::NativeWebView> _webView;
    std::shared_ptr<platform::display::TextField> _titleField;
    std::shared_ptr<platform::display::DisplayObject> _webViewBar;
    std::shared_ptr<platform::display::DisplayObject> _closeButton;
    platform::Listener _onClose;
    platform::Listener _onComplete, _onChanging, _onChanged, _onError;
};

}  // namespace zentrove
