/*
 * Puts a native web page under a title bar and turns the native view's events into
 * CustomWebViewEvent for the owner. The constructor builds the bar, works out the page's rectangle
 * from the current root scale and then hooks up the listeners; loadUrl() starts a page, and its
 * progress comes back as title changes and dispatched events. Parts of the bar that cannot be
 * found are skipped, so the page works without them. dispose() undoes all this and also runs from
 * the destructor.
 */
#include "engine/ui/cpu/CustomWebView.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/loader/CClass.h"
#include "engine/ui/cpu/CustomWebViewEvent.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/web/NativeWebViewEvent.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;
using platform::display::Rectangle;
using platform::web::NativeWebView;
using platform::web::NativeWebViewEvent;

// The margins centre the design area. A 1000 x 700 stage with an 800 x 600 area has left 100 and
// top 50; a bar a tenth of STAGE_HEIGHT takes 60 and a button a twentieth of STAGE_WIDTH takes 40,
// giving x 100, y 110, width 760 and height 540.
Rectangle CustomWebView::placement(double stageW, double stageH, double deviceW, double deviceH, double barH,
                                   double buttonW) {
    const auto& config = CApplicationConfig::o();
    const double left = (stageW - deviceW) / 2;
    const double top = (stageH - deviceH) / 2;
    const double bar = deviceH * barH / config.STAGE_HEIGHT;
    const double button = deviceW * buttonW / config.STAGE_WIDTH;
    return {left, top + bar, stageW - 2 * left - button, stageH - 2 * top - bar};
}

CustomWebView::CustomWebView(const std::shared_ptr<platform::display::Stage>& stage) {
    _onClose = platform::listener([this] {
        CustomWebViewEvent e(CustomWebViewEvent::WEB_VIEW_CLOSE);
        dispatchEvent(e);
    });
    if (auto cls = CClass::getClassDirect(BAR_CLASS, BAR_BUNDLE)) _webViewBar = cls->create();
    if (_webViewBar && _webViewBar->isContainer()) {
        auto& bar = static_cast<DisplayObjectContainer&>(*_webViewBar);
        _closeButton = bar.getChildByName("closeButton");
        // The cast leaves the field null when "title" is not a text field, which then counts as
        // missing.
        _titleField = std::dynamic_pointer_cast<platform::display::TextField>(bar.getChildByName("title"));
    }
    if (!_webViewBar || !_closeButton || !_titleField)
        CToolLog::o().warn(std::string("[CustomWebView] the bar ") + BAR_CLASS + " of " + BAR_BUNDLE +
                           " is missing or lacks closeButton or title");
    if (_closeButton) _closeButton->addEventListener(MouseEvent::CLICK, _onClose, false, 0, true);
    if (_webViewBar) QCpuRootNode::o().aboveLayer().addChild(_webViewBar);
    if (_titleField) CFontUtils::setEmbeddedFonts(*_titleField);

    // The design area as the root is scaled now: the window may have changed
    // since the size was first read.
    const auto& config = CApplicationConfig::o();
    const double scale = QCpuRootNode::o().scaleX();
    const double deviceW = scale * config.STAGE_WIDTH;
    const double deviceH = QCpuRootNode::o().scaleY() * config.STAGE_HEIGHT;
    // Without a stage the sizes equal the design area, so both margins come out as 0.
    const double stageW = stage ? stage->stageWidth() : deviceW;
    const double stageH = stage ? stage->stageHeight() : deviceH;
    // A missing title or button takes up no room, and the page grows into its place.
    const double barH = _titleField ? _titleField->height() : 0;
    const double buttonW = _closeButton ? _closeButton->width() : 0;

    _webView = std::make_shared<NativeWebView>();
    _webView->setStage(stage);
    _webView->setViewPort(placement(stageW, stageH, deviceW, deviceH, barH, buttonW));

    // The listeners capture a bare this and are kept as members, because dispose() must pass the
    // same ones to removeEventListener before the object goes.
    _onComplete = platform::listener([this] { setTitle(_webView->title()); });
    // The location is reported here as well as on LOCATION_CHANGE, so the owner can hear
    // URL_FINISH_LOADED twice for one navigation, the first time while the title still says it is
    // connecting.
    _onChanging = platform::listener([this](platform::Event& e) {
        setTitle(CToolLanguage::o().getLanguageString("WEBVIEW_CONNECTING"));
        if (auto* w = e.as<NativeWebViewEvent>()) finishLoad(w->location());
    });
    _onChanged = platform::listener([this](platform::Event& e) {
        // The title is read before finishLoad(), since the owner may dispose the page in that call
        // and leave _webView empty.
        setTitle(_webView->title());
        if (auto* w = e.as<NativeWebViewEvent>()) finishLoad(w->location());
    });
    _onError = platform::listener([this] {
        CustomWebViewEvent e(CustomWebViewEvent::URL_ERROE);
        dispatchEvent(e);
    });
    _webView->addEventListener(NativeWebViewEvent::COMPLETE, _onComplete);
    _webView->addEventListener(NativeWebViewEvent::LOCATION_CHANGING, _onChanging);
    _webView->addEventListener(NativeWebViewEvent::LOCATION_CHANGE, _onChanged);
    _webView->addEventListener(NativeWebViewEvent::ERROR, _onError);
}

CustomWebView::~CustomWebView() { dispose(); }

std::optional<Rectangle> CustomWebView::viewPort() const { return _webView ? _webView->viewPort() : std::nullopt; }

void CustomWebView::setTitle(const std::string& text) {
    if (_titleField) CFontUtils::setEmbeddedFonts(*_titleField, text);
}

void CustomWebView::finishLoad(const std::string& url) {
    CustomWebViewEvent e(CustomWebViewEvent::URL_FINISH_LOADED);
    e.url = url;
    dispatchEvent(e);
}

// After dispose() both the title and the view are gone, and the call has no effect.
void CustomWebView::loadUrl(const std::string& url) {
    setTitle(CToolLanguage::o().getLanguageString("WEBVIEW_CONNECTING"));
    if (_webView) _webView->loadURL(url);
}

void CustomWebView::dispose(const Json&) {
    if (_webView) {
        // The owner may dispose while it hears one of the view's events.
        auto view = std::move(_webView);
        view->setViewPort(std::nullopt);
        view->removeEventListener(NativeWebViewEvent::COMPLETE, _onComplete);
        view->removeEventListener(NativeWebViewEvent::LOCATION_CHANGING, _onChanging);
        view->removeEventListener(NativeWebViewEvent::LOCATION_CHANGE, _onChanged);
        view->removeEventListener(NativeWebViewEvent::ERROR, _onError);
        view->dispose();
    }
    if (_closeButton) _closeButton->removeEventListener(MouseEvent::CLICK, _onClose);
    // The bar may already have been taken off its layer, so its current parent is asked.
    if (_webViewBar && _webViewBar->parent()) _webViewBar->parent()->removeChild(_webViewBar);
    _closeButton.reset();
    _webViewBar.reset();
    _titleField.reset();
}

}  // namespace zentrove
