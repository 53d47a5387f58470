/*
 * Loads the battle movie's art as one asset group and tells each waiting caller whether all of it
 * arrived. loadAssets queues the list, and the queue's reports come back through onProgress.
 * Success, a missing file, the time-out and a release in mid-load all meet in finish, which stops
 * the timer and the reports before it calls anyone back.
 */
#include "game/ui/battleMovie/BattleMovieLoadController.h"

#include <memory>
#include <stdexcept>

#include "engine/asset/AssetGroupManager.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/battleMovie/CSoldierAnimManager.h"

namespace zentrove {

namespace {
std::unique_ptr<BattleMovieLoadController>& slot() {
    static std::unique_ptr<BattleMovieLoadController> instance;
    return instance;
}
}  // namespace

BattleMovieLoadController& BattleMovieLoadController::o() {
    if (!slot()) slot().reset(new BattleMovieLoadController());
    return *slot();
}

void BattleMovieLoadController::reset() { slot().reset(); }

std::string BattleMovieLoadController::soldierAtlasFile(const std::string& soldierId, int side) {
    const std::string set =
        LooseValue::text(LooseValue::field(CSoldierAnimManager::getSoldierAnimByID(soldierId), "animset"));
    return "B_s_" + set + "_" + std::to_string(side) + ".xml";
}

std::string BattleMovieLoadController::heroAtlasFile(const std::string& heroId, int side) {
    // A hero id without a hero row plays the default hero: its atlas is the one to load.
    return "B_h_" + CSoldierAnimManager::heroAnimSet(heroId) + "_" + std::to_string(side) + ".xml";
}

void BattleMovieLoadController::loadAssets(Callback callback, double timeoutMs) {
    // An empty list counts as loaded, so a battle without art gets true at once and the flag stays
    // set.
    if (_hasLoaded || _assets.empty()) {
        _hasLoaded = true;
        if (callback) callback(true);
        return;
    }
    // The callback is stored before the loading check, so a second caller shares the load on its
    // way. Its own time-out is not used; the first caller's runs on.
    _waiting.push_back(std::move(callback));
    if (_loading) return;
    _loading = true;
    auto& groups = AssetGroupManager::o();
    try {
        groups.enqueueInGroup(GROUP, _assets);
    } catch (const std::invalid_argument& e) {
        fail(std::string("the list holds a path without a name: ") + e.what());
        return;
    }
    // Armed before the queue starts: if the queue reports 1 at once, finish can cancel this timer.
    // Armed afterwards, it would log a failure for a load that had already ended.
    _load.after(timeoutMs, [this, timeoutMs] {
        fail(std::string("the files did not arrive within ")
                 .append(std::to_string(static_cast<long>(timeoutMs)))
                 .append(" ms"));
    });
    // The queue may report 1 at once, before this call returns.
    groups.loadQueue(_load.wrap([this](double ratio) { onProgress(ratio); }));
}

void BattleMovieLoadController::onProgress(double ratio) {
    if (ratio < 1 || !_loading) return;
    const auto& groups = AssetGroupManager::o();
    std::string missing;
    // A ratio of 1 does not prove that each file arrived, so every path must have a record in this
    // group.
    for (const auto& path : _assets) {
        const AssetsData* record = groups.loadedAsset(path);
        if (record && record->hasGroup(GROUP)) continue;
        if (!missing.empty()) missing += ", ";
        missing += path;
    }
    if (!missing.empty()) {
        fail("files not loaded: " + missing);
        return;
    }
    _hasLoaded = true;
    finish(true);
}

void BattleMovieLoadController::fail(const std::string& why) {
    CToolLog::o().error("[BattleMovieLoadController] " + why + "; the hits play without the battle movie");
    finish(false);
}

void BattleMovieLoadController::finish(bool loaded) {
    _load.cancelAll();
    _loading = false;
    // Moved out first, so a callback that calls loadAssets again fills a new list, not the one
    // being walked.
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& cb : waiting)
        if (cb) cb(loaded);
}

void BattleMovieLoadController::disposeAssets() {
    AssetGroupManager::o().disposeAssetsByGroup(GROUP);
    _hasLoaded = false;
    // The list was the battle's: a later load outside a battle has nothing to fetch.
    _assets.clear();
    if (!_loading) return;
    CToolLog::o().info("[BattleMovieLoadController] the files were released while they loaded");
    finish(false);
}

}  // namespace zentrove
