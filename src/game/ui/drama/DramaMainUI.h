#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "game/module/drama/DramaEntry.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove {

class DramaDialogBase;
class DramaDialogView1;
class DramaDialogView2;
class DramaDialogView3;
class DramaDialogView4;
class DramaDialogView5;

// The layer a drama plays on: its dialog views (made when it first reaches the
// stage) and the chain of entries, one view showing at a time, going on at
// each DIALOG_NEXT until an entry whose next id is "0".
class DramaMainUI : public QCpuLayer {
public:
    static constexpr const char* DIALOG_NEXT = "qelt.game.ui.drama.dialog_next";
    using Callback = std::function<void()>;

    DramaMainUI();
    ~DramaMainUI() override;
    std::string className() const override { return "DramaMainUI"; }

    // The function called once when the drama reaches its end.
    void onDialogEnd(Callback callback) { _callback = std::move(callback); }
    // What ends the drama's own module; none when the layer plays on its own.
    void onFinished(Callback finished) { _finished = std::move(finished); }
    // What the layer does when another part takes it off its parent mid-drama: ends quietly, no callback.
    void onTakenAway(Callback takenAway) { _takenAway = std::move(takenAway); }
    // Shows the entry of that id. An id the table lacks ends the drama; an
    // entry of a type no view shows is skipped to its next id.
    void showDrama(const std::string& id);
    // Leaves its parent and is disposed without calling back (the module's exit).
    void close();

    // The entry shown, or none.
    const DramaEntry* current() const { return _hasCurrent ? &_current : nullptr; }
    bool ended() const { return _ended; }

    // The views, bottom first: letterbox, speaker boxes (type 0, 7, 1, 8), text, title box, text.
    const std::shared_ptr<DramaDialogView1>& letterbox() const { return _view1; }
    // The speaker box of the type ("0", "1", "7", "8"), or none.
    std::shared_ptr<DramaDialogView2> speakerBox(const std::string& type) const;
    const std::shared_ptr<DramaDialogView3>& textBox() const { return _view3; }
    const std::shared_ptr<DramaDialogView4>& titleBox() const { return _view4; }
    const std::shared_ptr<DramaDialogView5>& textBox2() const { return _view5; }
    // The view that shows entries of the type, or none.
    DramaDialogBase* viewForType(const std::string& type) const;

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void createViews();
    void dialogNext();
    void end();
    void stop();

    std::shared_ptr<DramaDialogView1> _view1;
    std::shared_ptr<DramaDialogView2> _view2Left, _view2LeftPlain, _view2Right, _view2RightPlain;
    std::shared_ptr<DramaDialogView3> _view3;
    std::shared_ptr<DramaDialogView4> _view4;
    std::shared_ptr<DramaDialogView5> _view5;
    DramaEntry _current;
    bool _hasCurrent = false;
    bool _ended = false;
    // The entry to show once the views exist (showDrama before the layer is on the stage).
    std::string _pendingId;
    Callback _callback;
    Callback _finished;
    Callback _takenAway;
    platform::Subscription _next;
    platform::Subscription _removed;
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
