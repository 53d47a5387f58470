#pragma once
#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace zentrove::platform::display {

// A classic node showing picture data at its pixel size; never a pointer target itself.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr) : _data(std::move(data)) {}
    const std::shared_ptr<BitmapData>& bitmapData() const { return _data; }
    void setBitmapData(std::shared_ptr<BitmapData> d) { _data = std::move(d); }
    // Smoothing when scaled: linear filtering; off (as a new bitmap starts), the nearest pixel.
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool s) { _smoothing = s; }
    Rectangle localBounds() const override {
        return _data ? Rectangle{0, 0, static_cast<double>(_data->width()), static_cast<double>(_data->height())}
                     : Rectangle{};
    }
    std::string className() const override { return "Bitmap"; }
    void hashContent(ContentHash& h) const override {
        DisplayObject::hashContent(h);
        h.add(_data.get());
        if (_data) h.add(_data->version());
        h.add(static_cast<uint64_t>(_smoothing));
    }

protected:
    void drawContent(RenderContext& rc, const Matrix& m, double a) override;

private:
    std::shared_ptr<BitmapData> _data;
    bool _smoothing = false;
};

}  // namespace zentrove::platform::display
