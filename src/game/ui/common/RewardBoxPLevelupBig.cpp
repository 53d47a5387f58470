/*
 * Builds the level-up panel from the account record held by the engine and the player level table.
 * popWithData sets the vertical style before it queues the box. onInitialize reads the record and
 * fills the panel, with riseText comparing two table rows for the line about what the level
 * brings. The art's bg part stays hidden until the dialog's entry is complete, and the base class
 * is told of that a little later.
 */
#include "game/ui/common/RewardBoxPLevelupBig.h"

#include <charconv>
#include <cmath>

#include "engine/engine/CEngine.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "game/data/level/LevelDataManager.h"
#include "game/ui/common/RewardDialogArt.h"
#include "game/ui/common/RewardItem.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

namespace display = platform::display;

namespace {

// A column of numbers written as text; a missing column counts 0, one that is no number too (logged).
double column(const Json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) return 0;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) {
        const auto& s = it->get_ref<const std::string&>();
        double v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole text has to be a number: "12" gives 12, while "12a" stops early, is logged and
        // counts 0.
        if (ec == std::errc() && end == s.data() + s.size()) return v;
    }
    CToolLog::o().warn(
        std::string("player level table: the column ").append(key).append(" is no number: ").append(it->dump()));
    return 0;
}

std::string numberText(double v) {
    // Whole numbers are written without a decimal part, so 5.0 becomes "5". Below 9e15 a double
    // holds each whole number exactly and the cast to int64_t can't overflow. Other values are
    // written as JSON.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15) return std::to_string(static_cast<int64_t>(v));
    Json j = v;
    return j.dump();
}

}  // namespace

RewardBoxPLevelupBig::RewardBoxPLevelupBig(std::function<void()> onConfirm) : _onConfirm(std::move(onConfirm)) {}

std::shared_ptr<RewardBoxPLevelupBig> RewardBoxPLevelupBig::popWithData(std::function<void()> onConfirm) {
    auto box = std::make_shared<RewardBoxPLevelupBig>(std::move(onConfirm));
    box->_setDialogStyle(STYLE_VERTICAL);
    QELDialogQueue::o().AddQueue(box);
    return box;
}

std::optional<std::string> RewardBoxPLevelupBig::riseText(int level) {
    const auto now = LevelDataManager::GetLevelInfoByLevelID(level);
    const auto before = LevelDataManager::GetLevelInfoByLevelID(level - 1);
    if (!now.is_object() || !before.is_object()) return std::nullopt;
    const double cost = column(now, "cost") - column(before, "cost");
    const double friends = column(now, "friends") - column(before, "friends");
    const double map = column(now, "map") - column(before, "map");
    // The first column that grew wins, in the order cost, friends, map. If cost goes from 20 to 22
    // and friends from 10 to 11, the line is the AD1 text followed by 2, and friends goes
    // unmentioned.
    if (cost > 0) return RewardDialogArt::lang("REWARDBOX_LEVELUP_AD1") + numberText(cost);
    if (friends > 0) return RewardDialogArt::lang("REWARDBOX_LEVELUP_AD2") + numberText(friends);
    if (map > 0) return RewardDialogArt::lang("REWARDBOX_LEVELUP_AD3", {{"value1", numberText(map)}});
    return std::nullopt;
}

void RewardBoxPLevelupBig::onInitialize() {
    addChild(RewardDialogArt::backdrop());
    _msgboxMC = RewardDialogArt::create("messagebox.levelup");
    addChild(_msgboxMC);
    if (auto bg = RewardDialogArt::part(_msgboxMC, "bg")) bg->setVisible(false);
    const auto user = CEngine::getData("CDataUserInfo");
    int level = 0;
    std::string nickname, headpic;
    if (user.is_object()) {
        // idValue takes a number or numeric text, so 12 and "12" both show Lv12, with Lv11 as the
        // previous level. A value it can't read counts as level 0.
        if (auto it = user.find("level"); it != user.end())
            level = static_cast<int>(RewardItem{"level", *it}.idValue().value_or(0));
        if (auto it = user.find("nickname"); it != user.end() && it->is_string()) nickname = it->get<std::string>();
        if (auto it = user.find("headpic"); it != user.end() && it->is_string()) headpic = it->get<std::string>();
    } else {
        CToolLog::o().warn("level-up panel without the player's account record");
    }
    RewardDialogArt::setText(RewardDialogArt::text(_msgboxMC, "panel/level"), "Lv" + std::to_string(level));
    RewardDialogArt::setText(RewardDialogArt::text(_msgboxMC, "panel/prevLevel"), "Lv" + std::to_string(level - 1));
    RewardDialogArt::setText(RewardDialogArt::text(_msgboxMC, "panel/mName"), nickname);
    if (auto avatar = std::dynamic_pointer_cast<display::DisplayObjectContainer>(
            RewardDialogArt::part(_msgboxMC, "panel/avatar"))) {
        auto head = std::make_shared<QCpuImageLoader>("head");
        head->setScaleX(0.8);
        head->setScaleY(0.8);
        avatar->addChild(head);
        head->setImageSource(headpic);
    }
    // Without a rise, info2 is not written and stays as the art has it.
    if (auto rise = riseText(level)) RewardDialogArt::setText(RewardDialogArt::text(_msgboxMC, "panel/info2"), *rise);
    if (auto info = RewardDialogArt::text(_msgboxMC, "panel/info")) CFontUtils::setEmbeddedFonts(*info);
}

void RewardBoxPLevelupBig::showMessage() {
    CSoundManager::getInstance().playSoundByName("sfx_player_levelup");
    QELDialogBase::showMessage();
}

void RewardBoxPLevelupBig::onDialogEntryComplete() {
    if (auto bg = RewardDialogArt::part(_msgboxMC, "bg")) bg->setVisible(true);
    // The base class hears of the finished entry only after this delay, when bg is already
    // visible. The lambda holds a bare this, which does not keep the dialog alive, so it goes
    // through _guard.
    platform::TweenLib::delayedCall(0.3, _guard.wrap([this] { QELDialogBase::onDialogEntryComplete(); }));
}

void RewardBoxPLevelupBig::closeDialog() {
    // Runs at most once, as the member is emptied first; the base class closes the dialog
    // afterwards.
    if (auto cb = std::exchange(_onConfirm, nullptr)) cb();
    QELDialogBase::closeDialog();
}

}  // namespace zentrove
