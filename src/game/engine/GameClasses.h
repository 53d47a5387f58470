#pragma once

namespace zentrove::game {

// Puts the game's module, data-module and state classes into the engine's
// class table. Called once before the engine is made, which registers by
// class name what it finds there.
void addGameClasses();

}  // namespace zentrove::game
