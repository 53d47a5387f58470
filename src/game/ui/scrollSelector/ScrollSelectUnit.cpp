/*
 * Draws one option from its JSON item and reports a tap through onSelect. Data may arrive before
 * or after the clip is built: refreshData() returns early while there is no text field, and
 * onInitialize() calls it again once the parts are found. The row does not change its own mark;
 * that comes from the item's "isSelected" at the next refresh.
 */
#include "game/ui/scrollSelector/ScrollSelectUnit.h"

#include "engine/loader/CClass.h"
#include "engine/ui/func/CFontUtils.h"
#include "game/module/scrollSelector/CModuleScrollSelector.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;
using platform::display::TextField;

ScrollSelectUnit::ScrollSelectUnit() {
    _click = platform::listener([this] { _onSelectHandler(); });
}

void ScrollSelectUnit::onInitialize() {
    auto cls = CClass::getClassDirect("scrollselector.item", CModuleScrollSelector::BUNDLE);
    _contentMC = cls ? cls->create() : nullptr;
    if (_contentMC) {
        addChild(_contentMC);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(_contentMC.get())) {
            // Both parts are borrowed raw pointers into the clip that _contentMC holds, and stay
            // null if the art lacks them.
            _text = dynamic_cast<TextField*>(c->getChildByName("list_item").get());
            _comboBox = c->getChildByName("selectBox").get();
        }
    }
    if (_text) {
        _text->setWordWrap(false);
        _text->setAutoSize("center");
        CFontUtils::setEmbeddedFonts(*_text);
    }
    if (_comboBox) _comboBox->setVisible(false);
    // The whole row is one target.
    setMouseChildren(false);
    addEventListener(MouseEvent::CLICK, _click);
    // A row made after its data came draws it now.
    if (!_data.is_null()) refreshData();
}

void ScrollSelectUnit::_onSelectHandler() {
    if (onSelect) onSelect(_data, _index);
}

void ScrollSelectUnit::refreshData() {
    if (!_text) return;
    const auto& label = _data.is_object() ? _data.value("text", Json()) : Json();
    // A string is shown as it is, a missing or null text as empty, and another value as its JSON
    // form, so the number 12 reads "12".
    std::string text = label.is_string() ? label.get<std::string>() : (label.is_null() ? "" : label.dump());
    _text->setText(text);
    CFontUtils::setEmbeddedFonts(*_text);
    bool selected = false;
    if (_data.is_object()) {
        auto it = _data.find("isSelected");
        // Just a boolean true counts as chosen; 1 or "true" does not.
        selected = it != _data.end() && it->is_boolean() && it->get<bool>();
    }
    // Set both ways, because a recycled row may still show the mark of its previous item.
    if (_comboBox) _comboBox->setVisible(selected);
    _text->setTextColor(selected ? SELECTED_COLOR : NORMAL_COLOR);
}

void ScrollSelectUnit::destroy() { removeEventListener(MouseEvent::CLICK, _click); }

}  // namespace zentrove
