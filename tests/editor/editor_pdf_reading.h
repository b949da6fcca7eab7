#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

// A printed PDF file read back: its pages' texts (empty when the file cannot
// be read), a page's size in points and a page drawn on white at a scale
// of points.
QStringList EditorPdf_PageTexts(const QString& path);
QSizeF EditorPdf_PageSize(const QString& path, int page);
QImage EditorPdf_Render(const QString& path, int page, qreal scale);
