#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

class SmallCardView;
namespace platform::display {
class TextField;
}

// The evolution line of a card type: its level forms and its awakened form
// side by side, a mark on the form looked at, the awakened form's skill and
// where the card comes from. A tap on a form opens the pager; a tap beside
// the line closes it. A locked line hides every picture and opens nothing.
class CardShowSkillView : public QCpuLayer {
public:
    static constexpr int SLOTS = 6;
    static constexpr double FACE_SCALE = 0.88;
    // The awakening mark makes room for the current mark on the awakened slot.
    static constexpr double AWAKEN_LOGO_DROP = 100;
    static constexpr const char* HIDDEN_SMALL = "card_small_0000.jpg";

    explicit CardShowSkillView(int cardid, bool locked = false);
    ~CardShowSkillView() override;
    std::string className() const override { return "CardShowSkillView"; }

    int cardid() const { return _cardid; }
    bool locked() const { return _locked; }
    // The type's form ids as the pager takes them: the hidden awakened form negated.
    const std::vector<int>& pagerList() const { return _pagerList; }
    int currentPosition() const { return _current; }
    const DisplayObjectPtr& clip() const { return _clip; }
    const DisplayObjectPtr& catcher() const { return _catcher; }
    DisplayObjectPtr part(const std::string& name) const;
    // The small face of slot k (1 to 6); none for a slot not in use.
    std::shared_ptr<SmallCardView> face(int k) const;

protected:
    void onInitialize() override;
    void onDispose() override;
    // The line plays its own sounds.
    void addButtonSound(platform::display::DisplayObject&) override {}

private:
    void build();
    void fillSlot(int k, int cardid, bool hidden);
    void placeOn(const DisplayObjectPtr& mark, int k, double dy);
    void setText(const std::string& name, const std::string& text);
    void openPager(int position);
    void close();

    int _cardid;
    bool _locked;
    std::vector<int> _pagerList;
    int _current = 0;
    DisplayObjectPtr _clip, _catcher;
    std::array<DisplayObjectPtr, SLOTS> _slots{};
    std::array<std::shared_ptr<SmallCardView>, SLOTS> _faces{};
    std::array<platform::Listener, SLOTS> _slotTaps{};
    platform::Listener _onCatcher;
};

}  // namespace zentrove
