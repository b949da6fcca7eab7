/*
 * Checks that text received from a server can be shown and later sent back in the bytes it came
 * in. Bytes that are valid UTF-8 are read as UTF-8; otherwise the whole text is read as ISO 8859-1
 * and flagged with Latin1. A flagged name or path has to be learned by an FTP_ServerNames,
 * together with its folder, before Encode gives its single bytes back; what was not learned goes
 * out as UTF-8. The reply reader carries the same flag for a reply line.
 */
#include "engine/ftp_reply_reader.h"
#include "engine/ftp_server_text.h"

#include <QtTest>

#include "support/test_main.h"

// The server's bytes, read as the program shows them and sent back as they came.
class TestFtpServerText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("latin1");

        QTest::newRow("ASCII") << QByteArray("notes.txt") << u"notes.txt"_qs << false;
        QTest::newRow("empty") << QByteArray() << QString() << false;
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac.txt")
                               << u"caf\u00e9 \u65e5\u672c.txt"_qs << false;
        // The character takes a surrogate pair in the QString. The space after \x81 also keeps the
        // letter "a" from being read as another hex digit.
        QTest::newRow("UTF-8 beyond the BMP") << QByteArray("\xf0\x9f\x93\x81 a") << u"\U0001F4C1 a"_qs << false;
        QTest::newRow("ISO 8859-1") << QByteArray("caf\xe9.txt") << u"caf\u00e9.txt"_qs << true;
        // Each byte becomes the code point of the same number, 0x80 to 0x9f included, where
        // Windows-1252 would give other characters, such as the euro sign for 0x80.
        QTest::newRow("every high byte") << QByteArray("\x80\x9f\xa0\xff") << u"\u0080\u009f\u00a0\u00ff"_qs
                                         << true;
        // No third encoding is tried: 0x7b, the second half of a Shift-JIS character, comes out as
        // a plain "{".
        QTest::newRow("Shift-JIS") << QByteArray("\x93\xfa\x96\x7b.txt") << u"\u0093\u00fa\u0096\u007b.txt"_qs
                                   << true;
        QTest::newRow("UTF-8 cut short at the end") << QByteArray("caf\xc3") << u"caf\u00c3"_qs << true;
        // One bad byte decides for the whole text, so c3 a9, a valid "é" by itself, is read as two
        // characters here.
        QTest::newRow("UTF-8 with one bad byte") << QByteArray("\xc3\xa9\xe9") << u"\u00c3\u00a9\u00e9"_qs << true;
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << u"\u00ed\u00a0\u0080"_qs << true;
        // c0 af is a two-byte spelling of "/" that UTF-8 forbids; taken as valid, it would put a
        // separator into a name.
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << u"\u00c0\u00af"_qs << true;
    }

    void decoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, latin1);

        const FTP_ServerText decoded = FTP_DecodeServerText(bytes);
        QCOMPARE(decoded.Text, text);
        QCOMPARE(decoded.Latin1, latin1);
        // Valid UTF-8 reads as it always did.
        if (!latin1)
            QCOMPARE(decoded.Text, QString::fromUtf8(bytes));

        // What was listed goes back in the bytes it came in, by its name in
        // the folder and by its whole path.
        FTP_ServerNames names;
        // In the UTF-8 rows nothing is learned, so Encode has to arrive at the same bytes with no
        // name to look up.
        if (decoded.Latin1)
            names.Learn(u"/home"_qs, decoded.Text);
        QCOMPARE(names.Encode(decoded.Text, u"/home"_qs), bytes);
        QCOMPARE(names.Encode(decoded.Text, u"/home/"_qs), bytes);
        // The path is absolute, so the folder passed, "/", must not count: the name is looked up
        // under the "/home" of the path itself.
        QCOMPARE(names.Encode(u"/home/"_qs + decoded.Text, u"/"_qs), "/home/" + bytes);
    }

    // A name learned in ISO 8859-1 changes no other name, nor a part of one,
    // nor the same text in another folder.
    void otherNamesStayUtf8_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("the name") << u"caf\u00e9"_qs << u"/a"_qs << QByteArray("caf\xe9");
        QTest::newRow("its path") << u"/a/caf\u00e9"_qs << u"/b"_qs << QByteArray("/a/caf\xe9");
        // Each part of a path is looked up under the folder above it: "café" is known in "/a",
        // "thé" in "/a/café" is not, so one path mixes both encodings.
        QTest::newRow("a folder in it") << u"caf\u00e9/th\u00e9"_qs << u"/a"_qs << QByteArray("caf\xe9/th\xc3\xa9");
        QTest::newRow("a longer name") << u"caf\u00e9.txt"_qs << u"/a"_qs << QByteArray("caf\xc3\xa9.txt");
        QTest::newRow("another folder") << u"caf\u00e9"_qs << u"/b"_qs << QByteArray("caf\xc3\xa9");
        QTest::newRow("another folder's path") << u"/b/caf\u00e9"_qs << u"/a"_qs << QByteArray("/b/caf\xc3\xa9");
        // Empty parts do not change the folder a name is looked up in, yet the slashes are sent as
        // given.
        QTest::newRow("its path with doubled slashes")
            << u"//a//caf\u00e9/"_qs << u"/b"_qs << QByteArray("//a//caf\xe9/");
        QTest::newRow("from the folder with a slash") << u"caf\u00e9"_qs << u"/a/"_qs << QByteArray("caf\xe9");
        QTest::newRow("ASCII") << u"notes.txt"_qs << u"/a"_qs << QByteArray("notes.txt");
    }

    void otherNamesStayUtf8()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QByteArray, bytes);

        FTP_ServerNames names;
        names.Learn(u"/a"_qs, u"caf\u00e9"_qs);
        QCOMPARE(names.Encode(path, folder), bytes);
    }

    // The folders of a path from a "257" in ISO 8859-1, and what is below them.
    void learnedPath()
    {
        FTP_ServerNames names;
        // Learns the folders of the path under their parents, here "dépôt" in "/home", which is
        // why that name is found from "/home" but not from "/" below.
        names.LearnPath(u"/home/d\u00e9p\u00f4t/sub"_qs);
        names.Learn(u"/home/d\u00e9p\u00f4t/sub"_qs, u"r\u00e9sum\u00e9"_qs);
        QCOMPARE(names.Encode(u"/home/d\u00e9p\u00f4t/sub/r\u00e9sum\u00e9"_qs, u"/"_qs),
                 QByteArray("/home/d\xe9p\xf4t/sub/r\xe9sum\xe9"));
        QCOMPARE(names.Encode(u"r\u00e9sum\u00e9"_qs, u"/home/d\u00e9p\u00f4t/sub"_qs), QByteArray("r\xe9sum\xe9"));
        QCOMPARE(names.Encode(u"d\u00e9p\u00f4t"_qs, u"/home"_qs), QByteArray("d\xe9p\xf4t"));
        QCOMPARE(names.Encode(u"d\u00e9p\u00f4t"_qs, u"/"_qs), QByteArray("d\xc3\xa9p\xc3\xb4t"));
    }

    // Each line of what was received on its own.
    void lines()
    {
        // Decoded as one text, the e9 in the first line would turn the valid c3 a9 of the second
        // into two characters. Line ends stay, and so does the last line, which has none.
        QCOMPARE(FTP_DecodeServerLines("257 \"/caf\xe9\"\r\n250 th\xc3\xa9\r\n226"),
                 u"257 \"/caf\u00e9\"\r\n250 th\u00e9\r\n226"_qs);
    }

    // A reply line that is not UTF-8 says so, with every byte read.
    void replies_data()
    {
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("latin1");

        QTest::newRow("UTF-8 path") << QByteArray("257 \"/caf\xc3\xa9\"\r\n") << u"257 \"/caf\u00e9\""_qs << false;
        QTest::newRow("ISO 8859-1 path") << QByteArray("257 \"/caf\xe9\"\r\n") << u"257 \"/caf\u00e9\""_qs << true;
    }

    void replies()
    {
        QFETCH(QByteArray, received);
        QFETCH(QString, line);
        QFETCH(bool, latin1);

        FTP_ReplyReader reader;
        const QList<FTP_Reply> replies = reader.Read(received).Replies;
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().Line, line);
        QCOMPARE(replies.first().Latin1, latin1);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpServerText)
#include "tst_ftp_server_text.moc"
