#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Guard.h"
#include "platform/Timers.h"
#include "platform/ui/Control.h"

namespace zentrove {

// The hub's strip of offer and notice buttons in the upper right, with the dig
// chest beside it once a dig is done.
class TopButtonContainer : public platform::ui::Control {
  public:
    TopButtonContainer();
    ~TopButtonContainer() override;
    std::string className() const override { return "TopButtonContainer"; }

    // Adds or removes the notice board by its unlock, then lays the row out.
    void setButtonVisible();
    // The first-charge gift was claimed: its button leaves the row now.
    void hideFirstChargeBtn();

    void dispose();

  protected:
    void initialize() override;

  private:
    platform::Guard _guard;
};

}  // namespace zentrove
