/*
 * Reads a PDF file back through Qt PDF as page texts, page size or a drawn image. Each function
 * loads the file anew and keeps nothing between calls; if loading fails, it returns an empty list,
 * an invalid size or a null image.
 */
#include "editor_pdf_reading.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>

namespace {

bool editorPdfOpen(QPdfDocument& document, const QString& path)
{
    return document.load(path) == QPdfDocument::Error::None;
}

} // namespace

QStringList EditorPdf_PageTexts(const QString& path)
{
    QPdfDocument document;
    QStringList texts;
    if (!editorPdfOpen(document, path))
        return texts;
    for (int page = 0; page < document.pageCount(); ++page)
        texts << document.getAllText(page).text();
    return texts;
}

QSizeF EditorPdf_PageSize(const QString& path, int page)
{
    QPdfDocument document;
    if (!editorPdfOpen(document, path))
        return {};
    return document.pagePointSize(page);
}

QImage EditorPdf_Render(const QString& path, int page, qreal scale)
{
    QPdfDocument document;
    if (!editorPdfOpen(document, path))
        return {};
    const QSizeF points = document.pagePointSize(page);
    // The page size is in points, so scale 2 draws a 100 by 50 point page at 200 by 100 pixels.
    const QImage drawn = document.render(page, (points * scale).toSize());
    // On white paper: the page itself is transparent.
    QImage paper(drawn.size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, drawn);
    return paper;
}
