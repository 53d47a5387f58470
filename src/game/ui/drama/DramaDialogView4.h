#pragma once
#include <string>

#include "game/ui/drama/DramaDialogBase.h"

namespace zentrove {

// A title, a text and an optional background; one tap ends the entry.
class DramaDialogView4 : public DramaDialogBase {
public:
    static constexpr const char* CLASS_NAME = "qel.game.view.drama.DramaType5";

    DramaDialogView4();
    std::string className() const override { return "DramaDialogView4"; }

    void setInfo(const DramaEntry& entry) override;
    // Invisible, its GPU background gone.
    void hide();
    bool done() const { return _done; }

protected:
    void onInitialize() override;
    void onTap() override;

private:
    bool _done = false;
};

}  // namespace zentrove
