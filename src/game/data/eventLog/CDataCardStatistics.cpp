/*
 * Holds one account's card-use counts, saves them when they change and uploads them to the server.
 * onInit loads the map and starts an upload if the last is a day or more old. upload() sends a
 * snapshot, and uploaded() takes that snapshot off the counts, saves what is left and schedules
 * the next round. _uploading lets one request run at a time, and leaving cancels both the timer
 * and the reply.
 */
#include "game/data/eventLog/CDataCardStatistics.h"

#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "platform/Runtime.h"

namespace zentrove {

int64_t CDataCardStatistics::now() { return platform::wallClockMillis(); }

void CDataCardStatistics::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    const Json auth = CEngine::getData("CDataAuth");
    const std::string uid = auth.is_object() && auth.contains("uid") ? TableValue::text(auth["uid"]) : "";
    _uploading = false;
    if (uid.empty()) {
        // Without the account the map would be shared by every player of the device.
        CToolLog::o().error("card statistics: no uid in CDataAuth; counts are kept for this run only");
        _key.clear();
        // Turns store() into a no-op for this run.
        _canStore = false;
        _map = std::make_shared<Json>(Json{{LAST_UPLOAD, now()}});
        return;
    }
    _key = KEY_PREFIX + uid;
    _canStore = true;
    auto stored = loadData(_key);
    if (!stored || !stored->is_object()) {
        if (stored) CToolLog::o().warn("card statistics under " + _key + " are not an object; starting anew");
        _map = std::make_shared<Json>(Json{{LAST_UPLOAD, now()}});
        store();
        schedule();
        return;
    }
    _map = stored;
    auto last = _map->contains(LAST_UPLOAD) ? TableValue::number((*_map)[LAST_UPLOAD]) : std::nullopt;
    // A missing or unreadable time counts as overdue.
    if (!last || static_cast<double>(now()) - *last >= UPLOAD_PERIOD_MS) upload();
}

void CDataCardStatistics::onExit(const Params& params) {
    cancel();
    CDataModuleBase::onExit(params);
}

void CDataCardStatistics::onDestroy(const Params& params) {
    cancel();
    CDataModuleBase::onDestroy(params);
}

// Null outside the gaming state, when no account's map is loaded.
Json CDataCardStatistics::getData(const Params&) { return isInit() ? *_map : Json(); }

void CDataCardStatistics::setData(const Json& data, const Params&) {
    if (!isInit() || !data.is_object()) {
        CToolLog::o().warn("card statistics not entered or not an object; kept as they were");
        return;
    }
    // A new object instead of a change in place, so a value handed to the store earlier is not
    // altered.
    _map = std::make_shared<Json>(data);
    store();
}

void CDataCardStatistics::store() {
    if (_canStore) saveData(_map, _key);
}

void CDataCardStatistics::schedule() {
    if (!platform::Runtime::current()) return;
    // One wait at a time: an earlier one would start an extra upload.
    _timers.cancel(_timer);
    _timer = _timers.after(UPLOAD_PERIOD_MS, [this] {
        _timer = 0;
        upload();
    });
}

void CDataCardStatistics::cancel() {
    _timer = 0;
    // The reply that would clear this flag is dropped below, and a flag left set would block later
    // uploads.
    _uploading = false;
    // A reply still on its way finds nobody.
    _timers.cancelAll();
}

void CDataCardStatistics::upload() {
    // A second request now would send the same counts again.
    if (_uploading) return;
    // The two lists run in parallel: times[i] belongs to ids[i]. With no counts both go out empty,
    // and a successful reply still renews the upload time.
    Json ids = Json::array();
    Json times = Json::array();
    Json sent = Json::object();
    for (auto it = _map->begin(); it != _map->end(); ++it) {
        if (it.key() == LAST_UPLOAD) continue;
        auto n = TableValue::number(it.value());
        const long long count = n ? TableValue::wholeInt(*n) : 0;
        ids.push_back(it.key());
        times.push_back(count);
        sent[it.key()] = count;
    }
    _uploading = true;
    CRemoteCall::o().request(ROUTE, {{"cardorderids", ids}, {"usedtimes", times}},
                             _timers.wrap([this, sent](const Json& reply) { uploaded(sent, reply); }));
}

void CDataCardStatistics::uploaded(const Json& sent, const Json& reply) {
    _uploading = false;
    if (reply.is_object() && reply.contains("errcode")) {
        // The counts stay, with the time of the last upload that went through,
        // so the next start after the day has passed sends them again.
        CToolLog::o().warn(std::string("card statistics upload failed: ").append(reply.dump()));
        store();
        return;
    }
    // Uses counted while the upload was on its way were not in it: they stay.
    Json fresh = {{LAST_UPLOAD, now()}};
    for (auto it = _map->begin(); it != _map->end(); ++it) {
        if (it.key() == LAST_UPLOAD) continue;
        auto n = TableValue::number(it.value());
        const long long held = n ? TableValue::wholeInt(*n) : 0;
        // An id first used after the upload began is not in sent, so its whole count stays.
        const long long was = sent.contains(it.key()) ? sent[it.key()].get<long long>() : 0;
        // Held 5 and sent 3 keeps 2; held 3 and sent 3 drops the id, so the map holds only uses
        // not yet uploaded.
        if (held > was) fresh[it.key()] = held - was;
    }
    _map = std::make_shared<Json>(std::move(fresh));
    store();
    schedule();
}

}  // namespace zentrove
