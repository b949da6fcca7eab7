/*
 * Checks which names from a server's listing are accepted as local file names, how listed folders
 * and a name become a local target, and whether a path lies below a destination folder. The first
 * two checks are tables: a "_data" function fills the rows, and the slot of the same name fetches
 * its columns once for each row. The third needs a real tree with symbolic links in a temporary
 * directory, because its answers depend on where the links lead.
 */
#include "engine/ftp_local_path.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "support/test_main.h"

class TestFtpLocalPath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void safeName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << u"a.txt"_qs << true;
        QTest::newRow("spaces and UTF-8") << u"été 2026.txt"_qs << true;
        QTest::newRow("hidden") << u".env"_qs << true;
        // Only one dot and two dots name a directory by themselves; three make an ordinary name.
        QTest::newRow("three dots") << u"..."_qs << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("dot") << u"."_qs << false;
        QTest::newRow("dot dot") << u".."_qs << false;
        QTest::newRow("climbing") << u"../evil"_qs << false;
        QTest::newRow("slash") << u"a/b"_qs << false;
        QTest::newRow("absolute") << u"/etc/passwd"_qs << false;
        // A backslash separates folders on some systems, so it is refused like a slash even where
        // it is an ordinary character.
        QTest::newRow("backslash") << u"..\\evil"_qs << false;
        // The literal's suffix passes on its length, so the string keeps all three characters;
        // read up to the NUL it would be just "a", which is accepted.
        QTest::newRow("NUL") << QString(u"a\0b"_qs) << false;
        QTest::newRow("colons") << u":"_qs << true;
        QTest::newRow("lone CR") << u"a\rb"_qs << true;
        QTest::newRow("255 bytes") << QString(255, u'x') << true;
        // The limit includes 255 itself: one byte more and the name is refused.
        QTest::newRow("256 bytes") << QString(256, u'x') << false;
        // Counted in the bytes the name takes on disk, not in characters.
        QTest::newRow("127 two-byte letters") << QString(127, u'é') << true;
        // The letter takes two bytes in UTF-8: 127 of them make 254 bytes and fit, 128 make 256
        // and do not.
        QTest::newRow("128 two-byte letters") << QString(128, u'é') << false;
    }

    void safeName()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(FTP_IsSafeLocalName(name), safe);
    }

    // The folders are listed names, one local name each.
    void target_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("folders");

        QTest::newRow("the destination itself") << QStringList() << u"a.txt"_qs << true << QStringList();
        QTest::newRow("listed folders") << QStringList{u"sub"_qs, u"deeper"_qs} << u"a.txt"_qs << true
                                        << QStringList{u"sub"_qs, u"deeper"_qs};
        // A name stays the one listed: no folder merges into another or vanishes.
        QTest::newRow("colons stay in folder names") << QStringList{u"C:"_qs, u"x:y"_qs} << u"f:g"_qs << true
                                                     << QStringList{u"C:"_qs, u"x:y"_qs};
        QTest::newRow("a colon alone is a folder") << QStringList{u":"_qs, u".config"_qs} << u"x.desktop"_qs << true
                                                   << QStringList{u":"_qs, u".config"_qs};
        // One refused folder refuses the whole target. The empty list in the refused rows is only
        // a filler, as target() compares folders when there is a target.
        QTest::newRow("folder too long") << QStringList{QString(256, u'd')} << u"f"_qs << false << QStringList();
        QTest::newRow("name too long") << QStringList{u"a"_qs} << QString(256, u'f') << false << QStringList();
        // Followed literally, "sub/../.." ends one level above the destination.
        QTest::newRow("climbing folder") << QStringList{u"sub"_qs, u".."_qs, u".."_qs} << u"a.txt"_qs << false
                                         << QStringList();
        QTest::newRow("dot folder") << QStringList{u"."_qs, u"a"_qs} << u"f"_qs << false << QStringList();
        // Dropping the colon would turn this accepted name into "..", so it has to stay as listed.
        QTest::newRow("colons make no dot dot") << QStringList{u".:."_qs} << u"f"_qs << true
                                                << QStringList{u".:."_qs};
        QTest::newRow("folder with a slash") << QStringList{u"a/b"_qs} << u"f"_qs << false << QStringList();
        QTest::newRow("backslash folder") << QStringList{u"a\\..\\b"_qs} << u"f"_qs << false << QStringList();
        QTest::newRow("climbing name") << QStringList() << u"../evil"_qs << false << QStringList();
        QTest::newRow("name with a slash") << QStringList() << u"a/b"_qs << false << QStringList();
        QTest::newRow("dot dot name") << QStringList() << u".."_qs << false << QStringList();
        QTest::newRow("empty name") << QStringList() << QString() << false << QStringList();
    }

    void target()
    {
        QFETCH(QStringList, listed);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QFETCH(QStringList, folders);
        const std::optional<FTP_LocalTarget> target = FTP_LocalTargetFor(listed, name);
        QCOMPARE(target.has_value(), accepted);
        // A wrong refusal or acceptance has already ended the row above, so a target found here is
        // one the row expects.
        if (target) {
            QCOMPARE(target->Folders, folders);
            QCOMPARE(target->Name, name);
        }
    }

    void liesInside()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The destination is a folder within the temporary directory, which leaves room beside it
        // for places that count as outside.
        const QString root = dir.filePath(u"dest"_qs);
        QVERIFY(QDir().mkpath(root + u"/sub"_qs));
        QVERIFY(QDir().mkpath(dir.filePath(u"outside"_qs)));
        QVERIFY(QFile::link(dir.filePath(u"outside"_qs), root + u"/away"_qs));
        // The link exists but its target does not, so a check that only asks whether the path
        // exists would take it for a new file.
        QVERIFY(QFile::link(dir.filePath(u"nowhere/file"_qs), root + u"/dangling"_qs));

        QVERIFY(FTP_LiesInside(root + u"/a.txt"_qs, root));
        // Neither "new" nor the file exists yet: the answer has to come from the part of the path
        // that does.
        QVERIFY(FTP_LiesInside(root + u"/sub/new/a.txt"_qs, root));
        QVERIFY(!FTP_LiesInside(root, root));
        QVERIFY(!FTP_LiesInside(root + u"/../a.txt"_qs, root));
        // "dest2" begins with the text "dest", so comparing the paths as bare text would wrongly
        // accept it.
        QVERIFY(!FTP_LiesInside(dir.filePath(u"dest2/a"_qs), root));
        // By its text this path is below the destination; only following the link "away" shows
        // that it ends in "outside".
        QVERIFY(!FTP_LiesInside(root + u"/away/a.txt"_qs, root));
        QVERIFY(!FTP_LiesInside(root + u"/dangling"_qs, root));
        QVERIFY(!FTP_LiesInside(root + u"/a.txt"_qs, dir.filePath(u"missing"_qs)));
    }
};

TW_TEST_GUILESS_MAIN(TestFtpLocalPath)
#include "tst_ftp_local_path.moc"
