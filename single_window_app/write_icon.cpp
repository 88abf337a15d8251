// Build tool: writes the program icon (icon 128, large form) as a PNG file for installation.
#include <QImage>

#include "demo_data/artwork.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const QImage icon(vexora::ProgramIcon(vexora::IconSize::Large).xpm.data());
    return !icon.isNull() && icon.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
