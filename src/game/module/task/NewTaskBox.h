#pragma once
#include <memory>
#include <string>

#include "game/ui/common/TapClosedTextBox.h"
#include "platform/Json.h"

namespace zentrove {

// The plain list of the tasks just handed out ("task.newTaskBox" of
// "task.bundle"), a line each; any tap closes it.
class NewTaskBox : public TapClosedTextBox {
public:
    static constexpr const char* BUNDLE = "task.bundle";
    static constexpr const char* ART_CLASS = "task.newTaskBox";
    static constexpr const char* KEY_TITLE = "TASK_NEW_TITLE";

    NewTaskBox() : TapClosedTextBox("NewTaskBox", ART_CLASS, true, false) {}
    std::string className() const override { return "NewTaskBox"; }

    // The lines the box shows for the tasks: the title, then each task's name (its id when it has none).
    static std::string listText(const Json& tasks);
    static std::shared_ptr<NewTaskBox> popWithData(const Json& tasks, Callback onClose);
};

}  // namespace zentrove
