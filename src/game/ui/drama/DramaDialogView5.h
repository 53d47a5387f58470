#pragma once
#include <string>

#include "game/ui/drama/DramaDialogBase.h"

namespace zentrove {

// A plain text box of its own art; one tap ends the entry.
class DramaDialogView5 : public DramaDialogBase {
public:
    static constexpr const char* CLASS_NAME = "qel.game.view.drama.DramaType6";

    DramaDialogView5();
    std::string className() const override { return "DramaDialogView5"; }

    void setInfo(const DramaEntry& entry) override;
    void hide() { setVisible(false); }
    bool done() const { return _done; }

protected:
    void onInitialize() override;
    void onTap() override;

private:
    bool _done = false;
};

}  // namespace zentrove
