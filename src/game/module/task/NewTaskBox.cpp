/*
 * Joins the title and the task names into one text and opens the tap-closed box with it.
 */
#include "game/module/task/NewTaskBox.h"

#include "engine/utils/CToolLanguage.h"
#include "game/data/TableValue.h"

namespace zentrove {

std::string NewTaskBox::listText(const Json& tasks) {
    std::string text = CToolLanguage::o().getLanguageString(KEY_TITLE);
    if (!tasks.is_array()) return text;
    for (const auto& task : tasks) {
        const auto& name = TableValue::cell(task, "name");
        const std::string line =
            name.is_null() ? TableValue::text(TableValue::cell(task, "taskid")) : TableValue::text(name);
        if (line.empty()) continue;
        // The break goes before a line, not after it, so an empty title leaves no blank first line
        // and the text never gains a trailing break.
        if (!text.empty()) text.append("\n");
        text.append(line);
    }
    return text;
}

std::shared_ptr<NewTaskBox> NewTaskBox::popWithData(const Json& tasks, Callback onClose) {
    return pop<NewTaskBox>(listText(tasks), std::move(onClose), false);
}

}  // namespace zentrove
