#include "common/file_icons.h"
#include "framework/gui/application.h"
#include "framework/gui/file_icon_source.h"
#include "framework/core/services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/test_main.h"

namespace {

// Answers a picture (or none) and records what it was asked about.
class FakeIcons final : public tw::FileIconSource {
public:
    // Entries read name@size, such as "temp.txt@16", in the order of the calls.
    QStringList asked;
    // While false, the source acts as a system that has no icon to give;
    // noSystemIcon_cachesNothing switches it halfway.
    bool answer = true;
    std::optional<tw::Picture> IconOf(const tw::FolderItem& file, int size, int) override
    {
        asked << file.Name() + u'@' + QString::number(size);
        if (!answer)
            return std::nullopt;
        // The picture is as wide as the size asked for, so a test can later tell from Width() that
        // it is still intact.
        QPixmap p(size, size);
        p.fill(Qt::blue);
        return tw::Picture(p);
    }
};

// Hidden files count too, so an unexpected dot file would fail the comparison; sorting by name
// gives the list a fixed order.
QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestFileIcons : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // cleanup() leaves this folder in place; the assignment deletes the former one, with its
        // contents, once the new one exists.
        temp = std::make_unique<QTemporaryDir>();
        folder = tw::FolderItem(temp->path());
        icons = std::make_unique<FakeIcons>();
        use = std::make_unique<tw::ScopedService<tw::FileIconSource>>(*icons);
    }
    void cleanup()
    {
        // The service was built on a reference to *icons, so it has to go before the object it
        // refers to.
        use.reset();
        icons.reset();
    }

    void remoteFilesOfOneExtension_shareAPlaceholderAndAnEntryPerSize()
    {
        const tw::FolderItem remote(QStringLiteral("/nonexistent/remote"));
        const auto a16 = Icons_GetFileIcon(remote.Child(u"a.TXT"_qs), 16, 0, folder);
        // Another name and another letter case, yet the same key ".txt_16", so the very same
        // picture object must come back.
        const auto b16 = Icons_GetFileIcon(remote.Child(u"b.txt"_qs), 16, 0, folder);
        QVERIFY(a16);
        QCOMPARE(b16.get(), a16.get());
        QCOMPARE(filesIn(temp->path()), QStringList{u"temp.txt"_qs});
        QVERIFY(Icons_CacheKeys().contains(u".txt_16"_qs));
        QVERIFY(!Icons_CacheKeys().contains(u".txt_32"_qs));
        const auto a32 = Icons_GetFileIcon(remote.Child(u"a.txt"_qs), 32, 0, folder);
        QVERIFY(a32.get() != a16.get());
        QVERIFY(Icons_CacheKeys().contains(u".txt_32"_qs));
        // Three lookups but two questions: b.txt at 16 came from the cache. The source sees the
        // placeholder's name, not the remote one.
        QCOMPARE(icons->asked, (QStringList{u"temp.txt@16"_qs, u"temp.txt@32"_qs}));
    }

    // Names without an extension are one kind, whatever the name: one
    // placeholder, one question to the system.
    void namesWithoutExtension_areOneKindAskedOnce()
    {
        const tw::FolderItem remote(QStringLiteral("/nonexistent/remote"));
        const tw::Ref<tw::Picture> first = Icons_GetFileIcon(remote.Child(u"Makefile"_qs), 16, 0, folder);
        QVERIFY(first);
        QCOMPARE(Icons_GetFileIcon(remote.Child(u"README"_qs), 16, 0, folder).get(), first.get());
        // Nothing follows the dot, so this counts as a name without extension.
        QCOMPARE(Icons_GetFileIcon(remote.Child(u"name."_qs), 16, 0, folder).get(), first.get());
        QCOMPARE(Icons_CachedFileIcon(u"LICENSE"_qs, 16).get(), first.get());
        QCOMPARE(filesIn(temp->path()), QStringList{u"temp"_qs});
        // With an empty extension the key is just the underscore and the size.
        QVERIFY(Icons_CacheKeys().contains(u"_16"_qs));
        QCOMPARE(icons->asked, QStringList{u"temp@16"_qs});
    }

    // A folder is asked about on every call, and its icon never stands for
    // a file of the kind its name would have. Each row its own size: the
    // cache lasts the run.
    void aFolder_isAskedEveryTimeAndIsNoFileKind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileOfItsKind");
        QTest::addColumn<int>("size");
        QTest::newRow("no extension") << u"tempfolder"_qs << u"Makefile"_qs << 24;
        QTest::newRow("an extension") << u"bundle.app"_qs << u"other.app"_qs << 48;
    }
    void aFolder_isAskedEveryTimeAndIsNoFileKind()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileOfItsKind);
        QFETCH(int, size);
        const tw::FolderItem inner = folder.Child(name);
        // The folder is really created, because a path that does not exist would be handled as a
        // remote file.
        QVERIFY(inner.CreateAsFolder());
        const tw::Ref<tw::Picture> first = Icons_GetFileIcon(inner, size, 0, folder);
        QVERIFY(first);
        QVERIFY(Icons_GetFileIcon(inner, size, 0, folder));
        // The entry was replaced; the picture handed out first is still whole.
        QCOMPARE(first->Width(), size);
        // The folder has just been answered twice at this size, yet a file with the same ending
        // finds nothing in the cache: bundle.app at 48 leaves other.app at 48 without an entry.
        QVERIFY(!Icons_CachedFileIcon(fileOfItsKind, size));
        const QString asked = name + u'@' + QString::number(size);
        QCOMPARE(icons->asked, (QStringList{asked, asked}));
    }

    void anExistingPlaceholder_isReusedNotRewritten()
    {
        // This is the name the placeholder for x.pdf gets. A rewrite would lose the word "kept".
        QFile existing(temp->filePath(u"temp.pdf"_qs));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("kept");
        existing.close();
        QVERIFY(Icons_GetFileIcon(tw::FolderItem(u"/nonexistent/x.pdf"_qs), 16, 0, folder));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("kept"));
    }

    void noSystemIcon_cachesNothing()
    {
        icons->answer = false;
        const tw::FolderItem remote(QStringLiteral("/nonexistent/a.zzq"));
        QVERIFY(!Icons_GetFileIcon(remote, 16, 0, folder));
        QVERIFY(!Icons_CacheKeys().contains(u".zzq_16"_qs));
        icons->answer = true;
        QVERIFY(Icons_GetFileIcon(remote, 16, 0, folder));
        // The failed lookup left no entry, so the second call had to ask again. A remembered
        // failure would leave the count at 1.
        QCOMPARE(icons->asked.size(), 2);
    }

    void localFiles_areAskedDirectly()
    {
        QFile local(temp->filePath(u"notes.md"_qs));
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.close();
        QVERIFY(Icons_GetFileIcon(tw::FolderItem(local.fileName()), 16, 0, folder));
        QCOMPARE(icons->asked, QStringList{u"notes.md@16"_qs});
        // The file lies in the placeholder folder itself, so a needless temp.md would show up in
        // this list.
        QCOMPARE(filesIn(temp->path()), QStringList{u"notes.md"_qs});
    }

    void nilFile_givesNoPicture()
    {
        QVERIFY(!Icons_GetFileIcon(tw::FolderItem(), 16, 0, folder));
        QVERIFY(icons->asked.isEmpty());
    }

    void placeholderInAFolderThatCannotTakeIt_throws()
    {
        // The parent folders do not exist, so the placeholder cannot be created; the caller gets
        // an exception, not an empty picture.
        const tw::FolderItem missing(temp->filePath(u"no/such/folder"_qs));
        QVERIFY_THROWS_EXCEPTION(tw::IOException,
                                 Icons_GetFileIcon(tw::FolderItem(u"/nonexistent/a.qqv"_qs), 16, 0, missing));
    }

    // A server decides a remote name; its extension must never steer the
    // placeholder out of the folder.
    void placeholderName_isCleaned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("plain") << u"a.TXT"_qs << u"temp.txt"_qs;
        QTest::newRow("no extension") << u"Makefile"_qs << u"temp"_qs;
        QTest::newRow("ends in a dot") << u"name."_qs << u"temp"_qs;
        QTest::newRow("dot dot") << u".."_qs << u"temp"_qs;
        // Only what follows the last dot counts. Here that is "/b", and without the slash "b"
        // remains, hence temp.b; the next row gives "evil" from "\evil" in the same way.
        QTest::newRow("slash and dots") << u"x.a/../../b"_qs << u"temp.b"_qs;
        QTest::newRow("backslashes") << u"x.a\\..\\evil"_qs << u"temp.evil"_qs;
        QTest::newRow("spaces and control") << u"x.t x\t\n"_qs << u"temp.tx"_qs;
        // Of the 100 letters after the dot, 32 are kept.
        QTest::newRow("long") << (u"x."_qs + QString(100, u'a')) << (u"temp."_qs + QString(32, u'a'));
        QTest::newRow("kept signs") << u"y.tar-gz_2+1"_qs << u"temp.tar-gz_2+1"_qs;
    }
    void placeholderName_isCleaned()
    {
        QFETCH(QString, name);
        QFETCH(QString, placeholder);
        QCOMPARE(Icons_PlaceholderName(name), placeholder);
        // The path is resolved as well as the name compared: a slash or dot-dot left in the name
        // would give another parent folder.
        const QString made = folder.Child(Icons_PlaceholderName(name)).NativePath();
        QCOMPARE(QFileInfo(made).absolutePath(), QFileInfo(temp->path()).absoluteFilePath());
    }

private:
    // Members are destroyed from the last to the first, so the service still goes before the icons
    // it refers to if cleanup() has not run.
    std::unique_ptr<QTemporaryDir> temp;
    tw::FolderItem folder;
    std::unique_ptr<FakeIcons> icons;
    std::unique_ptr<tw::ScopedService<tw::FileIconSource>> use;
};

TW_TEST_MAIN_WITH(TestFileIcons, tw::Application)

#include "tst_file_icons.moc"
