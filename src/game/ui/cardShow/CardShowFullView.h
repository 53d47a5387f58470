#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

class CardView;

// The full-screen pager over the evolution line: one form at a time as a big
// face, with arrows to the previous and the next. A negative entry is the
// awakened form shown with the hidden picture.
class CardShowFullView : public QCpuLayer {
public:
    static constexpr const char* HIDDEN_BIG = "card_big_awaken.jpg";

    CardShowFullView(int position, std::vector<int> list);
    ~CardShowFullView() override;
    std::string className() const override { return "CardShowFullView"; }

    int position() const { return _position; }
    int lastPosition() const { return _last; }
    const std::vector<int>& list() const { return _list; }
    const std::shared_ptr<CardView>& bigCard() const { return _bigCard; }
    const DisplayObjectPtr& leftButton() const { return _left; }
    const DisplayObjectPtr& rightButton() const { return _right; }
    const DisplayObjectPtr& catcher() const { return _catcher; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void showPage();
    void step(int by);
    void close();

    int _position;
    std::vector<int> _list;
    int _last;
    std::shared_ptr<CardView> _bigCard;
    DisplayObjectPtr _clip, _catcher, _left, _right;
    platform::Listener _onLeft, _onRight, _onCatcher;
};

}  // namespace zentrove
