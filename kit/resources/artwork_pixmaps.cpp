// Qt images of a program's XPM artwork; see artwork_pixmaps.h.
#include "kit/resources/artwork_pixmaps.h"

#include <QPixmapCache>

namespace vexora::kit {

QPixmap XpmPixmap(const XpmImage& image) {
    if (image.xpm.empty()) return {};
    return QPixmap(image.xpm.data());
}

QIcon ResourceIcon(const ResourceModule& module, int32_t iconId) {
    const IconResource* resource = module.FindIcon(iconId);
    if (resource == nullptr) return {};
    QIcon icon;
    icon.addPixmap(XpmPixmap(resource->large));
    icon.addPixmap(XpmPixmap(resource->small));
    return icon;
}

QPixmap ToolbarButtonPixmap(const ToolbarResource& toolbar, int32_t index) {
    if (index < 0 || index >= toolbar.ButtonCount()) return {};
    // A strip never changes, so it is decoded once and kept in Qt's pixmap cache under its
    // artwork's address, instead of once per button.
    const QString key = QStringLiteral("vexora-toolbar-strip-%1")
                            .arg(reinterpret_cast<quintptr>(toolbar.strip.xpm.data()));
    QPixmap strip;
    if (!QPixmapCache::find(key, &strip)) {
        strip = XpmPixmap(toolbar.strip);
        QPixmapCache::insert(key, strip);
    }
    return strip.copy(index * toolbar.imageWidth, 0, toolbar.imageWidth, toolbar.imageHeight);
}

}  // namespace vexora::kit
