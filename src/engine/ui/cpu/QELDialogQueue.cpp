/*
 * Keeps dialogs waiting in a deque and opens them one at a time. AddQueue appends, OpenNext takes
 * the front one when the slot is free, and OnDialogClosed frees the slot and moves on.
 * Do-not-disturb is tested only while adding, so a close or a direct OpenNext still opens the next
 * dialog with the mode on.
 */
#include "engine/ui/cpu/QELDialogQueue.h"

#include "engine/ui/cpu/QELDialogBase.h"

namespace zentrove {

bool QELDialogQueue::doNotDisturb = false;

namespace {
std::unique_ptr<QELDialogQueue>& instance() {
    static std::unique_ptr<QELDialogQueue> q;
    return q;
}
}  // namespace

QELDialogQueue& QELDialogQueue::o() {
    auto& q = instance();
    if (!q) q = std::make_unique<QELDialogQueue>();
    return *q;
}

void QELDialogQueue::reset() {
    // Moved out first: dropping a dialog may run code that reaches the queue.
    auto old = std::move(instance());
    doNotDisturb = false;
    old.reset();
}

void QELDialogQueue::AddQueue(const std::shared_ptr<QELDialogBase>& dialog) {
    if (!dialog) return;
    _dialogQueue.push_back(dialog);
    if (!doNotDisturb) OpenNext();
}

void QELDialogQueue::OpenNext() {
    if (_queueBusy) return;
    auto next = ShiftQueue();
    if (!next) return;
    // Set before open(), so a queue call made from inside open() finds the slot taken and cannot
    // open a second dialog.
    _queueBusy = true;
    _currentDialog = next;
    next->open();
}

std::shared_ptr<QELDialogBase> QELDialogQueue::ShiftQueue() {
    if (_dialogQueue.empty()) return nullptr;
    auto first = _dialogQueue.front();
    _dialogQueue.pop_front();
    return first;
}

void QELDialogQueue::OnDialogClosed(const QELDialogBase* closedDialog) {
    // A close reported by a dialog other than the current one must not free the slot.
    if (!closedDialog || closedDialog != _currentDialog.get()) return;
    _queueBusy = false;
    OpenNext();
}

void QELDialogQueue::SetDoNotDisturbMode(bool flag) {
    doNotDisturb = flag;
    if (!flag) OpenNext();
}

bool QELDialogQueue::checkQueue(const std::string& ClassStr) const {
    for (const auto& d : _dialogQueue) {
        if (d->qualifiedClassName() == ClassStr) return true;
    }
    return false;
}

}  // namespace zentrove
