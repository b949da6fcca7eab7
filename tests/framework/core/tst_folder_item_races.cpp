#include "framework/core/folder_item.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <functional>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "support/test_main.h"

namespace {

// What the system does to the next rename of an armed target: another entry
// appears there first, as another program may make one between a check and
// the rename, and the rename then goes on as the file system takes it.
enum class Appearing { Nothing, File, Folder };
struct RaceArm {
    QByteArray target;
    Appearing appearing = Appearing::Nothing;
    // 0: the real rename; EINVAL: a file system without a rename that never
    // replaces; EXDEV: the target on another file system.
    int refusal = 0;
};
RaceArm gRaceArm;

void raceAppear(const char* path, Appearing appearing)
{
    if (appearing == Appearing::Nothing)
        return;
    if (appearing == Appearing::Folder) {
        ::mkdir(path, 0755);
        return;
    }
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
        const char theirs[] = "theirs";
        (void)!::write(fd, theirs, sizeof theirs - 1);
        ::close(fd);
    }
}

// Ours: a file that holds "ours", or a folder with a folder inside.
bool raceMakeOurs(const QString& path, bool folder)
{
    if (folder)
        return QDir().mkpath(path + u"/inside"_qs);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("ours") == 4;
}
bool raceIsOurs(const QString& path, bool folder)
{
    if (folder)
        return QFileInfo(path + u"/inside"_qs).isDir();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == "ours";
}

} // namespace

// Every renameat2 of the program, Qt's included, comes here in this test
// program; it is the system's own unless a test armed it.
extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) noexcept
{
    if (!gRaceArm.target.isEmpty() && gRaceArm.target == to) {
        const RaceArm arm = std::exchange(gRaceArm, {});
        raceAppear(to, arm.appearing);
        if (arm.refusal != 0) {
            errno = arm.refusal;
            return -1;
        }
    }
    return int(::syscall(SYS_renameat2, fromDir, from, toDir, to, flags));
}

Q_DECLARE_METATYPE(std::function<bool(tw::FolderItem&, const QString&)>)

// A move or rename never replaces an entry, not even one that appears just
// before the rename, whatever the file system offers.
class TestFolderItemRaces : public QObject {
    Q_OBJECT

private:
    using Rename = std::function<bool(tw::FolderItem&, const QString&)>;

private Q_SLOTS:
    void anEntryThatAppearsIsNeverReplaced_data()
    {
        QTest::addColumn<Rename>("rename");
        QTest::addColumn<bool>("intoFolder");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<int>("refusal");
        const Rename setName = [](tw::FolderItem& item, const QString&) { return item.SetName(u"taken"_qs); };
        const Rename moveInto = [](tw::FolderItem& item, const QString& folder) {
            return item.MoveInto(tw::FolderItem(folder));
        };
        for (const auto& [name, refusal] : {std::pair{"", 0}, std::pair{", no rename that keeps", EINVAL}}) {
            QTest::addRow("SetName, a file%s", name) << setName << false << false << refusal;
            QTest::addRow("SetName, a folder%s", name) << setName << false << true << refusal;
            QTest::addRow("MoveInto, a file%s", name) << moveInto << true << false << refusal;
            QTest::addRow("MoveInto, a folder%s", name) << moveInto << true << true << refusal;
        }
        QTest::newRow("MoveInto, a file onto another file system") << moveInto << true << false << EXDEV;
        QTest::newRow("MoveInto, a folder onto another file system") << moveInto << true << true << EXDEV;
    }
    void anEntryThatAppearsIsNeverReplaced()
    {
        QFETCH(Rename, rename);
        QFETCH(bool, intoFolder);
        QFETCH(bool, folder);
        QFETCH(int, refusal);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString source = dir.filePath(u"ours"_qs);
        QVERIFY(raceMakeOurs(source, folder));
        const QString into = dir.filePath(u"into"_qs);
        QVERIFY(QDir().mkdir(into));
        const QString target = intoFolder ? into + u"/ours"_qs : dir.filePath(u"taken"_qs);
        gRaceArm = {QFile::encodeName(target), folder ? Appearing::Folder : Appearing::File, refusal};

        tw::FolderItem item(source);
        const bool renamed = rename(item, into);
        QVERIFY(gRaceArm.target.isEmpty());
        // The entry that appeared is as it was made, and ours is where it was:
        // a copy over it would have put ours there instead.
        if (folder) {
            QVERIFY(QFileInfo(target).isDir());
            QVERIFY(QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        } else {
            QFile theirs(target);
            QVERIFY(theirs.open(QIODevice::ReadOnly));
            QCOMPARE(theirs.readAll(), QByteArray("theirs"));
        }
        QVERIFY(raceIsOurs(source, folder));
        QVERIFY(!renamed);
        QCOMPARE(item.NativePath(), source);
    }

    // Without a rename that never replaces, or onto another file system, a
    // free name is still taken, and nothing is left behind of the way there.
    void aFreeNameIsTakenOnEveryFileSystem_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<int>("refusal");
        QTest::newRow("a file") << false << false << 0;
        QTest::newRow("a folder") << false << true << 0;
        QTest::newRow("a file, no rename that keeps") << false << false << EINVAL;
        QTest::newRow("a folder, no rename that keeps") << false << true << EINVAL;
        QTest::newRow("a file moved onto another file system") << true << false << EXDEV;
        QTest::newRow("a folder moved onto another file system") << true << true << EXDEV;
    }
    void aFreeNameIsTakenOnEveryFileSystem()
    {
        QFETCH(bool, move);
        QFETCH(bool, folder);
        QFETCH(int, refusal);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString source = dir.filePath(u"ours"_qs);
        QVERIFY(raceMakeOurs(source, folder));
        const QString into = dir.filePath(u"into"_qs);
        QVERIFY(!move || QDir().mkdir(into));
        const QString target = move ? into + u"/ours"_qs : dir.filePath(u"renamed"_qs);
        gRaceArm = {QFile::encodeName(target), Appearing::Nothing, refusal};
        tw::FolderItem item(source);
        if (move) {
            QVERIFY(item.MoveInto(tw::FolderItem(into)));
        } else {
            QVERIFY(item.SetName(u"renamed"_qs));
            QCOMPARE(item.NativePath(), target);
        }
        QVERIFY(gRaceArm.target.isEmpty());
        QVERIFY(!QFileInfo::exists(source));
        QVERIFY(raceIsOurs(target, folder));
        QCOMPARE(QDir(move ? into : dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QFileInfo(target).fileName()});
    }
};

TW_TEST_MAIN(TestFolderItemRaces)

#include "tst_folder_item_races.moc"
