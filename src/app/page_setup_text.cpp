/*
 * Turns a page layout into one line of text and back. Writing puts every length in millimetres;
 * reading checks every field and gives the default layout for the whole text as soon as one of
 * them fails, never a mix of the two.
 */
#include "app/page_setup_text.h"

#include <QHash>
#include <QPageSize>
#include <QSizeF>
#include <QStringList>

#include <cmath>

namespace {

// No paper is larger than this many millimetres (100 m); a larger or infinite
// figure is no page.
constexpr qreal kLargestMillimetres = 100000;

QPageLayout defaultLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

QString number(qreal value)
{
    // Ten significant digits without trailing zeros, with a point as decimal sign in any locale:
    // 210 gives "210".
    return QString::number(value, 'g', 10);
}

} // namespace

// A4 portrait with 10 mm margins gives
// "size=210x297;orientation=portrait;units=mm;margins=10,10,10,10". The size is the paper's own,
// not turned for landscape, since the orientation has its own field.
QString PageSetup_ToText(const QPageLayout& layout)
{
    const QPageLayout mm = [&] {
        QPageLayout copy = layout;
        copy.setUnits(QPageLayout::Millimeter);
        return copy;
    }();
    const QSizeF size = mm.pageSize().size(QPageSize::Millimeter);
    const QMarginsF m = mm.margins();
    return QStringLiteral("size=%1x%2;orientation=%3;units=mm;margins=%4,%5,%6,%7")
        .arg(number(size.width()), number(size.height()),
             mm.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"),
             number(m.left()), number(m.top()), number(m.right()), number(m.bottom()));
}

QPageLayout PageSetup_FromText(const QString& text)
{
    QHash<QString, QString> fields;
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        // A part without "=" or with nothing before it spoils the whole text. A field given twice
        // keeps its last value.
        if (eq <= 0)
            return defaultLayout();
        fields.insert(part.left(eq).trimmed().toLower(), part.mid(eq + 1).trimmed());
    }
    const QStringList size = fields.value(QStringLiteral("size")).split(u'x');
    const QStringList margins = fields.value(QStringLiteral("margins")).split(u',');
    const QString orientation = fields.value(QStringLiteral("orientation")).toLower();
    // A missing field reads as empty and fails here, and so does a paper name such as "A4", which
    // has no "x" to split at.
    if (size.size() != 2 || margins.size() != 4 || fields.value(QStringLiteral("units")) != u"mm" ||
        (orientation != u"portrait" && orientation != u"landscape"))
        return defaultLayout();
    bool ok = true;
    auto read = [&ok](const QString& t) {
        bool one = false;
        const qreal v = t.toDouble(&one);
        ok = ok && one && std::isfinite(v) && v >= 0 && v <= kLargestMillimetres;
        return v;
    };
    const QSizeF pageSize(read(size[0]), read(size[1]));
    const QMarginsF pageMargins(read(margins[0]), read(margins[1]), read(margins[2]), read(margins[3]));
    // Zero passes as a figure because a margin may be 0, but a page without width or height is
    // refused here.
    if (!ok || pageSize.isEmpty())
        return defaultLayout();
    QPageLayout layout(QPageSize(pageSize, QPageSize::Millimeter), orientation == u"landscape"
                           ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
    // setMargins accepts only values within the layout's limits, so the lower limit is put at 0
    // first.
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(pageMargins);
    return layout;
}
