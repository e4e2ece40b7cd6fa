// Writes the application icon at the sizes the desktop's icon theme asks for, drawn crisp from the 32-pixel
// design, as DIR/SIZExSIZE/apps/NAME.png.
//   iconsizes DESIGN.png DIR NAME
#include "ui/common/crispimage.h"

#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: iconsizes DESIGN.png DIR NAME\n");
        return 2;
    }
    const QImage design(QString::fromLocal8Bit(argv[1]));
    if (design.isNull()) {
        std::fprintf(stderr, "iconsizes: cannot read %s\n", argv[1]);
        return 1;
    }
    for (const int size : tintwise::kIconSizes) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(folder, QString::fromLocal8Bit(argv[3]));
        if (!QDir().mkpath(folder) || !tintwise::crispScaled(design, size).save(file)) {
            std::fprintf(stderr, "iconsizes: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
