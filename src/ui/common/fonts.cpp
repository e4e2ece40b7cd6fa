#include "ui/common/fonts.h"

#include <QFontDatabase>
#include <QHash>

#include <algorithm>

namespace tintwise {
namespace {

// Each missing face with the family that stands in for it.
QHash<QString, QString> standIns;

} // namespace

QFont designFont(const QString &face, double points, bool bold, bool underline)
{
    // Asked by the standing-in family's own name, so the font matching looks up that family's fallbacks only.
    QFont font(standIns.value(face, face));
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setUnderline(underline);
    return font;
}

QFont verdana(double points, bool bold, bool underline)
{
    return designFont(QStringLiteral("Verdana"), points, bold, underline);
}

void registerFontSubstitutes()
{
    // Verdana and MS Sans Serif are not free; DejaVu Sans shares Verdana's wide metrics and
    // Liberation Sans is close to the dialog font.
    const QStringList families = QFontDatabase::families();
    const auto standIn = [&families](const QString &face, const QStringList &substitutes) {
        if (families.contains(face))
            return;
        QFont::insertSubstitutions(face, substitutes);
        const auto installed = std::find_if(substitutes.begin(), substitutes.end(),
                                            [&families](const QString &family) { return families.contains(family); });
        if (installed != substitutes.end())
            standIns.insert(face, *installed);
    };
    standIn(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    standIn(QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

} // namespace tintwise
