#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "game/ui/heroCard/tree/HeroCardSkillTreeNode.h"

namespace zentrove {

// The skill information dialog: the skill's name and effect, whether it is
// full or locked, and for a locked skill its requirements, each marked done
// or not.
class CardHeroShowSkillInfo : public QCpuLayer {
public:
    static constexpr const char* NAME = "CardHeroShowSkillInfo";
    static constexpr const char* CLASS_NAME = "heroskill.intro.dialog";
    static constexpr uint32_t FULL_COLOR = 0x00FF00;
    static constexpr uint32_t LOCK_COLOR = 0xFF0000;
    static constexpr uint32_t MET_COLOR = 0x00CC00;
    // The gap between two condition lines.
    static constexpr double LINE_GAP = 10;
    static constexpr double FOOT_MARGIN = 16;

    explicit CardHeroShowSkillInfo(HeroSkillInfo info);
    std::string className() const override { return NAME; }

    // A new dialog on the above layer of the running classic scene.
    static std::shared_ptr<CardHeroShowSkillInfo> show(const HeroSkillInfo& info);
    // The last one shown (none once it closed).
    static std::shared_ptr<CardHeroShowSkillInfo> last();

    // The condition lines in their order: achievement, skill 1, skill 2, each present one numbered.
    static std::vector<std::pair<std::string, bool>> conditionLines(const HeroSkillInfo& info);

    const HeroSkillInfo& info() const { return _info; }
    void close();

protected:
    void onInitialize() override;

private:
    HeroSkillInfo _info;
    platform::display::DisplayObjectPtr _art;
    platform::Subscriptions _listening;
    bool _closed = false;
};

}  // namespace zentrove
