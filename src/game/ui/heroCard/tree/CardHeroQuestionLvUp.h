#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "game/ui/heroCard/tree/HeroCardSkillTreeNode.h"

namespace zentrove {

// The question before a skill is learned or raised: the skill, its price in
// exp and the effect it will have.
class CardHeroQuestionLvUp : public QCpuLayer {
public:
    using Callback = std::function<void()>;
    static constexpr const char* NAME = "CardHeroQuestionLvUp";
    static constexpr const char* CLASS_NAME = "heroskill.upgrade.dialog";
    // An effect wider than this takes a second line: the price moves down by one.
    static constexpr double WIDE_EFFECT = 250;
    static constexpr double PUSH_DOWN = 25;

    CardHeroQuestionLvUp(HeroSkillInfo info, Callback onConfirm);
    std::string className() const override { return NAME; }

    static std::shared_ptr<CardHeroQuestionLvUp> show(const HeroSkillInfo& info, Callback onConfirm);
    static std::shared_ptr<CardHeroQuestionLvUp> last();

    void close();

protected:
    void onInitialize() override;

private:
    HeroSkillInfo _info;
    Callback _onConfirm;
    platform::display::DisplayObjectPtr _art;
    platform::Subscriptions _listening;
    bool _closed = false;
};

}  // namespace zentrove
