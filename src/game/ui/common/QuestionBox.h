/*
 * Declares a question box that is shown at once and reports the answer through one of two optional
 * callbacks. The virtual methods let a subclass change the art, the text or the button handling
 * while close() stays the common way out.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/display/Shape.h"

namespace zentrove {

// A yes/no question over a dimmed screen. Confirm runs its callback once and
// closes, cancel likewise; a tap beside the buttons does nothing.
class QuestionBox : public QCpuLayer {
public:
    using Callback = std::function<void()>;

    QuestionBox();
    std::string className() const override { return "QuestionBox"; }

    static std::shared_ptr<QuestionBox> popWithData(const std::string& msg, Callback onConfirm = nullptr,
                                                    Callback onCancel = nullptr);
    virtual void showMessage(const std::string& msg, Callback onConfirm = nullptr, Callback onCancel = nullptr);
    // Runs neither callback; the button handlers do that before they call it. Further calls do
    // nothing.
    void close();

    // Null until the box is initialised, and afterwards too if the art could not be made.
    const platform::display::DisplayObjectPtr& content() const { return _content; }

protected:
    void onInitialize() override;
    virtual void _initView();
    virtual void _onClickConfirmButton(platform::Event& event);
    virtual void _onClickCancelButton(platform::Event& event);

    platform::display::DisplayObjectPtr _content;
    // Each is emptied just before it runs, which keeps it to one run.
    Callback _onConfirm;
    Callback _onCancel;
    platform::display::DisplayObjectPtr _confirmBtn;
    platform::display::DisplayObjectPtr _cancelBtn;

private:
    std::shared_ptr<platform::display::Shape> _backSprite;
    platform::Listener _confirmListener;
    platform::Listener _cancelListener;
    bool _closed = false;
};

}  // namespace zentrove
