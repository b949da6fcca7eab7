/*
 * Builds file names from a stem and a scale; a fileCount of 0 gives an empty list, which
 * Resources_OpenPicture answers with no picture.
 */
#include "startup/resources/image_file_names.h"

QString Resources_ImageFileName(const QString& name, int scale)
{
    return scale == 1 ? name + u".png"_qs : QStringLiteral("%1@%2x.png").arg(name).arg(scale);
}

QStringList Resources_ImageFileNames(const QString& name, int fileCount)
{
    QStringList names;
    for (int scale = 1; scale <= fileCount; ++scale)
        names.append(Resources_ImageFileName(name, scale));
    return names;
}
