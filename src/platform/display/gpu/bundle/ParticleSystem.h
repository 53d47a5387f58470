#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"
#include "platform/tween/Animatable.h"

namespace pugi {
class xml_document;
}

namespace zentrove::platform::gpu {

// Settings of a particle stream, read from a ".pex" XML document
// (<particleEmitterConfig> with elements whose "value" or x/y or red/green/
// blue/alpha attributes give the numbers). Gravity emitters only.
struct ParticleSettings {
    static constexpr int MAX_PARTICLES = 2000;
    int maxParticles = 100;
    double lifespan = 1, lifespanVariance = 0;
    double speed = 100, speedVariance = 0;
    double angle = 0, angleVariance = 0;  // degrees
    double gravityX = 0, gravityY = 0;
    double sourceX = 0, sourceY = 0, sourceVarianceX = 0, sourceVarianceY = 0;
    double startSize = 20, startSizeVariance = 0, endSize = 20, endSizeVariance = 0;
    double startColor[4] = {1, 1, 1, 1}, endColor[4] = {1, 1, 1, 0};
    double duration = -1;  // seconds; negative: for ever

    // None, with the reason in error, when the XML is no such settings document.
    static std::optional<ParticleSettings> parse(const std::string& xml, std::string* error = nullptr);
    // The same for a document already read (an asset manager's XML).
    static std::optional<ParticleSettings> fromXml(const pugi::xml_document& doc, std::string* error = nullptr);
};

// A display object that emits by itself: on the GPU juggler while it is on
// the stage, emitting from its own origin at maxParticles / lifespan a second.
class ParticleSystem : public display::DisplayObject, public Animatable {
public:
    ParticleSystem(const ParticleSettings& settings, std::shared_ptr<display::Texture> texture, uint32_t seed = 1);
    std::string className() const override { return "PDParticleSystem"; }

    void start(double duration = -1);
    void stop(bool clear = false);
    bool isEmitting() const { return _emitting; }
    int numParticles() const { return static_cast<int>(_particles.size()); }
    const ParticleSettings& settings() const { return _settings; }
    void advanceTime(double seconds) override;
    display::Rectangle localBounds() const override;
    void hashContent(display::ContentHash& h) const override;
    void dispose() override;

protected:
    void drawContent(display::RenderContext& rc, const display::Matrix& m, double a) override;
    bool hitContent(display::Point) const override { return false; }

private:
    struct Particle {
        double x, y, vx, vy, age, life, size0, size1;
    };
    double random();  // -1 .. 1
    void emit();
    void onStage(bool on);

    ParticleSettings _settings;
    std::shared_ptr<display::Texture> _texture;
    std::vector<Particle> _particles;
    uint32_t _seed;
    bool _emitting = true;
    double _emitLeft = -1;
    double _carry = 0;
    bool _onJuggler = false;
    Listener _added, _removed;
};

}  // namespace zentrove::platform::gpu
