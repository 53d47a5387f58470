#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace zentrove::platform::ui {

// The kit's page indicator: one symbol per page in a row ("horizontal") or a
// column ("vertical"), gap apart inside the padding, the selected page's
// symbol from its own factory. A tap before the selected symbol selects the
// page before it, a tap after it the page after ("previousNext"), or, with
// "precise", the page whose symbol lies nearest. Every change of the selected
// index announces "change".
class PageIndicator : public Control {
public:
    static constexpr const char* CHANGE = "change";
    static constexpr const char* DIRECTION_HORIZONTAL = "horizontal";
    static constexpr const char* DIRECTION_VERTICAL = "vertical";
    static constexpr const char* INTERACTION_MODE_PREVIOUS_NEXT = "previousNext";
    static constexpr const char* INTERACTION_MODE_PRECISE = "precise";
    using SymbolFactory = std::function<display::DisplayObjectPtr()>;

    PageIndicator();
    std::string className() const override { return "PageIndicator"; }

    int pageCount() const { return _pageCount; }
    // At least 1; the selection stays on a page that exists.
    void setPageCount(int count);
    int selectedIndex() const { return _selectedIndex; }
    // Clamped to the pages.
    void setSelectedIndex(int index);
    const std::string& direction() const { return _direction; }
    void setDirection(const std::string& d);
    double gap() const { return _gap; }
    void setGap(double g);
    void setPadding(double p) { setPadding(p, p, p, p); }
    void setPadding(double top, double right, double bottom, double left);
    double paddingTop() const { return _padTop; }
    double paddingLeft() const { return _padLeft; }
    const std::string& interactionMode() const { return _interactionMode; }
    void setInteractionMode(const std::string& m) { _interactionMode = m; }
    void setNormalSymbolFactory(SymbolFactory f);
    void setSelectedSymbolFactory(SymbolFactory f);
    // The symbols as last laid out, one per page.
    const std::vector<display::DisplayObjectPtr>& symbols() const { return _symbols; }

protected:
    void draw() override;
    display::Rectangle measuredBounds() const override { return {0, 0, _measuredW, _measuredH}; }

private:
    void onTouch(Event& e);

    int _pageCount = 1;
    int _selectedIndex = 0;
    std::string _direction = DIRECTION_HORIZONTAL;
    std::string _interactionMode = INTERACTION_MODE_PREVIOUS_NEXT;
    double _gap = 0;
    double _padTop = 0, _padRight = 0, _padBottom = 0, _padLeft = 0;
    SymbolFactory _normalFactory;
    SymbolFactory _selectedFactory;
    std::vector<display::DisplayObjectPtr> _symbols;
    double _measuredW = 0, _measuredH = 0;
    bool _pressed = false;
    Listener _touch;
};

}  // namespace zentrove::platform::ui
