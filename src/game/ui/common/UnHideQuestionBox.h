#pragma once
#include "game/ui/common/QuestionBox.h"

namespace zentrove {

// A question that stays up after its confirm, for prompts their owner removes
// (the forced update): confirm runs its callback on every tap; without a
// cancel callback there is one centred button and only the owner's close()
// takes the box away.
class UnHideQuestionBox : public QuestionBox {
public:
    static std::shared_ptr<UnHideQuestionBox> popWithData(const std::string& msg, Callback onConfirm = nullptr,
                                                          Callback onCancel = nullptr);
    void showMessage(const std::string& msg, Callback onConfirm = nullptr, Callback onCancel = nullptr) override;

protected:
    void _initView() override;
    void _onClickConfirmButton(platform::Event& event) override;

    double _orgOKX = 0;
    double _orgCancelX = 0;
};

}  // namespace zentrove
