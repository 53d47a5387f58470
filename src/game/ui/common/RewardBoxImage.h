#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/cpu/QELDialogBase.h"
#include "platform/display/TextField.h"

namespace zentrove {

class QCpuImageLoader;

// The base of the dialogs that show a picture, a name under it and a message.
class RewardBoxImage : public QELDialogBase {
public:
    explicit RewardBoxImage(std::string msg, std::function<void()> onConfirm = nullptr);
    std::string qualifiedClassName() const override { return "qelt.game.ui.common::RewardBoxImage"; }

    const std::shared_ptr<QCpuImageLoader>& imgLoader() const { return _imgLoader; }
    const platform::display::TextFieldPtr& nameField() const { return _nameField; }

protected:
    void onInitialize() override;
    void showMessage() override;
    void closeDialog() override;
    void setNameField(const std::string& text);
    // A picture path under the media folder.
    void setImg(const std::string& source);
    void setMsg(const std::string& text) { _msg = text; }

    std::string _msg;
    std::function<void()> _onConfirm;
    platform::display::TextFieldPtr _nameField;
    std::shared_ptr<QCpuImageLoader> _imgLoader;
};

}  // namespace zentrove
