#pragma once
#include <memory>
#include <string>

#include "engine/module/CModuleBase.h"
#include "platform/Guard.h"

namespace zentrove {

class SigEidtView;

// The signature editor, entered by the profile with the shown signature (a
// text) as its parameter; it lays its editor over the running classic scene
// and exits itself once the save is answered or the player cancels.
class CModuleEditSignature : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleEditSignature";
    static constexpr const char* BUNDLE = "sig_edit.bundle";
    static constexpr const char* CLASS_NAME = "signature.edit";

    CModuleEditSignature();
    ~CModuleEditSignature() override;

    const std::shared_ptr<SigEidtView>& view() const { return _view; }
    const std::string& text() const { return _text; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    std::string _text;
    std::shared_ptr<SigEidtView> _view;
    platform::Guard _entry;
};

}  // namespace zentrove
