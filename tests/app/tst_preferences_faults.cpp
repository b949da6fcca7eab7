/*
 * Makes saving the preferences fail, or feeds it values that could break the line format, and
 * checks what is left on disk and what the next run reads. The failing saves compare the file's
 * bytes before and after and expect tw::IOException. The line-break tests set fields in memory,
 * save, restart the application object and load again, so they see both the written file and the
 * values restored from it. FreshApp supplies the application, its settings folder and the file's
 * bytes.
 */
#include "app/fresh_app.h"

#include "framework/core/exceptions.h"

#include <QtTest>

#include <unistd.h>

#include "support/file_size_limit.h"
#include "support/test_main.h"

namespace {

QStringList settingsFolderEntries()
{
    // Hidden entries are listed too, so a leftover temporary file with a dot name would also be
    // noticed.
    return QDir(FreshApp::settingsFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestPreferencesFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A save that runs out of room half way leaves the previous file whole and
    // no stray temporary file behind, and reports the failure to its caller.
    void failedSaveKeepsThePreviousFile()
    {
        FreshApp fresh;
        fresh.app->Prefs_Load();
        // Saving once before the snapshot means the bytes and folder entries come from a completed
        // save, not just from the load.
        fresh.app->Prefs_Save();
        const QByteArray previous = FreshApp::prefsBytes();
        const QStringList entries = settingsFolderEntries();

        // The new value adds 20000 bytes while the limit below allows only 1000 more than the old
        // file, so the write has to stop part way.
        fresh.app->Prefs_LocalPath = QString(20000, u'x');
        {
            // The limit lives only inside this block: the save at the end of the test has to
            // succeed with the same long value.
            const FileSizeLimit limit(rlim_t(previous.size()) + 1000);
            QVERIFY_THROWS_EXCEPTION(tw::IOException, fresh.app->Prefs_Save());
        }
        QCOMPARE(FreshApp::prefsBytes(), previous);
        QCOMPARE(settingsFolderEntries(), entries);

        // The failed save has not touched the value in memory, so saving again once there is room
        // stores it.
        fresh.app->Prefs_Save();
        QVERIFY(FreshApp::prefsBytes().contains(QByteArray(20000, 'x')));
    }

    void saveIntoAnUnwritableFolderKeepsThePreviousFile()
    {
        if (geteuid() == 0)
            QSKIP("folder permissions do not bind the superuser; the size-limit test covers the failure");
        FreshApp fresh;
        fresh.app->Prefs_Load();
        const QByteArray previous = FreshApp::prefsBytes();
        // Without the write right no entry can be created, renamed or removed in the folder, while
        // the read and search rights still let the old file be read.
        QVERIFY(QFile::setPermissions(FreshApp::settingsFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        fresh.app->Prefs_ListFontSize = 30;
        QVERIFY_THROWS_EXCEPTION(tw::IOException, fresh.app->Prefs_Save());
        // The write right is given back before the comparison, so a mismatch there does not leave
        // a locked folder behind.
        QVERIFY(QFile::setPermissions(FreshApp::settingsFolder(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QCOMPARE(FreshApp::prefsBytes(), previous);
    }

    // A text value holding a line break cannot be stored on its line: it is
    // left out, so its key falls back to its default, and the text after the
    // break never becomes a line of its own.
    void lineBreakInATextValue_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("lineEnd");
        const QStringList targets{QStringLiteral("ServerListColumnWidth"), QStringLiteral("FileListColumnWidth"),
                                  QStringLiteral("FileLocalListColumnWidth"), QStringLiteral("ListFont"),
                                  QStringLiteral("TextEditorTheme"), QStringLiteral("TextFileExtensions"),
                                  QStringLiteral("FileLocalPath"), QStringLiteral("Favorite"),
                                  QStringLiteral("RecentLocation")};
        // Nine targets with three line ends each give 27 rows.
        for (const QString& target : targets)
            for (const QString& end : {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")})
                QTest::addRow("%s %s", qPrintable(target), end == u"\r\n" ? "CR LF" : end == u"\n" ? "LF" : "CR")
                    << target << end;
    }

    void lineBreakInATextValue()
    {
        QFETCH(QString, target);
        QFETCH(QString, lineEnd);
        FreshApp fresh;
        fresh.app->Prefs_Load();
        Main& app = *fresh.app;
        // Written raw with LF, this would become four lines: the harmless start, an update setting
        // of 1, a file version of 1 that would set off the migration, and a planted favourite.
        const QString evil = QStringLiteral("harmless") + lineEnd + QStringLiteral("CheckForUpdatesAtLaunch=\t1")
                             + lineEnd + QStringLiteral("FileVersion=\t1") + lineEnd
                             + QStringLiteral("\\FileLocalListFavorites=\t/planted");
        // Maps the key as it stands in the file to the field behind it. Favorite and
        // RecentLocation are missing on purpose: they are list entries, not single fields, and are
        // handled by the last two branches below.
        const QHash<QString, QString*> texts{
            {QStringLiteral("ServerListColumnWidth"), &app.Prefs_ServerListColumnWidth},
            {QStringLiteral("FileListColumnWidth"), &app.Prefs_FileListColumnWidth},
            {QStringLiteral("FileLocalListColumnWidth"), &app.Prefs_FileLocalListColumnWidth},
            {QStringLiteral("ListFont"), &app.Prefs_ListFont},
            {QStringLiteral("TextEditorTheme"), &app.Prefs_TextEditorTheme},
            {QStringLiteral("TextFileExtensions"), &app.Prefs_TextFile_Ext},
            {QStringLiteral("FileLocalPath"), &app.Prefs_LocalPath},
        };
        // A valid favourite next to the bad value shows that only the bad entry is left out, not
        // the whole list.
        app.Prefs_FileLocalListFavorites << QStringLiteral("/kept");
        if (texts.contains(target))
            *texts[target] = evil;
        else if (target == u"Favorite")
            app.Prefs_FileLocalListFavorites << evil;
        else
            app.Interface_UpdateRecentItemMenu(QStringLiteral("Site"), QStringLiteral("host"), evil, evil);
        app.Prefs_Save();

        const QByteArray file = FreshApp::prefsBytes();
        QVERIFY(!file.contains("harmless"));
        QVERIFY(!file.contains("planted"));
        QCOMPARE(file.count("CheckForUpdatesAtLaunch="), 1);
        QCOMPARE(file.count("FileVersion="), 1);
        const QByteArrayList lines = file.split('\n');
        QCOMPARE(lines.count(QByteArray()), 1); // only after the last line end
        // Splitting at LF leaves the CR at the end of each line. A raw LF in a value would give a
        // line without one, and a raw CR would give a line with two or one in the wrong place.
        for (const QByteArray& line : lines)
            QVERIFY2(line.isEmpty() || (line.endsWith('\r') && line.count('\r') == 1), line.constData());
        // The whole line has to be missing. An empty value after the TAB would be read as a set
        // value and would hide the default.
        if (texts.contains(target))
            QVERIFY(!file.contains(target.toUtf8() + "=\t"));

        fresh.restart();
        fresh.app->Prefs_Load();
        // The planted line would have made this 1.
        QCOMPARE(fresh.app->Prefs_CheckForUpdatesAtLaunch, -1);
        QCOMPARE(fresh.app->Prefs_FileLocalListFavorites, QStringList{QStringLiteral("/kept")});
        QVERIFY(fresh.app->RecentMenuItem.isEmpty());
        QCOMPARE(FreshApp::prefsBytes(), file); // no migration was set off
        const Main& next = *fresh.app;
        // The seven text fields are checked in every row: the one that held the bad value because
        // it fell back, the others because they were never changed. Only the font and the
        // extension list have defaults that are not empty.
        QVERIFY(next.Prefs_ServerListColumnWidth.isEmpty());
        QVERIFY(next.Prefs_FileListColumnWidth.isEmpty());
        QVERIFY(next.Prefs_FileLocalListColumnWidth.isEmpty());
        QCOMPARE(next.Prefs_ListFont, QStringLiteral("System"));
        QVERIFY(next.Prefs_TextEditorTheme.isEmpty());
        QCOMPARE(next.Prefs_TextFile_Ext.size(), 501);
        QVERIFY(next.Prefs_LocalPath.isEmpty());
    }

    // Encoded values keep their line breaks and TABs, and stay on one line.
    void encodedValuesKeepLineBreaks()
    {
        FreshApp fresh;
        fresh.app->Prefs_Load();
        // The middle of this value looks like a valid ListSize line; stored raw, it would be
        // loaded as a font size of 99.
        fresh.app->Prefs_PrinterSettings = QStringLiteral("a\r\nListSize=\t99\nb\tc");
        Review_SavedText = QStringLiteral("x\ry");
        fresh.app->Prefs_Save();
        // As many line ends as a fresh save has lines, so neither value has spread over a second
        // line.
        QCOMPARE(FreshApp::prefsBytes().count('\n'), 56);
        fresh.restart();
        fresh.app->Prefs_Load();
        QCOMPARE(fresh.app->Prefs_PrinterSettings, QStringLiteral("a\r\nListSize=\t99\nb\tc"));
        QCOMPARE(Review_SavedText, QStringLiteral("x\ry"));
        QCOMPARE(fresh.app->Prefs_ListFontSize, 12);
    }
};

TW_TEST_MAIN(TestPreferencesFaults)
#include "tst_preferences_faults.moc"
