#pragma once
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace zentrove::platform::display {

// The classic button: four state pictures (up, over, down, hit). It shows the
// up picture, the down picture while a press that began on it lasts, and takes
// presses where its hit picture has content (the up picture when it has none).
// The state pictures are never pointer targets themselves: the button is.
class SimpleButton : public Sprite {
public:
    enum class State { Up, Over, Down };

    SimpleButton();
    ~SimpleButton() override { stopListeningToStage(); }
    std::string className() const override { return "SimpleButton"; }

    const DisplayObjectPtr& upState() const { return _up; }
    const DisplayObjectPtr& overState() const { return _over; }
    const DisplayObjectPtr& downState() const { return _down; }
    const DisplayObjectPtr& hitTestState() const { return _hit; }
    void setUpState(DisplayObjectPtr s);
    void setOverState(DisplayObjectPtr s);
    void setDownState(DisplayObjectPtr s);
    void setHitTestState(DisplayObjectPtr s) { _hit = std::move(s); }

    State state() const { return _state; }
    bool enabled() const { return _enabled; }
    // A disabled button shows its up picture and ignores presses.
    void setEnabled(bool e);

    Rectangle localBounds() const override;
    DisplayObject* hitTestMouse(Point local, bool& hit) override;
    void dispose() override;

private:
    void show(State s);
    void stopListeningToStage();
    DisplayObjectPtr pictureOf(State s) const;

    DisplayObjectPtr _up, _over, _down, _hit;
    State _state = State::Up;
    bool _enabled = true;
    DisplayObjectPtr _shown;
    Listener _onDown, _onStageUp;
    std::weak_ptr<DisplayObject> _listeningStage;
    bool _listening = false;
};

using SimpleButtonPtr = std::shared_ptr<SimpleButton>;

}  // namespace zentrove::platform::display
