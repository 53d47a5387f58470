#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/OwnedTimers.h"

namespace zentrove {

// Loads and releases the per-duel art of the battle movie (soldier and hero
// atlases of both sides, the battlefield texture) in one asset group. A load
// that does not end within its time-out, or ends with a file missing, still
// calls back (with false) so its caller can play the hit without the movie.
class BattleMovieLoadController {
public:
    static constexpr const char* GROUP = "BattleMC_battleMovie2";
    static constexpr double LOAD_TIMEOUT_MS = 10000;
    // loaded: every file of the list is in memory.
    using Callback = std::function<void(bool loaded)>;

    static BattleMovieLoadController& o();

    // The atlas file of a soldier or hero id for a side: 1 the left (the player's), 2 the right.
    // Ids without a row take the lookup's fallback row, so the file is the one the sprites ask for.
    static std::string soldierAtlasFile(const std::string& soldierId, int side);
    static std::string heroAtlasFile(const std::string& heroId, int side);
    // Drops the instance and any load on its way (tests).
    static void reset();

    const std::vector<std::string>& assets() const { return _assets; }
    void setAssets(std::vector<std::string> assets) { _assets = std::move(assets); }
    bool hasLoaded() const { return _hasLoaded; }
    void setHasLoaded(bool loaded) { _hasLoaded = loaded; }
    // A load is on its way.
    bool loading() const { return _loading; }

    // Calls back at once when the list is loaded already or empty. Otherwise
    // loads the list; a call while a load is on its way waits for that load.
    void loadAssets(Callback callback = nullptr, double timeoutMs = LOAD_TIMEOUT_MS);
    // Releases the group; a load on its way ends with false.
    void disposeAssets();

private:
    BattleMovieLoadController() = default;
    void onProgress(double ratio);
    // Ends the load on its way: every waiting caller once, late reports ignored.
    void finish(bool loaded);
    void fail(const std::string& why);

    std::vector<std::string> _assets;
    bool _hasLoaded = false;
    bool _loading = false;
    std::vector<Callback> _waiting;
    // The time-out and the queue's reports of the load on its way.
    platform::OwnedTimers _load;
};

}  // namespace zentrove
