#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/gpu/QELAnimationSequence.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/TextureAtlas.h"

namespace zentrove::battlemovie {

// The movie's art from the GPU asset store. A missing atlas or animation is an error of the art: it is logged
// once per name and the actor plays on without it.
std::shared_ptr<platform::display::TextureAtlas> atlas(const std::string& name, const std::string& who);
// A sequence of those animations with the first one shown, or none (logged) when the atlas lacks one of them.
std::shared_ptr<QELAnimationSequence> sequence(const std::shared_ptr<platform::display::TextureAtlas>& atlas,
                                               const std::string& atlasName, std::vector<std::string> animations,
                                               double fps, bool loop, const std::string& who);
// Adds the animation to the sequence; false (logged) when the atlas lacks it.
bool addAnimation(QELAnimationSequence& sequence, const std::shared_ptr<platform::display::TextureAtlas>& atlas,
                  const std::string& atlasName, const std::string& animation, double fps, const std::string& who);
void artError(const std::string& what);
// The engine's GPU asset store, which the asset groups load into once it has started.
std::shared_ptr<platform::display::AssetManager> store();
// A texture or atlas entry by name, or none (logged).
std::shared_ptr<platform::display::Texture> texture(const std::string& name, const std::string& who);
void playSound(const std::string& name);

}  // namespace zentrove::battlemovie
