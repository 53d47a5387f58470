#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/IDialog.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Guard.h"
#include "platform/display/Bitmap.h"

namespace zentrove {

// A queued dialog on the popup layer: its panel (_msgboxMC, made by the
// subclass in onInitialize) slides or drops in by style, a tap anywhere
// closes it once the entry has ended, and closing tells the dialog queue so
// the next waiting dialog opens.
//
// A dialog taken off the stage any other way (its layer cleared, its view
// disposed) tells the queue itself, once, so later dialogs are not held back.
class QELDialogBase : public QCpuLayer, public IDialog {
public:
    static constexpr int STYLE_NO = 0;
    static constexpr int STYLE_HORIZONTAL = 10;
    static constexpr int STYLE_VERTICAL = 100;
    static constexpr int STYLE_VERTICAL_NOEASTOUT = 150;

    explicit QELDialogBase(Params params = nullptr);
    ~QELDialogBase() override;
    std::string className() const override { return "QELDialogBase"; }
    // Package path, "::" and class name, as the queue's checkQueue compares them.
    virtual std::string qualifiedClassName() const { return "qelt.engine.ui.cpu::QELDialogBase"; }

    void open(const Json& params = nullptr) override;
    void close(const Json& params = nullptr) override;

    int style() const { return _style; }
    const platform::display::DisplayObjectPtr& panel() const { return _msgboxMC; }
    // Whether a tap would close it now.
    bool tapArmed() const { return _tapArmed; }
    // Whether the queue has been told it is gone.
    bool closed() const { return _reported; }

protected:
    void initialize() override;
    void onDispose() override;
    virtual void showMessage();
    virtual void onDialogEntryComplete();
    virtual void closeDialog();
    // Runs when the dialog is taken off the screen without closeDialog, just
    // before the queue hears of it.
    virtual void onTakenDown() {}
    void _setDialogStyle(int style) { _style = style; }

    platform::display::DisplayObjectPtr _msgboxMC;
    // Cancels the dialog's pending motions and timers when it goes.
    platform::Guard _guard;

private:
    void onTap();
    void onRemovedFromStage();
    void reportClosed();

    int _style = STYLE_HORIZONTAL;
    bool _tapArmed = false;
    bool _closing = false;
    // Inside closeDialog, which tells the queue itself once the dialog is off.
    bool _finishing = false;
    bool _reported = false;
    bool _shown = false;
    std::shared_ptr<platform::display::Bitmap> _catcher;
    platform::Listener _tapListener;
    platform::Listener _removedListener;
};

}  // namespace zentrove
