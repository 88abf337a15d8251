// Qt images of the XPM artwork; see artwork_pixmaps.h.
#include "kit/resources/artwork_pixmaps.h"

#include "demo_data/program.h"
#include "demo_data/toolbar.h"

namespace vexora::kit {

QPixmap XpmPixmap(const XpmImage& image) {
    if (image.xpm.empty()) return {};
    return QPixmap(image.xpm.data());
}

QIcon ResourceIcon(int32_t iconId) {
    XpmImage (*picture)(IconSize) = nullptr;
    if (iconId == kMainResourceId) picture = &ProgramIcon;
    if (iconId == kDocumentIconId) picture = &DocumentIcon;
    if (picture == nullptr) return {};
    QIcon icon;
    icon.addPixmap(XpmPixmap(picture(IconSize::Large)));
    icon.addPixmap(XpmPixmap(picture(IconSize::Small)));
    return icon;
}

QPixmap ToolbarButtonPixmap(int32_t index) {
    if (index < 0 || index >= kToolbarImageCount) return {};
    // The strip never changes, so it is read once.
    static const QPixmap strip = XpmPixmap(ToolbarStrip());
    return strip.copy(index * kToolbarImageWidth, 0, kToolbarImageWidth, kToolbarImageHeight);
}

}  // namespace vexora::kit
