/*
 * Checks that page layouts survive being written as text and read back, and that text which
 * describes no usable page falls back to the default. The default is whatever PageSetup_FromText()
 * gives for an empty string, so the first test pins it to A4 portrait before the last one uses it
 * as the yardstick. The two middle checks are data-driven: a _data() method fills rows, and the
 * method of the same name runs once for each.
 */
#include "app/page_setup_text.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

QPageLayout defaultLayout()
{
    return PageSetup_FromText(QString());
}

} // namespace

class TestPageSetupText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theEmptyTextIsTheDefault()
    {
        const QPageLayout layout = defaultLayout();
        QVERIFY(layout.isValid());
        QCOMPARE(layout.pageSize().id(), QPageSize::A4);
        QCOMPARE(layout.orientation(), QPageLayout::Portrait);
    }

    // A layout written and read back is the same page.
    void aLayoutReadsBackAsItself_data()
    {
        QTest::addColumn<QPageLayout>("layout");
        // The bottom margin differs from the others and the left one from the top one, so a mix-up
        // of sides would show.
        QTest::newRow("A4 portrait") << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                    QMarginsF(10, 12.5, 10, 20), QPageLayout::Millimeter);
        // The units change on the way: 0.5 inch has to come back as 12.7 mm, so the checks below
        // compare in millimetres.
        QTest::newRow("Letter landscape, inches")
            << QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(0.5, 0.5, 1, 1),
                           QPageLayout::Inch);
        QTest::newRow("custom, no margins") << QPageLayout(QPageSize(QSizeF(100, 150), QPageSize::Millimeter),
                                                           QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
    }
    void aLayoutReadsBackAsItself()
    {
        QFETCH(QPageLayout, layout);
        const QPageLayout read = PageSetup_FromText(PageSetup_ToText(layout));
        QVERIFY(read.isValid());
        QCOMPARE(read.orientation(), layout.orientation());
        const QSizeF size = read.pageSize().size(QPageSize::Millimeter);
        const QSizeF expected = layout.pageSize().size(QPageSize::Millimeter);
        // Lengths are compared with a tolerance of 0.01 mm because writing numbers as text and
        // converting inches can round them.
        QVERIFY2(qAbs(size.width() - expected.width()) < 0.01 && qAbs(size.height() - expected.height()) < 0.01,
                 qPrintable(PageSetup_ToText(read)));
        const QMarginsF margins = read.margins(QPageLayout::Millimeter);
        const QMarginsF expectedMargins = layout.margins(QPageLayout::Millimeter);
        QVERIFY(qAbs(margins.left() - expectedMargins.left()) < 0.01);
        QVERIFY(qAbs(margins.bottom() - expectedMargins.bottom()) < 0.01);
        // Writing the result once more must give the same text, which also covers the top and
        // right margins that have no check of their own.
        QCOMPARE(PageSetup_ToText(read), PageSetup_ToText(layout));
    }

    // Whatever cannot be a page gives the default layout.
    void anUnreadableTextIsTheDefault_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("words") << QStringLiteral("not a page setup");
        QTest::newRow("older form") << QStringLiteral("<printer settings>");
        // From here on the rows are close to readable text, with one part missing or wrong in
        // each.
        QTest::newRow("no units") << QStringLiteral("size=210x297;orientation=portrait;margins=10,10,10,10");
        QTest::newRow("inches") << QStringLiteral("size=210x297;orientation=portrait;units=in;margins=1,1,1,1");
        QTest::newRow("sideways") << QStringLiteral("size=210x297;orientation=sideways;units=mm;margins=10,10,10,10");
        QTest::newRow("three margins") << QStringLiteral("size=210x297;orientation=portrait;units=mm;margins=10,10,10");
        QTest::newRow("negative margin")
            << QStringLiteral("size=210x297;orientation=portrait;units=mm;margins=-1,10,10,10");
        QTest::newRow("no width") << QStringLiteral("size=0x297;orientation=portrait;units=mm;margins=0,0,0,0");
        QTest::newRow("not a number") << QStringLiteral("size=nanx297;orientation=portrait;units=mm;margins=0,0,0,0");
        QTest::newRow("infinite") << QStringLiteral("size=infx297;orientation=portrait;units=mm;margins=0,0,0,0");
        QTest::newRow("too large") << QStringLiteral("size=1e300x297;orientation=portrait;units=mm;margins=0,0,0,0");
        QTest::newRow("infinite margin")
            << QStringLiteral("size=210x297;orientation=portrait;units=mm;margins=inf,0,0,0");
    }
    void anUnreadableTextIsTheDefault()
    {
        QFETCH(QString, text);
        QCOMPARE(PageSetup_ToText(PageSetup_FromText(text)), PageSetup_ToText(defaultLayout()));
    }
};

TW_TEST_MAIN(TestPageSetupText)
#include "tst_page_setup_text.moc"
