/*
 * Places, draws and hit-tests one node of the display tree. transformationMatrix maps the node
 * into its parent, globalMatrix chains that up to the root, and bounds and mask placement build on
 * both. render combines the same transform with the parent's matrix, pushes the clips for scroll
 * rectangle and mask, then draws directly or through renderFiltered, which keeps a filtered copy
 * keyed by hashContent. Hit tests pass through clipPoint, so parts cut off by a clip do not
 * respond. Drawing, bounds and hit tests must agree on how the scroll rectangle shifts content.
 */
#include "platform/display/DisplayObject.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Texture.h"

namespace zentrove::platform::display {

void ContentHash::add(double d) {
    // The raw bits are hashed rather than a converted integer, which would make 0.25 and 0.5 look
    // the same.
    uint64_t bits = 0;
    static_assert(sizeof(bits) == sizeof(d));
    std::memcpy(&bits, &d, sizeof(d));
    add(bits);
}

void ContentHash::add(const std::string& s) { add(static_cast<uint64_t>(std::hash<std::string>{}(s))); }

// Whatever changes the drawn pixels has to be added here or in an override; otherwise
// renderFiltered keeps showing its old copy.
void DisplayObject::hashContent(ContentHash& h) const {
    for (double v : {_x, _y, _pivotX, _pivotY, _scaleX, _scaleY, _rotation, _alpha}) h.add(v);
    // Bit 0 is visibility and bit 1 tells whether the object serves as a mask; render() skips it
    // for either reason.
    h.add(static_cast<uint64_t>(_visible) | static_cast<uint64_t>(_maskOf > 0) << 1);
    if (_mask) {
        // The clip follows the mask wherever it lies, on a tree or off.
        h.add(_mask.get());
        const Matrix g = _mask->globalMatrix();
        const Rectangle b = _mask->localBounds();
        for (double v : {g.a, g.b, g.c, g.d, g.tx, g.ty, b.x, b.y, b.width, b.height}) h.add(v);
    }
    if (_scrollRect) {
        for (double v : {_scrollRect->x, _scrollRect->y, _scrollRect->width, _scrollRect->height}) h.add(v);
    }
    for (const auto& f : _filters) {
        // The filter's kind goes in first, so that equal numbers in different kinds of filter are
        // told apart.
        h.add(static_cast<uint64_t>(f.index()));
        if (const auto* m = std::get_if<ColorMatrixFilter>(&f)) {
            for (double v : m->matrix()) h.add(v);
        } else if (const auto* b = std::get_if<BlurFilter>(&f)) {
            for (double v : {b->blurX, b->blurY, static_cast<double>(b->quality)}) h.add(v);
        } else if (const auto* g = std::get_if<GlowFilter>(&f)) {
            for (double v : {g->alpha, g->blurX, g->blurY, g->strength, static_cast<double>(g->quality)}) h.add(v);
            // Colour and both flags share one word: 0xFF0000 with knockout alone gives 0x3FC0001.
            h.add(static_cast<uint64_t>(g->color) << 2 | static_cast<uint64_t>(g->inner) << 1 |
                  static_cast<uint64_t>(g->knockout));
        }
    }
}

const PropertyTable& DisplayObject::classProperties() {
    static const PropertyTable table = [] {
        // Built once, on the first call, on top of the base class's table. Setting "width" or
        // "height" through it ends in the scale, as there is no stored size.
        PropertyTable t(&PropertyObject::classProperties());
        using D = DisplayObject;
        t.number<D>("x", &D::x, &D::setX)
            .number<D>("y", &D::y, &D::setY)
            .number<D>("pivotX", &D::pivotX, &D::setPivotX)
            .number<D>("pivotY", &D::pivotY, &D::setPivotY)
            .number<D>("scaleX", &D::scaleX, &D::setScaleX)
            .number<D>("scaleY", &D::scaleY, &D::setScaleY)
            .number<D>("rotation", &D::rotation, &D::setRotation)
            .number<D>("alpha", &D::alpha, &D::setAlpha)
            .number<D>("width", &D::width, &D::setWidth)
            .number<D>("height", &D::height, &D::setHeight)
            .boolean<D>("visible", &D::visible, &D::setVisible)
            .boolean<D>("mouseEnabled", &D::mouseEnabled, &D::setMouseEnabled)
            .boolean<D>("touchable", &D::touchable, &D::setTouchable)
            .text<D>("name", &D::name, &D::setName);
        return t;
    }();
    return table;
}

std::string DisplayObject::toString() const {
    std::string s = "[object ";
    s.append(className());
    s.append("]");
    return s;
}

EventDispatcher* DisplayObject::eventParent() const { return _parent; }

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->_parent) o = o->_parent;
    return const_cast<DisplayObject*>(o);
}

DisplayObjectContainer* DisplayObject::stage() const {
    // An object outside any tree is its own root, so this gives null unless the topmost object is
    // a stage. The cast relies on isStage() being true for containers only.
    DisplayObject* r = root();
    return r->isStage() ? static_cast<DisplayObjectContainer*>(r) : nullptr;
}

Matrix DisplayObject::transformationMatrix() const {
    // The order matters: the pivot moves to the origin, then scaling and rotation turn about it,
    // and the position comes last. With pivot 10, scale 2, x = 100 and no rotation, local 10 lands
    // on 100 and local 15 on 110.
    Matrix m = Matrix::translation(-_pivotX, -_pivotY).then(Matrix::scaling(_scaleX, _scaleY));
    if (_rotation != 0) {
        double r = _rotation * std::numbers::pi / 180.0;
        double c = std::cos(r), s = std::sin(r);
        m = m.then(Matrix{c, s, -s, c, 0, 0});
    }
    return m.then(Matrix::translation(_x, _y));
}

Matrix DisplayObject::globalMatrix() const {
    Matrix m = transformationMatrix();
    for (const DisplayObject* p = _parent; p; p = p->_parent) {
        // An ancestor's scroll rectangle shifts its children before the ancestor's own transform.
        // A child at x = 30 under a parent at 50 that is scrolled by 20 lands at 30 - 20 + 50 =
        // 60. The object's own scroll rectangle is not part of the result.
        if (p->_scrollRect) m = m.then(Matrix::translation(-p->_scrollRect->x, -p->_scrollRect->y));
        m = m.then(p->transformationMatrix());
    }
    return m;
}

Rectangle DisplayObject::getBounds(const DisplayObject* target) const {
    Rectangle local = localBounds();
    // With a scroll rectangle the object occupies just that window, which starts at its origin
    // however far the content is scrolled.
    if (_scrollRect) local = {0, 0, _scrollRect->width, _scrollRect->height};
    Matrix m = globalMatrix();
    // Goes through the root's coordinates and back down into the target's; a null target leaves
    // the bounds in the root's.
    if (target) m = m.then(target->globalMatrix().inverted());
    return m.applyBounds(local);
}

double DisplayObject::width() const {
    Rectangle b = _scrollRect ? Rectangle{0, 0, _scrollRect->width, _scrollRect->height} : localBounds();
    return transformationMatrix().applyBounds(b).width;
}

double DisplayObject::height() const {
    Rectangle b = _scrollRect ? Rectangle{0, 0, _scrollRect->width, _scrollRect->height} : localBounds();
    return transformationMatrix().applyBounds(b).height;
}

void DisplayObject::setWidth(double w) {
    double lw = _scrollRect ? _scrollRect->width : localBounds().width;
    // Only the scale's sign survives, so a mirrored object stays mirrored: content 200 wide at
    // scale -1, set to 50, gets -0.25. Content without width is left alone, as no scale could give
    // it one.
    if (lw != 0) _scaleX = (_scaleX < 0 ? -1 : 1) * w / lw;
}

void DisplayObject::setHeight(double h) {
    double lh = _scrollRect ? _scrollRect->height : localBounds().height;
    if (lh != 0) _scaleY = (_scaleY < 0 ? -1 : 1) * h / lh;
}

std::optional<Point> DisplayObject::clipPoint(Point local) const {
    if (_scrollRect) {
        if (!Rectangle{0, 0, _scrollRect->width, _scrollRect->height}.contains(local)) return std::nullopt;
        // From here on the point is in content coordinates. With a scroll rectangle at x = 40 and
        // 100 wide, 10 becomes 50, while 120 has already been rejected.
        local = {local.x + _scrollRect->x, local.y + _scrollRect->y};
    }
    if (_mask) {
        Point g = localToGlobal(local);
        // The mask counts as its bounding box, not its exact shape, just as in render().
        if (!_mask->getBounds(nullptr).contains(g)) return std::nullopt;
    }
    return local;
}

DisplayObject::~DisplayObject() {
    // Gives back the count taken in setMask; without this the mask would stay hidden for good.
    if (_mask) --_mask->_maskOf;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    // _maskOf counts the objects using a mask, so one object can mask several and is drawn again
    // when the last lets go. The old mask's count drops before the assignment, which may destroy
    // that mask.
    if (_mask) --_mask->_maskOf;
    _mask = std::move(m);
    if (_mask) ++_mask->_maskOf;
}

void DisplayObject::render(RenderContext& rc, const Matrix& parentMatrix, double parentAlpha) {
    if (!_visible || _alpha <= 0 || _maskOf > 0) return;
    Matrix m = transformationMatrix().then(parentMatrix);
    double a = parentAlpha * _alpha;
    int clips = 0;
    if (_scrollRect) {
        // The clip is pushed before the shift below, because the window itself stays put while its
        // content moves.
        rc.pushClip(m.applyBounds({0, 0, _scrollRect->width, _scrollRect->height}));
        ++clips;
        m = Matrix::translation(-_scrollRect->x, -_scrollRect->y).then(m);
    }
    if (_mask) {
        // The mask's own place in the target: its global transform, under the same base as this object.
        Matrix base = globalMatrix().inverted().then(transformationMatrix().then(parentMatrix));
        rc.pushClip(_mask->globalMatrix().then(base).applyBounds(_mask->localBounds()));
        ++clips;
    }
    if (!rc.clipEmpty()) {
        if (_filters.empty()) {
            drawContent(rc, m, a);
            renderChildren(rc, m, a);
        } else {
            renderFiltered(rc, m, a);
        }
    }
    while (clips--) rc.popClip();
}

void DisplayObject::renderFiltered(RenderContext& rc, const Matrix& m, double a) {
    // Drawn once into pixels, filtered there, and the copy drawn in place of the object.
    Rectangle local = _scrollRect ? Rectangle{_scrollRect->x, _scrollRect->y, _scrollRect->width, _scrollRect->height}
                                  : localBounds();
    Rectangle b = m.applyBounds(local);
    if (b.isEmpty()) return;
    // Room for what blurs and glows spread beyond the drawing; each filter works on the one before.
    int padX = 0, padY = 0;
    for (const auto& f : _filters) {
        FilterReach r = filterReach(f);
        // The margins add up because each filter spreads the previous result: a blur reaching 2
        // followed by a glow reaching 3 needs 5 pixels on each side.
        padX += r.x;
        padY += r.y;
    }
    // Rounding outwards keeps partly covered edge pixels. From 10.3 to 20.2 with a margin of 2, bx
    // is 8 and bw is 23 - 8 = 15.
    int bx = static_cast<int>(std::floor(b.x)) - padX, by = static_cast<int>(std::floor(b.y)) - padY;
    int bw = static_cast<int>(std::ceil(b.right())) + padX - bx,
        bh = static_cast<int>(std::ceil(b.bottom())) + padY - by;
    if (bw <= 0 || bh <= 0 || bw > 8192 || bh > 8192) return;
    // The matrix is part of the key because the copy is made at its final scale and rotation. The
    // passed alpha is not, so fading a parent reuses the copy.
    ContentHash h;
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h.add(v);
    hashContent(h);
    if (!_filterCache || _filterCache->hash != h.value || !_filterCache->texture || _filterCache->texture->disposed()) {
        // Moves the padded area's corner to pixel 0, 0 of the surface.
        Matrix shifted = m.then(Matrix::translation(-bx, -by));
        SDL_Surface* s = rc.renderToSurface(bw, bh, [&] {
            // Drawn at full alpha, since a is applied when the copy is drawn; using it here as
            // well would count it twice.
            drawContent(rc, shifted, 1);
            renderChildren(rc, shifted, 1);
        });
        if (!s) return;
        for (const auto& f : _filters) applyFilter(f, s);
        if (!_filterCache) _filterCache = std::make_unique<FilterCache>();
        *_filterCache = {h.value, bx, by, bw, bh, Texture::fromSurface(s)};
    }
    if (_filterCache->texture) {
        // A plain translation is enough, as the pixels already contain the rest of m.
        rc.drawTexture(*_filterCache->texture, _filterCache->w, _filterCache->h,
                       Matrix::translation(_filterCache->x, _filterCache->y), a);
    }
}

DisplayObject* DisplayObject::hitTest(Point local, bool forTouch) {
    // Visibility and touchability matter only for touches; other callers can also find hidden
    // objects.
    if (forTouch && (!_visible || !_touchable)) return nullptr;
    auto p = clipPoint(local);
    if (!p) return nullptr;
    return hitContent(*p) ? this : nullptr;
}

DisplayObject* DisplayObject::hitTestMouse(Point local, bool& hit) {
    hit = false;
    if (!_visible) return nullptr;
    auto p = clipPoint(local);
    if (!p || !hitContent(*p)) return nullptr;
    // hit reports that the point met the content even if this object does not take the mouse, so a
    // caller can tell that null from a miss.
    hit = true;
    return isInteractive() && _mouseEnabled ? this : nullptr;
}

}  // namespace zentrove::platform::display
