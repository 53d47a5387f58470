#pragma once
#include <deque>
#include <memory>
#include <string>

namespace zentrove {

class QELDialogBase;

// The one queue of dialogs that must not pile up: one open at a time, in the
// order they were asked for. While do-not-disturb is on, newly queued dialogs
// wait; turning it off, or the open dialog closing, opens the next one.
class QELDialogQueue {
public:
    static QELDialogQueue& o();
    // A fresh queue and the mode off; between tests.
    static void reset();

    static bool doNotDisturb;

    void AddQueue(const std::shared_ptr<QELDialogBase>& dialog);
    void OpenNext();
    std::shared_ptr<QELDialogBase> ShiftQueue();
    void OnDialogClosed(const QELDialogBase* closedDialog);
    void SetDoNotDisturbMode(bool flag);
    // Whether a waiting dialog (not the open one) is of that qualified class name.
    bool checkQueue(const std::string& ClassStr) const;

    bool queueBusy() const { return _queueBusy; }
    const std::shared_ptr<QELDialogBase>& currentDialog() const { return _currentDialog; }
    std::size_t waiting() const { return _dialogQueue.size(); }

private:
    bool _queueBusy = false;
    std::shared_ptr<QELDialogBase> _currentDialog;
    std::deque<std::shared_ptr<QELDialogBase>> _dialogQueue;
};

}  // namespace zentrove
