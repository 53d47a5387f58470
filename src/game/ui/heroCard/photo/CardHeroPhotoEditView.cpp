/*
 * Opens a portrait chooser over the running scene, lets the arrows move through five card faces,
 * and asks the server to switch to the one shown. Control runs from show, which builds the view
 * and gives it to a layer, to onInitialize, which updates the record, picks the start index,
 * builds the faces and places the gallery, each step reading what the one before it left. _index
 * ties the arrows, the gallery position and the confirm together; it counts from 0 while portrait
 * numbers count from 1. The stored card and the record's portrait change only in onReply, after
 * the server has agreed.
 */
#include "game/ui/heroCard/photo/CardHeroPhotoEditView.h"

#include <algorithm>
#include <cmath>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/module/CDataManager.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/heroCard/CHeroCard.h"
#include "game/data/heroCard/CHeroCardInfo.h"
#include "game/module/playerInfo/CAccountInfo.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/heroCard/photo/PhotoGallery.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;

namespace {

// Only the chooser last opened; the layer it lies on owns it.
std::weak_ptr<CardHeroPhotoEditView> s_current;

void logError(const std::string& what) { CToolLog::o().error(std::string("[CardHeroPhotoEditView] ") + what); }

CHeroCard* heroCardData() { return CEngine::sharedEngine().dataManager().getDataModuleAs<CHeroCard>("CHeroCard"); }

// The above layer of the running classic scene; the root's when no classic scene runs.
display::DisplayObjectContainer* layerToOpenOn() {
    // A running classic scene takes precedence over the root. Its above layer gets mouse input
    // turned on because the chooser's buttons lie below it and would receive no clicks through a
    // layer whose mouse children are off.
    if (auto scene = QELDirector::o().currentCpuScene()) {
        auto& above = scene->aboveLayer();
        above.setMouseEnabled(true);
        above.setMouseChildren(true);
        return &above;
    }
    if (auto root = QCpuRootNode::existing()) {
        logError("no classic scene runs; the chooser opens on the root's popup layer");
        return &root->aboveLayer();
    }
    return nullptr;
}

// Only an object whose status is the string "ok" counts as success. The type tests come before
// get_ref, which throws when the value is not a string; a reply of null or {"status": 1} therefore
// simply yields false.
bool succeeded(const Json& reply) {
    if (!reply.is_object()) return false;
    const auto it = reply.find("status");
    return it != reply.end() && it->is_string() && it->get_ref<const std::string&>() == "ok";
}

}  // namespace

// Portraits 2 to 5 give 20, 30, 40 and 50.
int CardHeroPhotoEditView::unlockLevelOf(int photo) {
    // Portrait 1 is everyone's; each next one waits ten levels more, from 20.
    if (photo <= 1) return 1;
    return photo * 10;
}

int CardHeroPhotoEditView::photoOf(const CHeroCardInfo& info) {
    // NaN would pass through std::clamp unchanged, and converting it to int is undefined, so it is
    // caught first.
    if (std::isnan(info.photo)) return 1;
    // Held to the range while still a double, so a huge value cannot overflow the int: 3.9 becomes
    // 3, 0.5 becomes 0 and then 1, 9 becomes 5.
    return static_cast<int>(std::clamp(std::trunc(info.photo), 1.0, static_cast<double>(PHOTO_COUNT)));
}

Json CardHeroPhotoEditView::makeFaces(const CHeroCardInfo& info, double playerLevel) {
    Json faces = Json::array();
    // Converted once and copied for each portrait; the faces differ only in their pictures, unlock
    // level and lock.
    const Card base = info.convertToCard();
    for (int n = 1; n <= PHOTO_COUNT; ++n) {
        Card face = base;
        face.set("originpic", CHeroCardInfo::originPic(n));
        face.set("thumbnail", CHeroCardInfo::thumbnail(n));
        face.set("headpic", CHeroCardInfo::headPic(n));
        // The lock below is written as a negated >= so that a NaN level locks portraits 2 to 5,
        // where a plain < would leave them open. At level 35, portraits 2 and 3 (20 and 30) are
        // open, 4 and 5 (40 and 50) locked.
        const int unlock = unlockLevelOf(n);
        face.set("unlockLevel", unlock);
        // The first portrait is always open, also for an account read without a level.
        face.set("islocked", n > 1 && !(playerLevel >= unlock));
        faces.push_back(face.toJson());
    }
    return faces;
}

std::shared_ptr<CardHeroPhotoEditView> CardHeroPhotoEditView::current() { return s_current.lock(); }

void CardHeroPhotoEditView::show(std::shared_ptr<CHeroCardInfo> info, std::shared_ptr<CAccountInfo> account) {
    if (!info) {
        logError("opened without the hero's record; nothing is shown");
        return;
    }
    // Comes after the record check, so a call without a record leaves an open chooser alone, while
    // a missing art class or layer further down is found when the old one has already gone.
    hide();
    auto cls = CClass::getClassDirect(VIEW_CLASS, BUNDLE);
    auto art = cls ? cls->create() : nullptr;
    if (!art) {
        logError(std::string("no ") + VIEW_CLASS + " in " + BUNDLE + " (is the bundle loaded?); nothing is shown");
        return;
    }
    auto* layer = layerToOpenOn();
    if (!layer) {
        logError("no classic display to open on; nothing is shown");
        return;
    }
    auto view = std::make_shared<CardHeroPhotoEditView>(std::move(art), std::move(info), std::move(account));
    // Noted before addChild, so current() already finds the chooser should adding it start its
    // initialisation. The local pointer keeps it alive until the layer holds it.
    s_current = view;
    layer->addChild(view);
}

void CardHeroPhotoEditView::hide() {
    auto view = s_current.lock();
    // Cleared before the removal, so current() is already empty while the view is being torn down;
    // the local pointer keeps the view alive through that call.
    s_current.reset();
    if (view) view->removeFromParent(true);
}

CardHeroPhotoEditView::CardHeroPhotoEditView(DisplayObjectPtr art, std::shared_ptr<CHeroCardInfo> info,
                                             std::shared_ptr<CAccountInfo> account)
    : QCpuLayer("CardHeroPhotoEditView"), _art(std::move(art)), _info(std::move(info)), _account(std::move(account)) {
    // The listeners are made once and kept as members; onInitialize attaches them to the buttons
    // by name.
    _onLeft = platform::listener([this] { step(-1); });
    _onRight = platform::listener([this] { step(1); });
    _onConfirm = platform::listener([this] { confirm(); });
    _onClose = platform::listener([this] { removeFromParent(true); });
}

CardHeroPhotoEditView::~CardHeroPhotoEditView() = default;

// Searches the whole tree below the art, not just its direct children. Callers test the result, so
// art without a given part costs only that part.
CardHeroPhotoEditView::DisplayObjectPtr CardHeroPhotoEditView::part(const std::string& name) const {
    return display::findDescendant(_art, name);
}

void CardHeroPhotoEditView::onInitialize() {
    addChild(_art);
    if (auto title = std::dynamic_pointer_cast<display::TextField>(part("titleTxt")))
        CFontUtils::setEmbeddedFonts(*title);
    // Must run before makeFaces, which copies the record into the faces: a value taken over later
    // would not show on them.
    takeHeroValues();
    _index = photoOf(*_info) - 1;
    // Without an account the level stays 0, below the lowest unlock level of 20, so only portrait
    // 1 can be confirmed.
    double level = 0;
    if (_account) {
        level = _account->level;
    } else {
        logError("opened without the account; only the first portrait is open");
    }
    _faces = makeFaces(*_info, level);
    // The gallery receives its own copy of the faces. confirm reads the lock from _faces here, so
    // a later change to one copy must also be made to the other.
    _gallery = std::make_shared<PhotoGallery>(_info, _account, _faces);
    if (auto* pos = dynamic_cast<display::DisplayObjectContainer*>(part("photoPos").get())) {
        pos->addChild(_gallery);
    } else {
        logError("the art lacks photoPos; the portraits go to its top left");
        addChild(_gallery);
    }
    // Has to follow addChild: until the gallery's init has built its grid, scrollToIndex returns
    // without doing anything.
    _gallery->scrollToIndex(_index, 0);
    showArrows();
    const std::pair<const char*, const platform::Listener*> buttons[] = {
        {"left_btn", &_onLeft}, {"right_btn", &_onRight}, {"confirm_btn", &_onConfirm}, {"closeBtn", &_onClose}};
    for (const auto& [name, fn] : buttons) {
        if (auto b = part(name)) b->addEventListener(display::MouseEvent::CLICK, *fn);
        else logError(std::string("the art lacks ") + name);
    }
}

void CardHeroPhotoEditView::onDispose() {
    // The pending reply's callback holds a bare this and is wrapped by this guard, so the guard is
    // reset before the view goes.
    _guard.reset();
    // Ends a loading hold still open when the chooser closes between the request and its reply.
    _loading.exit();
    // Compared first, so that disposing an older chooser cannot wipe the reference to a newer one.
    if (s_current.lock().get() == this) s_current.reset();
}

// The faces show the hero as the stored card has it now.
void CardHeroPhotoEditView::takeHeroValues() {
    auto* data = heroCardData();
    const Card* hero = data ? data->card() : nullptr;
    if (!hero) {
        logError("no hero card is stored; the faces show the record as it came");
        return;
    }
    // The record's own value is the fallback for each field. The record is shared with the caller
    // of show, so these values stay in it even when the chooser is closed without a confirm.
    _info->groupid = LooseValue::numberOr(hero->get("groupid"), _info->groupid);
    _info->level = LooseValue::numberOr(hero->get("level"), _info->level);
    _info->leadership = LooseValue::numberOr(hero->get("leadership"), _info->leadership);
    _info->power = LooseValue::numberOr(hero->get("power"), _info->power);
    _info->maxLevel = LooseValue::numberOr(hero->get("cardmaxlevel"), _info->maxLevel);
}

void CardHeroPhotoEditView::showArrows() {
    if (auto l = part("left_btn")) l->setVisible(_index != 0);
    if (auto r = part("right_btn")) r->setVisible(_index != PHOTO_COUNT - 1);
}

void CardHeroPhotoEditView::step(int by) {
    // Held at both ends instead of wrapping: a step of 1 from index 4 stays at 4, and a step of -1
    // from 0 stays at 0.
    _index = std::clamp(_index + by, 0, PHOTO_COUNT - 1);
    showArrows();
    if (_gallery) _gallery->scrollToIndex(_index, ARROW_SCROLL_MS);
}

void CardHeroPhotoEditView::confirm() {
    const int photo = _index + 1;
    // The clamps in photoOf and step keep _index within 0 to 4, and makeFaces yields exactly five
    // faces, so this entry exists once onInitialize has run.
    const auto& face = _faces[static_cast<size_t>(_index)];
    // A locked portrait ends here with a message; no request is sent and the chooser stays open.
    if (LooseValue::flag(face.value("islocked", Json(false)))) {
        MessageBox::popWithData(CToolLanguage::o().getLanguageStringOrEmpty(MSG_LOCKED));
        return;
    }
    // Taken before the request goes out, so the exit in onReply finds a hold to end however early
    // the reply comes.
    _loading = LoadingHold::enter();
    // The portrait number travels with the callback, because _index may have moved on by the time
    // the reply arrives.
    CRemoteCall::o().request(ROUTE_UPDATE_PHOTO, Json{{"photo", photo}},
                             _guard.wrap([this, photo](const Json& reply) { onReply(photo, reply); }));
}

void CardHeroPhotoEditView::onReply(int photo, const Json& reply) {
    // Ended before the reply is judged, so each failure path below also lets go of the loading
    // hold and leaves the chooser open for another try.
    _loading.exit();
    // Any errcode fails, even alongside a status (the client's own 201 to 203 included).
    if (reply.is_object() && reply.contains("errcode")) {
        logError("the portrait was not changed: " + reply.dump());
        MessageBox::popWithData(MSG_ERROR);
        return;
    }
    if (!succeeded(reply)) {
        logError("the portrait change was not confirmed: " + reply.dump());
        MessageBox::popWithData(MSG_FAIL);
        return;
    }
    auto* data = heroCardData();
    // Works on a copy of the stored card, so its other values survive; with no stored card, one is
    // built from the record.
    Card hero = data && data->card() ? *data->card() : _info->convertToCard();
    hero.set("originpic", CHeroCardInfo::originPic(photo));
    hero.set("thumbnail", CHeroCardInfo::thumbnail(photo));
    hero.set("headpic", CHeroCardInfo::headPic(photo));
    // Written before the card is stored and announced, so a listener that reads the record already
    // finds the new portrait.
    _info->photo = photo;
    if (data) data->setCard(hero, true);
    else CEngine::setData("CHeroCard", hero.toJson(), true);
    // Last: closing may free the chooser.
    removeFromParent(true);
}

}  // namespace zentrove
