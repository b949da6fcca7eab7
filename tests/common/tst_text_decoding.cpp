/*
 * Checks how DecodeText() turns raw bytes into text and what it reports with it: the encoding,
 * whether a byte order mark was present, and whether the reading is Sure or Guessed. The rows show
 * the choice: a mark counts if the bytes after it fit it, bytes without a mark are UTF-8 if valid,
 * and anything else is read as ISO 8859-1. Guessed appears where a mark is contradicted by what
 * follows. Line ends and NUL characters must come through unchanged.
 */
#include "common/text_decoding.h"

#include <QtTest>

#include "support/test_main.h"

// Lets the enumeration serve as a column type: addColumn() and QFETCH pass values through Qt's
// meta-type system.
Q_DECLARE_METATYPE(QStringConverter::Encoding)
Q_DECLARE_METATYPE(TextReading)

class TestTextDecoding : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bytesBecomeTextInTheirEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringConverter::Encoding>("encoding");
        QTest::addColumn<bool>("byteOrderMark");
        QTest::addColumn<TextReading>("reading");
        const QString accented = u"caf\u00e9\r\nna\u00efve\r\n"_qs;
        QTest::newRow("UTF-8") << accented.toUtf8() << accented << QStringConverter::Utf8 << false
                               << TextReading::Sure;
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + accented.toUtf8() << accented
                                        << QStringConverter::Utf8 << true << TextReading::Sure;
        // Both arrays start with their mark. The loop then splits each UTF-16 unit into its low
        // and high byte: U+00E9 is added as E9 00 to the first and as 00 E9 to the second.
        QByteArray le("\xFF\xFE");
        QByteArray be("\xFE\xFF");
        for (const QChar c : accented) {
            le += char(c.unicode() & 0xff);
            le += char(c.unicode() >> 8);
            be += char(c.unicode() >> 8);
            be += char(c.unicode() & 0xff);
        }
        QTest::newRow("UTF-16 LE with BOM") << le << accented << QStringConverter::Utf16LE << true
                                            << TextReading::Sure;
        QTest::newRow("UTF-16 BE with BOM") << be << accented << QStringConverter::Utf16BE << true
                                            << TextReading::Sure;
        QTest::newRow("plain ASCII") << QByteArray("<?php echo 1; ?>\n") << u"<?php echo 1; ?>\n"_qs
                                     << QStringConverter::Utf8 << false << TextReading::Sure;
        // In UTF-8, E9 opens a sequence of three bytes, but CR follows it, so the bytes are not
        // valid UTF-8. With no mark to contradict, the fallback to ISO 8859-1 still counts as
        // Sure.
        QTest::newRow("Latin-1 with E9") << QByteArray("caf\xE9\r\n") << u"caf\u00e9\r\n"_qs
                                         << QStringConverter::Latin1 << false << TextReading::Sure;
        // A UTF-8 sequence cut short is not UTF-8.
        QTest::newRow("cut UTF-8") << QByteArray("ab\xC3") << u"ab\u00c3"_qs << QStringConverter::Latin1 << false
                                   << TextReading::Sure;
        QTest::newRow("CR LF kept") << QByteArray("a\r\nb\r\n") << u"a\r\nb\r\n"_qs << QStringConverter::Utf8 << false
                                    << TextReading::Sure;
        QTest::newRow("lone CR kept") << QByteArray("a\rb\r") << u"a\rb\r"_qs << QStringConverter::Utf8 << false
                                      << TextReading::Sure;
        // The length is given on both sides because a constructor that looks for the terminating
        // NUL would stop after "a".
        QTest::newRow("NUL kept") << QByteArray("a\0b", 3) << QStringView(u"a\0b", 3).toString()
                                  << QStringConverter::Utf8 << false << TextReading::Sure;
        // No bytes at all count as UTF-8 without a mark, not as a guess.
        QTest::newRow("empty") << QByteArray() << QString() << QStringConverter::Utf8 << false
                               << TextReading::Sure;
        // A mark the bytes after it do not follow names nothing: the bytes,
        // mark and all, are read as ISO 8859-1, which keeps every one of them.
        QTest::newRow("UTF-8 mark, Latin-1 after it")
            << QByteArray("\xEF\xBB\xBF" "caf\xE9\n") << u"\u00ef\u00bb\u00bf" "caf\u00e9\n"_qs
            << QStringConverter::Latin1 << false << TextReading::Guessed;
        // Five bytes follow the mark, an odd number, which cannot be whole UTF-16 units.
        QTest::newRow("Latin-1 starting with FF FE")
            << QByteArray("\xFF\xFE" "caf\xE9\n") << u"\u00ff\u00fe" "caf\u00e9\n"_qs
            << QStringConverter::Latin1 << false << TextReading::Guessed;
        // Even in length, these decode cleanly as UTF-16 and round-trip: only
        // what they give tells they are no text in it.
        QTest::newRow("Latin-1 starting with FF FE, of an even length")
            << QByteArray("\xFF\xFE" "caf\xE9\r\n") << u"\u00ff\u00fe" "caf\u00e9\r\n"_qs
            << QStringConverter::Latin1 << false << TextReading::Guessed;
        // Read as little endian, the bytes 0D 0A form the single unit U+0A0D instead of a line
        // break. Two of those decode without error, yet the row expects ISO 8859-1, with the mark
        // kept as two characters.
        QTest::newRow("UTF-16 LE mark, CR LF as one character")
            << QByteArray("\xFF\xFE" "\r\n\r\n") << u"\u00ff\u00fe\r\n\r\n"_qs << QStringConverter::Latin1
            << false << TextReading::Guessed;
        // The counterpart to the row above: E5 65 is U+65E5, and the line end is a real 0D 00 0A
        // 00, so the mark is believed. A check that is too strict about characters outside Latin
        // would fail here. The length 12 is needed because of the NUL bytes.
        QTest::newRow("UTF-16 LE with BOM, CJK text")
            << QByteArray("\xFF\xFE" "\xE5\x65\x2C\x67\x9E\x8A\r\0\n\0", 12) << u"\u65e5\u672c\u8a9e\r\n"_qs
            << QStringConverter::Utf16LE << true << TextReading::Sure;
        // The bytes 00 D8 are the high surrogate U+D800, and "b" follows instead of a low one, so
        // this is not valid UTF-16. All eight bytes then become one character each, the NULs
        // included.
        QTest::newRow("UTF-16 LE mark, a lone surrogate")
            << QByteArray("\xFF\xFE" "a\0\0\xD8" "b\0", 8)
            << u"\u00ff\u00fe" "a\u0000\u0000\u00d8" "b\u0000"_qs << QStringConverter::Latin1 << false
            << TextReading::Guessed;
    }
    void bytesBecomeTextInTheirEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QStringConverter::Encoding, encoding);
        QFETCH(bool, byteOrderMark);
        QFETCH(TextReading, reading);
        const DecodedText decoded = DecodeText(bytes);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.encoding, encoding);
        QCOMPARE(decoded.byteOrderMark, byteOrderMark);
        QCOMPARE(decoded.reading, reading);
    }
};

TW_TEST_APPLESS_MAIN(TestTextDecoding)
#include "tst_text_decoding.moc"
