#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"

namespace zentrove {

class QELPicView;

// The splash picture from the engine's start until the loading screen has its art.
class CModuleQELPic : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleQELPic";
    CModuleQELPic();
    ~CModuleQELPic() override;

    const std::unique_ptr<QELPicView>& view() const { return _view; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    std::unique_ptr<QELPicView> _view;
};

}  // namespace zentrove
