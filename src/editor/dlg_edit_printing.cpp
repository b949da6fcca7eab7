// Printing the editor's text: the page setup kept in the preferences, the
// print dialog, then each page with its header, label and rules.

#include "editor/dlg_edit.h"

#include "app/main.h"
#include "app/page_setup_text.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "editor/editor_print_header.h"
#include "framework/core/exceptions.h"
#include "framework/gui/modal_driver.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <limits>
#include <memory>

namespace {

// Everything on a page is placed in points from the printable area's top left.
constexpr qreal kPrintPointsPerInch = 72;
constexpr qreal kPrintHeaderBaseline = 10;
constexpr qreal kPrintFirstRule = 20;
constexpr qreal kPrintSecondRule = 22;
constexpr qreal kPrintTextTop = 40;
constexpr qreal kPrintLabelGap = 2;
constexpr qreal kPrintRuleWidth = 1;

// Lays text out in points: a paint device of 72 dots per inch.
QImage printPointsDevice()
{
    QImage device(1, 1, QImage::Format_Mono);
    const int dotsPerMeter = qRound(kPrintPointsPerInch / 0.0254);
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    return device;
}

// One print run's pages, laid out once and drawn for each copy.
class EditorPrintJob {
public:
    EditorPrintJob(QPrinter& printer, QTextDocument& document, QString header, QString labelFormat)
        : printer_(printer),
          document_(document),
          header_(std::move(header)),
          labelFormat_(std::move(labelFormat)),
          area_(printer.pageRect(QPrinter::Point))
    {
        document_.documentLayout()->setPaintDevice(&pointsDevice_);
        document_.setPageSize(QSizeF(area_.width(), blockHeight()));
    }

    void Run()
    {
        QPainter painter;
        if (!painter.begin(&printer_))
            throw tw::IOException(QStringLiteral("the printer could not be started"));
        scale_ = printer_.resolution() / kPrintPointsPerInch;
        painter.scale(scale_, scale_);
        // A printer that makes no copies of its own gets each one printed.
        const int copies = printer_.supportsMultipleCopies() ? 1 : printer_.copyCount();
        for (int copy = 0; copy < copies; ++copy) {
            if (copy > 0)
                printer_.newPage();
            printCopy(painter);
        }
        painter.end();
    }

private:
    qreal blockHeight() const { return area_.height() - kPrintTextTop; }

    void printCopy(QPainter& painter)
    {
        const int pages = document_.pageCount();
        const int first = std::max(printer_.fromPage(), 1);
        const int last = printer_.toPage() > 0 ? printer_.toPage() : std::numeric_limits<int>::max();
        for (int page = 1;; ++page) {
            // Pages before the range are laid out and left unprinted.
            if (page >= first)
                printPage(painter, page);
            const bool atEnd = page >= pages;
            if (atEnd || page == last)
                return;
            if (page >= first)
                printer_.newPage();
        }
    }

    void printPage(QPainter& painter, int page)
    {
        const qreal width = area_.width();
        // Each rule is the band a pen 1 point wide and high draws along it:
        // the PDF writer takes a line's pen width as one of its own dots.
        for (const qreal y : {kPrintFirstRule, kPrintSecondRule})
            painter.fillRect(QRectF(0, y - kPrintRuleWidth / 2, width, kPrintRuleWidth), Qt::black);
        printHeader(painter, page);

        const qreal height = blockHeight();
        const qreal top = (page - 1) * height;
        painter.save();
        painter.translate(0, kPrintTextTop);
        painter.setClipRect(QRectF(0, 0, width, height));
        painter.translate(0, -top);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, top, width, height);
        document_.documentLayout()->draw(&painter, context);
        painter.restore();
    }

    // The header and the label in the printer's own font, at its size: drawn
    // in the printer's dots, placed in points.
    void printHeader(QPainter& painter, int page) const
    {
        painter.save();
        painter.scale(1 / scale_, 1 / scale_);
        const QString label = tw::Fill(labelFormat_, QString::number(page));
        const qreal labelWidth = painter.fontMetrics().horizontalAdvance(label) / scale_;
        painter.drawText(QPointF(0, kPrintHeaderBaseline * scale_), header_);
        painter.drawText(QPointF((area_.width() - labelWidth - kPrintLabelGap) * scale_, kPrintHeaderBaseline * scale_),
                         label);
        painter.restore();
    }

    QPrinter& printer_;
    QTextDocument& document_;
    const QString header_;
    const QString labelFormat_;
    const QRectF area_;
    QImage pointsDevice_ = printPointsDevice();
    qreal scale_ = 1;
};

} // namespace

void Dlg_Edit::Print(tw::StyledTextArea& area)
{
    const QString header = Editor_PrintHeader(Title());
    const QString labelFormat = GenericStrings::kPage() + QStringLiteral(" %1");
    Main& app = App();
    // Each dialog runs the events: the window or its field may close meanwhile.
    const QPointer<Dlg_Edit> window(this);
    const QPointer<tw::StyledTextArea> field(&area);
    QPageLayout layout = PageSetup_FromText(app.Prefs_PrinterSettings);
    if (app.Prefs_PrinterSettings.isEmpty()) {
        if (!tw::Modal().PageSetup(layout))
            return;
        app.Prefs_PrinterSettings = PageSetup_ToText(layout);
        app.Prefs_Save();
    }
    if (!window || !field)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout);
    if (!tw::Modal().PrintDialog(printer) || !window || !field)
        return;

    std::unique_ptr<QTextDocument> document;
    if (app.Prefs_UseHTMLSyntaxEditor == 1) {
        const tw::Ref<kits::GraffitiSyntaxEditor> editor = GSE_Edit();
        document = std::make_unique<QTextDocument>();
        document->setDefaultFont(editor->font());
        document->setPlainText(editor->Text());
    } else {
        document.reset(area.document()->clone());
    }
    EditorPrintJob(printer, *document, header, labelFormat).Run();
}
