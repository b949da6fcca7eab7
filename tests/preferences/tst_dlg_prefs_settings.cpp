// What the preferences window shows of the stored settings, and what OK,
// Cancel and Factory Settings store.

#include "preferences/prefs_fixture.h"

#include "app/preferences_format.h"
#include "common/texts/localized_string.h"
#include "common/texts/localized_texts.h"
#include "preferences/prefs_font_families.h"

#include <QFontDatabase>
#include <QtTest>

#include "support/test_main.h"

namespace {

// Makes the language code text read "JP" once this table is installed and current; the list size
// pop-up then accepts 14 and 18 too.
constexpr tw::TranslatedText kPrefsJapanese[] = {{&Version::kLanguageCode, u"JP"}};

// The lines of after that differ from before, as "key value".
QStringList prefsChangedLines(const QStringList& before, const QStringList& after)
{
    QStringList changed;
    // Compares in one direction only: a changed line is reported in its new form, while a line
    // that has merely vanished is not reported.
    for (const QString& line : after) {
        if (!before.contains(line))
            changed << line;
    }
    return changed;
}

// Builds a line with the same "=" and tab that PrefsFixture::fileValue() looks for, so it can be
// compared with whole lines of the file.
QString prefsLine(const QString& key, const QString& value)
{
    return key + QStringLiteral("=\t") + value;
}

// The first family the pop-up offers, by its own name.
QString prefsFirstFamily()
{
    // value(0) yields an empty string when no family is installed; tests that need a real family
    // skip on that.
    return PrefsFont_Families(QFontDatabase::families()).value(0);
}

} // namespace

// Most tests follow one path: put values into the application's settings, open the window, work
// its controls, close it with a button, then read the preferences file back. The file, not just
// the settings in memory, shows what was stored.
class TestDlgPrefsSettings : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        fixture = std::make_unique<PrefsFixture>();
        // Asked once: -1 would store 0 in every case below.
        fixture->app().Prefs_CheckForUpdatesAtLaunch = 0;
        // Writes the value out, so that the file on disk starts from the same state as the
        // settings in memory.
        fixture->app().Prefs_Save();
    }
    void cleanup()
    {
        // The fixture goes first, taking an open window with it while its language is still
        // installed. The language is then reset for every test, as it is shared by the whole
        // process.
        fixture.reset();
        tw::Translations_SetCurrentLanguage(QString());
        tw::Translations_Remove(QStringLiteral("JP"));
    }

    // Stored, shown, and stored again by OK untouched; every other line of
    // the file stays byte for byte.
    void openThenOk_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("language");
        // Holds a row index for the pop-ups, and 0 or 1 for the check boxes.
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("saved");
        // Only a stored 1 ticks the box; -1 and 2 both show it clear, and OK then writes 0.
        QTest::newRow("launch not asked") << "CheckForUpdatesAtLaunch" << "-1" << "" << 0 << "0";
        QTest::newRow("launch off") << "CheckForUpdatesAtLaunch" << "0" << "" << 0 << "0";
        QTest::newRow("launch on") << "CheckForUpdatesAtLaunch" << "1" << "" << 1 << "1";
        QTest::newRow("launch 2") << "CheckForUpdatesAtLaunch" << "2" << "" << 0 << "0";
        QTest::newRow("font System") << "ListFont" << "System" << "" << 0 << "System";
        QTest::newRow("font system") << "ListFont" << "system" << "" << 0 << "System";
        QTest::newRow("font not installed") << "ListFont" << "No Such Family 42" << "" << 0 << "System";
        // Row 2 is the first family, after "Default" and the separator. The match ignores case,
        // and OK writes the family's own spelling back.
        QTest::newRow("font other case") << "ListFont" << prefsFirstFamily().toUpper() << "" << 2
                                         << prefsFirstFamily();
        // As a family was stored while the pop-up named its foundries.
        QTest::newRow("font with its foundry") << "ListFont" << prefsFirstFamily() + u" [urw]"_qs << "" << 2
                                               << prefsFirstFamily();
        // 12 is the default size, so it selects row 0 rather than the row labelled "12", which is
        // row 5. The other sizes select their own row: 9 is row 2 and 13 is row 6.
        QTest::newRow("list 12") << "ListSize" << "12" << "" << 0 << "12";
        QTest::newRow("list 9") << "ListSize" << "9" << "" << 2 << "9";
        QTest::newRow("list 13") << "ListSize" << "13" << "" << 6 << "13";
        // The list offers 14 only in Japanese, where it is row 7. Otherwise the stored 14 matches
        // no row, "Default" is shown and OK replaces it with 12.
        QTest::newRow("list 14 US") << "ListSize" << "14" << "" << 0 << "12";
        QTest::newRow("list 14 JP") << "ListSize" << "14" << "JP" << 7 << "14";
        QTest::newRow("list 18 JP") << "ListSize" << "18" << "JP" << 9 << "18";
        QTest::newRow("list 15") << "ListSize" << "15" << "" << 0 << "12";
        QTest::newRow("list 24") << "ListSize" << "24" << "" << 0 << "12";
        QTest::newRow("list 24 JP") << "ListSize" << "24" << "JP" << 0 << "12";
        // The editor's pop-up offers 14, 16 and 18 in any language, so no language is set here. 15
        // and 24 are not among its rows and fall back to 12.
        QTest::newRow("editor 14") << "TextEditorSize" << "14" << "" << 7 << "14";
        QTest::newRow("editor 12") << "TextEditorSize" << "12" << "" << 0 << "12";
        QTest::newRow("editor 15") << "TextEditorSize" << "15" << "" << 0 << "12";
        QTest::newRow("editor 24") << "TextEditorSize" << "24" << "" << 0 << "12";
        QTest::newRow("theme VibrantInk") << "TextEditorTheme" << "VibrantInk" << "" << 32 << "VibrantInk";
        QTest::newRow("theme vibrantink") << "TextEditorTheme" << "vibrantink" << "" << 32 << "VibrantInk";
        // An unknown name selects the first theme, and OK stores that theme's name, unlike the
        // empty name below, which stays empty.
        QTest::newRow("theme unknown") << "TextEditorTheme" << "Nope" << "" << 0 << "Ambiance";
        // A fresh home: the theme the editors show for no name, XCode, and
        // still no name stored.
        QTest::newRow("theme empty") << "TextEditorTheme" << "" << "" << 33 << "";
        QTest::newRow("play sound 1") << "TaskComplete_PlaySound" << "1" << "" << 1 << "1";
        QTest::newRow("play sound 2") << "TaskComplete_PlaySound" << "2" << "" << 0 << "0";
    }
    void openThenOk()
    {
        QFETCH(QString, setting);
        QFETCH(QString, stored);
        QFETCH(QString, language);
        QFETCH(int, shown);
        QFETCH(QString, saved);
        if (setting == u"ListFont" && prefsFirstFamily().isEmpty())
            QSKIP("no font families installed");
        if (!language.isEmpty()) {
            // The language has to be in place before open(), because the window's size rows depend
            // on it.
            tw::Translations_Install(language, kPrefsJapanese);
            tw::Translations_SetCurrentLanguage(language);
        }
        Main& app = fixture->app();
        if (setting == u"CheckForUpdatesAtLaunch")
            app.Prefs_CheckForUpdatesAtLaunch = stored.toLongLong();
        else if (setting == u"ListFont")
            app.Prefs_ListFont = stored;
        else if (setting == u"ListSize")
            app.Prefs_ListFontSize = stored.toLongLong();
        else if (setting == u"TextEditorSize")
            app.Prefs_TextEditorSize = stored.toLongLong();
        else if (setting == u"TextEditorTheme")
            app.Prefs_TextEditorTheme = stored;
        else if (setting == u"TaskComplete_PlaySound")
            app.Prefs_TaskComplete_PlaySound = stored.toLongLong();
        app.Prefs_Save();
        // Taken after the save and before the window opens, so that any difference found later
        // comes from OK.
        const QStringList before = PrefsFixture::fileLines();

        Dlg_Prefs& d = fixture->open();
        // No row of the table expects -2, so a setting without a branch below fails the
        // comparison.
        int seen = -2;
        if (setting == u"CheckForUpdatesAtLaunch")
            seen = d.CK_CheckUpdatesAtLaunch()->Value() ? 1 : 0;
        else if (setting == u"ListFont")
            seen = d.PopupFonts_Lists()->currentIndex();
        else if (setting == u"ListSize")
            seen = d.PopupFonts_Lists_Size()->currentIndex();
        else if (setting == u"TextEditorSize")
            seen = d.Popup_TextEditorSize()->currentIndex();
        else if (setting == u"TextEditorTheme")
            seen = d.Control<tw::PopupMenu>(u"Popup_TextEditorTheme")->currentIndex();
        else if (setting == u"TaskComplete_PlaySound") {
            seen = d.CK_TaskCompleteSound()->Value() ? 1 : 0;
            QCOMPARE(d.Popup_TaskCompleteSound()->isEnabled(), seen == 1);
        }
        QCOMPARE(seen, shown);
        QVERIFY(fixture->sound.played.isEmpty());
        QVERIFY(PrefsFixture::push(*d.PB_Ok()));

        const QStringList changed = prefsChangedLines(before, PrefsFixture::fileLines());
        // Printed before the checks because a failing QCOMPARE leaves the function at once.
        if (PrefsFixture::fileValue(setting) != saved || changed.size() > 1)
            qWarning() << "changed" << changed;
        QCOMPARE(PrefsFixture::fileValue(setting), saved);
        // Nothing may change when the stored value was already valid, as with ListSize 9. When it
        // was replaced, as with 15, the one changed line must be that setting's own, now "12".
        QVERIFY(changed.isEmpty() || changed == QStringList{prefsLine(setting, saved)});
    }

    void sizeRows_listTheirSizes()
    {
        Dlg_Prefs& d = fixture->open();
        // The position in this list is the row index used elsewhere in these tests: "9" is row 2
        // and "13" is row 6. The editor's three extra sizes become rows 7 to 9.
        const QStringList list{"Default", "-", "9", "10", "11", "12", "13"};
        const QStringList editor = list + QStringList{"14", "16", "18"};
        const auto rows = [](tw::PopupMenu& p) {
            QStringList texts;
            for (int row = 0; row < p.RowCount(); ++row)
                texts << p.List(row);
            return texts;
        };
        QCOMPARE(rows(*d.PopupFonts_Lists_Size()), list);
        QCOMPARE(rows(*d.Popup_TextEditorSize()), editor);
        QVERIFY(d.PopupFonts_Lists_Size()->IsSeparator(1));
        const tw::Ref<tw::PopupMenu> fonts = d.PopupFonts_Lists();
        QCOMPARE(fonts->List(0), u"Default"_qs);
        QVERIFY(fonts->IsSeparator(1));
        // Each family once, whatever foundries make it.
        const QStringList families = PrefsFont_Families(QFontDatabase::families());
        QCOMPARE(fonts->RowCount(), 2 + int(families.size()));
        QStringList offered;
        for (int row = 2; row < fonts->RowCount(); ++row)
            offered << fonts->List(row);
        // A set drops duplicates, so equal sizes mean that no family is offered twice. The bracket
        // check then rules out names with a foundry, such as "Name [urw]".
        QCOMPARE(QSet<QString>(offered.cbegin(), offered.cend()).size(), offered.size());
        QVERIFY(offered.filter(u"["_qs).isEmpty());
        const tw::Ref<tw::PopupMenu> themes = d.Control<tw::PopupMenu>(u"Popup_TextEditorTheme");
        QCOMPARE(themes->List(0), u"Ambiance"_qs);
        QCOMPARE(themes->List(33), u"XCode"_qs);
        // The tag carries the theme's number, which here equals its row. Rows 32 and 33 are the
        // VibrantInk and XCode rows that other tests rely on.
        QCOMPARE(themes->RowTag(32).toInt(), 32);
        QVERIFY(PrefsFixture::push(*d.PB_Cancel()));
    }

    // Rows chosen in the window, by the user's keys or from code, and what OK
    // makes of them.
    void chosenRows_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("saved");
        QTest::newRow("the row 12") << "PopupFonts_Lists_Size" << 5 << "ListSize" << "12";
        QTest::newRow("the row 11") << "PopupFonts_Lists_Size" << 4 << "ListSize" << "11";
        // A separator can be selected from code; OK then stores the default, 12 for a size and
        // "System" for a font.
        QTest::newRow("separator of the sizes") << "Popup_TextEditorSize" << 1 << "TextEditorSize" << "12";
        QTest::newRow("editor 18") << "Popup_TextEditorSize" << 9 << "TextEditorSize" << "18";
        QTest::newRow("separator of the fonts") << "PopupFonts_Lists" << 1 << "ListFont" << "System";
        QTest::newRow("a theme") << "Popup_TextEditorTheme" << 5 << "TextEditorTheme" << "Cobalt";
    }
    void chosenRows()
    {
        QFETCH(QString, popup);
        QFETCH(int, row);
        QFETCH(QString, setting);
        QFETCH(QString, saved);
        // Starting values differ from the expected ones, so a 12 or "System" in the file must come
        // from the chosen row and not from what was there before.
        fixture->app().Prefs_ListFontSize = 9;
        fixture->app().Prefs_TextEditorSize = 9;
        fixture->app().Prefs_ListFont = prefsFirstFamily();
        Dlg_Prefs& d = fixture->open();
        d.Control<tw::PopupMenu>(popup)->SetListIndex(row);
        QVERIFY(PrefsFixture::push(*d.PB_Ok()));
        QCOMPARE(PrefsFixture::fileValue(setting), saved);
        // Row 5, "12", and the default are stored alike, so the reopened window shows row 0
        // whichever of them was chosen.
        if (saved == u"12") {
            Dlg_Prefs& again = fixture->open();
            QCOMPARE(again.Control<tw::PopupMenu>(popup)->currentIndex(), 0);
            QVERIFY(PrefsFixture::push(*again.PB_Cancel()));
        }
    }

    void factorySettings_thenOk()
    {
        Main& app = fixture->app();
        // Font, sizes, theme, extensions and the update check all start away from their factory
        // values, so each check after OK shows a real change.
        app.Prefs_ListFont = prefsFirstFamily();
        app.Prefs_ListFontSize = 9;
        app.Prefs_TextEditorSize = 16;
        app.Prefs_TextEditorTheme = u"Monokai"_qs;
        app.Prefs_TextFile_Ext = u"txt,css"_qs;
        app.Prefs_CheckForUpdatesAtLaunch = 0;
        app.Prefs_TaskComplete_PlaySound = 1;
        app.Prefs_Save();
        // The chosen sound is not part of the factory settings; its line is kept here to check at
        // the end that it came through unchanged.
        const QString soundLine = PrefsFixture::fileValue(u"TaskComplete_Sound"_qs);
        Dlg_Prefs& d = fixture->open();
        // Fills the controls only. The settings and the file follow when OK is pushed.
        d.PB_FactorySettings()->Push();
        QCOMPARE(d.Control<tw::PopupMenu>(u"Popup_TextEditorTheme")->Text(), u"VibrantInk"_qs);
        QCOMPARE(d.PopupFonts_Lists()->currentIndex(), 0);
        QCOMPARE(d.PopupFonts_Lists_Size()->currentIndex(), 0);
        QCOMPARE(d.Popup_TextEditorSize()->currentIndex(), 0);
        QVERIFY(d.CK_CheckUpdatesAtLaunch()->Value());
        QVERIFY(d.CK_TaskCompleteSound()->Value());
        QCOMPARE(d.LB_TextFiles()->RowCount(), 117);
        QVERIFY(PrefsFixture::push(*d.PB_Ok()));
        QCOMPARE(PrefsFixture::fileValue(u"ListFont"_qs), u"System"_qs);
        QCOMPARE(PrefsFixture::fileValue(u"ListSize"_qs), u"12"_qs);
        QCOMPARE(PrefsFixture::fileValue(u"TextEditorTheme"_qs), u"VibrantInk"_qs);
        QCOMPARE(PrefsFixture::fileValue(u"TextEditorSize"_qs), u"12"_qs);
        QCOMPARE(PrefsFixture::fileValue(u"TextFileExtensions"_qs), Prefs_DefaultTextFileExtensions());
        QCOMPARE(PrefsFixture::fileValue(u"CheckForUpdatesAtLaunch"_qs), u"1"_qs);
        QCOMPARE(PrefsFixture::fileValue(u"TaskComplete_PlaySound"_qs), u"1"_qs);
        QCOMPARE(PrefsFixture::fileValue(u"TaskComplete_Sound"_qs), soundLine);
    }

    void factorySettings_emptyThemeChoosesTheDefault()
    {
        // With no theme name the window shows XCode, row 33, but Factory Settings selects
        // VibrantInk, row 32. The two defaults are different.
        fixture->app().Prefs_TextEditorTheme.clear();
        Dlg_Prefs& d = fixture->open();
        QCOMPARE(d.Control<tw::PopupMenu>(u"Popup_TextEditorTheme")->Text(), u"XCode"_qs);
        d.PB_FactorySettings()->Push();
        QCOMPARE(d.Control<tw::PopupMenu>(u"Popup_TextEditorTheme")->currentIndex(), 32);
        QVERIFY(PrefsFixture::push(*d.PB_Cancel()));
    }

    // Cancel cancels the factory settings too: the user's extensions stay
    // in the setting, so no later save writes the defaults over them.
    void factorySettings_thenCancel_changeNothing()
    {
        Main& app = fixture->app();
        app.Prefs_TextFile_Ext = u"txt,css"_qs;
        app.Prefs_Save();
        const QByteArray before = FreshApp::prefsBytes();
        Dlg_Prefs& d = fixture->open();
        d.PB_FactorySettings()->Push();
        // Checked while the window is still open as well: the button itself must not touch the
        // setting, rather than Cancel putting it back.
        QCOMPARE(app.Prefs_TextFile_Ext, u"txt,css"_qs);
        QVERIFY(PrefsFixture::push(*d.PB_Cancel()));
        QCOMPARE(FreshApp::prefsBytes(), before);
        QCOMPARE(app.Prefs_TextFile_Ext, u"txt,css"_qs);
        // Saves once more, because defaults left behind in memory would reach the file only now.
        app.Prefs_Save();
        QCOMPARE(PrefsFixture::fileValue(u"TextFileExtensions"_qs), u"txt,css"_qs);
    }

    void ok_givesOpenMainWindowsTheListFont()
    {
        const QString family = prefsFirstFamily();
        if (family.isEmpty())
            QSKIP("no font families installed");
        PrefsCountingMainWindow main;
        // OK hands the font to the windows listed in OpenedDoc, so the test's window has to be
        // among them.
        fixture->app().OpenedDoc.append(&main);
        Dlg_Prefs& d = fixture->open();
        // Row 2 is the first family and row 6 is size 13.
        d.PopupFonts_Lists()->SetListIndex(2);
        d.PopupFonts_Lists_Size()->SetListIndex(6);
        QVERIFY(PrefsFixture::push(*d.PB_Ok()));
        QCOMPARE(main.list->FontName(), family);
        QCOMPARE(main.list->FontSize(), 13);
        // Being listed in OpenedDoc brings the font but no menu refresh; that goes to the parent
        // window, as the next test shows.
        QCOMPARE(main.menuRefreshes, 0);
        fixture->app().OpenedDoc.removeLast();
    }

    void closing_refreshesTheParentsMenus()
    {
        PrefsCountingMainWindow main;
        fixture->app().ParentWindow = &main;
        Dlg_Prefs& d = fixture->open();
        // Cleared while the window is open: the refresh still reaches main, so the parent is the
        // one noted at opening. The second window opens without a parent and leaves the count at
        // 1.
        fixture->app().ParentWindow = nullptr;
        QVERIFY(PrefsFixture::push(*d.PB_Ok()));
        QCOMPARE(main.menuRefreshes, 1);
        Dlg_Prefs& again = fixture->open();
        QVERIFY(PrefsFixture::push(*again.PB_Cancel()));
        QCOMPARE(main.menuRefreshes, 1);
    }

    void unreplaceableFile_isLogged_andTheWindowCloses()
    {
        QVERIFY(QFile::remove(FreshApp::prefsPath()));
        // A folder under the file's own name makes the save fail. The file has to be removed
        // first, since mkpath() cannot create a folder where a file exists.
        QVERIFY(QDir().mkpath(FreshApp::prefsPath()));
        Dlg_Prefs& d = fixture->open();
        d.CK_CheckUpdatesAtLaunch()->SetValue(true);
        QVERIFY(PrefsFixture::push(*d.PB_Ok()));
        // The setting in memory takes the new value even though it could not be written; init()
        // had set it to 0.
        QCOMPARE(fixture->app().Prefs_CheckForUpdatesAtLaunch, 1);
        const QStringList log = fixture->dialogs.bar.fresh.errorLogLines();
        QVERIFY2(!log.isEmpty() && log.last().contains(u"[Main] Prefs_Save (method) - "), qPrintable(log.join(u'\n')));
        // rmdir() removes only an empty folder, so this also shows that the failed save left
        // nothing inside it.
        QVERIFY(QDir().rmdir(FreshApp::prefsPath()));
    }

private:
    // Rebuilt by init() for each test and each data row, so no settings carry over from one case
    // to the next.
    std::unique_ptr<PrefsFixture> fixture;
};

TW_TEST_MAIN(TestDlgPrefsSettings)
#include "tst_dlg_prefs_settings.moc"
