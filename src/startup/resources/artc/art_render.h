#pragma once

#include "startup/resources/manifest.h"

#include <QImage>
#include <QString>

// Renders drawings of art/ to pixels.
struct RenderResult {
    QImage image;  // ARGB32, not premultiplied; null on failure
    QString error;
};

// The drawing artDir/source.svg at size × scale pixels, with the effect
// applied. Fails when the file is missing or unreadable, or when its viewBox
// is not the size in points, so a picture never comes out stretched.
RenderResult Art_Render(const QString& artDir, const QString& source, QSize size, int scale, ArtEffect effect);

// Recolours the pixels for a state derived from the normal drawing.
void Art_ApplyEffect(QImage& image, ArtEffect effect);
