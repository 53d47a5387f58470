/*
 * Turns a ready-made panel clip into a viewer of six rule pictures. onInitialize() finds the
 * buttons and the picture's place by name, attaches the listeners and opens the first page. Each
 * page change, whether from a tab click, from parameters or at start-up, goes through
 * setChooseIndex(). A missing button or picture place brings a warning and the rest still works,
 * while a clip that is absent or no container ends the set-up.
 */
#include "game/ui/battle/BattleRuleView.h"

#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;
using platform::display::SimpleButton;

namespace {

constexpr const char* TAB_PREFIX = "tabButton";

void warn(const std::string& what) { CToolLog::o().warn(std::string("[BattleRuleView] ").append(what)); }

// The tab number in a button's name, 0 for none of the six.
int tabNumberOf(const std::string& name) {
    const std::string prefix = TAB_PREFIX;
    // Exactly one character may follow the prefix: "tabButton3" gives 3, "tabButton10" fails on
    // its length, and "tabButton0" or "tabButton7" fails the range test below.
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const int n = name.back() - '0';
    return n >= 1 && n <= BattleRuleView::TAB_COUNT ? n : 0;
}

// The picture loader of the panel; the picture shown carries its file's name, so a
// player's script can tell which page is up.
class RulePicture : public QCpuImageLoader {
public:
    RulePicture() : QCpuImageLoader(BattleRuleView::IMAGE_LOADER) {}

protected:
    void onImagePut() override {
        if (!_image) return;
        // The folder is cut off first, so a dot in its name cannot be taken for the extension:
        // "a.b/battle_rule_4.png" ends as "battle_rule_4".
        const auto slash = _source.find_last_of('/');
        std::string file = slash == std::string::npos ? _source : _source.substr(slash + 1);
        if (const auto dot = file.rfind('.'); dot != std::string::npos) file.resize(dot);
        _image->setName(file);
    }
};

}  // namespace

BattleRuleView::BattleRuleView(DisplayObjectPtr clip) : QCpuLayer(NAME), _clip(std::move(clip)) {}

BattleRuleView::~BattleRuleView() = default;

std::string BattleRuleView::imageOf(int index) { return "battle_rule_" + std::to_string(index) + ".png"; }

// Null when there is no clip or it cannot hold children, and callers test for that. The
// isContainer() check is what makes the static_cast valid.
DisplayObjectContainer* BattleRuleView::holder() const {
    return _clip && _clip->isContainer() ? static_cast<DisplayObjectContainer*>(_clip.get()) : nullptr;
}

std::shared_ptr<SimpleButton> BattleRuleView::tab(int index) const {
    auto* h = holder();
    // A child of the right name that is not a button also gives null, so callers treat it as a
    // missing tab.
    return h ? std::dynamic_pointer_cast<SimpleButton>(h->getChildByName(TAB_PREFIX + std::to_string(index))) : nullptr;
}

void BattleRuleView::onInitialize() {
    auto* h = holder();
    if (!h) {
        warn("no panel clip to show");
        return;
    }
    addChild(_clip);
    if (auto close = h->getChildByName("closeButton")) {
        _onClose = platform::listener([this](platform::Event& e) { _onClickClose(e); });
        close->addEventListener(MouseEvent::CLICK, _onClose);
    } else {
        warn("the panel has no closeButton");
    }
    _imageLoader = std::make_shared<RulePicture>();
    if (auto pos = h->getChildByName("imagePos"); pos && pos->isContainer()) {
        static_cast<DisplayObjectContainer&>(*pos).addChild(_imageLoader);
    } else {
        warn("the panel has no imagePos; the picture goes to its corner");
        h->addChild(_imageLoader);
    }
    // One listener serves all the tabs; _onClickTab() tells them apart by the name of the event's
    // current target.
    _onTab = platform::listener([this](platform::Event& e) { _onClickTab(e); });
    for (int i = 1; i <= TAB_COUNT; ++i) {
        if (auto b = tab(i)) b->addEventListener(MouseEvent::CLICK, _onTab);
        else warn("the panel has no " + std::string(TAB_PREFIX) + std::to_string(i));
    }
    // Has to come after the loader is made, or the tab would change without its picture. A pending
    // index of 0 means that none was asked for, and tab 1 opens.
    setChooseIndex(_pendingIndex ? _pendingIndex : 1);
    _pendingIndex = 0;
}

void BattleRuleView::refreshWithParams(const Params& params) {
    if (!params.is_object() || !params.contains("chooseIndex")) return;
    const auto n = TableValue::number(params["chooseIndex"]);
    // A value that does not read as a number counts as 0 and is passed over silently, while an
    // index such as 7 is warned about and the present tab stays.
    const int index = n ? TableValue::wholeInt(*n) : 0;
    if (index == 0) return;
    if (index < 1 || index > TAB_COUNT) {
        warn("no tab " + std::to_string(index));
        return;
    }
    if (isInitialized()) setChooseIndex(index);
    else _pendingIndex = index;
}

void BattleRuleView::_onClickTab(platform::Event& event) {
    auto* target = dynamic_cast<platform::display::DisplayObject*>(event.currentTarget());
    const int n = target ? tabNumberOf(target->name()) : 0;
    if (n) setChooseIndex(n);
}

void BattleRuleView::_onClickClose(platform::Event&) { CEngine::exitModule(MODULE); }

void BattleRuleView::setChooseIndex(int index) {
    _chooseIndex = index;
    for (int i = 1; i <= TAB_COUNT; ++i) {
        auto b = tab(i);
        if (!b) continue;
        // Only the drawn faces are switched. The button itself is not hidden, as an unchosen tab
        // has to go on taking clicks.
        for (const auto& face : {b->upState(), b->downState(), b->overState()})
            if (face) face->setVisible(i == index);
    }
    if (_imageLoader) _imageLoader->setImageSource(imageOf(index));
}

void BattleRuleView::onDispose() {
    // The listeners come off while _clip is still set, because holder() and tab() reach the
    // buttons through it. The clip was handed in from outside and may live on elsewhere, and the
    // listeners capture this view.
    if (auto* h = holder()) {
        if (auto close = h->getChildByName("closeButton")) close->removeEventListener(MouseEvent::CLICK, _onClose);
        for (int i = 1; i <= TAB_COUNT; ++i)
            if (auto b = tab(i)) b->removeEventListener(MouseEvent::CLICK, _onTab);
    }
    _imageLoader.reset();
    _clip.reset();
}

}  // namespace zentrove
