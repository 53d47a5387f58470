/*
 * Reads particle settings from XML and runs a stream of textured squares from them. Going on the
 * stage puts the system on the juggler; each advanceTime call then moves, ages and removes
 * particles before it emits new ones, and drawContent turns the living ones into a single triangle
 * batch. Life, starting velocity and both sizes are drawn at random when a particle is emitted,
 * while its colour is worked out from the shared settings and its age.
 */
#include "platform/display/gpu/bundle/ParticleSystem.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayEvents.h"
#include "platform/display/RenderContext.h"
#include "platform/display/gpu/GpuRenderer.h"
#include "platform/display/gpu/bundle/JugglerOnStage.h"

namespace zentrove::platform::gpu {

namespace {
constexpr double kPi = 3.14159265358979323846;

bool finiteIn(double v, double limit) { return std::isfinite(v) && std::fabs(v) <= limit; }
}  // namespace

std::optional<ParticleSettings> ParticleSettings::parse(const std::string& xml, std::string* error) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        if (error) *error = "the particle settings are not XML";
        return std::nullopt;
    }
    return fromXml(doc, error);
}

std::optional<ParticleSettings> ParticleSettings::fromXml(const pugi::xml_document& doc, std::string* error) {
    pugi::xml_node root = doc.child("particleEmitterConfig");
    if (!root) {
        if (error) *error = "the particle settings lack <particleEmitterConfig>";
        return std::nullopt;
    }
    ParticleSettings s;
    bool bad = false;
    // A missing element or attribute leaves the default in place. A number that is not finite or
    // exceeds the limit sets bad, and reading goes on, so one check after all the elements
    // decides.
    auto value = [&](const char* name, double& out, double limit) {
        pugi::xml_node n = root.child(name);
        if (!n) return;
        double v = n.attribute("value").as_double(out);
        if (!finiteIn(v, limit)) bad = true;
        else out = v;
    };
    auto pair = [&](const char* name, double& x, double& y, double limit) {
        pugi::xml_node n = root.child(name);
        if (!n) return;
        double vx = n.attribute("x").as_double(x), vy = n.attribute("y").as_double(y);
        if (!finiteIn(vx, limit) || !finiteIn(vy, limit)) bad = true;
        else {
            x = vx;
            y = vy;
        }
    };
    auto colour = [&](const char* name, double* c) {
        pugi::xml_node n = root.child(name);
        if (!n) return;
        const char* keys[4] = {"red", "green", "blue", "alpha"};
        for (int i = 0; i < 4; ++i) {
            double v = n.attribute(keys[i]).as_double(c[i]);
            // The limit is tested before the clamp: -0.5 becomes 0, but 1.5 rejects the whole
            // document.
            if (!finiteIn(v, 1)) bad = true;
            else c[i] = std::clamp(v, 0.0, 1.0);
        }
    };
    double maxParticles = s.maxParticles;
    value("maxParticles", maxParticles, 1e9);
    value("particleLifeSpan", s.lifespan, 1000);
    value("particleLifespanVariance", s.lifespanVariance, 1000);
    value("speed", s.speed, 1e5);
    value("speedVariance", s.speedVariance, 1e5);
    value("angle", s.angle, 1e5);
    value("angleVariance", s.angleVariance, 1e5);
    value("startParticleSize", s.startSize, 4096);
    value("startParticleSizeVariance", s.startSizeVariance, 4096);
    value("finishParticleSize", s.endSize, 4096);
    // XML names are matched by case, so the capital F matters here.
    value("FinishParticleSizeVariance", s.endSizeVariance, 4096);
    value("duration", s.duration, 1e6);
    pair("gravity", s.gravityX, s.gravityY, 1e5);
    pair("sourcePosition", s.sourceX, s.sourceY, 1e5);
    pair("sourcePositionVariance", s.sourceVarianceX, s.sourceVarianceY, 1e5);
    colour("startColor", s.startColor);
    colour("finishColor", s.endColor);
    if (bad || !(maxParticles >= 0)) {
        if (error) *error = "the particle settings hold a number out of range";
        return std::nullopt;
    }
    // Capped while still a double, then cut to a whole number: 5000 becomes 2000 and 99.9 becomes
    // 99.
    s.maxParticles = static_cast<int>(std::min<double>(maxParticles, MAX_PARTICLES));
    // advanceTime divides by the lifespan, so it must stay above zero.
    if (s.lifespan <= 0) s.lifespan = 0.001;
    return s;
}

ParticleSystem::ParticleSystem(const ParticleSettings& settings, std::shared_ptr<display::Texture> texture,
                               uint32_t seed)
    : _settings(settings), _texture(std::move(texture)), _seed(seed ? seed : 1) {
    _emitLeft = _settings.duration;
    _added = listener([this] { onStage(true); });
    _removed = listener([this] { onStage(false); });
    addEventListener(display::DisplayEvents::ADDED_TO_STAGE, _added);
    addEventListener(display::DisplayEvents::REMOVED_FROM_STAGE, _removed);
}

void ParticleSystem::onStage(bool on) { jugglerFollowsStage(*this, on, _onJuggler); }

// A negative duration emits until stop() is called, so start() without an argument does not use
// the duration in the settings. Particles already alive stay.
void ParticleSystem::start(double duration) {
    _emitting = true;
    _emitLeft = duration;
}

void ParticleSystem::stop(bool clear) {
    _emitting = false;
    if (clear) _particles.clear();
}

double ParticleSystem::random() {
    // The seed wraps modulo 2^32. Its upper 24 bits become a fraction from 0 up to but not
    // including 1, which is then stretched to -1 up to but not including 1.
    _seed = _seed * 1664525u + 1013904223u;
    return (static_cast<double>(_seed >> 8) / static_cast<double>(1u << 24)) * 2 - 1;
}

void ParticleSystem::emit() {
    const auto& s = _settings;
    if (static_cast<int>(_particles.size()) >= s.maxParticles) return;
    Particle p{};
    // Each random() call moves the seed on, so adding or reordering calls here changes the stream
    // that a given seed produces.
    p.life = std::max(0.001, s.lifespan + s.lifespanVariance * random());
    double angle = (s.angle + s.angleVariance * random()) * kPi / 180;
    double speed = s.speed + s.speedVariance * random();
    p.x = s.sourceX + s.sourceVarianceX * random();
    p.y = s.sourceY + s.sourceVarianceY * random();
    p.vx = std::cos(angle) * speed;
    p.vy = std::sin(angle) * speed;
    p.size0 = std::max(0.0, s.startSize + s.startSizeVariance * random());
    p.size1 = std::max(0.0, s.endSize + s.endSizeVariance * random());
    _particles.push_back(p);
}

void ParticleSystem::advanceTime(double seconds) {
    // Off the stage the system takes itself off the juggler, and its particles stay frozen as they
    // are.
    if (!stage()) {
        onStage(false);
        return;
    }
    // Written this way round so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0)) return;
    seconds = std::min(seconds, 1.0);
    for (auto& p : _particles) {
        p.age += seconds;
        // Velocity changes before position, so a step's gravity already counts in that step:
        // gravity 100 over 0.1 s adds 10 to the speed and 1 to the distance.
        p.vx += _settings.gravityX * seconds;
        p.vy += _settings.gravityY * seconds;
        p.x += p.vx * seconds;
        p.y += p.vy * seconds;
    }
    // Removal comes before emission, so the places of dead particles can be filled in the same
    // step.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.life; });
    if (!_emitting) return;
    double rate = _settings.maxParticles / _settings.lifespan;
    // The fraction left over waits for the next step: 100 particles over a 2 s lifespan make 50 a
    // second, so a 0.05 s step adds 2.5, which emits two and carries 0.5.
    _carry += seconds * rate;
    while (_carry >= 1) {
        // Spent even when emit() refuses because the system is full, so no backlog builds up to
        // burst out later.
        _carry -= 1;
        emit();
    }
    // Time is counted after emission, so a duration of 0 still emits for one step. A negative
    // value skips the countdown.
    if (_emitLeft >= 0) {
        _emitLeft -= seconds;
        if (_emitLeft <= 0) _emitting = false;
    }
}

display::Rectangle ParticleSystem::localBounds() const {
    display::Rectangle r;
    for (const auto& p : _particles) r = r.united({p.x - p.size0 / 2, p.y - p.size0 / 2, p.size0, p.size0});
    return r;
}

void ParticleSystem::hashContent(display::ContentHash& h) const {
    DisplayObject::hashContent(h);
    for (const auto& p : _particles) {
        h.add(p.x);
        h.add(p.y);
        // Size and colour depend on age, so a particle that stands still must change the hash too.
        h.add(p.age);
    }
}

void ParticleSystem::dispose() {
    _particles.clear();
    // Without a texture drawContent returns at once.
    _texture.reset();
    DisplayObject::dispose();
}

void ParticleSystem::drawContent(display::RenderContext& rc, const display::Matrix& m, double a) {
    if (!_texture || _particles.empty()) return;
    std::vector<display::RenderContext::Vertex> v;
    std::vector<int> idx;
    v.reserve(_particles.size() * 4);
    idx.reserve(_particles.size() * 6);
    const auto& s = _settings;
    for (const auto& p : _particles) {
        double t = std::clamp(p.age / p.life, 0.0, 1.0);
        double size = p.size0 + (p.size1 - p.size0) * t;
        double c[4];
        for (int i = 0; i < 4; ++i) c[i] = s.startColor[i] + (s.endColor[i] - s.startColor[i]) * t;
        // Each channel is cut down to a byte, so 0.5 gives 127. Alpha stays a fraction and travels
        // with the vertices.
        uint32_t rgb = (static_cast<uint32_t>(c[0] * 255) << 16) | (static_cast<uint32_t>(c[1] * 255) << 8) |
                       static_cast<uint32_t>(c[2] * 255);
        double h = size / 2;
        int base = static_cast<int>(v.size());
        v.push_back({p.x - h, p.y - h, 0, 0, rgb, c[3]});
        v.push_back({p.x + h, p.y - h, 1, 0, rgb, c[3]});
        v.push_back({p.x - h, p.y + h, 0, 1, rgb, c[3]});
        v.push_back({p.x + h, p.y + h, 1, 1, rgb, c[3]});
        // The corners are top left, top right, bottom left and bottom right; the two triangles
        // share the edge between corners 1 and 2.
        for (int i : {0, 1, 2, 1, 3, 2}) idx.push_back(base + i);
    }
    rc.drawTriangles(_texture.get(), v, idx, m, a);
}

}  // namespace zentrove::platform::gpu
