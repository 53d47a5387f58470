#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Json.h"
#include "platform/Subscription.h"

namespace zentrove {

class CardView;
class CModuleChooseHero;

// The hero choice carousel: three of the offered heroes (left, centre, right)
// over the ring of offers, the centre one's description, two arrows and the
// confirm button. The offers {cardid, desc} are kept in order and rotated in
// place; the entries at 0, 1 and 2 are the left, centre and right faces. With
// fewer than three offers the missing faces stay hidden and the last entry
// stands in the centre.
class ChooseHeroView : public QCpuLayer {
public:
    static constexpr const char* NAME = "CChooseHeroView";
    // The big face drawn smaller in the slots: the centre one stands out.
    static constexpr double CENTRE_SCALE = 79.0 / 126.0;
    static constexpr double SIDE_SCALE = 66.0 / 126.0;
    static constexpr int LEFT = 0;
    static constexpr int CENTRE = 1;
    static constexpr int RIGHT = 2;

    explicit ChooseHeroView(DisplayObjectPtr art);
    ~ChooseHeroView() override;
    std::string className() const override { return NAME; }

    // Keeps the list of offers (an array; anything else counts as none).
    void setHeroData(const Json& list);
    // Draws the faces and the centre offer's description; nothing without offers.
    void refreshUI();
    // The first offer goes to the end (the right one comes to the centre).
    void rotateLeft();
    // The last offer comes to the front (the left one comes to the centre).
    void rotateRight();
    // Chooses the centre offer through the module; nothing without offers.
    void confirm();

    const Json& heroData() const { return _list; }
    // The index of the offer in the slot (LEFT, CENTRE, RIGHT), -1 for an empty slot.
    int entryAt(int slot) const;
    const std::shared_ptr<CardView>& face(int slot) const { return _faces.at(static_cast<size_t>(slot)); }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    CModuleChooseHero* module() const;
    DisplayObjectPtr part(const std::string& name) const;

    DisplayObjectPtr _art;
    Json _list = Json::array();
    std::array<std::shared_ptr<CardView>, 3> _faces;
    platform::Subscriptions _listening;
};

}  // namespace zentrove
