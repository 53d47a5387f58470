#pragma once
#include <functional>
#include <string>

#include "engine/ui/cpu/QCpuImageLoader.h"

namespace zentrove {

// A drama speaker's head picture: the shared image cache's bitmap at once when
// it holds one, else a load; onShown runs each time a picture is shown, since
// the views can place the head only once its size is known.
class DramaHeadLoader : public QCpuImageLoader {
public:
    using OnShown = std::function<void()>;

    explicit DramaHeadLoader(OnShown onShown);
    std::string className() const override { return "DramaHeadLoader"; }

    void setImageSource(const std::string& value, DisplayObjectPtr placeHolder = nullptr) override;

protected:
    void onImagePut() override;

private:
    OnShown _onShown;
};

}  // namespace zentrove
