/*
 * Checks that CR, LF and CR LF line ends alike become the one asked for, whatever blocks the text
 * arrives in. A table gives texts with their expected CR LF and LF forms, and a mixed text cut in
 * many places must match its uncut result. The converter remembers between calls that a block
 * ended in CR, so one object must see the blocks of a text in order, and Restart must come before
 * another text.
 */
#include "engine/data/ftp_line_ends.h"

#include <QRandomGenerator>
#include <QtTest>

#include "support/test_main.h"

namespace {

// One converter serves the whole list, as a CR at the end of one block decides what an LF at the
// start of the next means.
QByteArray ConvertBlocks(const QByteArrayList& blocks, const QByteArray& lineEnd)
{
    FTP_LineEndConverter converter(lineEnd);
    QByteArray out;
    for (const QByteArray& block : blocks)
        out += converter.Convert(block);
    return out;
}

} // namespace

class TestFtpLineEnds : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void convert_data()
    {
        QTest::addColumn<QByteArrayList>("blocks");
        QTest::addColumn<QByteArray>("toCrLf");
        QTest::addColumn<QByteArray>("toLf");

        QTest::newRow("LF") << QByteArrayList{"x\ny"} << QByteArray("x\r\ny") << QByteArray("x\ny");
        QTest::newRow("CR LF") << QByteArrayList{"x\r\ny"} << QByteArray("x\r\ny") << QByteArray("x\ny");
        QTest::newRow("lone CR") << QByteArrayList{"x\ry"} << QByteArray("x\r\ny") << QByteArray("x\ny");
        QTest::newRow("LF CR is two line ends")
            << QByteArrayList{"x\n\ry"} << QByteArray("x\r\n\r\ny") << QByteArray("x\n\ny");
        // The first CR has no LF after it and counts alone; the second pairs with the LF.
        QTest::newRow("CR CR LF is two line ends")
            << QByteArrayList{"\r\r\n"} << QByteArray("\r\n\r\n") << QByteArray("\n\n");
        QTest::newRow("no line end") << QByteArrayList{"abc"} << QByteArray("abc") << QByteArray("abc");
        QTest::newRow("empty") << QByteArrayList{""} << QByteArray() << QByteArray();
        QTest::newRow("CR LF split between blocks")
            << QByteArrayList{"x\r", "\ny"} << QByteArray("x\r\ny") << QByteArray("x\ny");
        // An empty block must not clear the remembered CR, or the LF would give a second line end.
        QTest::newRow("split across an empty block")
            << QByteArrayList{"x\r", "", "\ny"} << QByteArray("x\r\ny") << QByteArray("x\ny");
        QTest::newRow("CR ends one block, CR LF starts the next")
            << QByteArrayList{"x\r", "\r\ny"} << QByteArray("x\r\n\r\ny") << QByteArray("x\n\ny");
        // The line end is written as soon as the CR comes, without waiting for a possible LF.
        QTest::newRow("CR at the very end") << QByteArrayList{"x\r"} << QByteArray("x\r\n") << QByteArray("x\n");
        QTest::newRow("LF after plain text starts a block")
            << QByteArrayList{"x", "\ny"} << QByteArray("x\r\ny") << QByteArray("x\ny");
        // The lengths are given because the leading zero byte would otherwise end the C string at
        // once.
        QTest::newRow("binary bytes pass") << QByteArrayList{QByteArray("\0\xff\n", 3)}
                                           << QByteArray("\0\xff\r\n", 4) << QByteArray("\0\xff\n", 3);
    }

    void convert()
    {
        QFETCH(QByteArrayList, blocks);
        QFETCH(QByteArray, toCrLf);
        QFETCH(QByteArray, toLf);
        QCOMPARE(ConvertBlocks(blocks, "\r\n"), toCrLf);
        QCOMPARE(ConvertBlocks(blocks, "\n"), toLf);
    }

    // However a text is cut into blocks, the result is that of the whole text.
    void everySplitGivesTheWholeResult()
    {
        QByteArray text;
        // The fixed seed gives the same text on every run.
        QRandomGenerator random(7);
        static const char alphabet[] = {'\r', '\n', 'a', 'b'};
        for (int i = 0; i < 64; ++i)
            text += alphabet[random.bounded(4)];
        const QByteArray whole = ConvertBlocks({text}, "\r\n");
        // b starts at a, so an empty middle block is tried at each cut as well.
        for (qsizetype a = 0; a <= text.size(); ++a)
            for (qsizetype b = a; b <= text.size(); b += 5)
                QCOMPARE(ConvertBlocks({text.left(a), text.mid(a, b - a), text.mid(b)}, "\r\n"), whole);
    }

    void restartForgetsTheCarriedCr()
    {
        FTP_LineEndConverter converter("\r\n");
        QCOMPARE(converter.Convert("x\r"), QByteArray("x\r\n"));
        converter.Restart();
        // Without the restart this LF would count as the second half of the earlier line end, and
        // the result would be just "y".
        QCOMPARE(converter.Convert("\ny"), QByteArray("\r\ny"));
    }
};

TW_TEST_GUILESS_MAIN(TestFtpLineEnds)
#include "tst_ftp_line_ends.moc"
