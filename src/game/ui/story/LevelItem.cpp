/*
 * Draws one level's progress record on its map clip and carries a tap through to the difficulty
 * choice. update stores the record, and the number, stars, head and tap handling take their values
 * from it. A tap passes three gates in turn: the level must have a table row, checkFn may take the
 * tap, and an isFirstLoad of 0 sends it through the drama and a server request first. Both ways
 * lead to chooseHard, which puts the record on the event bus, unless the request is refused.
 * Delayed star plays and replies go through _timers, which onDispose cancels.
 */
#include "game/ui/story/LevelItem.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/CUpdateManager.h"
#include "engine/module/ParamRef.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolReel.h"
#include "engine/utils/LooseValue.h"
#include "game/data/story/CDataStory.h"
#include "game/data/story/CDataStoryProgress.h"
#include "game/module/drama/DramasHelper.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/story/StoryEvent.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::MovieClip;
using platform::display::TextField;

namespace {
constexpr const char* kDrama = "CModuleDRAMA";
constexpr const char* kLoading = "CModuleNetworkLoading";
constexpr const char* kVersionHead = "card_head_7011_1.png";
constexpr const char* kVersionHeadFrom = "2.2.0";

CDataStory* storyTable() { return CEngine::sharedEngine().dataManager().getDataModuleAs<CDataStory>("CDataStory"); }

// A child of the wrong type counts as missing: it is warned about and left null, and the code that
// uses it checks for that.
template <class T>
std::shared_ptr<T> childAs(const std::shared_ptr<MovieClip>& clip, const std::string& name) {
    if (!clip) return nullptr;
    auto child = std::dynamic_pointer_cast<T>(clip->getChildByName(name));
    if (!child) CToolLog::o().warn("LevelItem: the level clip has no " + name);
    return child;
}
}  // namespace

LevelItem::LevelItem(std::shared_ptr<MovieClip> clip) : QCpuNode("LevelItem"), _clip(std::move(clip)) {
    if (!_clip) {
        CToolLog::o().error("LevelItem: made without a level clip");
        return;
    }
    _levelNum = childAs<TextField>(_clip, "levelNum");
    _flagMC = childAs<DisplayObjectContainer>(_clip, "flagMC");
    _bossFlag = _clip->getChildByName("bossFlag");
    if (!_bossFlag) CToolLog::o().warn("LevelItem: the level clip has no bossFlag");
    for (int i = 0; i < 3; ++i) _stars[i] = childAs<MovieClip>(_clip, "star" + std::to_string(i + 1));
    // Take the clip's place in the chapter art; the clip keeps its own position inside the item.
    if (auto* parent = _clip->parent()) {
        // The index has to be read while the clip is still a child. The item can't put itself in
        // here, since no shared_ptr owns it until the constructor has ended; wrap does that from
        // _slot.
        const int index = parent->getChildIndex(_clip.get());
        parent->removeChild(_clip.get());
        _slot = {parent, index};
    }
    addChild(_clip);
    if (_levelNum) CFontUtils::setEmbeddedFonts(*_levelNum);
    if (_bossFlag) _bossFlag->setVisible(false);
    for (auto& star : _stars)
        if (star) star->setVisible(false);
}

std::shared_ptr<LevelItem> LevelItem::wrap(std::shared_ptr<MovieClip> clip) {
    auto item = std::make_shared<LevelItem>(std::move(clip));
    if (auto* parent = item->_slot.first) parent->addChildAt(item, item->_slot.second);
    // _slot holds a bare parent pointer that is needed for this one insertion, so it is dropped at
    // once.
    item->_slot = {nullptr, 0};
    return item;
}

LevelItem::~LevelItem() = default;

// Counts from 1 like the clip's names: star(3) is _stars[2], while star(0) and star(4) are null.
MovieClip* LevelItem::star(int i) const { return i >= 1 && i <= 3 ? _stars[i - 1].get() : nullptr; }

int LevelItem::chapter() const { return LooseValue::whole(LooseValue::field(_record, "mapStageId")); }
int LevelItem::level() const { return LooseValue::whole(LooseValue::field(_record, "stageLevelId")); }

void LevelItem::onInitialize() {
    _tapListener = platform::listener([this](platform::Event& e) {
        e.stopPropagation();
        onTap();
    });
    addEventListener(platform::display::MouseEvent::CLICK, _tapListener);
}

void LevelItem::onDispose() {
    _timers.cancelAll();
    if (_tapListener) removeEventListener(platform::display::MouseEvent::CLICK, _tapListener);
    _tapListener = nullptr;
    _dramaDone.reset();
}

void LevelItem::update(const Json& record, bool animate, std::function<void()> callback) {
    // A record that is no object becomes an empty one, so later field reads and the isFirstLoad
    // write work on an object. It is stored first because chapter() and level() read it.
    _record = record.is_object() ? record : Json::object();
    const std::string number = std::to_string(chapter()) + "-" + std::to_string(level());
    if (_levelNum) CFontUtils::setEmbeddedFonts(*_levelNum, number);
    showStars(LooseValue::whole(LooseValue::field(_record, "passHardType")), animate, std::move(callback));
    if (_bossFlag) _bossFlag->setVisible(isBossLevel);
    showHead();
}

void LevelItem::showStars(int pass, bool animate, std::function<void()> callback) {
    // Cancel first: a star still waiting from an earlier update would otherwise start to play over
    // the frames set below.
    _timers.cancelAll();
    if (pass > 3) pass = 3;
    for (int i = 1; i <= 3; ++i) {
        auto* s = star(i);
        if (!s) continue;
        s->setVisible(pass > 0);
        if (pass <= 0) continue;
        // With pass 2 and animate, star 1 is lit, star 3 is dark, and star 2 waits on frame 1 and
        // starts to play after 500 ms. Without animate, stars 1 and 2 are lit at once. A pass of 0
        // or less has hidden them all above.
        if (i < pass || (i == pass && !animate)) {
            s->gotoAndStop(STAR_LIT);
        } else if (i > pass) {
            s->gotoAndStop(STAR_DARK);
        } else {
            s->gotoAndStop(1);
            // Only the star with i == pass gets here, so the callback is moved at most once in the
            // loop.
            auto done = _timers.wrap([cb = std::move(callback)] {
                if (cb) cb();
            });
            _timers.after(STAR_DELAY_MS,
                          _timers.wrap([s, done]() mutable { utils::CToolReel::play(s, std::move(done), STAR_FPS); }));
        }
    }
}

std::string LevelItem::headPictureOf(int chapter, int level) {
    std::string pic;
    if (auto* story = storyTable()) {
        const Json row = story->getConfig(std::to_string(chapter) + "_" + std::to_string(level) + "_1");
        pic = LooseValue::text(LooseValue::field(row, "headpic"));
    }
    // Tested after the table lookup so that this picture wins over the row's, even when there is
    // no story table.
    if (chapter == 1 && level == 5 &&
        CUpdateManager::compareVersion(CUpdateManager::getApplicationVersionNumber(), kVersionHeadFrom))
        pic = kVersionHead;
    return pic;
}

void LevelItem::showHead() {
    const std::string pic = headPictureOf(chapter(), level());
    _headPic = pic;
    if (pic.empty() || !_flagMC) return;
    // The loader is made once; later updates only change its source.
    if (!_head) {
        _head = std::make_shared<HeadImageLoader>(HEAD_SIZE, HEAD_SIZE);
        _head->setName("levelHead");
        _flagMC->addChild(_head);
    }
    _head->setImageSource(pic);
}

void LevelItem::show() {
    setVisible(true);
    if (_bossFlag) _bossFlag->setVisible(isBossLevel);
    addListener();
}

void LevelItem::hide() {
    setVisible(false);
    removeListener();
}

void LevelItem::setTouches(bool on) {
    setMouseEnabled(on);
    setMouseChildren(on);
}

void LevelItem::addListener() { setTouches(true); }
void LevelItem::removeListener() { setTouches(false); }

void LevelItem::onTap() {
    const int c = chapter(), l = level();
    auto* story = storyTable();
    const Json row = story ? story->getConfig(std::to_string(c) + "_" + std::to_string(l) + "_1") : Json();
    if (row.is_null()) {
        MessageBox::popWithData(NOT_OPEN);
        return;
    }
    if (checkFn && checkFn()) return;
    const Json& first = LooseValue::field(_record, "isFirstLoad");
    const auto firstLoad = LooseValue::number(first);
    // Only a number equal to 0 counts as a first entry; a missing or non-numeric field goes
    // straight to the choice.
    if (!(firstLoad && *firstLoad == 0)) {
        chooseHard();
        return;
    }
    const std::string name = "story_" + std::to_string(c) + "_" + std::to_string(l);
    if (const auto* drama = DramasHelper::getDramaByName(name)) {
        // _dramaDone holds the callback until overDrama or onDispose lets it go.
        _dramaDone = ParamRef::callback(_timers.wrap([this](const Json&) { overDrama(); }));
        CEngine::enterModule(kDrama, {{"dramaID", drama->dramaid}, {"callback", ParamRef::ref(_dramaDone)}});
    } else {
        // Without a drama there is nothing to watch: the first entry ends as if it had been seen.
        CToolLog::o().error("LevelItem: the drama map has no " + name);
        overDrama();
    }
    // Reached only on a first entry: the other ways through this method have returned by now.
    if (c == 1 && l == 6) UmengameManager::Event("EVENT_C1_GOTOSEARCH3");
    if (c == 1 && l == 8) UmengameManager::Event("EVENT_C1_FREEFIGHT3");
    if (c == 1 && l == 7) UmengameManager::Event("EVENT_C1_8CARD2");
}

void LevelItem::overDrama() {
    _dramaDone.reset();
    CEngine::enterModule(kLoading);
    // A refusal leaves isFirstLoad as it was, so the next tap goes through the first entry again.
    // On success the record is changed before it goes to the progress data and the event bus, so
    // both get isFirstLoad 1.
    auto onReply = _timers.wrap([this](const Json& reply) {
        if (reply.is_object() && reply.contains("errcode")) {
            MessageBox::popWithData(LooseValue::text(LooseValue::field(reply, "errmsg")));
            return;
        }
        _record["isFirstLoad"] = 1;
        if (auto* progress =
                CEngine::sharedEngine().dataManager().getDataModuleAs<CDataStoryProgress>("CDataStoryProgress"))
            progress->updateProgress(_record);
        chooseHard();
    });
    CRemoteCall::o().request(FIRST_LOAD_ROUTE, {{"chapterId", chapter()}, {"levelId", level()}},
                             [onReply](const Json& reply) mutable {
                                 // The overlay goes whether or not the item is still there.
                                 CEngine::exitModule(kLoading);
                                 onReply(reply);
                             });
}

void LevelItem::chooseHard() { CEventBus::sharedBus().dispatchEventWith(StoryEvent::CHOOSE_HARD, false, _record); }

}  // namespace zentrove
