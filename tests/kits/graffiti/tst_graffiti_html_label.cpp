/*
 * Checks a label that takes simple HTML, rewrites it for display and otherwise stays passive. The
 * label keeps two strings: Text() returns the markup as it was set, and QLabel's text() the
 * rendered form, with font sizes turned into pixel styles and colours fitted to the window. The
 * rendered form depends on the palette, so it has to be made again from the kept markup when the
 * palette changes.
 */
#include "kits/graffiti/graffiti_html_label.h"

#include <QtTest>

#include "support/painted_colors.h"
#include "support/test_main.h"

class TestGraffitiHtmlLabel : public QObject {
    Q_OBJECT

private slots:
    // Only a font tag's size becomes pixels; the text keeps what it says.
    void sizesBecomePixels_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("rendered");
        QTest::newRow("one tag") << u"<font color=\"#717980\" size=\"11\">a</font>"_qs
                                 << u"<font color=\"#717980\" style=\"font-size:11px\">a</font>"_qs;
        // Tag and attribute are matched in any letter case. Only the size attribute is rewritten,
        // in its place, so FONT and face stay as written.
        QTest::newRow("two tags") << u"<font size=\"9\">a</font><FONT SIZE=\"20\" face=\"Arial\">b</FONT>"_qs
                                  << u"<font style=\"font-size:9px\">a</font><FONT style=\"font-size:20px\" face=\"Arial\">b</FONT>"_qs;
        // The same characters outside a font tag are text to be shown and must not be touched.
        QTest::newRow("in the text") << u"size=\"11\" <b>x</b>"_qs << u"size=\"11\" <b>x</b>"_qs;
        QTest::newRow("no size") << u"<font color=\"#003DB8\">1</font>"_qs << u"<font color=\"#003DB8\">1</font>"_qs;
    }
    void sizesBecomePixels()
    {
        QFETCH(QString, markup);
        QFETCH(QString, rendered);
        // The window colour is passed in because the rendering may change colours to suit it; the
        // rows expect theirs unchanged.
        QCOMPARE(kits::GraffitiHTMLLabel::RenderedMarkup(markup, QApplication::palette().color(QPalette::Window)),
                 rendered);
        kits::GraffitiHTMLLabel label;
        label.SetText(markup);
        QCOMPARE(label.Text(), markup);
        QCOMPARE(label.text(), rendered);
    }

    // Colours made for the light appearance read on a dark window, and are
    // as given again once the palette is light.
    void colorsReadInTheDark()
    {
        const QString markup = u"<font color=\"#717980\">a</font><font color=\"#003DB8\">1</font>"_qs;
        kits::GraffitiHTMLLabel label;
        // The text is set before the palette changes, so the label itself has to render it again.
        label.SetText(markup);
        {
            // Holds the dark palette until the end of this block; the check after the block relies
            // on the light one being back.
            const twtest::ScopedAppPalette dark(true);
            const QColor window = label.palette().color(QPalette::Window);
            static const QRegularExpression color(u"color=\"(#[0-9a-fA-F]{6})\""_qs);
            int colors = 0;
            for (auto m = color.globalMatch(label.text()); m.hasNext(); ++colors)
                QVERIFY2(tw::ContrastRatio(QColor(m.next().captured(1)), window) >= tw::kReadableContrast,
                         qPrintable(label.text() + u" on "_qs + window.name()));
            // Without this count the loop would also pass if the pattern matched no colour at all.
            QCOMPARE(colors, 2);
            QCOMPARE(label.Text(), markup);
        }
        QCOMPARE(label.text(), markup);
    }

    // size="N" is drawn N pixels high, where Qt would take 1 to 7 for steps.
    void theSizeIsDrawnInPixels()
    {
        kits::GraffitiHTMLLabel small;
        small.SetText(u"<font size=\"10\">Xg</font>"_qs);
        kits::GraffitiHTMLLabel large;
        large.SetText(u"<font size=\"30\">Xg</font>"_qs);
        // Three times the pixel size should give about three times the height, a ratio of 300. The
        // bounds leave room for rounding and for the font's own line spacing.
        const int ratio100 = 100 * large.sizeHint().height() / small.sizeHint().height();
        QVERIFY2(ratio100 > 220 && ratio100 < 380, qPrintable(QString::number(ratio100)));
    }

    // Transparent, no focus, no text interaction, no link followed, at the
    // top left, links blue.
    void aQuietLabel()
    {
        kits::GraffitiHTMLLabel label;
        QVERIFY(label.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(!label.autoFillBackground());
        QCOMPARE(label.focusPolicy(), Qt::NoFocus);
        QCOMPARE(label.textInteractionFlags(), Qt::NoTextInteraction);
        QVERIFY(!label.openExternalLinks());
        QCOMPARE(label.alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(label.textFormat(), Qt::RichText);
        QCOMPARE(label.LinkColor(), QColor(0x00, 0x00, 0xFF));
        label.SetText(u"<a href=\"https://example.org/\">x</a>"_qs);
        // At its hinted size the label is little more than the link, so a click in the centre
        // lands on it.
        label.resize(label.sizeHint());
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        bool followed = false;
        // With openExternalLinks off, QLabel reports a followed link through this signal, so its
        // silence shows that the click did nothing.
        connect(&label, &QLabel::linkActivated, this, [&] { followed = true; });
        QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, label.rect().center());
        QVERIFY(!followed);
    }
};

TW_TEST_MAIN(TestGraffitiHtmlLabel)
#include "tst_graffiti_html_label.moc"
