// Build tool: writes the program icon (icon 128, its 32 x 32 image) as a PNG file, which the
// installation puts where desktop environments look for application icons.
#include <QImage>

#include "demo_data/artwork.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const vexora::XpmImage icon = vexora::ProgramIcon(vexora::IconSize::Large);
    const QImage image(icon.xpm.data());
    return !image.isNull() && image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
