#include "game/ui/mainScene/TopButtonContainer.h"

namespace zentrove {

TopButtonContainer::TopButtonContainer() { setName("TopButtonContainer"); }

TopButtonContainer::~TopButtonContainer() { dispose(); }

void TopButtonContainer::initialize() {}

void TopButtonContainer::setButtonVisible() {}

void TopButtonContainer::hideFirstChargeBtn() {}

void TopButtonContainer::dispose() { _guard.reset(); }

}  // namespace zentrove
