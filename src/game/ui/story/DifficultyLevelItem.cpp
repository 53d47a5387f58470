/*
 * Puts one difficulty's panel under an item of its own and turns a tap on it into a challenge
 * request. The constructor only takes the panel over. onInitialize reads the level's row and
 * condition text from the story table, picks the box frame and hangs the click listener on the
 * main part; onDispose takes that listener off again. The part getters look children up by name on
 * each call and give null for a part the panel lacks.
 */
#include "game/ui/story/DifficultyLevelItem.h"

#include "engine/engine/CEngine.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CInteractiveObjUtils.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/story/CDataStory.h"
#include "game/module/story/StoryChallenge.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;

namespace {

// A null parent, or one that can't hold children, gives null, so lookups can be chained: without
// main, challengeBtn() and lockMC() are null too.
DisplayObject* childOf(DisplayObject* parent, const char* name) {
    auto* c = dynamic_cast<DisplayObjectContainer*>(parent);
    return c ? c->getChildByName(name).get() : nullptr;
}

}  // namespace

// The base class reads the panel's name before _panel takes the pointer over, as bases are built
// before members. A panel at (300, 120) leaves the item at (300, 120) and itself at (0, 0) inside
// it.
DifficultyLevelItem::DifficultyLevelItem(DisplayObjectPtr panel, int chapter, int level, int difficulty, int nowPass,
                                         bool isPassed)
    : QCpuNode(panel ? panel->name() + "Item" : "difficultyItem"),
      _panel(std::move(panel)),
      _chapter(chapter),
      _level(level),
      _difficulty(difficulty),
      _nowPass(nowPass),
      _isPassed(isPassed) {
    if (!_panel) return;
    setX(_panel->x());
    setY(_panel->y());
    _panel->setX(0);
    _panel->setY(0);
    addChild(_panel);
}

DisplayObject* DifficultyLevelItem::main() const { return childOf(_panel.get(), "main"); }
DisplayObject* DifficultyLevelItem::challengeBtn() const { return childOf(main(), "challengeBtn"); }
DisplayObject* DifficultyLevelItem::boxMC() const { return childOf(_panel.get(), "boxMC"); }
DisplayObject* DifficultyLevelItem::lockMC() const { return childOf(main(), "lockMC"); }

// With nowPass 1, difficulty 2 and a row box of 3 give frame 3; with nowPass 2 they give frame 1.
// A row box below 1 falls back to 1 as well.
int DifficultyLevelItem::boxFrame(int rowBox, int difficulty, int nowPass) {
    return nowPass < difficulty && rowBox >= 1 ? rowBox : 1;
}

void DifficultyLevelItem::onInitialize() {
    auto* story = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataStory>("CDataStory");
    const std::string id = CDataStory::levelId(_chapter, _level, _difficulty);
    if (auto* box = dynamic_cast<platform::display::MovieClip*>(boxMC())) {
        const Json row = story ? story->getConfig(id) : Json();
        const int rowBox = static_cast<int>(TableValue::numberOr(TableValue::cell(row, "box"), 1));
        box->gotoAndStop(boxFrame(rowBox, _difficulty, _nowPass));
    }
    if (auto* desc = dynamic_cast<platform::display::TextField*>(childOf(main(), "descTxt")))
        CFontUtils::setEmbeddedFonts(*desc, story ? story->getBarrierCond(_chapter, _level, _difficulty) : "");
    auto* m = main();
    if (!m) {
        CToolLog::o().error("DifficultyLevelItem: the panel " + (_panel ? _panel->name() : std::string()) +
                            " has no main part");
        return;
    }
    // The box lies outside main and keeps its colours on a shut panel.
    CInteractiveObjUtils::setGreyAndDisable(*m, _isPassed);
    _onTap = platform::listener([this](platform::Event& e) { challenge(e); });
    m->addEventListener(MouseEvent::CLICK, _onTap);
}

void DifficultyLevelItem::challenge(platform::Event& e) {
    // The button lies inside main: one tap, one request.
    e.stopPropagation();
    StoryChallenge::start(_chapter, _level, _difficulty);
}

void DifficultyLevelItem::onDispose() {
    // The listener is made only when main was found, so an empty _onTap means there is nothing to
    // remove.
    if (_onTap) {
        if (auto* m = main()) m->removeEventListener(MouseEvent::CLICK, _onTap);
        _onTap = nullptr;
    }
    QCpuNode::onDispose();
}

}  // namespace zentrove
