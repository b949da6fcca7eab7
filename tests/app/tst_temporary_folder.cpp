/*
 * Fills a real temporary folder, calls TemporaryFolder_RemoveAll and then compares the disk, the
 * TempFile list and the error log with what should be left. A new FreshApp is made before each
 * test, and paths are built as strings below its temporary folder. The link tests keep a second
 * tree under the home path and list it again after the removal. The last two tests pass an empty
 * folder item and expect one logged line, with the call returning normally.
 */
#include "app/fresh_app.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

void makeFile(const QString& path)
{
    FreshApp::writeFile(path, "content");
}

QStringList names(const QList<tw::FolderItem>& items)
{
    QStringList out;
    for (const tw::FolderItem& item : items)
        out << item.Name();
    return out;
}

QStringList contents(const QString& folder)
{
    QStringList out;
    // Hidden and System bring in dot files and dangling links, which would otherwise be missed as
    // leftovers. Links are not followed, so a link counts as one entry.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next().mid(folder.size() + 1);
    out.sort();
    return out;
}

// A folder outside the temporary folder, full of files that must survive.
QString makeOutsideFolder()
{
    // Makes three entries for contents(): inner, inner/two.txt and one.txt.
    const QString outside = QDir::homePath() + QStringLiteral("/precious");
    QDir().mkpath(outside + QStringLiteral("/inner"));
    makeFile(outside + QStringLiteral("/one.txt"));
    makeFile(outside + QStringLiteral("/inner/two.txt"));
    return outside;
}

} // namespace

class TestTemporaryFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QDir(QDir::homePath() + QStringLiteral("/precious")).removeRecursively();
        fresh_ = std::make_unique<FreshApp>();
        // Kept as a string so that it still names the place after linkAtItsOwnName swaps the
        // folder for a link and restarts.
        temp_ = fresh_->app->Folder_Temporary.NativePath();
    }
    // Without this reset, init would build the next application before the assignment destroys the
    // old one.
    void cleanup() { fresh_.reset(); }

    void emptyFolderNeedsNothing()
    {
        fresh_->app->TemporaryFolder_RemoveAll();
        QVERIFY(fresh_->app->TempFile.isEmpty());
        QVERIFY(QFileInfo(temp_).isDir());
        QVERIFY(fresh_->errorLogLines().isEmpty());
    }

    // Files first, then each folder after everything inside it; the folder
    // itself stays.
    void removesEverythingInsideInOrder()
    {
        QDir().mkpath(temp_ + QStringLiteral("/sub/deeper"));
        makeFile(temp_ + QStringLiteral("/a.txt"));
        makeFile(temp_ + QStringLiteral("/sub/b.txt"));
        makeFile(temp_ + QStringLiteral("/sub/deeper/c.txt"));
        makeFile(temp_ + QStringLiteral("/.hidden"));
        fresh_->app->TemporaryFolder_RemoveAll();
        // TempFile still holds the items after the removal, so the order can be read back:
        // sub/deeper is emptied before sub, and sub before the top level.
        QCOMPARE(names(fresh_->app->TempFile), QStringList({QStringLiteral("c.txt"), QStringLiteral("b.txt"),
                                                            QStringLiteral("a.txt"), QStringLiteral(".hidden"),
                                                            QStringLiteral("deeper"), QStringLiteral("sub")}));
        QVERIFY(QFileInfo(temp_).isDir());
        QCOMPARE(contents(temp_), QStringList());
        QVERIFY(fresh_->errorLogLines().isEmpty());
    }

    // A link inside the folder is removed as a link; the folder it points at,
    // and a file another link points at, stay whole.
    void linksInsideAreNotFollowed()
    {
        const QString outside = makeOutsideFolder();
        QDir().mkpath(temp_ + QStringLiteral("/sub"));
        QVERIFY(QFile::link(outside, temp_ + QStringLiteral("/to-folder")));
        QVERIFY(QFile::link(outside + QStringLiteral("/one.txt"), temp_ + QStringLiteral("/sub/to-file")));
        QVERIFY(QFile::link(outside + QStringLiteral("/inner"), temp_ + QStringLiteral("/sub/to-inner")));
        // The target does not exist, so exists() on this link is false, yet the link itself must
        // go.
        QVERIFY(QFile::link(QDir::homePath() + QStringLiteral("/nowhere"), temp_ + QStringLiteral("/dangling")));
        const QStringList before = contents(outside);

        fresh_->app->TemporaryFolder_RemoveAll();
        QCOMPARE(contents(temp_), QStringList());
        QCOMPARE(contents(outside), before);
        // Two empty lists would also be equal, so the count proves there was something to lose.
        QCOMPARE(before.size(), 3);
    }

    // A link standing at the temporary folder's own name is removed as a link
    // at quit, and the folder it points at keeps its files.
    void linkAtItsOwnName()
    {
        const QString outside = makeOutsideFolder();
        // A link cannot be made at a name that is taken, so the real folder goes first.
        QVERIFY(QDir(temp_).removeRecursively());
        QVERIFY(QFile::link(outside, temp_));
        fresh_->restart();
        QCOMPARE(fresh_->app->Folder_Temporary.NativePath(), temp_);
        QVERIFY(fresh_->app->Folder_Temporary.IsAlias());

        fresh_->app->TemporaryFolder_RemoveAll();
        // exists() follows a link, so a link left dangling would be caught by isSymLink() alone.
        QVERIFY(!QFileInfo(temp_).exists() && !QFileInfo(temp_).isSymLink());
        QCOMPARE(contents(outside).size(), 3);
        QVERIFY(fresh_->errorLogLines().isEmpty());

        // The next start makes a real folder there again.
        fresh_->restart();
        QVERIFY(QFileInfo(temp_).isDir() && !QFileInfo(temp_).isSymLink());
    }

    void noTemporaryFolder()
    {
        fresh_->app->Folder_Temporary = {};
        fresh_->app->TemporaryFolder_RemoveAll();
        const QStringList lines = fresh_->errorLogLines();
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].endsWith(u" [Main] TemporaryFolder_RemoveAll (method) - Nil Object Exception"));
    }

    void missingFolderToProcess()
    {
        // Called directly, so the logged line names this method and not TemporaryFolder_RemoveAll.
        fresh_->app->TemporaryFolder_ProcessDirectory(tw::FolderItem());
        const QStringList lines = fresh_->errorLogLines();
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].endsWith(u" [Main] TemporaryFolder_ProcessDirectory (method) - Nil Object Exception"));
    }

private:
    std::unique_ptr<FreshApp> fresh_;
    QString temp_;
};

TW_TEST_MAIN(TestTemporaryFolder)
#include "tst_temporary_folder.moc"
