#pragma once
#include <memory>
#include <string>

#include "game/ui/drama/DramaDialogBase.h"

namespace zentrove {

class DramaHeadLoader;

// The speaker box: name, text (with markup) and the speaker's head on the left
// (mirrored) or on the right, with an optional background. One tap ends the entry.
class DramaDialogView2 : public DramaDialogBase {
public:
    static constexpr double HEAD_BOTTOM = 504;

    DramaDialogView2(const std::string& linkage, bool headLeft);
    std::string className() const override { return "DramaDialogView2"; }

    void setInfo(const DramaEntry& entry) override;
    // Invisible, its GPU background gone.
    void hide();

    bool headLeft() const { return _headLeft; }
    const std::shared_ptr<DramaHeadLoader>& head() const { return _head; }
    bool done() const { return _done; }

protected:
    void onInitialize() override;
    void onTap() override;

private:
    void placeHead();

    bool _headLeft;
    bool _done = false;
    std::shared_ptr<DramaHeadLoader> _head;
};

}  // namespace zentrove
