#include "engine/ftp_reply_parser.h"
#include "engine/ftp_reply_reader.h"

#include <QtTest>

#include <limits>

#include "support/test_main.h"

Q_DECLARE_METATYPE(QList<FTP_Reply>)
Q_DECLARE_METATYPE(FTP_ReplyOverrun)

namespace {

FTP_Reply Reply(qint64 code, const QString& text, const QString& line)
{
    return FTP_Reply{code, text, line};
}

} // namespace

class TestFtpReplyParser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void framing_data()
    {
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<QList<FTP_Reply>>("replies");
        QTest::addColumn<QByteArray>("held");

        QTest::newRow("empty") << QByteArray() << QList<FTP_Reply>{} << QByteArray();
        QTest::newRow("middle of a line") << QByteArray("220 Wel") << QList<FTP_Reply>{} << QByteArray("220 Wel");
        QTest::newRow("CR without its LF")
            << QByteArray("220 Welcome\r") << QList<FTP_Reply>{} << QByteArray("220 Welcome\r");
        QTest::newRow("one line") << QByteArray("220 Welcome\r\n")
                                  << QList<FTP_Reply>{Reply(220, u"Welcome"_qs, u"220 Welcome"_qs)} << QByteArray();
        QTest::newRow("bare code") << QByteArray("226\r\n") << QList<FTP_Reply>{Reply(0, {}, u"226"_qs)}
                                   << QByteArray();
        QTest::newRow("two replies in one read")
            << QByteArray("150 Opening\r\n226 Done\r\n")
            << QList<FTP_Reply>{Reply(150, u"Opening"_qs, u"150 Opening"_qs), Reply(226, u"Done"_qs, u"226 Done"_qs)}
            << QByteArray();
        QTest::newRow("multi-line reply")
            << QByteArray("230-Welcome\r\n230 Logged in\r\n")
            << QList<FTP_Reply>{Reply(0, {}, u"230-Welcome"_qs), Reply(230, u"Logged in"_qs, u"230 Logged in"_qs)}
            << QByteArray();
        QTest::newRow("LF-only line") << QByteArray("215 UNIX\n")
                                      << QList<FTP_Reply>{Reply(215, u"UNIX"_qs, u"215 UNIX"_qs)} << QByteArray();
        QTest::newRow("mixed line ends") << QByteArray("211-Features:\n UTF8\r\n211 End\n")
                                         << QList<FTP_Reply>{Reply(0, {}, u"211-Features:"_qs),
                                                Reply(0, {}, u" UTF8"_qs), Reply(211, u"End"_qs, u"211 End"_qs)}
                                         << QByteArray();
        QTest::newRow("complete lines do not wait for the incomplete one")
            << QByteArray("150 Opening\r\n226 Do") << QList<FTP_Reply>{Reply(150, u"Opening"_qs, u"150 Opening"_qs)}
            << QByteArray("226 Do");
        QTest::newRow("blank in 4th place without digits")
            << QByteArray("Hi, there\r\n") << QList<FTP_Reply>{Reply(0, u"there"_qs, u"Hi, there"_qs)} << QByteArray();
        QTest::newRow("first blank elsewhere")
            << QByteArray("22 0 x\r\n") << QList<FTP_Reply>{Reply(0, {}, u"22 0 x"_qs)} << QByteArray();
        QTest::newRow("code as far as it is a number")
            << QByteArray("12a x\r\n") << QList<FTP_Reply>{Reply(12, u"x"_qs, u"12a x"_qs)} << QByteArray();
        QTest::newRow("empty line") << QByteArray("\r\n") << QList<FTP_Reply>{Reply(0, {}, {})} << QByteArray();
        QTest::newRow("UTF-8 text") << QByteArray("257 \"/d\xc3\xa9j\xc3\xa0\"\r\n")
                                    << QList<FTP_Reply>{Reply(257, u"\"/déjà\""_qs, u"257 \"/déjà\""_qs)}
                                    << QByteArray();
    }

    void framing()
    {
        QFETCH(QByteArray, received);
        QFETCH(QList<FTP_Reply>, replies);
        QFETCH(QByteArray, held);
        FTP_ReplyReader reader;
        const FTP_ReplyReader::Lines lines = reader.Read(received);
        QCOMPARE(lines.Replies, replies);
        QCOMPARE(lines.Text, received.chopped(held.size()));
        QCOMPARE(reader.Held(), held.size());
        QCOMPARE(reader.Overrun(), FTP_ReplyOverrun::None);
    }

    // However the bytes are cut into reads, the same lines come out, each once it is whole.
    void readsOfAnySizeGiveTheSameLines()
    {
        const QByteArray stream("220-Hello\r\n there\r\n220 Ready\n331 Password required\r\n230 In\r\n");
        FTP_ReplyReader whole;
        const QList<FTP_Reply> expected = whole.Read(stream).Replies;
        QCOMPARE(expected.size(), 5);
        for (qsizetype size = 1; size <= stream.size(); ++size) {
            FTP_ReplyReader reader;
            QList<FTP_Reply> replies;
            QByteArray text;
            for (qsizetype at = 0; at < stream.size(); at += size) {
                const FTP_ReplyReader::Lines lines = reader.Read(QByteArrayView(stream).sliced(at).first(
                    std::min(size, stream.size() - at)));
                replies += lines.Replies;
                text += lines.Text;
            }
            QCOMPARE(replies, expected);
            QCOMPARE(text, stream);
            QCOMPARE(reader.Held(), 0);
        }
    }

    void aSplitLineIsParsedOnceComplete()
    {
        FTP_ReplyReader reader;
        QVERIFY(reader.Read("220 Wel").Replies.isEmpty());
        QVERIFY(reader.ReplyUnderway());
        QCOMPARE(reader.Read("come\r\n").Replies, (QList<FTP_Reply>{Reply(220, u"Welcome"_qs, u"220 Welcome"_qs)}));
        QCOMPARE(reader.Held(), 0);
        QVERIFY(!reader.ReplyUnderway());
    }

    // A reply runs from its first byte to its line with a code: a multi-line
    // reply's lines before that one keep it under way.
    void aReplyIsUnderwayUntilItsCodedLine()
    {
        FTP_ReplyReader reader;
        QVERIFY(!reader.ReplyUnderway());
        reader.Read("211-Features:\r\n");
        QVERIFY(reader.ReplyUnderway());
        reader.Read(" UTF8\r\n");
        QVERIFY(reader.ReplyUnderway());
        reader.Read("211 End\r\n");
        QVERIFY(!reader.ReplyUnderway());
    }

    // Past a bound the reader keeps nothing and takes nothing more. Rows with
    // small bounds; reads given one after the other.
    void bounds_data()
    {
        QTest::addColumn<qsizetype>("lineLimit");
        QTest::addColumn<qsizetype>("replyLimit");
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<int>("lines");
        QTest::addColumn<FTP_ReplyOverrun>("overrun");

        QTest::newRow("a line of the limit") << qsizetype(8) << qsizetype(100)
                                            << QList<QByteArray>{"220 abcd\r\n"} << 1 << FTP_ReplyOverrun::None;
        QTest::newRow("its CR held apart from its LF")
            << qsizetype(8) << qsizetype(100) << QList<QByteArray>{"220 abcd\r", "\n"} << 1 << FTP_ReplyOverrun::None;
        QTest::newRow("a line past the limit, whole in one read")
            << qsizetype(8) << qsizetype(100) << QList<QByteArray>{"220 abcde\r\n"} << 0 << FTP_ReplyOverrun::Line;
        QTest::newRow("a line past the limit, without its end")
            << qsizetype(8) << qsizetype(100) << QList<QByteArray>{"220 ab", "cde"} << 0 << FTP_ReplyOverrun::Line;
        QTest::newRow("a line past the limit after whole ones")
            << qsizetype(8) << qsizetype(100) << QList<QByteArray>{"220 ok\r\n331 abcdefgh"} << 0
            << FTP_ReplyOverrun::Line;
        QTest::newRow("nothing more after an overrun")
            << qsizetype(8) << qsizetype(100) << QList<QByteArray>{"220 abcdefgh", "\r\n230 ok\r\n"} << 0
            << FTP_ReplyOverrun::Line;
        QTest::newRow("a multi-line reply within the limit")
            << qsizetype(64) << qsizetype(24) << QList<QByteArray>{"211-a\r\n b\r\n c\r\n211 End\r\n"} << 4
            << FTP_ReplyOverrun::None;
        QTest::newRow("a multi-line reply past the limit")
            << qsizetype(64) << qsizetype(24)
            << QList<QByteArray>{"211-a\r\n", " bbbbbb\r\n", " cccccc\r\n", " dddddd\r\n"} << 2
            << FTP_ReplyOverrun::Reply;
        QTest::newRow("empty lines count too") << qsizetype(64) << qsizetype(24)
                                               << QList<QByteArray>{QByteArray(30, '\n')} << 0
                                               << FTP_ReplyOverrun::Reply;
        QTest::newRow("each reply has the whole limit")
            << qsizetype(64) << qsizetype(24)
            << QList<QByteArray>{"211-aaaaaaaaaaaa\r\n211 End\r\n", "211-aaaaaaaaaaaa\r\n211 End\r\n"} << 4
            << FTP_ReplyOverrun::None;
        QTest::newRow("the engine's line limit") << FTP_ReplyReader::kLineLimit << FTP_ReplyReader::kReplyLimit
                                                 << QList<QByteArray>{"220 " + QByteArray(64 * 1024 - 4, 'x') + "\r\n"}
                                                 << 1 << FTP_ReplyOverrun::None;
        QTest::newRow("past the engine's line limit")
            << FTP_ReplyReader::kLineLimit << FTP_ReplyReader::kReplyLimit
            << QList<QByteArray>{"220 " + QByteArray(64 * 1024 - 3, 'x')} << 0 << FTP_ReplyOverrun::Line;
    }

    void bounds()
    {
        QFETCH(qsizetype, lineLimit);
        QFETCH(qsizetype, replyLimit);
        QFETCH(QList<QByteArray>, reads);
        QFETCH(int, lines);
        QFETCH(FTP_ReplyOverrun, overrun);
        FTP_ReplyReader reader(lineLimit, replyLimit);
        int got = 0;
        for (const QByteArray& read : reads) {
            got += int(reader.Read(read).Replies.size());
            QVERIFY(reader.Held() <= lineLimit + 1);
        }
        QCOMPARE(got, lines);
        QCOMPARE(reader.Overrun(), overrun);
        if (overrun != FTP_ReplyOverrun::None) {
            QCOMPARE(reader.Held(), 0);
            QVERIFY(!reader.ReplyUnderway());
            QVERIFY(reader.Read("230 ok\r\n").Replies.isEmpty());
        }
        reader.Clear();
        QCOMPARE(reader.Read("230 ok\r\n").Replies.size(), 1);
    }

    void quotedPath_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("path");
        QTest::newRow("usual") << u"257 \"/home/joe\" is the current directory"_qs << u"/home/joe"_qs;
        QTest::newRow("no quotes") << u"257 /home/joe"_qs << QString();
        QTest::newRow("one quote") << u"257 \"/home/joe"_qs << u"/home/joe"_qs;
        QTest::newRow("empty quotes") << u"257 \"\" here"_qs << QString();
        QTest::newRow("spaces inside") << u"257 \"/my site/a b\""_qs << u"/my site/a b"_qs;
        QTest::newRow("doubled quotes inside") << u"257 \"/a \"\"b\"\" c\" created"_qs << u"/a \"b\" c"_qs;
        QTest::newRow("a doubled quote at the end") << u"257 \"/x\"\"\" is current"_qs << u"/x\""_qs;
        QTest::newRow("only a doubled quote") << u"257 \"\"\"\" here"_qs << u"\""_qs;
        QTest::newRow("a quote after the closing one") << u"257 \"/a\" \"b\""_qs << u"/a"_qs;
    }

    void quotedPath()
    {
        QFETCH(QString, line);
        QFETCH(QString, path);
        QCOMPARE(FTP_QuotedPath(line), path);
    }

    void sizeReply_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("size");
        QTest::newRow("usual") << u"213 4096"_qs << qint64(4096);
        QTest::newRow("a blank after it") << u"213 4096 "_qs << qint64(4096);
        QTest::newRow("blanks around it") << u"213   4096  "_qs << qint64(4096);
        QTest::newRow("words before it") << u"213 File size 4096"_qs << qint64(4096);
        QTest::newRow("large") << u"213 9876543210123"_qs << qint64(9876543210123);
        QTest::newRow("nothing") << u"213 "_qs << qint64(0);
        QTest::newRow("no number") << u"213 unknown"_qs << qint64(0);
    }

    void sizeReply()
    {
        QFETCH(QString, line);
        QFETCH(qint64, size);
        QCOMPARE(FTP_SizeReply(line), size);
    }

    void leadingInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("digits") << u"1234"_qs << qint64(1234);
        QTest::newRow("fraction truncated") << u"12.7"_qs << qint64(12);
        QTest::newRow("trailing letters") << u"42abc"_qs << qint64(42);
        QTest::newRow("sign") << u"-12"_qs << qint64(-12);
        QTest::newRow("plus") << u"+7"_qs << qint64(7);
        QTest::newRow("letters") << u"abc"_qs << qint64(0);
        QTest::newRow("empty") << QString() << qint64(0);
        QTest::newRow("large size") << u"9876543210123"_qs << qint64(9876543210123);
        QTest::newRow("too large") << u"99999999999999999999999"_qs << std::numeric_limits<qint64>::max();
        QTest::newRow("non-ASCII digits") << u"١٢"_qs << qint64(0);
    }

    void leadingInteger()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(FTP_LeadingInteger(text), value);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpReplyParser)
#include "tst_ftp_reply_parser.moc"
