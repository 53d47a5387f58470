#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/CListItemRender.h"

namespace zentrove {

class CardView;

// One portrait of the hero in the chooser: the hero card face with that
// portrait's art and, while the player's level is below the portrait's
// unlock level, a grey face and the lock bar naming that level.
class CardHeroPhotoItem : public CListItemRender {
public:
    static constexpr const char* LOCK_CLASS = "herocard.photo.lock";
    static constexpr double FACE_SCALE = 0.71;

    CardHeroPhotoItem();
    std::string className() const override { return "CardHeroPhotoItem"; }

    void refreshData() override;

    const std::shared_ptr<CardView>& face() const { return _face; }
    const DisplayObjectPtr& lockBar() const { return _lockBar; }

protected:
    void onInitialize() override;

private:
    void draw();

    std::shared_ptr<CardView> _face;
    DisplayObjectPtr _lockBar;
};

}  // namespace zentrove
