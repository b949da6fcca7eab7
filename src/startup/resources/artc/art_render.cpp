/*
 * Turns an SVG drawing into an image of exact pixel size, optionally recoloured for a button
 * state. Art_Render reads the file, rejects forbidden elements and a wrong viewBox, paints onto a
 * transparent image and hands that to Art_ApplyEffect. A failure returns a null image with an
 * error text, so callers test the image before using it.
 */
#include "startup/resources/artc/art_render.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace {

// Disabled: most of the colour gone, and lighter; pressed: darker; rollover: a
// little brighter. Alpha is kept, so every state has the shape of the normal one.
QRgb recoloured(QRgb c, ArtEffect effect)
{
    const double r = qRed(c), g = qGreen(c), b = qBlue(c);
    double nr = r, ng = g, nb = b;
    switch (effect) {
    case ArtEffect::None:
        return c;
    case ArtEffect::Disabled: {
        // The weighted sum is the pixel's brightness. Each channel keeps 15% of its distance from
        // that grey and then moves 45% of the way to white, so pure red (255, 0, 0) becomes (171,
        // 150, 150).
        const double grey = 0.299 * r + 0.587 * g + 0.114 * b;
        const auto pale = [grey](double v) {
            const double mixed = grey + (v - grey) * 0.15;
            return mixed + (255.0 - mixed) * 0.45;
        };
        nr = pale(r), ng = pale(g), nb = pale(b);
        break;
    }
    case ArtEffect::Pressed:
        nr = r * 0.82, ng = g * 0.82, nb = b * 0.82;
        break;
    case ArtEffect::Rollover:
        nr = r + (255.0 - r) * 0.22, ng = g + (255.0 - g) * 0.22, nb = b + (255.0 - b) * 0.22;
        break;
    }
    // Adding 0.5 before the cut to int rounds to the nearest value.
    const auto channel = [](double v) { return std::clamp(int(v + 0.5), 0, 255); };
    return qRgba(channel(nr), channel(ng), channel(nb), qAlpha(c));
}

// What the drawings may not use, so that every renderer draws them alike and
// none reaches outside its file: filters, masks, clipping, text, CSS, images
// and references.
QString forbiddenPart(const QByteArray& svg)
{
    // A plain, case-sensitive search of the bytes, so "href" also catches "xlink:href", and a
    // match inside a comment or an id counts too.
    static const char* const forbidden[] = {"<filter", "<mask",  "<clipPath", "<text",  "<style", "style=",
                                            "class=",  "<image", "<pattern",  "<use",   "href",   "<script",
                                            "<foreignObject"};
    for (const char* part : forbidden) {
        if (svg.contains(part))
            return QString::fromLatin1(part);
    }
    return {};
}

} // namespace

// Works in place and reads each scan line as QRgb, so the image must be 32-bit ARGB with colours
// not premultiplied.
void Art_ApplyEffect(QImage& image, ArtEffect effect)
{
    if (effect == ArtEffect::None)
        return;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = recoloured(line[x], effect);
    }
}

RenderResult Art_Render(const QString& artDir, const QString& source, QSize size, int scale, ArtEffect effect)
{
    const QString path = artDir + u'/' + source + u".svg"_qs;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("%1: no such drawing").arg(path)};
    const QByteArray svg = file.readAll();
    if (const QString part = forbiddenPart(svg); !part.isEmpty())
        return {{}, QStringLiteral("%1: uses %2, which the drawings may not").arg(path, part)};
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {{}, QStringLiteral("%1: not a drawing QtSvg can read").arg(path)};
    if (renderer.viewBoxF() != QRectF(QPointF(0, 0), QSizeF(size)))
        return {{}, QStringLiteral("%1: viewBox is not 0 0 %2 %3").arg(path).arg(size.width()).arg(size.height())};

    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is converted.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    }
    // Painting uses premultiplied pixels, but the effects need the real colours: lightening a
    // premultiplied channel could push it above its alpha.
    image.convertTo(QImage::Format_ARGB32);
    Art_ApplyEffect(image, effect);
    return {image, {}};
}
