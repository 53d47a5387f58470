/*
 * Plays a drama as a chain of entries: each is looked up by id, matched to a view by its type and
 * shown, and DIALOG_NEXT on the shared bus moves to the next id. The chain ends at next id "0", at
 * an unknown id or at a ring of entries without a view. The ways out differ in what they call: a
 * finished drama runs its callback, while a close or a removal by others drops it.
 */
#include "game/ui/drama/DramaMainUI.h"

#include "engine/event/CEventBus.h"
#include "engine/utils/CToolLog.h"
#include "game/module/drama/DramasHelper.h"
#include "game/ui/drama/DramaDialogView1.h"
#include "game/ui/drama/DramaDialogView2.h"
#include "game/ui/drama/DramaDialogView3.h"
#include "game/ui/drama/DramaDialogView4.h"
#include "game/ui/drama/DramaDialogView5.h"
#include "platform/display/DisplayEvents.h"

namespace zentrove {

using platform::display::DisplayEvents;

DramaMainUI::DramaMainUI() : QCpuLayer("DramaMainUI") {
    _next = platform::Subscription(CEventBus::sharedBus(), DIALOG_NEXT, platform::listener([this] { dialogNext(); }));
    // Taken off its parent by anyone but its own end or close: the drama is over, quietly.
    _removed = platform::Subscription(*this, DisplayEvents::REMOVED, platform::listener([this](platform::Event& e) {
        // Only the layer's own removal counts, not that of a display object inside it.
        if (e.target() != this) return;
        CToolLog::o().info("DramaMainUI: removed mid-drama; no callback");
        _callback = nullptr;
        // Moved to a local so that it can run last, after the layer has been disposed.
        auto takenAway = std::move(_takenAway);
        stop();
        dispose();
        if (takenAway) takenAway();
    }));
}

DramaMainUI::~DramaMainUI() = default;

void DramaMainUI::onInitialize() {
    createViews();
    // An id given before the views existed is played now; of several, the last one given wins.
    if (!_pendingId.empty()) showDrama(std::exchange(_pendingId, std::string()));
}

void DramaMainUI::createViews() {
    _view1 = std::make_shared<DramaDialogView1>();
    _view2Left = std::make_shared<DramaDialogView2>("qel.game.view.drama.DramaType2", true);
    _view2LeftPlain = std::make_shared<DramaDialogView2>("qel.game.view.drama.DramaType9", true);
    _view2Right = std::make_shared<DramaDialogView2>("qel.game.view.drama.DramaType3", false);
    _view2RightPlain = std::make_shared<DramaDialogView2>("qel.game.view.drama.DramaType10", false);
    _view3 = std::make_shared<DramaDialogView3>();
    _view4 = std::make_shared<DramaDialogView4>();
    _view5 = std::make_shared<DramaDialogView5>();
    // Both left boxes are built with the same name, as are both right ones, so the plain ones are
    // renamed to tell them apart.
    _view2LeftPlain->setName("DramaDialogView2LeftPlain");
    _view2RightPlain->setName("DramaDialogView2RightPlain");
    for (const std::shared_ptr<DramaDialogBase>& v : std::initializer_list<std::shared_ptr<DramaDialogBase>>{
             _view1, _view2Left, _view2LeftPlain, _view2Right, _view2RightPlain, _view3, _view4, _view5})
        addChild(v);
}

std::shared_ptr<DramaDialogView2> DramaMainUI::speakerBox(const std::string& type) const {
    if (type == "0") return _view2Left;
    if (type == "1") return _view2Right;
    if (type == "7") return _view2LeftPlain;
    if (type == "8") return _view2RightPlain;
    return nullptr;
}

// Type numbers do not follow the class numbers: type "2" is DramaDialogView4 and type "3" is
// DramaDialogView1. The layer keeps ownership of the view returned.
DramaDialogBase* DramaMainUI::viewForType(const std::string& type) const {
    if (auto box = speakerBox(type)) return box.get();
    if (type == "2") return _view4.get();
    if (type == "3") return _view1.get();
    if (type == "4") return _view3.get();
    if (type == "5") return _view5.get();
    return nullptr;
}

void DramaMainUI::showDrama(const std::string& id) {
    if (_ended) return;
    if (!_isInitialized) {
        _pendingId = id;
        return;
    }
    // Entries no view can show are passed over; a ring of them ends the drama rather than turning for ever.
    std::set<std::string> skipped;
    std::string next = id;
    for (;;) {
        const DramaEntry* entry = DramasHelper::getDramaById(next);
        if (!entry) {
            CToolLog::o().error("DramaMainUI: no drama entry \"" + next + "\"; the drama ends here");
            end();
            return;
        }
        DramaDialogBase* view = viewForType(entry->type);
        if (view) {
            // Stored as a copy before show, because dialogNext reads the next id from here, even
            // if the view ends its entry at once.
            _current = *entry;
            _hasCurrent = true;
            view->setInfo(_current);
            view->show();
            return;
        }
        CToolLog::o().error("DramaMainUI: drama entry \"" + entry->id + "\" has type \"" + entry->type +
                            "\", which no view shows; skipped");
        // Inserted before the test, so an entry naming itself also ends the drama. With A to B to
        // A, both without a view, A is skipped, then B finds A in the set and the drama ends.
        skipped.insert(next);
        if (entry->nextid == "0" || entry->nextid.empty() || skipped.count(entry->nextid)) {
            end();
            return;
        }
        next = entry->nextid;
    }
}

void DramaMainUI::dialogNext() {
    // The bus is shared, so a DIALOG_NEXT that comes before an entry is shown or after the end is
    // ignored.
    if (_ended || !_hasCurrent) return;
    if (_current.nextid != "0") {
        showDrama(_current.nextid);
        return;
    }
    end();
}

// Runs once. Both functions are moved to locals because close clears _callback, and keep holds the
// layer alive while its parent lets go of it. The callback comes last, when the module or the
// layer has already been told to leave.
void DramaMainUI::end() {
    if (_ended) return;
    _ended = true;
    for (const char* type : {"0", "1", "7", "8"})
        if (auto box = speakerBox(type)) box->hide();
    if (_view4) _view4->hide();
    auto keep = std::static_pointer_cast<DramaMainUI>(shared_from_this());
    auto callback = std::move(_callback);
    _callback = nullptr;
    auto finished = std::move(_finished);
    // Unsubscribes first, so the removal that follows is not taken for a removal by others.
    stop();
    if (finished) finished();
    else close();
    if (callback) callback();
}

void DramaMainUI::close() {
    auto keep = weak_from_this().lock();
    _callback = nullptr;
    stop();
    removeFromParent(true);
}

// One ending can pass through here several times, from end, close and onDispose.
void DramaMainUI::stop() {
    _next.reset();
    _removed.reset();
    _timers.cancelAll();
}

void DramaMainUI::onDispose() {
    _callback = nullptr;
    stop();
}

}  // namespace zentrove
