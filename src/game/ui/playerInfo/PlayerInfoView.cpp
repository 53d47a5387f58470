/*
 * Fills the art clip from a CAccountInfo in one pass at initialisation, then keeps it current
 * through bus events and server replies. Static helpers turn numbers into shown text, _setText
 * writes it into named parts, and the _show methods build the pieces that need other objects.
 * Callbacks that wait for a reply and use the view go through _guard, delayed ones through _timers
 * and event ones through _bus; onDispose ends all three before it lets go of the parts. A rename
 * runs from _openNicknameBox over _confirmNickname to _sendNickname, with _nicknameBox telling
 * whether the box is open.
 */
#include "game/ui/playerInfo/PlayerInfoView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/appconfig/CGameConsts.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/module/CDataManager.h"
#include "engine/module/ParamRef.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/ui/cpu/LadderBadgeSprite.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolNumberChange.h"
#include "engine/utils/CToolString.h"
#include "engine/utils/LooseValue.h"
#include "game/data/auth/ServerManager.h"
#include "game/data/level/LevelDataManager.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/data/vip/CDataUserVipInfo.h"
#include "game/module/friend/FriendQueries.h"
#include "game/module/loading/LoadingHold.h"
#include "game/module/playerInfo/CAccountInfo.h"
#include "game/module/playerInfo/CModulePlayerInfo.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/card/CardView.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/NoMoneyDialog.h"
#include "game/ui/common/QuestionBox.h"
#include "game/ui/playerInfo/ChangeHeadPicView.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/text/Utf8.h"

namespace zentrove {

namespace display = platform::display;
using display::MouseEvent;
using display::TextField;

namespace {

constexpr const char* MODULE_CARD_SHOW = "CModuleCardShow";
constexpr const char* MODULE_VIP = "CModuleVip";
constexpr const char* MODULE_SELECTOR = "CModuleScrollSelector";
constexpr const char* MODULE_EDIT_SIGNATURE = "CModuleEditSignature";
// The big face comes 291 x 437 at full size; the holder shows it at 185 x 277.
constexpr double CARD_FACE_W = 291, CARD_FACE_H = 437, CARD_W = 185, CARD_H = 277, CARD_OFFSET = 6;

void warn(const std::string& what) { CToolLog::o().warn("[PlayerInfoView] " + what); }

std::string lang(const std::string& key, Json params = nullptr) {
    return CToolLanguage::o().getLanguageString(key, std::move(params));
}

std::string titleText(int id) { return lang("TITLE_" + std::to_string(id)); }

// Points into the live account record, so a write through it changes what other readers of that
// record see. It is null without the data module; callers check it and fetch it again inside each
// callback instead of keeping the pointer across a wait.
Json* accountRecord() {
    auto* data = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataUserInfo>(CDataUserInfo::NAME);
    return data ? data->record() : nullptr;
}

// A missing, negative or non-finite level counts as 0, so the conversion to a whole number gets a
// finite positive value.
int vipLevel() {
    const double v = LooseValue::numberOr(LooseValue::field(CEngine::getData(CDataUserVipInfo::NAME), "viplevel"), 0);
    return std::isfinite(v) && v > 0 ? LooseValue::wholeOf(v) : 0;
}

CModulePlayerInfo* playerInfoModule() {
    return CEngine::sharedEngine().moduleManager().getModuleAs<CModulePlayerInfo>(CModulePlayerInfo::NAME);
}

// A level without a table row gives 0, which lets expLine use it as the start of a span without a
// check of its own.
double exptotalOf(int level) {
    const Json row = LevelDataManager::GetLevelInfoByLevelID(level);
    return row.is_null() ? 0 : LooseValue::numberOr(LooseValue::field(row, "exptotal"), 0);
}

}  // namespace

// The exptotal of a level is the experience at which it ends, and that of the level before is
// where it starts. With 100 for level 4 and 300 for level 5, a level 5 player with 150 has 150 to
// go, and the bar gets 204 * 50 / 200 = 51. Level 0 starts from 0. A level without a row gives an
// empty text and no bar.
PlayerInfoView::ExpLine PlayerInfoView::expLine(int level, double exp) {
    const Json row = LevelDataManager::GetLevelInfoByLevelID(level);
    if (row.is_null()) return {};
    const double end = LooseValue::numberOr(LooseValue::field(row, "exptotal"), 0);
    const double start = level > 0 ? exptotalOf(level - 1) : 0;
    const double span = end - start;
    ExpLine line;
    // Experience beyond the end of the level shows 0 to go instead of a negative number.
    line.text = "距下级:" + CToolNumberChange::numberToString(std::max(0.0, end - exp),
                                                              static_cast<double>(CToolNumberChange::EXP_CHANGE_MIN));
    // The check on span prevents a division by zero and keeps the clamp's bounds in order; a table
    // whose totals do not rise leaves the width at 0.
    if (span > 0) line.barWidth = EXP_BAR_WIDTH * std::clamp(exp - start, 0.0, span) / span;
    return line;
}

std::string PlayerInfoView::winRatio(double wins, double total) {
    // Written as a negated comparison so that a NaN total also ends here, together with zero and
    // negative ones. For 2 wins in 3 battles the code below gives 66.67, floored to "66%".
    if (!(total > 0)) return "0%";
    const double percent = std::floor(wins / total * 100);
    return CToolString::numberToText(std::isfinite(percent) ? percent : 0) + "%";
}

// With current 5 and titles 3, 5, 7 the list grows to 0, 3, 5, 7, loses the 5 and gets it back in
// front: 5, 0, 3, 7. With current 0 the leading 0 is taken out and put back, so it is not doubled.
// A reply without an array still offers the current title and 0.
Json PlayerInfoView::titleOrder(int current, const Json& titles) {
    Json list = Json::array({0});
    if (titles.is_array())
        for (const auto& t : titles) list.push_back(LooseValue::whole(t));
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get<int>() == current) {
            // Erasing invalidates the iterator, so the loop has to end right here.
            list.erase(it);
            break;
        }
    list.insert(list.begin(), current);
    return list;
}

PlayerInfoView::PlayerInfoView(DisplayObjectPtr clip, std::shared_ptr<CAccountInfo> userData, bool noEdit)
    : QCpuLayer(NAME), _clip(std::move(clip)), _userData(std::move(userData)), _noEdit(noEdit) {
    // The other methods use _userData without a check, so a missing one is replaced by a default
    // record.
    if (!_userData) _userData = std::make_shared<CAccountInfo>();
}

PlayerInfoView::~PlayerInfoView() = default;

// Searches the whole tree under the clip, so a part may sit at any depth; callers have to allow
// for a null result.
PlayerInfoView::DisplayObjectPtr PlayerInfoView::part(const std::string& name) const {
    return display::findDescendant(_clip, name);
}

void PlayerInfoView::_setText(const std::string& name, const std::string& text) {
    // A part that is missing and one that is no text field end alike in a null cast: a warning,
    // and the rest of the profile is still filled.
    if (auto tf = std::dynamic_pointer_cast<TextField>(part(name))) CFontUtils::setEmbeddedFonts(*tf, text);
    else warn("the art lacks the text " + name);
}

void PlayerInfoView::onInitialize() {
    // Without art nothing is wired or subscribed, which is why onDispose tests _onAnyTap before it
    // removes it.
    if (!_clip) {
        warn("made without its art");
        return;
    }
    addChild(_clip);
    const CAccountInfo& u = *_userData;
    _showCard();
    _showHead(u.headpic);
    _setText("rank", titleText(static_cast<int>(u.titleid)));
    _setText("player_name", u.nickname);
    _setText("level", CToolString::numberToText(u.level));
    const ExpLine exp = expLine(LooseValue::wholeOf(u.level), u.exp);
    _setText("exp", exp.text);
    if (auto mask = display::findDescendant(part("exeBar"), "maskMC")) mask->setWidth(exp.barWidth);
    _setText("victory_ratio_value", winRatio(u.battlewin, u.battletotal));
    _setText("signature_content", u.signature);
    // Frames count from 1, so gender 0 shows frame 1 and gender 1 shows frame 2, on the icon and
    // its background alike.
    const int sexFrame = LooseValue::wholeOf(u.gender) + 1;
    for (const char* name : {"sexMC", "sexBG"})
        if (auto clip = std::dynamic_pointer_cast<display::MovieClip>(part(name))) clip->gotoAndStop(sexFrame);
    const Json server = ServerManager::getCurrentServer();
    _setText("serverName",
             lang("PLAYER_INFO_4", {{"value1", LooseValue::text(LooseValue::field(server, "servername"))}}));
    _showRanking();

    // Added after the clip, so the picker lies above the profile's art. Everything that uses
    // _picker checks it, since art without this part leaves it null.
    if (auto pickerClip = part("changeHeadPicMC")) {
        _picker = std::make_shared<ChangeHeadPicView>(pickerClip);
        addChild(_picker);
    } else {
        warn("the art lacks changeHeadPicMC; no head picker");
    }
    if (auto* holder = dynamic_cast<display::DisplayObjectContainer*>(part("flagContainer").get())) {
        // Whatever the art placed in the container goes first, or it would stay visible beneath
        // the badge.
        holder->removeChildren();
        holder->addChild(std::make_shared<LadderBadgeSprite>(u.ladderBadge));
    }
    _wireButtons();

    auto& bus = CEventBus::sharedBus();
    // Sent by the signature editor after a successful save, so the profile changes without being
    // opened again.
    _bus.listen(bus, CEventConsts::KUserSignatureUpdate, [wrapped = _guard.wrap([this](const Json& text) {
                    _setText("signature_content", LooseValue::text(text));
                })](platform::Event&, const Json& data) mutable { wrapped(data); });
    _bus.listen(bus, UPDATE_HEAD, [wrapped = _guard.wrap([this](const Json& data) {
                    const Json& pic = LooseValue::field(data, "pic");
                    if (pic.is_string() && !pic.get<std::string>().empty()) _showHead(pic.get<std::string>());
                    else warn("a head update without a picture: " + data.dump());
                    // Runs for a bad update too: the picker closes whether or not a new head could
                    // be shown.
                    if (_picker) _picker->hide();
                })](platform::Event&, const Json& data) mutable { wrapped(data); });
}

// Places the CardView first and fills it later. An ordinary card is drawn at once from the card
// table, while a hero card waits for its hero data and is drawn when that reply comes. A card
// without a table row gets a blank face and no click.
void PlayerInfoView::_showCard() {
    auto* holder = dynamic_cast<display::DisplayObjectContainer*>(part("favoritePos").get());
    if (!holder) {
        warn("the art lacks favoritePos; no favourite card");
        return;
    }
    _card = std::make_shared<CardView>();
    _card->setName("favoriteCard");
    // The two factors differ slightly, 185 / 291 = 0.636 across and 277 / 437 = 0.634 down, so
    // each axis has its own.
    _card->setScaleX(CARD_W / CARD_FACE_W);
    _card->setScaleY(CARD_H / CARD_FACE_H);
    _card->setX(CARD_OFFSET);
    _card->setY(CARD_OFFSET);
    holder->addChild(_card);
    const int cardid = static_cast<int>(_userData->favoritecard);
    Card card;
    if (!card.initWithCardid(cardid)) {
        warn("the favourite card " + std::to_string(cardid) + " has no card-table row; a blank face is shown");
        _card->refreshWithData(std::nullopt);
        return;
    }
    if (card.intValue("cardtype") == static_cast<int>(CGameConsts::CARD_TYPE_HERO)) {
        // The local card is gone when the reply comes, so the lambda carries its JSON and rebuilds
        // the card from it before adding the hero data.
        FriendQueries::getHeroCardInfo(_guard.wrap([this, record = card.toJson()](const Json& hero) {
            Card c = Card::fromJson(record);
            c.initWithData(hero);
            _drawCard(c.toJson());
        }));
        return;
    }
    _drawCard(card.toJson());
}

// The click listener keeps its own copy of the record and does not use the view, so the card
// module opens with the same data that was drawn here, hero data included.
void PlayerInfoView::_drawCard(const Json& record) {
    if (!_card) return;
    const Card card = Card::fromJson(record);
    _card->refreshWithData(card);
    _onCard = platform::listener([record] { CEngine::enterModule(MODULE_CARD_SHOW, {{"card", record}}); });
    _card->addEventListener(MouseEvent::CLICK, _onCard);
    addOpenSound(*_card);
}

// Serves both the first display and later head updates. The loader is made once and reused, so an
// update changes the picture in place instead of stacking a second loader in the holder.
void PlayerInfoView::_showHead(const std::string& pic) {
    auto* holder = dynamic_cast<display::DisplayObjectContainer*>(part("head_photo_position").get());
    if (!holder) {
        warn("the art lacks head_photo_position; no head");
        return;
    }
    if (!_head) {
        _head = std::make_shared<HeadImageLoader>(HEAD_SIZE, HEAD_SIZE);
        _head->setName("headPicture");
        holder->addChild(_head);
    }
    // An empty name leaves the loader as it is: blank on the first call, with the earlier picture
    // after that.
    if (pic.empty()) return;
    _head->setVip(vipLevel());
    _head->setImageSource(pic);
    // The frame comes with the picture: looked for once it has had its turn.
    _timers.after(0, [this] {
        auto frame = _head ? _head->getVipMC() : nullptr;
        if (!frame || !frame->visible()) return;
        if (!_onVip) _onVip = platform::listener([] { CEngine::enterModule(MODULE_VIP); });
        frame->addEventListener(MouseEvent::CLICK, _onVip);
        addClickSound(*frame);
    });
}

void PlayerInfoView::_showRanking() {
    FriendQueries::requestFriendRank(_guard.wrap([this](const Json& reply) {
        _setText("scoreTxt", LooseValue::text(LooseValue::field(reply, "score")));
        const int rank = LooseValue::whole(LooseValue::field(reply, "rank"));
        // Rank 0 stands for no rank: it takes the other language text, filled with NO_RANK_PLACE,
        // 10000.
        _setText("rankTxt", rank != 0 ? lang("PLAYER_INFO_2", {{"value1", rank}})
                                      : lang("PLAYER_INFO_3", {{"value1", NO_RANK_PLACE}}));
    }),
                                     _userData->uid);
}

// Stores each listener in a member and registers it on its button by name. A button the art lacks
// is logged and skipped, and the others still work.
void PlayerInfoView::_wireButtons() {
    _onClose = platform::listener([] { CEngine::exitModule(CModulePlayerInfo::NAME); });
    _onEditSig = platform::listener([this] {
        auto tf = std::dynamic_pointer_cast<TextField>(part("signature_content"));
        // Takes the text on show, which may have been updated since the view was made; the value
        // in _userData serves when the field is missing.
        CEngine::enterModule(MODULE_EDIT_SIGNATURE, tf ? Json(tf->text()) : Json(_userData->signature));
    });
    _onChangeName = platform::listener([this] { _openNicknameBox(); });
    _onEditHead = platform::listener([this](platform::Event& e) {
        e.stopPropagation();
        if (_picker) _picker->show();
    });
    _onChangeTitle = platform::listener([this] { _changeTitle(); });
    const std::pair<const char*, platform::Listener*> buttons[] = {{"close_button", &_onClose},
                                                                   {"editSigBtn", &_onEditSig},
                                                                   {"changeName", &_onChangeName},
                                                                   {"editHeadBtn", &_onEditHead},
                                                                   {"changeTitleBtn", &_onChangeTitle}};
    for (const auto& [name, fn] : buttons) {
        auto b = part(name);
        if (!b) {
            warn(std::string("the art lacks the button ") + name);
            continue;
        }
        b->addEventListener(MouseEvent::CLICK, *fn);
        // Opened from a battle the profile only shows: nothing on it changes the player.
        const bool editing = std::string(name) != "close_button";
        b->setVisible(!(_noEdit && editing));
    }
    // While the picker is open any tap on the profile only closes it; one inside the picker goes on to its slot.
    _onAnyTap = platform::listener([this](platform::Event& e) {
        if (!_picker || !_picker->isShow()) return;
        auto* target = dynamic_cast<display::DisplayObject*>(e.target());
        const bool inPicker = target && (target == _picker.get() || _picker->contains(target));
        // Hidden before the event travels on. A tap on the head button with the picker open
        // therefore closes it and stops there; were it let through, that button's listener would
        // open the picker again at once.
        _picker->hide();
        if (!inPicker) e.stopImmediatePropagation();
    });
    // The last argument asks for the capture phase, so this listener hears a tap before the
    // buttons below it do and can still hold it back.
    addEventListener(MouseEvent::CLICK, _onAnyTap, true);
}

// Four steps, each started by the one before: fetch the titles, open the selector with them, send
// the chosen id, show the result. The options and the callback are members, so they outlive this
// method while the selector is open.
void PlayerInfoView::_changeTitle() {
    auto* module = playerInfoModule();
    if (!module) return;
    module->getTitles(_guard.wrap([this](const Json& reply) {
        const Json order = titleOrder(static_cast<int>(_userData->titleid), LooseValue::field(reply, "titles"));
        _titleOptions = std::make_shared<Json>(Json::array());
        bool first = true;
        for (const auto& id : order) {
            // titleOrder puts the current title first, so marking the first entry marks the title
            // in use.
            _titleOptions->push_back({{"text", titleText(id.get<int>())}, {"value", id}, {"isSelected", first}});
            first = false;
        }
        _titleChoice = ParamRef::callback(_guard.wrap([this](const Json& option) {
            // Looked up again because the choice may come long after the list was asked for, and
            // the module may be gone by then.
            auto* m = playerInfoModule();
            if (!m) return;
            m->changeTitle(LooseValue::whole(LooseValue::field(option, "value")), _guard.wrap([this](const Json& done) {
                // The title shown is the one the server reports back in setInfo, not the one that
                // was tapped.
                const int id = LooseValue::whole(LooseValue::field(LooseValue::field(done, "setInfo"), "titleid"));
                const std::string text = titleText(id);
                _setText("rank", text);
                CEventBus::sharedBus().dispatchEventWith(UPDATE_TITLE, false, {{"title", text}});
            }));
        }));
        CEngine::enterModule(MODULE_SELECTOR,
                             {{"data", ParamRef::ref(_titleOptions)}, {"callback", ParamRef::ref(_titleChoice)}});
    }));
}

void PlayerInfoView::_openNicknameBox() {
    // Two states bar a second box: one already open, and one whose class is still loading. Without
    // the flag, two quick taps would load and add two.
    if (_nicknameBox || _nicknameAsked) return;
    _nicknameAsked = true;
    CClass::getClassAsync(NICKNAME_CLASS, NICKNAME_BUNDLE, nullptr, _guard.wrap([this](const CClass::ClassRef& cls) {
        // Cleared before the result is checked, so after a failed load the button can be tried
        // again.
        _nicknameAsked = false;
        auto box = cls ? cls->create() : nullptr;
        if (!box) {
            warn(std::string("no ") + NICKNAME_CLASS + " in " + NICKNAME_BUNDLE + "; no rename");
            return;
        }
        box->setName("nicknameBox");
        _nicknameBox = box;
        const Json* account = accountRecord();
        if (auto input = std::dynamic_pointer_cast<TextField>(display::findDescendant(box, "inputText"))) {
            input->setType("input");
            CFontUtils::setEmbeddedFonts(*input,
                                         account ? LooseValue::text(LooseValue::field(*account, "nickname")) : "");
        }
        _onNameOk = platform::listener([this] { _confirmNickname(); });
        _onNameCancel = platform::listener([this] { _closeNicknameBox(); });
        for (const auto& [name, fn] : {std::pair{"okBtn", &_onNameOk}, std::pair{"cancelBtn", &_onNameCancel}}) {
            if (auto b = display::findDescendant(box, name)) {
                b->addEventListener(MouseEvent::CLICK, *fn);
                addClickSound(*b);
            }
        }
        addChild(box);
    }));
}

void PlayerInfoView::_closeNicknameBox() {
    // Emptying _nicknameBox is what lets _openNicknameBox work again; the check makes a second
    // call harmless.
    if (!_nicknameBox) return;
    removeChild(_nicknameBox);
    _nicknameBox.reset();
}

void PlayerInfoView::_confirmNickname() {
    auto input = _nicknameBox ? std::dynamic_pointer_cast<TextField>(display::findDescendant(_nicknameBox, "inputText"))
                              : nullptr;
    const std::string name = CToolString::trim(input ? input->text() : "");
    // Counts UTF-16 units after trimming, so surrounding blanks are free and a character outside
    // the basic plane, such as many emoji, counts as two.
    if (platform::utf16Length(name) > MAX_NAME_UNITS) {
        MessageBox::popWithData("昵称不能超过六个字哦");
        return;
    }
    const Json* account = accountRecord();
    const std::string current = account ? LooseValue::text(LooseValue::field(*account, "nickname")) : "";
    // An unchanged name sends nothing and costs nothing; the question's callback just closes the
    // box.
    if (name == current) {
        QuestionBox::popWithData("您本次没有进行修改，是否放弃修改？", _guard.wrap([this] { _closeNicknameBox(); }));
        return;
    }
    QuestionBox::popWithData("确定要花费1000晶钻修改昵称？", _guard.wrap([this, name] {
        // The balance is read when the question is answered, since it may change while it is open.
        // With 999 diamonds the dialog appears and the box stays; with 1000 the request goes out.
        const Json* a = accountRecord();
        const double diamond = a ? LooseValue::numberOr(LooseValue::field(*a, "diamond"), 0) : 0;
        if (diamond < RENAME_COST) {
            NoMoneyDialog::popNoDiamondDialog();
            return;
        }
        _sendNickname(name);
    }));
}

void PlayerInfoView::_sendNickname(const std::string& name) {
    // The reply callback shares ownership of the hold, so it lasts beyond this method. The
    // callback releases it before looking at the reply, so a refusal does not leave the loading
    // state on.
    auto hold = std::make_shared<LoadingHold>(LoadingHold::enter());
    CRemoteCall::o().request(ROUTE_NICKNAME, {{"nickname", name}}, _guard.wrap([this, hold, name](const Json& reply) {
        hold->exit();
        if (!reply.is_object() || NetWorkCheckUtil::checkObjectData(reply)) {
            // Nothing shown: the box stays for another try.
            warn("the rename was refused: " + LooseValue::text(reply));
            return;
        }
        // Status -2 and -1 each show a message and leave the box open for another name; any other
        // status is taken as success. The new name then goes to the label, to _userData and to the
        // account record, which the next rename compares with and fills its field from.
        const int status = LooseValue::whole(LooseValue::field(reply, "status"));
        if (status == -2) {
            MessageBox::popWithData("输入的用户名不正确！");
        } else if (status == -1) {
            MessageBox::popWithData("该昵称已被他人占用，请修改！");
        } else {
            MessageBox::popWithData("修改成功！");
            _setText("player_name", name);
            _userData->nickname = name;
            // Set on the record itself; the account push that follows tells the rest.
            if (Json* account = accountRecord()) (*account)["nickname"] = name;
            _closeNicknameBox();
        }
    }));
}

// Pending callbacks, timers and bus listeners are ended first, because they use the members
// released below.
void PlayerInfoView::onDispose() {
    _guard.reset();
    _timers.cancelAll();
    _bus.clear();
    if (_onAnyTap) removeEventListener(MouseEvent::CLICK, _onAnyTap, true);
    _nicknameBox.reset();
    _picker.reset();
    _head.reset();
    _card.reset();
    _clip.reset();
}

}  // namespace zentrove
