#pragma once
#include <functional>
#include <memory>

#include "engine/ui/cpu/CListItemRender.h"
#include "platform/display/TextField.h"

namespace zentrove {

// One option of the picker: its text, white, or orange with a check mark when chosen.
class ScrollSelectUnit : public CListItemRender {
public:
    using SelectFn = std::function<void(const Json& item, int index)>;

    ScrollSelectUnit();
    std::string className() const override { return "ScrollSelectUnit"; }

    // The list's selection handler; a tap on the row calls it with the row's item and its index.
    SelectFn onSelect;

    void refreshData() override;
    void destroy() override;

    platform::display::TextField* textField() const { return _text; }
    platform::display::DisplayObject* checkMark() const { return _comboBox; }

    static constexpr uint32_t SELECTED_COLOR = 0xF6AB09;
    static constexpr uint32_t NORMAL_COLOR = 0xFFFFFF;

protected:
    void onInitialize() override;

private:
    void _onSelectHandler();

    platform::display::DisplayObjectPtr _contentMC;
    platform::display::TextField* _text = nullptr;
    platform::display::DisplayObject* _comboBox = nullptr;
    platform::Listener _click;
};

}  // namespace zentrove
