#pragma once

#include <string>

#include "engine/engine/CEngine.h"
#include "game/module/scrollSelector/CModuleScrollSelector.h"
#include "game/ui/scrollSelector/ScrollSelectUnit.h"
#include "game/ui/scrollSelector/ScrollSelectView.h"
#include "platform/display/TextField.h"
#include "support/UiDriver.h"

namespace zentrove::test {

// The option picker as the screens' tests meet it: shown or not, and its row of a text.
struct OptionPicker {
    static CModuleScrollSelector* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleScrollSelector>(CModuleScrollSelector::NAME);
    }
    static bool shown() {
        auto* p = module();
        return p && p->view() && p->view()->stage();
    }
    // The last row showing exactly that text; none when the picker shows no such row.
    static ScrollSelectUnit* row(UiDriver& ui, const std::string& text) {
        ScrollSelectUnit* found = nullptr;
        for (auto* n : ui.findAll("ScrollSelectView/**"))
            if (auto* r = dynamic_cast<ScrollSelectUnit*>(n); r && r->textField() && r->textField()->text() == text)
                found = r;
        return found;
    }
};

}  // namespace zentrove::test
