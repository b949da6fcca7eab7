#include "engine/ftp_reply_parser.h"

#include <QtTest>

#include <limits>

#include "support/test_main.h"

Q_DECLARE_METATYPE(QList<FTP_Reply>)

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
        QTest::addColumn<QByteArray>("left");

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
        QTest::newRow("complete lines wait for the incomplete one")
            << QByteArray("150 Opening\r\n226 Do") << QList<FTP_Reply>{} << QByteArray("150 Opening\r\n226 Do");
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
        QFETCH(QByteArray, left);
        QByteArray buffer = received;
        QCOMPARE(FTP_ParseReplies(buffer), replies);
        QCOMPARE(buffer, left);
    }

    void aSplitLineIsParsedOnceComplete()
    {
        QByteArray buffer("220 Wel");
        QVERIFY(FTP_ParseReplies(buffer).isEmpty());
        buffer += "come\r\n";
        QCOMPARE(FTP_ParseReplies(buffer), (QList<FTP_Reply>{Reply(220, u"Welcome"_qs, u"220 Welcome"_qs)}));
        QVERIFY(buffer.isEmpty());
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
