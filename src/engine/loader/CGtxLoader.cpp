#include "engine/loader/CGtxLoader.h"

#include "engine/loader/CGtxLoaderEvent.h"
#include "engine/loader/CUpdateManager.h"

namespace zentrove {

void CGtxLoader::loadImage(const std::string& fileName, bool onlyFromLocal) {
    _source = fileName;
    CUpdateManager::o().loadFileBytes(fileName, _guard.wrap([this](platform::SharedBytes bytes) {
        auto self = shared_from_this();  // the center lets go of it while it reports
        CGtxLoaderEvent e(bytes ? EVENT_COMPLETE : EVENT_ERROR, bytes);
        dispatchEvent(e);
    }),
                                      onlyFromLocal);
}

}  // namespace zentrove
