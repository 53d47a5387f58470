#pragma once
#include <cstdint>
#include <string>

#include "engine/module/CDataModuleBase.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"

namespace zentrove {

// How often the player has taken each owned card into a duel, by owned-card id,
// plus "lastUploadTime" (ms since the epoch). Kept per account in the local store
// and uploaded to the game server about once a day.
class CDataCardStatistics : public CDataModuleBase {
public:
    static constexpr const char* KEY_PREFIX = "user_card_statistics_";
    static constexpr const char* LAST_UPLOAD = "lastUploadTime";
    static constexpr const char* ROUTE = "main.cardHandler.updateCardStatsticInfo";
    static constexpr double UPLOAD_PERIOD_MS = 86400000;

    CDataCardStatistics() : CDataModuleBase("CDataCardStatistics") {}

    Json getData(const Params& params = nullptr) override;
    // Holds the map and stores it.
    void setData(const Json& data, const Params& params = nullptr) override;

    const std::string& storeKey() const { return _key; }
    bool uploadScheduled() const { return _timer != 0; }
    bool uploading() const { return _uploading; }

protected:
    void onInit(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void upload();
    void uploaded(const Json& sent, const Json& reply);
    void schedule();
    void cancel();
    void store();
    static int64_t now();

    std::string _key;
    bool _canStore = false;
    bool _uploading = false;
    CToolDataStore::Value _map = std::make_shared<Json>(Json::object());
    platform::TimerId _timer = 0;
    // The upload's wait, and the guard of its reply.
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
