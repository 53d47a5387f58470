#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"
#include "platform/Json.h"
#include "platform/Subscription.h"

namespace zentrove {

class DifficultyLevelItem;

// The difficulty choice of a story level: its name, the player's energy, the
// three difficulties with their boxes, conditions and challenges, the hidden
// condition, and the drama, card, shop, energy and close buttons.
class ChooseHardView : public QCpuLayer {
public:
    static constexpr const char* LAYER_NAME = "ChooseHardView";
    static constexpr double BAR_WIDTH = 220;
    // From this player level on a difficulty opens once the one below has been passed.
    static constexpr int OPEN_LEVEL = 7;

    ChooseHardView(platform::display::DisplayObjectPtr mc, int chapter, int level, int passed);

    int chapter() const { return _chapter; }
    int level() const { return _level; }
    int passedDifficulty() const { return _passed; }

    // The width of the energy bar's mask for an energy.
    static double barWidth(double energy);
    // Whether a difficulty's panel takes taps, for the player's level and the passed difficulty.
    static bool isOpen(int difficulty, int playerLevel, int passed);
    // "c-l", two spaces and the level's title.
    static std::string levelName(int chapter, int level);
    // The level's hidden condition; empty when it has none (no key, or "NULL").
    static std::string hiddenCondition(int chapter, int level);

    platform::display::DisplayObject* part(const std::string& path) const;
    DifficultyLevelItem* item(int difficulty) const;

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void showEnergy();
    void wire(const std::string& path, std::function<void()> action);
    void close();
    // The shop and card buttons' glows go with the panel.
    void removeGlows();
    void onClose();
    void onDrama();
    void onCard();
    void onShop();
    void onBuyEnergy();

    platform::display::DisplayObjectPtr _mc;
    int _chapter, _level, _passed;
    std::array<std::shared_ptr<DifficultyLevelItem>, 3> _items;
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _clicks;
    platform::Subscription _onUserInfo;
};

}  // namespace zentrove
