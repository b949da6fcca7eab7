/*
 * Checks that a file's transfer type is "A" (text) when what follows the last dot of its name is
 * in a comma-separated list, in any letter case, and "I" (binary) otherwise.
 */
#include "engine/ftp_transfer_type.h"

#include <QtTest>

#include "support/test_main.h"

class TestFtpTransferType : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void byExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("listed extension") << u"index.html"_qs << u"A"_qs;
        QTest::newRow("letter case ignored") << u"readme.TXT"_qs << u"A"_qs;
        // The name has nothing before its dot, and "htaccess" still counts as the extension.
        QTest::newRow("dot file by its extension") << u".htaccess"_qs << u"A"_qs;
        QTest::newRow("last extension decides") << u"site.txt.gz"_qs << u"I"_qs;
        QTest::newRow("no dot") << u"Makefile"_qs << u"I"_qs;
        QTest::newRow("ends with a dot") << u"notes."_qs << u"I"_qs;
        QTest::newRow("unlisted") << u"photo.jpg"_qs << u"I"_qs;
        // Entries are compared whole: "ht" stands inside "html" and "htaccess" but is no entry
        // itself.
        QTest::newRow("part of a listed extension") << u"a.ht"_qs << u"I"_qs;
        QTest::newRow("longer than a listed one") << u"a.txtx"_qs << u"I"_qs;
        // The first and last entries have a comma on one side only.
        QTest::newRow("first in the list") << u"a.ajx"_qs << u"A"_qs;
        QTest::newRow("last in the list") << u"a.y"_qs << u"A"_qs;
    }

    void byExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QCOMPARE(FTP_TransferTypeByExtension(name, u"ajx,txt,html,php,htaccess,y"_qs), type);
    }

    void emptyListMakesEverythingBinary()
    {
        QCOMPARE(FTP_TransferTypeByExtension(u"a.txt"_qs, QString()), u"I"_qs);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpTransferType)
#include "tst_ftp_transfer_type.moc"
