#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/CListItemRender.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"
#include "platform/Json.h"
#include "platform/display/TextField.h"

namespace zentrove {

class CReuseScrollGrid;
class CVerticalScroller;

// The help list: the numbered topics of the language table, read in order up
// to the first number without a title, in a recycled vertical list.
class TutorialView : public QCpuLayer {
public:
    static constexpr const char* LAYER_NAME = "TutorialView";
    static constexpr const char* CLASS_NAME = "menu.tutorial";
    static constexpr const char* BUNDLE_FILE = "menu.bundle";
    static constexpr const char* TITLE_KEY = "TUTORIAL_TITLE_";
    static constexpr const char* TEXT_KEY = "TUTORIAL_TEXT_";
    // The list's window and rows, as the art is laid out.
    static constexpr int LIST_X = 0, LIST_Y = 95, LIST_WIDTH = 800, LIST_HEIGHT = 542;
    static constexpr int ROW_WIDTH = 800, ROW_HEIGHT = 115, ROW_GAP = 5, RENDERERS = 5;

    TutorialView();
    std::string className() const override { return LAYER_NAME; }

    // The topics {title, text} of the language table as it stands.
    static Json topics();
    const std::shared_ptr<CReuseScrollGrid>& list() const { return _list; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    std::shared_ptr<CReuseScrollGrid> _list;
    std::shared_ptr<Json> _topics;
    platform::display::DisplayObjectPtr _closeBtn;
    platform::Listener _onClose;
};

// One topic's row: its title on a bar; a tap opens the topic's page above the running scene.
class TutorialRenderer : public CListItemRender {
public:
    static constexpr const char* CLASS_NAME = "menu.tutorial.item";

    TutorialRenderer();
    ~TutorialRenderer() override;
    std::string className() const override { return "TutorialRenderer"; }
    void refreshData() override;
    void destroy() override;

private:
    void open();

    platform::display::DisplayObjectPtr _clip;
    std::shared_ptr<platform::display::TextField> _title;
    platform::Listener _onClick;
};

// A topic's page: its title and text; a text taller than its field scrolls in a window of the field's height.
class TutorialDetailsView : public QCpuLayer {
public:
    static constexpr const char* LAYER_NAME = "TutorialDetailsView";
    static constexpr const char* CLASS_NAME = "menu.tutorial.details";
    // Where the scrolling window stands in the page, and how much wider than the field it is.
    static constexpr int SCROLLER_X = 10, SCROLLER_Y = 120, SCROLLER_EXTRA_WIDTH = 100;

    TutorialDetailsView(std::string title, std::string text);
    std::string className() const override { return LAYER_NAME; }

    // The scroller around a long text; none for a text that fits.
    const std::shared_ptr<CVerticalScroller>& scroller() const { return _scroller; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    std::string _titleText;
    std::string _text;
    std::shared_ptr<CVerticalScroller> _scroller;
    platform::display::DisplayObjectPtr _closeBtn;
    platform::Listener _onClose;
};

}  // namespace zentrove
