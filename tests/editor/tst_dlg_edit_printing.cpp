#include "editor_fixture.h"
#include "editor_metatypes.h"
#include "editor_pdf_reading.h"

#include "app/page_setup_text.h"
#include "framework/core/exceptions.h"

#include <QPrinter>
#include <QtTest>

#include "support/test_main.h"

namespace {

constexpr auto kPrintingSetup = "size=210x297;orientation=portrait;units=mm;margins=10,10,10,10";

// "line 000" to "line <count - 1>", one a line.
QByteArray printingLines(int count)
{
    QByteArray text;
    for (int n = 0; n < count; ++n)
        text += QStringLiteral("line %1\n").arg(n, 3, 10, QChar(u'0')).toLatin1();
    return text;
}

// How often each line of the text shows in the pages' texts.
QMap<QString, int> printingLineCounts(const QStringList& pages)
{
    QMap<QString, int> counts;
    static const QRegularExpression line(u"line \\d{3}"_qs);
    for (const QString& page : pages) {
        for (QRegularExpressionMatchIterator it = line.globalMatch(page); it.hasNext();)
            ++counts[it.next().captured()];
    }
    return counts;
}

// The first "line NNN" of a page's text.
QString printingFirstLine(const QString& page)
{
    static const QRegularExpression line(u"line \\d{3}"_qs);
    return line.match(page).captured();
}

// A print dialog as a user fills it: into a PDF file, pages and copies.
struct PrintingChoice {
    QString file;
    int fromPage = 0;
    int toPage = 0;
    int copies = 1;
};

} // namespace

// Printing an editor window's text into a PDF file and reading it back.
class TstDlgEditPrinting : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fixture;
    QTemporaryDir output;

    QString pdf(const QString& name) const { return output.filePath(name + u".pdf"_qs); }
    void expectPrintDialog(const PrintingChoice& choice, bool confirm = true)
    {
        fixture->modal.OnPrintDialog([choice, confirm](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(choice.file);
            if (choice.fromPage > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(choice.fromPage, choice.toPage);
            }
            printer.setCopyCount(choice.copies);
            return confirm;
        });
    }
    Dlg_Edit* openText(qint64 syntaxEditor, const QByteArray& text)
    {
        fixture = std::make_unique<EditorFixture>(syntaxEditor);
        App().Prefs_PrinterSettings = QString::fromLatin1(kPrintingSetup);
        Dlg_Edit* e = fixture->open(u"print.txt"_qs, text);
        if (e)
            EditorFixture::front(*e);
        return e;
    }
    // The text printed whole on the plain path; its pages' texts.
    QStringList printAll(Dlg_Edit& e, const QString& name)
    {
        expectPrintDialog({pdf(name)});
        e.Print(*e.ED_Text());
        return EditorPdf_PageTexts(pdf(name));
    }

private slots:
    void initTestCase()
    {
        FileTypeSet_Init();
        QVERIFY(output.isValid());
    }
    void cleanup()
    {
        if (fixture)
            QVERIFY2(fixture->modal.Consumed(), qPrintable(fixture->modal.Unexpected().join(u", ")));
        fixture.reset();
    }

    // Every page has the header, its label and its share of the text; no
    // line is lost or printed twice. The page is the stored setup's.
    void eachPageCarriesItsHeaderAndText_data()
    {
        QTest::addColumn<qint64>("syntaxEditor");
        QTest::newRow("plain field") << qint64(0);
        QTest::newRow("syntax editor") << qint64(1);
    }
    void eachPageCarriesItsHeaderAndText()
    {
        QFETCH(qint64, syntaxEditor);
        Dlg_Edit* e = openText(syntaxEditor, printingLines(200));
        QVERIFY(e);
        QCOMPARE(e->GSE_Edit()->Text().isEmpty(), syntaxEditor == 0);
        const QStringList pages = printAll(*e, u"whole-%1"_qs.arg(syntaxEditor));
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        const QSizeF size = EditorPdf_PageSize(pdf(u"whole-%1"_qs.arg(syntaxEditor)), 0);
        QCOMPARE(qRound(size.width()), 595);
        QCOMPARE(qRound(size.height()), 842);
        for (int page = 0; page < pages.size(); ++page) {
            QVERIFY2(pages[page].startsWith(u"/pub/print.txt"_qs), qPrintable(pages[page].left(40)));
            QVERIFY2(pages[page].contains(u"Page %1"_qs.arg(page + 1)), qPrintable(pages[page].left(60)));
        }
        const QMap<QString, int> counts = printingLineCounts(pages);
        QCOMPARE(counts.size(), 200);
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key()));
        QCOMPARE(printingFirstLine(pages.first()), u"line 000"_qs);
        QVERIFY(App().Prefs_PrinterSettings == QString::fromLatin1(kPrintingSetup));
    }

    // A title up to 80 characters prints whole; a longer one from its last
    // "/" within 77 characters of its end, or its last character alone.
    void theHeaderShortensLongTitles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("header");
        const QString eighty = u"/pub/"_qs + QString(75, u'n');
        QTest::newRow("80 characters") << eighty << eighty;
        const QString tail = u"/"_qs + QString(20, u'q') + u"/file.txt"_qs;
        const QString near = u"/"_qs + QString(50, u'p') + tail;
        QTest::newRow("81, a / near the end") << near << u"..."_qs + tail;
        const QString longName = u"/"_qs + QString(80, u'n');
        QTest::newRow("81, a name of 80") << longName << u"...n"_qs;
        const QString noSlash = QString(81, u'z');
        QTest::newRow("81, no / at all") << noSlash << u"..."_qs + noSlash;
    }
    void theHeaderShortensLongTitles()
    {
        QFETCH(QString, title);
        QFETCH(QString, header);
        Dlg_Edit* e = openText(0, "short text\n");
        QVERIFY(e);
        e->SetTitle(title);
        const QStringList pages = printAll(*e, u"header"_qs);
        QCOMPARE(pages.size(), 1);
        const QString firstLine = pages.first().section(u'\n', 0, 0).trimmed();
        QVERIFY2(firstLine.startsWith(header), qPrintable(firstLine));
        QVERIFY2(!firstLine.startsWith(header + header.right(1)), qPrintable(firstLine));
        QVERIFY(pages.first().contains(u"Page 1"_qs));
    }

    // An empty text prints one page with its header; from page 2 on, the
    // first page printed is labelled 2 and holds the second page's text;
    // two copies print every page twice.
    void rangesAndCopies()
    {
        Dlg_Edit* e = openText(0, printingLines(200));
        QVERIFY(e);
        const QStringList whole = printAll(*e, u"all"_qs);
        QVERIFY(whole.size() >= 3);

        expectPrintDialog({pdf(u"from-2"_qs), 2, 99, 1});
        e->Print(*e->ED_Text());
        QStringList pages = EditorPdf_PageTexts(pdf(u"from-2"_qs));
        QCOMPARE(pages.size(), whole.size() - 1);
        QVERIFY(pages.first().contains(u"Page 2"_qs));
        QVERIFY(!pages.first().contains(u"Page 1"_qs));
        QCOMPARE(printingFirstLine(pages.first()), printingFirstLine(whole[1]));
        QVERIFY(!printingLineCounts(pages).contains(u"line 000"_qs));

        expectPrintDialog({pdf(u"only-2"_qs), 2, 2, 1});
        e->Print(*e->ED_Text());
        pages = EditorPdf_PageTexts(pdf(u"only-2"_qs));
        QCOMPARE(pages.size(), 1);
        QCOMPARE(printingLineCounts(pages), printingLineCounts({whole[1]}));

        expectPrintDialog({pdf(u"copies"_qs), 0, 0, 2});
        e->Print(*e->ED_Text());
        pages = EditorPdf_PageTexts(pdf(u"copies"_qs));
        QCOMPARE(pages.size(), 2 * whole.size());
        QCOMPARE(pages.mid(whole.size()), pages.mid(0, whole.size()));
        QVERIFY(pages[whole.size()].contains(u"Page 1"_qs));

        e->ED_Text()->SetText(QString());
        pages = printAll(*e, u"empty"_qs);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages.first().startsWith(u"/pub/print.txt"_qs));
        QVERIFY(pages.first().contains(u"Page 1"_qs));
    }

    // With no setup stored the page-setup dialog comes first: confirmed, its
    // setup is stored and written; cancelled, nothing is printed. A print
    // dialog cancelled prints nothing either.
    void thePageSetupIsAskedForOnce()
    {
        Dlg_Edit* e = openText(0, "text\n");
        QVERIFY(e);
        App().Prefs_PrinterSettings.clear();
        const QString prefs = App().GetFolderItem_Preferences().NativePath();
        QFile::remove(prefs);

        fixture->modal.OnPageSetup([](QPageLayout&) { return false; });
        e->Print(*e->ED_Text());
        QVERIFY(App().Prefs_PrinterSettings.isEmpty());
        QVERIFY(!QFile::exists(prefs));

        fixture->modal.OnPageSetup([](QPageLayout& layout) {
            layout.setOrientation(QPageLayout::Landscape);
            return true;
        });
        expectPrintDialog({pdf(u"landscape"_qs)});
        e->Print(*e->ED_Text());
        QVERIFY(App().Prefs_PrinterSettings.contains(u"orientation=landscape"_qs));
        QVERIFY(QFile::exists(prefs));
        QVERIFY(Editor_BytesOf(prefs).contains("PrinterSettings=\t" + App().Prefs_PrinterSettings.toUtf8().toBase64()));
        const QSizeF size = EditorPdf_PageSize(pdf(u"landscape"_qs), 0);
        QVERIFY2(size.width() > size.height(), qPrintable(u"%1x%2"_qs.arg(size.width()).arg(size.height())));

        // Stored now: no page-setup dialog; the print dialog cancelled.
        expectPrintDialog({pdf(u"cancelled"_qs)}, false);
        e->Print(*e->ED_Text());
        QVERIFY(!QFile::exists(pdf(u"cancelled"_qs)));
    }

    // A window closed while its print dialog is open prints nothing.
    void aWindowClosedMeanwhilePrintsNothing()
    {
        Dlg_Edit* e = openText(0, "text\n");
        QVERIFY(e);
        QPointer<Dlg_Edit> window(e);
        fixture->modal.OnPrintDialog([this, window](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf(u"closed"_qs));
            delete window.data();
            return true;
        });
        e->Print(*e->ED_Text());
        QVERIFY(window.isNull());
        QVERIFY(!QFile::exists(pdf(u"closed"_qs)));
    }

    // A printer that cannot start is the command's failure, with no message
    // of its own.
    void aPrinterThatCannotStartFails()
    {
        Dlg_Edit* e = openText(0, "text\n");
        QVERIFY(e);
        expectPrintDialog({output.filePath(u"no-such-folder/out.pdf"_qs)});
        QVERIFY_THROWS_EXCEPTION(tw::IOException, e->Print(*e->ED_Text()));
        QVERIFY(fixture->modal.MessageDialogs().isEmpty());
    }

    // The rules lie at 20 and 22 points across the printable width; the
    // first page as drawn goes under editor-shots/.
    void theRulesLieAt20And22()
    {
        Dlg_Edit* e = openText(0, printingLines(20));
        QVERIFY(e);
        printAll(*e, u"rules"_qs);
        constexpr qreal scale = 4;
        const QImage page = EditorPdf_Render(pdf(u"rules"_qs), 0, scale);
        QVERIFY(!page.isNull());
        QVERIFY(page.save(qEnvironmentVariable("TW_BUILD_DIR") + u"/tests/editor-shots/printed-page-1.png"_qs));
        // The printable area starts 10 mm in, 28.35 points.
        const qreal origin = 10 / 25.4 * 72;
        const auto dark = [&page](qreal x, qreal y) {
            return qGray(page.pixel(int(x * scale), int(y * scale))) < 128;
        };
        for (const qreal x : {origin + 5, 297.0, 595 - origin - 5}) {
            QVERIFY2(dark(x, origin + 20), qPrintable(QString::number(x)));
            QVERIFY2(dark(x, origin + 22), qPrintable(QString::number(x)));
            QVERIFY2(!dark(x, origin + 21), qPrintable(QString::number(x)));
            QVERIFY2(!dark(x, origin + 18.5), qPrintable(QString::number(x)));
            QVERIFY2(!dark(x, origin + 23.5), qPrintable(QString::number(x)));
        }
        // Nothing drawn outside the printable width.
        QVERIFY(!dark(origin - 3, origin + 20));
        QVERIFY(!dark(595 - origin + 3, origin + 20));
    }
};

TW_TEST_MAIN(TstDlgEditPrinting)
#include "tst_dlg_edit_printing.moc"
