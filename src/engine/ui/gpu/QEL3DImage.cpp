#include "engine/ui/gpu/QEL3DImage.h"

#include <cmath>

#include "engine/appconfig/CApplicationConfig.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove {

using platform::display::Point;
using platform::display::Rectangle;

namespace {
constexpr double kPi = 3.14159265358979323846;

using Mat4 = std::array<double, 16>;
// Row vectors: p' = p * M; a.then(b) applies a first.
Mat4 mul(const Mat4& a, const Mat4& b) {
    Mat4 r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) r[i * 4 + j] += a[i * 4 + k] * b[k * 4 + j];
    return r;
}
Mat4 identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }
Mat4 axisRotation(int axis, double degrees) {
    double r = degrees * kPi / 180, c = std::cos(r), s = std::sin(r);
    Mat4 m = identity();
    if (axis == 0) m = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
    else if (axis == 1) m = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
    else m = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    return m;
}
}  // namespace

double QEL3DImage::halfWidth() { return CApplicationConfig::o().STAGE_WIDTH / 2.0; }
double QEL3DImage::halfHeight() { return CApplicationConfig::o().STAGE_HEIGHT / 2.0; }

QEL3DImage::QEL3DImage(std::shared_ptr<platform::display::Texture> texture, bool ownTexture, double centerX,
                       double centerY)
    : _gpuTexture(std::move(texture)), _ownTexture(ownTexture), _centerX(centerX), _centerY(centerY) {
    double tw = _gpuTexture ? _gpuTexture->width() : 0, th = _gpuTexture ? _gpuTexture->height() : 0;
    if (_centerX == 0 || std::isnan(_centerX)) _centerX = tw / 2;
    if (_centerY == 0 || std::isnan(_centerY)) _centerY = th / 2;
    const bool inAtlas = _gpuTexture && &_gpuTexture->root() != _gpuTexture.get();
    double W = inAtlas ? _gpuTexture->root().width() : tw, H = inAtlas ? _gpuTexture->root().height() : th;
    double cx = _centerX / halfWidth(), cy = _centerY / halfHeight();
    _halfTextureWidth = cx;
    _halfTextureHeight = cy;
    double qw = W / halfWidth(), qh = H / halfHeight();
    _corners = {{{-cx, cy, 0, 0}, {-cx, cy - qh, 0, 1}, {-cx + qw, cy - qh, 1, 1}, {-cx + qw, cy, 1, 0}}};

    // Left-handed perspective: 45 degrees, aspect 1, near 0.1, far 1000.
    const double zn = 0.1, zf = 1000, f = 1 / std::tan(kPi / 8);
    _projection = {f, 0, 0, 0, 0, f, 0, 0, 0, 0, zf / (zf - zn), 1, 0, 0, -zn * zf / (zf - zn), 0};

    // The mesh: the quad cut into cells, texture coordinates over the whole texture.
    const int n = SUBDIVISIONS;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            _vertices.push_back({0, 0, static_cast<double>(i) / n, static_cast<double>(j) / n, 0xFFFFFF, 1});
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            for (int k : {a, c, d, d, b, a}) _indices.push_back(k);
        }
}

QEL3DImage::~QEL3DImage() = default;

const platform::PropertyTable& QEL3DImage::classProperties() {
    static const platform::PropertyTable table = [] {
        platform::PropertyTable t(&DisplayObject::classProperties());
        t.number<QEL3DImage>("rotationX", &QEL3DImage::rotationX, &QEL3DImage::setRotationX);
        t.number<QEL3DImage>("rotationY", &QEL3DImage::rotationY, &QEL3DImage::setRotationY);
        t.number<QEL3DImage>("rotationZ", &QEL3DImage::rotationZ, &QEL3DImage::setRotationZ);
        return t;
    }();
    return table;
}

QEL3DImage::Mat4 QEL3DImage::matrix() const {
    Mat4 m = mul(axisRotation(0, _rotationX), axisRotation(1, _rotationY));
    m = mul(m, axisRotation(2, _rotationZ));
    Mat4 t = identity();
    t[14] = 1 / std::tan(kPi / 8);
    return mul(mul(m, t), _projection);
}

std::optional<Point> QEL3DImage::project(double x, double y) const {
    Mat4 m = matrix();
    double px = x * m[0] + y * m[4] + m[12];
    double py = x * m[1] + y * m[5] + m[13];
    double pw = x * m[3] + y * m[7] + m[15];
    if (!(pw > 1e-6)) return std::nullopt;
    // Clip units (y up) to design points about the centre, then the image's
    // own 2D transformation, then back to the picture's place.
    Point p{px / pw * halfWidth(), -(py / pw) * halfHeight()};
    Point q = transformationMatrix().apply(p);
    return Point{q.x + _centerX, q.y + _centerY};
}

Rectangle QEL3DImage::shownBounds() const {
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    for (const auto& c : _corners) {
        auto p = project(c.x, c.y);
        if (!p) return {};
        l = std::min(l, p->x);
        t = std::min(t, p->y);
        r = std::max(r, p->x);
        b = std::max(b, p->y);
    }
    Rectangle out{l, t, r - l, b - t};
    if (out.width < 1e-6 || out.height < 1e-6) return {};
    return out;
}

void QEL3DImage::drawContent(platform::display::RenderContext& rc, const platform::display::Matrix& m, double) {
    if (!_gpuTexture || _gpuTexture->disposed()) return;
    // m maps this object's space to the target; take back the object's own and
    // its containers' transformations to reach the design space.
    platform::display::Matrix toTarget = globalMatrix().inverted().then(m);
    if (_rotationX == 0 && _rotationY == 0 && _rotationZ == 0) {
        // Unturned, the mesh is a grid of upright cells, which a renderer may copy
        // cell by cell with rounded edges, leaving seams: one quad shows it exactly.
        std::vector<platform::display::RenderContext::Vertex> quad;
        for (const auto& c : _corners) {
            auto p = project(c.x, c.y);
            if (!p) return;
            quad.push_back({p->x, p->y, c.u, c.v, 0xFFFFFF, 1});
        }
        static const std::vector<int> QUAD_INDICES = {0, 1, 2, 2, 3, 0};
        rc.drawTriangles(&_gpuTexture->root(), quad, QUAD_INDICES, toTarget, 1);
        return;
    }
    const int n = SUBDIVISIONS;
    const auto& tl = _corners[0];
    const auto& br = _corners[2];
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            double x = tl.x + (br.x - tl.x) * i / n, y = tl.y + (br.y - tl.y) * j / n;
            auto p = project(x, y);
            if (!p) return;  // partly behind the eye: nothing sensible to show
            auto& v = _vertices[j * (n + 1) + i];
            v.x = p->x;
            v.y = p->y;
        }
    }
    if (shownBounds().isEmpty()) return;
    // The coordinates span the whole underlying texture (the atlas, when it is in one).
    rc.drawTriangles(&_gpuTexture->root(), _vertices, _indices, toTarget, 1);
}

void QEL3DImage::dispose() {
    DisplayObject::dispose();
    if (_ownTexture && _gpuTexture) _gpuTexture->dispose();
    _gpuTexture.reset();
    _vertices.clear();
    _indices.clear();
}

}  // namespace zentrove
