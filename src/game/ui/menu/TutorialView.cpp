/*
 * Builds the help screens from the bundle's clips and the language table. TutorialView turns the
 * numbered texts into a Json array once, at initialization, and hands it to a recycled list whose
 * rows are TutorialRenderers. A tapped row makes a TutorialDetailsView with its own copies of
 * title and text and puts it on the root's normal layer. Missing art is logged and passed over, so
 * the code after each lookup tests for null. Both layers take off their close listeners when
 * disposed.
 */
#include "game/ui/menu/TutorialView.h"

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/CVerticalScroller.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;
using platform::display::TextField;

namespace {

DisplayObjectPtr makeClip(const char* cls, const char* who) {
    auto ref = CClass::getClassDirect(cls, TutorialView::BUNDLE_FILE);
    if (!ref) {
        CToolLog::o().warn(std::string("[") + who + "] no class " + cls + " in " + TutorialView::BUNDLE_FILE);
        return nullptr;
    }
    return ref->create();
}

// Nothing is logged for a null clip, since makeClip has already warned about it. A clip that is no
// container counts as lacking the child.
DisplayObjectPtr childOf(const DisplayObjectPtr& clip, const std::string& name, const char* who) {
    auto* holder = dynamic_cast<DisplayObjectContainer*>(clip.get());
    DisplayObjectPtr c = holder ? holder->getChildByName(name) : nullptr;
    if (!c && clip) CToolLog::o().warn(std::string("[") + who + "] the art has no " + name);
    return c;
}

// The close button removes and disposes its view.
void wireClose(QCpuNode& view, const DisplayObjectPtr& button, platform::Listener& l) {
    if (!button) return;
    // The lambda holds the view by reference, so the view's onDispose has to remove this listener.
    // It is kept in the caller's member because removal needs the same listener.
    l = platform::listener([&view] { view.removeFromParent(true); });
    button->addEventListener(MouseEvent::CLICK, l);
}

}  // namespace

TutorialView::TutorialView() : QCpuLayer(LAYER_NAME) {}

Json TutorialView::topics() {
    Json out = Json::array();
    auto& language = CToolLanguage::o();
    // A missing key reads as the empty text: the first number without a title ends the list.
    auto textOf = [&language](const std::string& key) {
        return language.hasLanguageString(key) ? language.getLanguageString(key) : std::string();
    };
    // Titles 1, 2 and 4 give two topics: 3 reads empty and stops the loop, so 4 is not reached. A
    // title without a text still makes a topic, with an empty text.
    for (int n = 1;; ++n) {
        const std::string title = textOf(TITLE_KEY + std::to_string(n));
        if (title.empty()) break;
        out.push_back({{"title", title}, {"text", textOf(TEXT_KEY + std::to_string(n))}});
    }
    return out;
}

void TutorialView::onInitialize() {
    // Rows start 120 apart (115 and a gap of 5), so at the top the window of 542 ends inside the
    // fifth row, which spans 480 to 595.
    _list = std::make_shared<CReuseScrollGrid>(LIST_WIDTH, LIST_HEIGHT, 2, 1, ROW_WIDTH, ROW_HEIGHT, 0, ROW_GAP);
    _list->setName("tutorialList");
    _list->setX(LIST_X);
    _list->setY(LIST_Y);
    _list->itemRenderClass = [] { return std::make_shared<TutorialRenderer>(); };
    _list->initReuseItem(RENDERERS);
    addChild(_list);

    auto clip = makeClip(CLASS_NAME, LAYER_NAME);
    if (clip) {
        addChild(clip);
        // The background goes behind the list and the figure over everything.
        if (auto bg = childOf(clip, "bg", LAYER_NAME)) addChildAt(bg, 0);
        if (auto figure = childOf(clip, "figure", LAYER_NAME)) addChild(figure);
        _closeBtn = childOf(clip, "closeBtn", LAYER_NAME);
        wireClose(*this, _closeBtn, _onClose);
    }

    _topics = std::make_shared<Json>(topics());
    _list->dataProvider = _topics;
    _list->reload();
    QCpuLayer::onInitialize();
}

void TutorialView::onDispose() {
    if (_closeBtn) _closeBtn->removeEventListener(MouseEvent::CLICK, _onClose);
    if (_list) _list->destroy();
    QCpuLayer::onDispose();
}

TutorialRenderer::TutorialRenderer() {
    _clip = makeClip(CLASS_NAME, "TutorialRenderer");
    // A row without art stops here, so it has no title and takes no taps.
    if (!_clip) return;
    addChild(_clip);
    _title = std::dynamic_pointer_cast<TextField>(childOf(_clip, "title", "TutorialRenderer"));
    if (_title) {
        CFontUtils::setEmbeddedFonts(*_title);
        // A tap on the title belongs to the row.
        _title->setMouseEnabled(false);
    }
    _onClick = platform::listener([this] { open(); });
    addEventListener(MouseEvent::CLICK, _onClick);
}

TutorialRenderer::~TutorialRenderer() { removeEventListener(MouseEvent::CLICK, _onClick); }

void TutorialRenderer::refreshData() {
    // Named by its topic's number, so a test driver finds a topic however the rows are recycled.
    setName("topic" + std::to_string(_index + 1));
    if (_title) CFontUtils::setEmbeddedFonts(*_title, LooseValue::text(LooseValue::field(_data, "title")));
}

// The listener captures this raw, so it is removed here as well as in the destructor: a destroyed
// row that is still held elsewhere no longer opens pages.
void TutorialRenderer::destroy() { removeEventListener(MouseEvent::CLICK, _onClick); }

void TutorialRenderer::open() {
    if (!_data.is_object()) return;
    auto page = std::make_shared<TutorialDetailsView>(LooseValue::text(LooseValue::field(_data, "title")),
                                                      LooseValue::text(LooseValue::field(_data, "text")));
    // Above the running scene, not inside the menu.
    QCpuRootNode::o().normalLayer().addChild(page);
}

TutorialDetailsView::TutorialDetailsView(std::string title, std::string text)
    : QCpuLayer(LAYER_NAME), _titleText(std::move(title)), _text(std::move(text)) {}

void TutorialDetailsView::onInitialize() {
    auto clip = makeClip(CLASS_NAME, LAYER_NAME);
    if (clip) {
        addChild(clip);
        if (auto title = std::dynamic_pointer_cast<TextField>(childOf(clip, "title", LAYER_NAME)))
            CFontUtils::setEmbeddedFonts(*title, _titleText);
        if (auto text = std::dynamic_pointer_cast<TextField>(childOf(clip, "text", LAYER_NAME))) {
            // The designed height must be read before the text goes in, because auto-sizing
            // changes the field's height to fit its lines. With a field designed 400 high, a text
            // that grows to 650 gets a scroller with a window of 400, while one that ends at 380
            // stays in the clip.
            const double designed = text->height();
            text->setMouseEnabled(false);
            text->setText(_text);
            text->setAutoSize("left");
            CFontUtils::setEmbeddedFonts(*text);
            if (text->height() > designed) {
                // The scroller is given the field itself, so the field's y from the art is
                // dropped; SCROLLER_X and SCROLLER_Y place the window instead.
                text->setY(0);
                _scroller = std::make_shared<CVerticalScroller>(
                    text, static_cast<int>(text->width()) + SCROLLER_EXTRA_WIDTH, static_cast<int>(designed));
                _scroller->setName("textScroller");
                _scroller->setX(SCROLLER_X);
                _scroller->setY(SCROLLER_Y);
                addChild(_scroller);
            }
        }
        _closeBtn = childOf(clip, "closeBtn", LAYER_NAME);
        wireClose(*this, _closeBtn, _onClose);
    }
    QCpuLayer::onInitialize();
}

void TutorialDetailsView::onDispose() {
    if (_closeBtn) _closeBtn->removeEventListener(MouseEvent::CLICK, _onClose);
    _scroller.reset();
    QCpuLayer::onDispose();
}

}  // namespace zentrove
