#include "engine/ftp_walk_trail.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// A folder as a walk lists it: how deep it lies, the path the server reports
// in it, its listing.
struct Listed {
    qint64 depth;
    QString path;
    QStringList lines;
};

} // namespace

Q_DECLARE_METATYPE(QList<Listed>)

class TestFtpWalkTrail : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The folders listed in turn; the last is the one asked about.
    void aFolderIsOneTheWalkIsInside_data()
    {
        QTest::addColumn<QList<Listed>>("folders");
        QTest::addColumn<bool>("revisits");
        const QStringList tree{u"drwxr-xr-x 2 u g 4096 Mar  5 2021 sub\r\n"_qs,
                               u"-rw-r--r-- 1 u g 2 Mar  5 2021 x\r\n"_qs};
        const QStringList other{u"-rw-r--r-- 1 u g 3 Mar  5 2021 y\r\n"_qs};
        QTest::newRow("a link to the folder it lies in")
            << QList<Listed>{{0, u"/t"_qs, tree}, {1, u"/t"_qs, tree}} << true;
        QTest::newRow("a link to a folder two above")
            << QList<Listed>{{0, u"/t"_qs, tree}, {1, u"/t/a"_qs, other}, {2, u"/t"_qs, tree}} << true;
        QTest::newRow("one path for every folder, other entries")
            << QList<Listed>{{0, u"/"_qs, tree}, {1, u"/"_qs, other}} << false;
        QTest::newRow("the same entries below, another path")
            << QList<Listed>{{0, u"/a"_qs, tree}, {1, u"/a/a"_qs, tree}} << false;
        // Two ways into one folder, side by side, are no loop.
        QTest::newRow("a folder and a link to it")
            << QList<Listed>{{0, u"/t"_qs, tree}, {0, u"/t"_qs, tree}} << false;
        QTest::newRow("below a folder that is done")
            << QList<Listed>{{0, u"/t"_qs, other}, {1, u"/t/b"_qs, tree}, {1, u"/t/b"_qs, tree}} << false;
    }
    void aFolderIsOneTheWalkIsInside()
    {
        QFETCH(QList<Listed>, folders);
        FTP_WalkTrail trail;
        bool revisits = false;
        for (const Listed& folder : folders) {
            trail.ListingStarted();
            for (const QString& line : folder.lines)
                trail.Listed(line, true, 2);
            revisits = trail.Revisits(folder.depth, folder.path);
            QCOMPARE(trail.Placed(), folder.lines.size());
            QCOMPARE(trail.Bytes(), 2 * folder.lines.size());
        }
        QTEST(revisits, "revisits");
    }
};

TW_TEST_GUILESS_MAIN(TestFtpWalkTrail)
#include "tst_ftp_walk_trail.moc"
