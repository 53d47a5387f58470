#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/module/ParamRef.h"
#include "game/ui/battle/newLevelGuide/BattleGuideBaseView.h"
#include "platform/Guard.h"

namespace zentrove::beforeguide {

// The battle screen of the training course: the story levels' stripped screen (no entrust, escape, abuse or
// inspire, no missing-partner marks, no skill text on the big card) with the hint clip "battleGuideBefore" and
// the dramas its scripts play over it.
class BattleGuideBaseView : public newLevelGuide::BattleGuideBaseView {
public:
    static constexpr const char* GUIDE_CLIP = "battleGuideBefore";
    static constexpr const char* DRAMA_MODULE = "CModuleDRAMA";

    explicit BattleGuideBaseView(ClipPtr clip);
    ~BattleGuideBaseView() override;
    std::string className() const override { return "beforeguide.BattleGuideBaseView"; }

    void dispose() override;

    // Plays drama `dramaID` over the battle; `then` runs at its end, only while this screen lives and only for
    // the drama started last.
    void playDrama(int dramaID, std::function<void()> then = nullptr);

    // The hint clip's art points at the first card of a row of ART_CARDS; the card frames are moved onto the
    // row the duel dealt, every other frame lies at the origin.
    static constexpr int ART_CARDS = 4;
    platform::display::DisplayObjectPtr pointGuide(int frame);
    void tapGuide(int frame, std::function<void()> callback);

protected:
    void _initView() override;
    bool hidesNoGroupMarks() const override { return true; }

private:
    std::shared_ptr<ParamRef::Callback> _dramaDone;
    platform::Guard _dramas;
};

}  // namespace zentrove::beforeguide
