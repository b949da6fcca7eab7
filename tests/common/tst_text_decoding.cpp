#include "common/text_decoding.h"

#include <QtTest>

#include "support/test_main.h"

Q_DECLARE_METATYPE(QStringConverter::Encoding)

class TestTextDecoding : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bytesBecomeTextInTheirEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringConverter::Encoding>("encoding");
        QTest::addColumn<bool>("byteOrderMark");
        const QString accented = u"caf\u00e9\r\nna\u00efve\r\n"_qs;
        QTest::newRow("UTF-8") << accented.toUtf8() << accented << QStringConverter::Utf8 << false;
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + accented.toUtf8() << accented
                                        << QStringConverter::Utf8 << true;
        QByteArray le("\xFF\xFE");
        QByteArray be("\xFE\xFF");
        for (const QChar c : accented) {
            le += char(c.unicode() & 0xff);
            le += char(c.unicode() >> 8);
            be += char(c.unicode() >> 8);
            be += char(c.unicode() & 0xff);
        }
        QTest::newRow("UTF-16 LE with BOM") << le << accented << QStringConverter::Utf16LE << true;
        QTest::newRow("UTF-16 BE with BOM") << be << accented << QStringConverter::Utf16BE << true;
        QTest::newRow("plain ASCII") << QByteArray("<?php echo 1; ?>\n") << u"<?php echo 1; ?>\n"_qs
                                     << QStringConverter::Utf8 << false;
        QTest::newRow("Latin-1 with E9") << QByteArray("caf\xE9\r\n") << u"caf\u00e9\r\n"_qs
                                         << QStringConverter::Latin1 << false;
        // A UTF-8 sequence cut short is not UTF-8.
        QTest::newRow("cut UTF-8") << QByteArray("ab\xC3") << u"ab\u00c3"_qs << QStringConverter::Latin1 << false;
        QTest::newRow("CR LF kept") << QByteArray("a\r\nb\r\n") << u"a\r\nb\r\n"_qs << QStringConverter::Utf8 << false;
        QTest::newRow("lone CR kept") << QByteArray("a\rb\r") << u"a\rb\r"_qs << QStringConverter::Utf8 << false;
        QTest::newRow("NUL kept") << QByteArray("a\0b", 3) << QStringView(u"a\0b", 3).toString()
                                  << QStringConverter::Utf8 << false;
        QTest::newRow("empty") << QByteArray() << QString() << QStringConverter::Utf8 << false;
    }
    void bytesBecomeTextInTheirEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QStringConverter::Encoding, encoding);
        QFETCH(bool, byteOrderMark);
        const DecodedText decoded = DecodeText(bytes);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.encoding, encoding);
        QCOMPARE(decoded.byteOrderMark, byteOrderMark);
    }
};

TW_TEST_APPLESS_MAIN(TestTextDecoding)
#include "tst_text_decoding.moc"
