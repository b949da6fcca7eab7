/*
 * Pins down the preferences file byte by byte and the rules for reading it. Tests either let
 * Prefs_Load() meet an empty folder or first put a file there with FreshApp::writePrefs(), then
 * compare the fields of Main, the Review_ globals and the saved bytes with expected values or with
 * golden files. Calling restart() between a save and a load stands for the next run, so a value
 * can come only through the file. A file is a series of lines, each a key with an equals sign, a
 * TAB and the value; favourites and recent locations add lines starting with a backslash.
 */
#include "app/fresh_app.h"

#include "support/test_paths.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

QByteArray golden(const QString& name)
{
    return FreshApp::readFile(twtest::dataFile(QStringLiteral("app/") + name));
}

QByteArrayList lines(const QByteArray& file)
{
    // The piece after the final LF is empty and is dropped, so the size is the number of lines.
    // The CR stays on each: "a\r\nb\r\n" gives "a\r" and "b\r". Splitting an empty file still
    // yields one piece, so last() is valid and the result is an empty list.
    QByteArrayList out = file.split('\n');
    if (out.last().isEmpty())
        out.removeLast();
    return out;
}

// The extension list as the first-run file holds it.
QString firstRunTextList()
{
    // The key, its equals sign and the TAB take 20 bytes, so mid(20) starts at the value, and
    // chopped(1) drops the CR that lines() keeps. Without such a line the result is an empty
    // string.
    for (const QByteArray& line : lines(golden(QStringLiteral("first-run-preferences.ini"))))
        if (line.startsWith("TextFileExtensions=\t"))
            return QString::fromUtf8(line.mid(20).chopped(1));
    return {};
}

// Every setting that has a default holds it.
void verifyDefaults(const Main& app)
{
    // A failing QCOMPARE returns from this helper only; the calling test is marked as failed but
    // runs on.
    QCOMPARE(app.Prefs_FileVersion, 3);
    QCOMPARE(app.Prefs_CheckForUpdatesAtLaunch, -1);
    QCOMPARE(app.Prefs_LastUpdateCheckDate, 0);
    QCOMPARE(app.Prefs_ShowParentFolderLinkInList, 0);
    QCOMPARE(app.Prefs_PrinterSettings, QString());
    QCOMPARE(app.Prefs_ListFont, QStringLiteral("System"));
    QCOMPARE(app.Prefs_ListFontSize, 12);
    QCOMPARE(app.Prefs_DefaultTextEditorTheme, QStringLiteral("VibrantInk"));
    QCOMPARE(app.Prefs_TextEditorSize, 12);
    QCOMPARE(app.Prefs_TaskComplete_PlaySound, 0);
    QCOMPARE(app.Prefs_TaskComplete_Sound, QStringLiteral("Default"));
    QCOMPARE(app.Prefs_ConnectionID, 0);
    QCOMPARE(app.Prefs_ServerListColumnWidth, QString());
    QCOMPARE(app.Prefs_ServerListSortColumn, 0);
    QCOMPARE(app.Prefs_ServerListSortDirection, 1);
    QCOMPARE(app.Prefs_FileListColumnWidth, QString());
    QCOMPARE(app.Prefs_FileListSortColumn, 0);
    QCOMPARE(app.Prefs_FileListSortDirection, 1);
    QCOMPARE(app.Prefs_FileLocalListColumnWidth, QString());
    QCOMPARE(app.Prefs_FileLocalListSortColumn, 0);
    QCOMPARE(app.Prefs_FileLocalListSortDirection, 1);
    QCOMPARE(app.Prefs_FileLocalListHiddenFilesVisible, 0);
    QCOMPARE(app.Prefs_FileLocalListFavorites, QStringList());
    QCOMPARE(app.Prefs_FindWindow_WholeWord, 1);
    QCOMPARE(app.Prefs_FindWindow_MatchCase, 0);
    QCOMPARE(app.Prefs_FindWindow_WrapAround, 1);
    // The expected list is taken from the golden file, so this long text is not repeated here.
    QCOMPARE(app.Prefs_TextFile_Ext, firstRunTextList());
    QCOMPARE(app.Prefs_ImageFile_Ext, QStringLiteral("jpg,jpeg,gif,png,tif,tiff,bmp"));
    QCOMPARE(app.Prefs_TextEditorTheme, QString());
    QVERIFY(app.RecentMenuItem.isEmpty());
}

QStringList visibleRecent(const Main& app)
{
    QStringList out;
    // Empty slots and hidden entries are skipped and the order of the list is kept. Replaced
    // locations stay in RecentMenuItem as hidden entries, so its size alone does not tell what the
    // user sees.
    for (const auto& entry : app.RecentMenuItem)
        if (entry && entry->isVisible())
            out << entry->Text();
    return out;
}

} // namespace

class TestPreferencesFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void defaultTextListHas116Entries()
    {
        FreshApp fresh;
        fresh.app->Prefs_Load();
        const QString list = fresh.app->Prefs_TextFile_Ext;
        // The fault tests recognise the default list by this length alone, so the two numbers have
        // to change together.
        QCOMPARE(list.size(), 501);
        const QStringList entries = list.split(u',');
        QCOMPARE(entries.size(), 116);
        QStringList sorted = entries;
        sorted.sort();
        // The list has to be stored in sorted order already; the next check adds that it is all
        // lower case.
        QCOMPARE(entries, sorted);
        QCOMPARE(list, list.toLower());
        QVERIFY(entries.contains(QStringLiteral("htaccess")));
    }

    void firstRunWritesTheFirstRunFile()
    {
        FreshApp fresh;
        // No file exists yet, so the load itself has to write one; nothing is saved explicitly in
        // this test.
        fresh.app->Prefs_Load();
        QCOMPARE(FreshApp::prefsBytes(), golden(QStringLiteral("first-run-preferences.ini")));
        verifyDefaults(*fresh.app);
        QVERIFY(fresh.errorLogLines().isEmpty());

        // Read back, the first-run file needs no rewrite: a second load leaves it be.
        const QDateTime written = QFileInfo(FreshApp::prefsPath()).lastModified();
        fresh.restart();
        fresh.app->Prefs_Load();
        QCOMPARE(FreshApp::prefsBytes(), golden(QStringLiteral("first-run-preferences.ini")));
        // A rewrite with the same content would pass the byte comparison, so the time of the last
        // change is what shows that nothing was written.
        QCOMPARE(QFileInfo(FreshApp::prefsPath()).lastModified(), written);
        verifyDefaults(*fresh.app);
    }

    void freshSaveWrites56Lines()
    {
        FreshApp fresh;
        fresh.app->Prefs_Load();
        fresh.app->Prefs_Save();
        const QByteArray file = FreshApp::prefsBytes();
        // The version comes first, and a key with an empty value still keeps its equals sign and
        // TAB.
        QVERIFY(file.startsWith("FileVersion=\t3\r\nLaunchCount=\t0\r\nReviewed=\t0\r\nReview_Title=\t\r\n"));
        QVERIFY(file.endsWith("\r\nHomeFolderBookMark=\t\r\n"));
        QVERIFY(file.contains("\r\nCheckForUpdatesAtLaunch=\t-1\r\n"));
        QVERIFY(file.contains("\r\nServerListColumnWidth=\t\r\n"));
        // The file is written without a byte order mark, though the loader copes with one, as
        // damagedFileLoadsWithDefaults() shows.
        QVERIFY(!file.startsWith("\xEF\xBB\xBF"));
        const QByteArrayList all = lines(file);
        // One line for each single setting. Favourites and recent locations would add lines of
        // their own, but a fresh application has neither.
        QCOMPARE(all.size(), 56);
        for (const QByteArray& line : all) {
            QVERIFY2(line.endsWith('\r'), line.constData());
            // Just the TAB behind the key: a second one would start another field, which the
            // loader ignores for plain settings.
            QCOMPARE(line.count('\t'), 1);
        }
    }

    // A file with every key, the list lines and values in every form comes
    // back byte for byte when it is loaded and saved again.
    void loadThenSaveRoundTripsEveryKey()
    {
        FreshApp fresh;
        const QByteArray all = golden(QStringLiteral("all-keys-preferences.ini"));
        FreshApp::writePrefs(all);
        fresh.app->Prefs_Load();
        fresh.app->Prefs_Save();
        // The golden file has to be in exactly the form the save produces, including the order of
        // keys and the list lines at their place, or this fails even when all values are read
        // correctly.
        QCOMPARE(FreshApp::prefsBytes(), all);

        const Main& app = *fresh.app;
        QCOMPARE(Review_LaunchCount, 14);
        QCOMPARE(Review_IsReviewed, true);
        QCOMPARE(Review_SavedTitle, QStringLiteral("Grüße\taus Zürich"));
        // The saved text contains something that looks like a ListSize line. The font size of 15
        // checked next shows that it was not read as one.
        QCOMPARE(Review_SavedText, QStringLiteral("Line one\r\nListSize=\t99\nline three"));
        QCOMPARE(app.Prefs_ListFontSize, 15);
        QCOMPARE(app.Prefs_Window_Left, -30000);
        // The largest 64-bit value: it would not survive a 32-bit field, nor a detour through a
        // double, which cannot hold it exactly.
        QCOMPARE(app.Prefs_ConnectionID, std::numeric_limits<qint64>::max());
        QCOMPARE(app.Prefs_PrinterSettings, QStringLiteral("orientation=landscape;paper=A4"));
        QCOMPARE(app.Prefs_TaskComplete_Sound, QStringLiteral("Glass"));
        QCOMPARE(app.HomeFolderBookMark, QStringLiteral("bookmark-data"));
        QCOMPARE(app.Prefs_CheckForUpdatesAtLaunch, 1);
        QCOMPARE(app.Prefs_LastUpdateCheckDate, 20261215);
        QCOMPARE(app.Prefs_Window_Top, 22);
        QCOMPARE(app.Prefs_Window_Height, 811);
        QCOMPARE(app.Prefs_Window_Width, 1290);
        QCOMPARE(app.Prefs_FullScreen, 1);
        QCOMPARE(app.Prefs_HorizontalSplitter, 402);
        // Column widths are kept as plain text, so the star comes back untouched.
        QCOMPARE(app.Prefs_ServerListColumnWidth, QStringLiteral("180,*"));
        QCOMPARE(app.Prefs_ServerListSortColumn, 2);
        QCOMPARE(app.Prefs_ServerListSortDirection, -1);
        QCOMPARE(app.Prefs_FileListColumnWidth, QStringLiteral("24,240,90,120,*"));
        QCOMPARE(app.Prefs_FileListSortColumn, 3);
        QCOMPARE(app.Prefs_FileListSortDirection, -1);
        QCOMPARE(app.Prefs_FileLocalListColumnWidth, QStringLiteral("24,200,80,*"));
        QCOMPARE(app.Prefs_FileLocalListSortColumn, 4);
        QCOMPARE(app.Prefs_FileLocalListSortDirection, -1);
        // The numbers of the windows from here down all differ, so two keys loaded into each
        // other's fields would be caught.
        QCOMPARE(app.Prefs_KnowledgeBaseWindow_Top, 31);
        QCOMPARE(app.Prefs_KnowledgeBaseWindow_Left, 32);
        QCOMPARE(app.Prefs_KnowledgeBaseWindow_Width, 933);
        QCOMPARE(app.Prefs_KnowledgeBaseWindow_Height, 634);
        QCOMPARE(app.Prefs_KnowledgeBaseWindow_Splitter_Top, 235);
        QCOMPARE(app.Prefs_LogWindow_Top, 41);
        QCOMPARE(app.Prefs_LogWindow_Left, -42);
        QCOMPARE(app.Prefs_LogWindow_Width, 743);
        QCOMPARE(app.Prefs_LogWindow_Height, 444);
        QCOMPARE(app.Prefs_EditWindow_Top, 51);
        QCOMPARE(app.Prefs_EditWindow_Left, 52);
        QCOMPARE(app.Prefs_EditWindow_Width, 853);
        QCOMPARE(app.Prefs_EditWindow_Height, 554);
        QCOMPARE(app.Prefs_FindWindow_Top, 61);
        QCOMPARE(app.Prefs_FindWindow_Left, 62);
        QCOMPARE(app.Prefs_FindWindow_Width, 463);
        QCOMPARE(app.Prefs_FindWindow_Height, 164);
        // The three search options are the opposite of their defaults (1, 0, 1), so a key that was
        // skipped would show.
        QCOMPARE(app.Prefs_FindWindow_WholeWord, 0);
        QCOMPARE(app.Prefs_FindWindow_MatchCase, 1);
        QCOMPARE(app.Prefs_FindWindow_WrapAround, 0);
        QCOMPARE(app.Prefs_GetInfoWindow_Top, 71);
        QCOMPARE(app.Prefs_GetInfoWindow_Left, 72);
        QCOMPARE(app.Prefs_ListFont, QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(app.Prefs_TextEditorTheme, QStringLiteral("Monokai"));
        QCOMPARE(app.Prefs_TextEditorSize, 17);
        // The last entry is not ASCII and checks that the value is read and written as UTF-8.
        QCOMPARE(app.Prefs_TextFile_Ext, QStringLiteral("txt,log,md,Überblick"));
        QCOMPARE(app.Prefs_TaskComplete_PlaySound, 1);
        QCOMPARE(app.Prefs_FileLocalListHiddenFilesVisible, 1);
        QCOMPARE(app.Prefs_FileVersion, 3);
        QCOMPARE(app.Prefs_LocalPath, QStringLiteral("/home/jo/Für Kunden"));
        // The empty favourite in the middle is an entry like the others and must not be dropped.
        QCOMPARE(app.Prefs_FileLocalListFavorites,
                 QStringList({QStringLiteral("/home/jo/Sites"), QString(), QStringLiteral("/srv/www/Ünïcode")}));
        // The menu shows the name, then the host with the path directly behind it, and the most
        // recently entered location comes first.
        QCOMPARE(visibleRecent(app), QStringList({QStringLiteral("Beta > beta.test/home/beta/public html"),
                                                  QStringLiteral("Alpha > ftp.alpha.test/www")}));
    }

    // Values set in memory reach the next run unchanged.
    void saveThenLoadRoundTripsEveryKey()
    {
        FreshApp fresh;
        FreshApp::writePrefs(golden(QStringLiteral("all-keys-preferences.ini")));
        fresh.app->Prefs_Load();
        Main& app = *fresh.app;
        app.Prefs_Window_Top = -7;
        app.Prefs_TextEditorTheme = QStringLiteral("Twilight");
        // A TAB or a line break would split a plain value, so this only survives if the setting is
        // stored encoded.
        app.Prefs_PrinterSettings = QStringLiteral("tab\there\r\nand a line");
        Review_SavedTitle = QStringLiteral("Großartig\r\n");
        // The golden file brings three favourites, so this one makes the four counted after the
        // restart.
        app.Prefs_FileLocalListFavorites << QStringLiteral("/tmp/x");
        app.Interface_UpdateRecentItemMenu(QStringLiteral("Gamma"), QStringLiteral("g.test"), QStringLiteral("/"),
                                           QStringLiteral("/"));
        app.Prefs_Save();
        const QByteArray saved = FreshApp::prefsBytes();

        // From here on the test goes through fresh.app again instead of the reference taken before
        // the restart.
        fresh.restart();
        fresh.app->Prefs_Load();
        QCOMPARE(fresh.app->Prefs_Window_Top, -7);
        QCOMPARE(fresh.app->Prefs_TextEditorTheme, QStringLiteral("Twilight"));
        QCOMPARE(fresh.app->Prefs_PrinterSettings, QStringLiteral("tab\there\r\nand a line"));
        QCOMPARE(Review_SavedTitle, QStringLiteral("Großartig\r\n"));
        QCOMPARE(fresh.app->Prefs_FileLocalListFavorites.size(), 4);
        QCOMPARE(visibleRecent(*fresh.app),
                 QStringList({QStringLiteral("Gamma > g.test/"),
                              QStringLiteral("Beta > beta.test/home/beta/public html"),
                              QStringLiteral("Alpha > ftp.alpha.test/www")}));
        // Saving what was just loaded has to give the same bytes, which also covers settings not
        // compared one by one here.
        fresh.app->Prefs_Save();
        QCOMPARE(FreshApp::prefsBytes(), saved);
    }

    // Missing, unknown, duplicated and malformed lines: what no valid line sets
    // keeps its default, and nothing fails.
    void damagedFileLoadsWithDefaults()
    {
        FreshApp fresh;
        // The string is broken after the byte order mark because a hex escape takes in all hex
        // digits that follow, and the F of FileVersion is one. Lines that do parse end on the
        // default: ConnectionID goes from 5 back to 0, and FindWindow_WholeWord ends on 1 after a
        // word. The ListSize lines have a leading blank, no TAB or no equals sign, so the size
        // stays 12.
        FreshApp::writePrefs("\xEF\xBB\xBF"
                             "FileVersion=\t3\r\n"
                             "\r\n"
                             "Colour=\tred\r\n"
                             " ListSize=\t20\r\n"
                             "ListSize=20\r\n"
                             "ListSize\t20\r\n"
                             "=\t5\r\n"
                             "\t\t\r\n"
                             "ConnectionID=\t5\r\n"
                             "ConnectionID=\t0\r\n"
                             "FindWindow_WholeWord=\t1\r\n"
                             "FindWindow_WholeWord=\tone\r\n"
                             "FindWindow_WholeWord=\t1\r\n"
                             "TaskComplete_Sound=\tRGVmYXVsdA==\r\n"
                             "\xff\xfe garbage \x80\r\n"
                             "FileLocalListFavorites=\t/no/backslash\r\n"
                             "\\FileLocalListFavorites\t/no/equals\r\n");
        fresh.app->Prefs_Load();
        verifyDefaults(*fresh.app);
        QVERIFY(fresh.errorLogLines().isEmpty());
    }

    void oneLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("key in lower case") << QByteArray("listsize=\t20") << "ListSize" << QVariant(20);
        QTest::newRow("key in capitals") << QByteArray("LISTFONT=\tMono") << "ListFont" << QVariant("Mono");
        // The key reaches up to the TAB, so without one the whole of "ListSize=20" is an unknown
        // key and the default of 12 stays. "ListFont=" in the next row is a complete key with
        // nothing behind it, and sets an empty text instead of keeping "System".
        QTest::newRow("no TAB") << QByteArray("ListSize=20") << "ListSize" << QVariant(12);
        QTest::newRow("key alone") << QByteArray("ListFont=") << "ListFont" << QVariant("");
        QTest::newRow("blank before key") << QByteArray(" ListSize=\t20") << "ListSize" << QVariant(12);
        // Only the first field after the key counts; the text behind a further TAB is ignored.
        QTest::newRow("two fields") << QByteArray("ListFont=\tA\tB") << "ListFont" << QVariant("A");
        QTest::newRow("later line wins") << QByteArray("ListSize=\t14\r\nListSize=\t16") << "ListSize" << QVariant(16);
        QTest::newRow("negative") << QByteArray("WindowLeft=\t-30000") << "WindowLeft" << QVariant(-30000);
        // Numbers are read from the start of the value and cut towards zero: 12.7 gives 12, -3.5
        // gives -3 and 40px gives 40. A value without a leading number, or one too large to hold,
        // gives 0 and not an error.
        QTest::newRow("fraction") << QByteArray("WindowLeft=\t12.7") << "WindowLeft" << QVariant(12);
        QTest::newRow("negative fraction") << QByteArray("WindowLeft=\t-3.5") << "WindowLeft" << QVariant(-3);
        QTest::newRow("word") << QByteArray("WindowLeft=\tleft") << "WindowLeft" << QVariant(0);
        QTest::newRow("number then word") << QByteArray("WindowLeft=\t40px") << "WindowLeft" << QVariant(40);
        QTest::newRow("too large") << QByteArray("WindowLeft=\t99999999999999999999") << "WindowLeft" << QVariant(0);
        QTest::newRow("reviewed 1") << QByteArray("Reviewed=\t1") << "Reviewed" << QVariant(true);
        QTest::newRow("reviewed 0") << QByteArray("Reviewed=\t0") << "Reviewed" << QVariant(false);
        // The word does not count as true; of the three rows only 1 does.
        QTest::newRow("reviewed word") << QByteArray("Reviewed=\ttrue") << "Reviewed" << QVariant(false);
        // LF alone and CR alone end a line just as CR LF does. The CR row checks the second key,
        // which would be lost if the whole text were taken as one line.
        QTest::newRow("LF line ends") << QByteArray("ListSize=\t9\nListFont=\tX\n") << "ListSize" << QVariant(9);
        QTest::newRow("CR line ends") << QByteArray("ListSize=\t9\rListFont=\tX\r") << "ListFont" << QVariant("X");
        // A favourite line with no TAB and no value still adds one empty entry.
        QTest::newRow("empty favourite") << QByteArray("\\FileLocalListFavorites=") << "Favorites"
                                         << QVariant(QStringList{QString()});
    }

    void oneLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, property);
        QFETCH(QVariant, expected);
        FreshApp fresh;
        // The version line keeps the load from migrating and rewriting the file, so the result
        // depends on the tested line alone.
        FreshApp::writePrefs("FileVersion=\t3\r\n" + line + "\r\n");
        fresh.app->Prefs_Load();
        const Main& app = *fresh.app;
        // Gathers the fields after the load under the names used in the rows. A name missing here
        // would give an invalid QVariant and fail the comparison.
        const QHash<QString, QVariant> values{
            {QStringLiteral("ListSize"), app.Prefs_ListFontSize},
            {QStringLiteral("ListFont"), app.Prefs_ListFont},
            {QStringLiteral("WindowLeft"), app.Prefs_Window_Left},
            {QStringLiteral("Reviewed"), Review_IsReviewed},
            {QStringLiteral("Favorites"), app.Prefs_FileLocalListFavorites},
        };
        QCOMPARE(values.value(property), expected);
    }

    // Below version 2 the page setup is dropped and the whole file rewritten;
    // from version 2 on nothing is written.
    void migrationRule_data()
    {
        QTest::addColumn<QByteArray>("versionLine");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("no version line") << QByteArray() << true;
        QTest::newRow("0") << QByteArray("FileVersion=\t0\r\n") << true;
        QTest::newRow("1") << QByteArray("FileVersion=\t1\r\n") << true;
        // The fraction is cut before the version is compared, so 1.9 counts as 1 and is migrated,
        // while 2.9 counts as 2 and is not.
        QTest::newRow("1.9") << QByteArray("FileVersion=\t1.9\r\n") << true;
        QTest::newRow("negative") << QByteArray("FileVersion=\t-4\r\n") << true;
        // A word reads as 0 and is therefore treated like a very old file.
        QTest::newRow("a word") << QByteArray("FileVersion=\tthree\r\n") << true;
        QTest::newRow("2") << QByteArray("FileVersion=\t2\r\n") << false;
        QTest::newRow("2.9") << QByteArray("FileVersion=\t2.9\r\n") << false;
        QTest::newRow("3") << QByteArray("FileVersion=\t3\r\n") << false;
        QTest::newRow("lower-case key, 2") << QByteArray("fileversion=\t2\r\n") << false;
    }

    void migrationRule()
    {
        QFETCH(QByteArray, versionLine);
        QFETCH(bool, rewritten);
        FreshApp fresh;
        // Each line shows one effect: the printer setup is dropped only by the migration, the list
        // size has to survive in both cases, and the unknown key disappears only if the file is
        // rewritten.
        const QByteArray old = versionLine + "PrinterSettings=\tb2xkIHNldHVw\r\nListSize=\t16\r\nOldKey=\tx\r\n";
        FreshApp::writePrefs(old);
        fresh.app->Prefs_Load();
        QCOMPARE(fresh.app->Prefs_ListFontSize, 16);
        // In memory the version is 3 after any load, even when the file says 2 and is left as it
        // is.
        QCOMPARE(fresh.app->Prefs_FileVersion, 3);
        if (!rewritten) {
            QCOMPARE(fresh.app->Prefs_PrinterSettings, QStringLiteral("old setup"));
            // The bytes are the same as before, with the old version number and the unknown key
            // still in place.
            QCOMPARE(FreshApp::prefsBytes(), old);
            return;
        }
        QCOMPARE(fresh.app->Prefs_PrinterSettings, QString());
        const QByteArray file = FreshApp::prefsBytes();
        QVERIFY(file.startsWith("FileVersion=\t3\r\n"));
        QVERIFY(file.contains("\r\nPrinterSettings=\t\r\n"));
        QVERIFY(file.contains("\r\nListSize=\t16\r\n"));
        // The save writes only the keys it knows, so unknown lines do not outlive a migration.
        QVERIFY(!file.contains("OldKey"));
        // The old file had at most four lines. The rewrite fills in the missing keys with their
        // current values, up to the full 56.
        QCOMPARE(lines(file).size(), 56);
    }

    void favouritesAreReadAfreshEachRun()
    {
        FreshApp fresh;
        FreshApp::writePrefs("FileVersion=\t3\r\n\\FileLocalListFavorites=\t/a\r\n\\FileLocalListFavorites=\t/b\r\n"
                             "\\FileLocalListFavorites=\t/c\r\n");
        fresh.app->Prefs_Load();
        // A load that only appended to the list would leave six favourites after the second call.
        fresh.app->Prefs_Load();
        QCOMPARE(fresh.app->Prefs_FileLocalListFavorites,
                 QStringList({QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")}));
    }

    void recentLocationLines()
    {
        FreshApp fresh;
        FreshApp::writePrefs("FileVersion=\t3\r\n"
                             "\\Recent_Location=\tA\ta.test\t/1\t/1\r\n"
                             "\\Recent_Location=\tB\tb.test\r\n"
                             "\\Recent_Location=\tC\tc.test\t/3\t/3\r\n");
        fresh.app->Prefs_Load();
        // Each line read goes on top of the menu, so the last line of the file comes first. B has
        // no path, so its text ends with the host.
        QCOMPARE(visibleRecent(*fresh.app), QStringList({QStringLiteral("C > c.test/3"), QStringLiteral("B > b.test"),
                                                         QStringLiteral("A > a.test/1")}));
        // The two missing fields are filled up with empty ones: the tag always has four fields,
        // hence the two TABs at the end.
        QCOMPARE(fresh.app->RecentMenuItem[1]->Tag.toString(), QStringLiteral("B\tb.test\t\t"));

        // Entered again (as the load for each new main window does), the same
        // locations replace their older entries: the hidden ones are not saved.
        fresh.app->Prefs_Load();
        // Three visible entries plus the three older ones they replaced, which are only hidden and
        // stay in the list.
        QCOMPARE(fresh.app->RecentMenuItem.size(), 6);
        QCOMPARE(visibleRecent(*fresh.app).size(), 3);
        fresh.app->Prefs_Save();
        const QByteArray file = FreshApp::prefsBytes();
        // Locations are written oldest first, the reverse of the menu, so reading them from top to
        // bottom restores the same order. The line for B now carries its two empty fields.
        QVERIFY(file.endsWith("HomeFolderBookMark=\t\r\n"
                              "\\Recent_Location=\tA\ta.test\t/1\t/1\r\n"
                              "\\Recent_Location=\tB\tb.test\t\t\r\n"
                              "\\Recent_Location=\tC\tc.test\t/3\t/3\r\n"));
    }

    void readOnlyFileIsOverwritten()
    {
        FreshApp fresh;
        fresh.app->Prefs_Load();
        // Without the write right an ordinary user cannot open the file for writing. On Unix,
        // putting a new file in its place needs the right on the folder, not on the old file, and
        // the folder is still writable here.
        QVERIFY(QFile::setPermissions(FreshApp::prefsPath(), QFileDevice::ReadOwner));
        fresh.app->Prefs_ListFontSize = 30;
        fresh.app->Prefs_Save();
        QVERIFY(FreshApp::prefsBytes().contains("\r\nListSize=\t30\r\n"));
        // The saved file does not take over the read-only state of the one before it.
        QVERIFY(QFileInfo(FreshApp::prefsPath()).isWritable());
    }
};

TW_TEST_MAIN(TestPreferencesFile)
#include "tst_preferences_file.moc"
