#pragma once
#include <string>

#include "game/ui/drama/DramaDialogBase.h"

namespace zentrove {

// A plain text box; a tap ends the entry.
class DramaDialogView3 : public DramaDialogBase {
public:
    static constexpr const char* CLASS_NAME = "qel.game.view.drama.DramaType4";

    DramaDialogView3();
    std::string className() const override { return "DramaDialogView3"; }

    void setInfo(const DramaEntry& entry) override;

protected:
    void onInitialize() override;
    void onTap() override;
};

}  // namespace zentrove
