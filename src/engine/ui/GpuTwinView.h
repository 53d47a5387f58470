#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove {

// A classic view drawn partly by a twin on the GPU tree. It owns the twin and
// copies its transform there: x and y (moved by the twin's pivot, so a twin
// turning about its centre still covers the view), scale, visibility and
// alpha. A scale change leaves the twin's place, so it grows about its pivot.
// Rotation is not copied: the two turn about different points.
//
// The twin keeps only a ViewRef back to its view and must offer detach(),
// which drops it; the view calls it when it goes, so no back pointer outlives it.
template <class Twin>
class GpuTwinView : public QCpuLayer {
public:
    ~GpuTwinView() override {
        if (_twinObject) _detachTwin(*_twinObject);
    }

    static const platform::PropertyTable& classProperties() {
        static const platform::PropertyTable table = [] {
            platform::PropertyTable t(&QCpuLayer::classProperties());
            using V = GpuTwinView;
            t.template number<V>("x", &V::x, &V::setX)
                .template number<V>("y", &V::y, &V::setY)
                .template number<V>("scaleX", &V::scaleX, &V::setScaleX)
                .template number<V>("scaleY", &V::scaleY, &V::setScaleY)
                .template number<V>("alpha", &V::alpha, &V::setAlpha)
                .template boolean<V>("visible", &V::visible, &V::setVisible);
            return t;
        }();
        return table;
    }
    const platform::PropertyTable& propertyTable() const override { return classProperties(); }

    void setX(double v) {
        QCpuLayer::setX(v);
        if (_twinObject) _twinObject->setX(v + _twinObject->pivotX() * scaleX());
    }
    void setY(double v) {
        QCpuLayer::setY(v);
        if (_twinObject) _twinObject->setY(v + _twinObject->pivotY() * scaleY());
    }
    void setScaleX(double v) {
        QCpuLayer::setScaleX(v);
        if (_twinObject) _twinObject->setScaleX(v);
    }
    void setScaleY(double v) {
        QCpuLayer::setScaleY(v);
        if (_twinObject) _twinObject->setScaleY(v);
    }
    void setVisible(bool v) {
        QCpuLayer::setVisible(v);
        if (_twinObject) _twinObject->setVisible(v);
    }
    void setAlpha(double v) {
        QCpuLayer::setAlpha(v);
        if (_twinObject) _twinObject->setAlpha(alpha());
    }
    double x() const { return QCpuLayer::x(); }
    double y() const { return QCpuLayer::y(); }
    double scaleX() const { return QCpuLayer::scaleX(); }
    double scaleY() const { return QCpuLayer::scaleY(); }
    double alpha() const { return QCpuLayer::alpha(); }
    bool visible() const { return QCpuLayer::visible(); }

    const std::shared_ptr<Twin>& gpuTwin() const { return _twin; }

protected:
    explicit GpuTwinView(const std::string& name = "", Params params = nullptr) : QCpuLayer(name, std::move(params)) {}

    // Set once, in the view's constructor (the twin is made with the view's address).
    void setGpuTwin(std::shared_ptr<Twin> twin) {
        static_assert(std::is_base_of_v<platform::display::DisplayObject, Twin>, "a twin is a GPU display object");
        _twin = std::move(twin);
        // Kept untyped too: the setters run where the twin's class is not known.
        _twinObject = _twin.get();
        _detachTwin = [](platform::display::DisplayObject& t) { static_cast<Twin&>(t).detach(); };
    }

    // Puts the twin on its GPU parent; it takes what was set on the view before.
    void attachGpuTwin(platform::display::DisplayObjectContainer& gpuParent) {
        if (!_twinObject) return;
        gpuParent.addChild(_twinObject->shared_from_this());
        mirrorToTwin();
    }

    // Copies the whole transform again (scale first: the place depends on it).
    void mirrorToTwin() {
        setScaleX(scaleX());
        setScaleY(scaleY());
        setX(x());
        setY(y());
        setVisible(visible());
        setAlpha(alpha());
    }

    // Takes the twin off the GPU tree and disposes it; the view keeps it until it goes.
    void disposeGpuTwin() {
        if (!_twinObject) return;
        if (auto* parent = _twinObject->parent()) parent->removeChild(_twinObject);
        _twinObject->dispose();
    }

private:
    std::shared_ptr<Twin> _twin;
    platform::display::DisplayObject* _twinObject = nullptr;
    void (*_detachTwin)(platform::display::DisplayObject&) = nullptr;
};

}  // namespace zentrove
