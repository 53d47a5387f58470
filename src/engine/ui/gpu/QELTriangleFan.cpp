/*
 * Builds a textured polygon from a text list of points and draws it as a triangle fan. Vertices
 * depend on the texture's size, so a list set earlier is just stored, and setTexture builds from
 * it later. drawContent then rescales a copy of the texture coordinates for the renderer.
 */
#include "engine/ui/gpu/QELTriangleFan.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/display/gpu/Image.h"

namespace zentrove {

const platform::PropertyTable& QELTriangleFan::classProperties() {
    static const platform::PropertyTable table = [] {
        platform::PropertyTable t(&Mesh::classProperties());
        t.text<QELTriangleFan>("pointList", &QELTriangleFan::pointList, &QELTriangleFan::setPointList);
        t.number<QELTriangleFan>("filterAlpha", &QELTriangleFan::filterAlpha, &QELTriangleFan::setFilterAlpha);
        return t;
    }();
    return table;
}

void QELTriangleFan::initialization(const std::shared_ptr<platform::gpu::GpuSprite>& content) {
    if (!content || content->numChildren() == 0) return;
    _image = content->getChildAt(0);
    // A first child that is no Image is still kept in _image, but leaves the texture as it was.
    if (auto img = std::dynamic_pointer_cast<platform::gpu::Image>(_image)) setTexture(img->texture());
}

void QELTriangleFan::setTexture(std::shared_ptr<platform::display::Texture> texture) {
    _texture = std::move(texture);
    Mesh::setTexture(_texture);
    // Texture coordinates depend on the texture's size and atlas, so the stored list is built
    // again.
    setPointList(_pointList);
}

void QELTriangleFan::setPointList(const std::string& points) {
    _pointList = points;
    if (!_texture) return;
    const double w = _texture->width(), h = _texture->height();
    // A texture that is its own root lies in no atlas.
    const bool inAtlas = &_texture->root() != _texture.get();
    const double W = inAtlas ? _texture->root().width() : w, H = inAtlas ? _texture->root().height() : h;
    auto& v = vertices();
    v.clear();
    // In an atlas 1024 wide, x = 256 gives u = 0.25; a size of 0 gives 0 instead of a division by
    // zero.
    auto add = [&](double x, double y) { v.push_back({x, y, W > 0 ? x / W : 0, H > 0 ? y / H : 0, 0xFFFFFF, 1}); };
    if (points.empty()) {
        add(0, 0);
        add(w, 0);
        add(w, h);
        add(0, h);
    } else {
        std::vector<double> n;
        size_t start = 0;
        // The <= lets a trailing comma yield one more empty part: "10,5," reads as 10, 5, 0, and
        // the pair loop below drops the unpaired 0.
        while (start <= points.size()) {
            size_t comma = points.find(',', start);
            std::string part = points.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            char* end = nullptr;
            double d = std::strtod(part.c_str(), &end);
            // A word that is no number (or no finite one) counts as 0.
            n.push_back(end == part.c_str() || !std::isfinite(d) ? 0 : d);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        for (size_t i = 0; i + 1 < n.size(); i += 2) add(n[i], n[i + 1]);
    }
    auto& idx = indices();
    idx.clear();
    // Four points give the triangles 0,1,2 and 0,2,3; fewer than three give none.
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
}

void QELTriangleFan::drawContent(platform::display::RenderContext& rc, const platform::display::Matrix& m, double a) {
    if (!_texture) return;  // shows nothing until it has a texture
    const double w = _texture->width(), h = _texture->height();
    // Written as a negation so that NaN is turned away too, before the divisions below.
    if (!(w > 0) || !(h > 0)) return;
    const bool inAtlas = &_texture->root() != _texture.get();
    // The renderer maps 0..1 onto the texture's region; a point (x, y) is the
    // texture's pixel (x, y), so x / W becomes x / w.
    const double kx = inAtlas ? _texture->root().width() / w : 1, ky = inAtlas ? _texture->root().height() / h : 1;
    // Scaling a copy keeps the stored coordinates over the atlas; scaled in place, they would grow
    // with every draw. With an atlas 1024 wide and a texture 256 wide, x = 128 is stored as 0.125
    // and becomes 0.5 here.
    std::vector<Vertex> v = vertices();
    for (auto& p : v) {
        p.u *= kx;
        p.v *= ky;
    }
    rc.drawTriangles(_texture.get(), v, indices(), m, a);
}

void QELTriangleFan::setFilterAlpha(double alpha) {
    _filterAlpha = alpha;
    // Without a filter from setBundleFilter, the alpha is merely stored.
    if (!_filter) return;
    _filter->type = "glow";
    _filter->color = _filtercolor;
    _filter->alpha = alpha;
    setFilters({platform::gpu::displayFilter(*_filter)});
}

void QELTriangleFan::setBundleFilter(const platform::gpu::GpuBundleFilter& filter) {
    _filter = filter;
    setFilters({platform::gpu::displayFilter(filter)});
}

void QELTriangleFan::setEditableProperties(const Json& p) {
    if (p.is_object() && p.contains("pointList") && p["pointList"].is_string())
        setPointList(p["pointList"].get<std::string>());
}

}  // namespace zentrove
