/*
 * Checks the icon the info window shows for an entry, and the placeholder it is made from. For a
 * listed entry the window puts an empty file or a folder into the temporary folder and asks for
 * the system icon of that. The fixture answers with blue at 32 pixels and green at 64, so a colour
 * tells which size a picture came from, and it records the questions as name@size. iconOf() runs
 * this path for one entry, and imageOf() makes the result comparable. Some tests also look at the
 * disk, where placeholders are shared and must stay inside their folder.
 */
#include "dialogs/info/info_fixture.h"

#include "startup/resources/resource_accessors.h"

#include <QDir>
#include <QDirIterator>
#include <QtTest>

#include "support/test_main.h"

namespace {

TstInfoEntry iconEntry(const QString& name, bool folder = false, bool linked = false)
{
    TstInfoEntry entry;
    entry.name = name;
    entry.folder = folder;
    entry.linked = linked;
    return entry;
}

// Every file and folder under the home folder.
QStringList everythingUnder(const QString& top)
{
    QStringList found;
    // Hidden entries count too, so a stray dot file is noticed. Without NoDotAndDotDot the folders
    // would also list themselves and their parents.
    QDirIterator it(top, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

QImage imageOf(const tw::Picture& picture, qreal ratio)
{
    // QImage counts images of different formats as unequal, so the picture is brought to the
    // ARGB32 that square() uses. Ratio 2 picks the picture for a doubled screen, 64 pixels for an
    // icon 32 wide.
    QImage image = picture.Best(ratio).toImage().convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1);
    return image;
}

QImage square(int size, QColor colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A folder square with the badge art at its lower left, margin pixels above
// the bottom edge.
QImage badged(int size, QColor colour, const tw::Picture& badge, int margin)
{
    QImage expected = square(size, colour);
    QPainter painter(&expected);
    const QPixmap art = badge.Best(1);
    // The top is what remains after the art and the margin: art 16 high in a square of 32 with a
    // margin of 3 would start at 13.
    painter.drawPixmap(0, size - art.height() - margin, art);
    return expected;
}

} // namespace

class TstDlgInfoIcons : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<InfoFixture> fixture;

    QDir temporary() const { return QDir(App().Folder_Temporary.NativePath()); }
    tw::Picture iconOf(const TstInfoEntry& entry)
    {
        // A test may call this more than once, so the selection of the earlier call is dropped
        // before the new entry is listed.
        fixture->owner->files->DeselectAllRows();
        fixture->list({entry}, {0});
        return fixture->open().CV_Icon()->Backdrop();
    }

private slots:
    void init() { fixture = std::make_unique<InfoFixture>(); }
    void cleanup() { fixture.reset(); }

    void placeholdersStandInForRemoteFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("placeholder");
        // The placeholder's name is temp, a dot and the lower-cased text behind the last dot, so
        // that names differing only in case share one.
        QTest::newRow("the extension lower-cased") << u"Index.HTML"_qs << u"temp.html"_qs;
        QTest::newRow("no dot: the whole name") << u"Makefile"_qs << u"temp.makefile"_qs;
        QTest::newRow("the last field") << u"archive.tar.GZ"_qs << u"temp.gz"_qs;
        // The text behind the last dot is /outside. Its slash is dropped, which leaves
        // temp.outside as a plain name inside the temporary folder.
        QTest::newRow("slashes cannot leave the folder") << u"x./../../outside"_qs << u"temp.outside"_qs;
        // Nothing follows the dot, so the placeholder gets no extension and no dot either.
        QTest::newRow("a final dot") << u"notes."_qs << u"temp"_qs;
    }
    void placeholdersStandInForRemoteFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, placeholder);
        // Taken before the window opens, so that the difference at the end holds only what opening
        // it created.
        const QStringList before = everythingUnder(QDir::homePath());
        const tw::Picture icon = iconOf(iconEntry(name));
        QCOMPARE(icon.Width(), 32);
        QCOMPARE(imageOf(icon, 1).size(), QSize(32, 32));
        QCOMPARE(imageOf(icon, 2).size(), QSize(64, 64));
        // Both sizes are asked for under the placeholder's name, not the entry's own.
        QVERIFY(fixture->icons.asked.contains(placeholder + u"@32"_qs));
        QVERIFY(fixture->icons.asked.contains(placeholder + u"@64"_qs));
        QVERIFY(temporary().exists(placeholder));
        QCOMPARE(QFileInfo(temporary().filePath(placeholder)).size(), 0);
        // Nothing but the placeholder was made, and nothing outside its folder.
        QStringList made = everythingUnder(QDir::homePath());
        for (const QString& path : before)
            made.removeAll(path);
        // Log files may be written meanwhile and are not what is tested here.
        made.removeIf([](const QString& path) { return path.contains(u"/Error Logs"); });
        QCOMPARE(made, QStringList{temporary().filePath(placeholder)});
    }

    void filesOfOneExtensionShareAPlaceholder()
    {
        iconOf(iconEntry(u"one.shared"_qs));
        // A mark in it shows whether the second window made it anew.
        QFile placeholder(temporary().filePath(u"temp.shared"_qs));
        // The placeholder starts out empty, so its size is 4 after this. Made anew it would fall
        // back to 0, which the last check would notice.
        QVERIFY(placeholder.open(QIODevice::Append) && placeholder.write("kept") == 4);
        placeholder.close();
        iconOf(iconEntry(u"TWO.Shared"_qs));
        // The pattern ends in a star to catch a second file with something added to the name.
        QCOMPARE(temporary().entryList({u"temp.shared*"_qs}, QDir::Files), QStringList{u"temp.shared"_qs});
        QCOMPARE(placeholder.size(), 4);
    }

    void foldersAndLinksShareTheFolderPlaceholder()
    {
        const tw::Picture folder = iconOf(iconEntry(u"docs"_qs, true));
        QVERIFY(temporary().exists(u"tempfolder"_qs));
        QCOMPARE(imageOf(folder, 1), square(32, Qt::blue));
        QCOMPARE(imageOf(folder, 2), square(64, Qt::green));
        // Made again when it has gone.
        QVERIFY(temporary().rmdir(u"tempfolder"_qs));
        // The entry is not marked as a folder, yet being a link it gets the folder's placeholder,
        // which the line above has just removed.
        const tw::Picture link = iconOf(iconEntry(u"to-a-file"_qs, false, true));
        QVERIFY(QFileInfo(temporary().filePath(u"tempfolder"_qs)).isDir());
        // The badge sits at the lower left, 3 (6) pixels above the edge.
        QCOMPARE(imageOf(link, 1), badged(32, Qt::blue, *Alias_Icon_32(), 3));
        // The larger badge is art of its own and its margin is doubled, so on a doubled screen it
        // sits where the small one does.
        QCOMPARE(imageOf(link, 2), badged(64, Qt::green, *Alias_Icon_64(), 6));
    }

    void aSizeWithoutASystemIconIsMadeFromTheOther_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QList<int>>("missing");
        QTest::addColumn<QColor>("one");
        QTest::addColumn<QColor>("two");
        // The colour shows the source: without 64 the doubled picture is the blue one enlarged,
        // and without 32 the single one is the green one reduced.
        QTest::newRow("file without 64") << false << QList<int>{64} << QColor(Qt::blue) << QColor(Qt::blue);
        QTest::newRow("file without 32") << false << QList<int>{32} << QColor(Qt::green) << QColor(Qt::green);
        QTest::newRow("folder without 64") << true << QList<int>{64} << QColor(Qt::blue) << QColor(Qt::blue);
    }
    void aSizeWithoutASystemIconIsMadeFromTheOther()
    {
        QFETCH(bool, folder);
        QFETCH(QList<int>, missing);
        QFETCH(QColor, one);
        QFETCH(QColor, two);
        // Set before opening, since that is when the icons are asked for. The row "file without
        // 64" then uses the name x.filewithout64.
        fixture->icons.missingSizes = missing;
        // An extension of each row's own: the icons are kept per extension.
        const tw::Picture icon = iconOf(iconEntry(u"x."_qs + QString::fromLatin1(QTest::currentDataTag()).remove(u' '),
                                                  folder));
        QCOMPARE(imageOf(icon, 1).size(), QSize(32, 32));
        // The middle of the square, away from edges that scaling could blend.
        QCOMPARE(imageOf(icon, 1).pixelColor(16, 16), one);
        QCOMPARE(imageOf(icon, 2).size(), QSize(64, 64));
        QCOMPARE(imageOf(icon, 2).pixelColor(32, 32), two);
    }

    void withoutAnySystemIcon()
    {
        fixture->icons.missingSizes = {32, 64};
        // No other test here uses this extension. An icon kept from an earlier test would
        // otherwise hide that none can be had.
        QVERIFY(iconOf(iconEntry(u"plain.noicon"_qs)).IsNull());
        // A folder and a link fall back on the program's own folder picture.
        const QImage folder = imageOf(iconOf(iconEntry(u"docs"_qs, true)), 1);
        QCOMPARE(folder, Icon_Folder_Default()->Best(1).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(imageOf(iconOf(iconEntry(u"link"_qs, false, true)), 1).size(), QSize(32, 32));
    }

    void aPlaceholderThatCannotBeMadeGivesNoPictureAndTheWindowOpens()
    {
        Main& app = App();
        // A file where the folder should be: nothing can be made inside it.
        const QString blocked = QDir::homePath() + u"/not-a-folder"_qs;
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // From here on the placeholder's path leads through a plain file, so making either a file
        // or a folder there fails.
        app.Folder_Temporary = tw::FolderItem(blocked);
        fixture->list({iconEntry(u"page.blocked"_qs), iconEntry(u"dir"_qs, true)}, {0});
        const Dlg_Info& w = fixture->open();
        QVERIFY(w.CV_Icon()->Backdrop().IsNull());
        QCOMPARE(w.ST_FileName()->Text(), u"page.blocked"_qs);
        QCOMPARE(w.WindowNumber, 0);
        fixture->owner->files->DeselectAllRows();
        fixture->owner->files->SetSelected(1, true);
        // The second window is for the folder. The program's own folder picture stands in for a
        // missing system icon, but not for a placeholder that could not be made.
        QVERIFY(fixture->open().CV_Icon()->Backdrop().IsNull());
        const QStringList log = fixture->bar.fresh.errorLogLines();
        QVERIFY(std::any_of(log.begin(), log.end(), [](const QString& line) {
            return line.contains(u"[Dlg_Info] Interface_GetFileIcon (method)");
        }));
    }
};

TW_TEST_MAIN(TstDlgInfoIcons)

#include "tst_dlg_info_icons.moc"
