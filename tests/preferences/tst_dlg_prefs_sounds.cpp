// The completion sound: the rows of the system sounds, the stored sound
// chosen as the window opens, the preview and what OK stores.

#include "preferences/prefs_fixture.h"

#include "common/sound_reference.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// Goes through the rows by index and keeps the separator in the result, so a place in the returned
// list is the same number that RowTag and SetListIndex take.
QStringList prefsSoundRows(tw::PopupMenu& popup)
{
    QStringList rows;
    for (int row = 0; row < popup.RowCount(); ++row)
        rows << popup.List(row);
    return rows;
}

// The preferences file holds the sound as the Base64 of its UTF-8 bytes, while the app property
// holds plain text: "Default" is stored as "RGVmYXVsdA==".
QString prefsBase64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

} // namespace

class TestDlgPrefsSounds : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // This tree covers the cases of the row list: a name in both folders, a suffix in
        // capitals, a doubled suffix, a name that is nothing but the suffix, a subfolder, a folder
        // named like a sound, and broken.wav, which is listed but does not play.
        fixture = std::make_unique<PrefsFixture>();
        fixture->makeFile(u"first/sounds/chimes.wav"_qs);
        fixture->makeFile(u"first/sounds/Alarm01.WAV"_qs);
        fixture->makeFile(u"first/sounds/notes.txt"_qs, false);
        fixture->makeFolder(u"first/sounds/old.wav"_qs);
        fixture->makeFile(u"first/sounds/a.wav.wav"_qs);
        fixture->makeFile(u"first/sounds/.wav"_qs);
        fixture->makeFile(u"first/sounds/alsa/Front.wav"_qs);
        fixture->makeFile(u"first/sounds/broken.wav"_qs, false);
        fixture->makeFile(u"second/sounds/chimes.wav"_qs);
        fixture->makeFile(u"second/sounds/tada.wav"_qs);
        fixture->app().Prefs_CheckForUpdatesAtLaunch = 0;
    }
    void cleanup() { fixture.reset(); }

    void rows_ofTheSoundFolders()
    {
        Dlg_Prefs& d = fixture->open();
        tw::PopupMenu& popup = *d.Popup_TaskCompleteSound();
        // One ".wav" is not all that is cut: "a.wav.wav" shows as "a", and ".wav" becomes the
        // empty row 2. notes.txt is left out, the folder old.wav is listed, and the second
        // chimes.wav adds no row. The subfolder's Front follows the first folder's own sounds, and
        // the second folder's tada comes last.
        QCOMPARE(prefsSoundRows(popup), (QStringList{"Default", "-", "", "Alarm01", "a", "broken", "chimes", "old",
                                                     "Front", "tada"}));
        QVERIFY(popup.IsSeparator(1));
        QCOMPARE(popup.RowTag(0).toString(), u"Default"_qs);
        // The tag keeps what the caption drops: the suffix in its own case and the subfolder. It
        // is the tag that resolves to a file and that OK stores.
        QCOMPARE(popup.RowTag(3).toString(), u"Alarm01.WAV"_qs);
        QCOMPARE(popup.RowTag(6).toString(), u"chimes.wav"_qs);
        QCOMPARE(popup.RowTag(8).toString(), u"alsa/Front.wav"_qs);
        // chimes.wav exists in both folders; the reference resolves to the one in the first.
        QCOMPARE(SoundReference_Resolve(popup.RowTag(6).toString()),
                 fixture->soundsRoot + u"/first/sounds/chimes.wav"_qs);
        QCOMPARE(SoundReference_Resolve(popup.RowTag(9).toString()),
                 fixture->soundsRoot + u"/second/sounds/tada.wav"_qs);
        // Choosing the stored row during the opening must not sound like a preview.
        QVERIFY(fixture->sound.played.isEmpty());
    }

    void rows_withoutSoundFolders()
    {
        // init() has already made the folders, so they are removed here, before the opening reads
        // them. The separator stays even with nothing below it.
        QDir(fixture->soundsRoot + u"/first"_qs).removeRecursively();
        QDir(fixture->soundsRoot + u"/second"_qs).removeRecursively();
        Dlg_Prefs& d = fixture->open();
        QCOMPARE(prefsSoundRows(*d.Popup_TaskCompleteSound()), (QStringList{"Default", "-"}));
    }

    // The stored sound, the row it opens on, and what OK then stores.
    void storedSound_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("saved");
        QTest::newRow("Default") << "Default" << 0 << "Default";
        QTest::newRow("default") << "default" << 0 << "Default";
        QTest::newRow("a listed file") << "chimes.wav" << 6 << "chimes.wav";
        QTest::newRow("of a subfolder") << "alsa/Front.wav" << 8 << "alsa/Front.wav";
        // Qt Test calls this function before init(), so the sounds root is not known yet; "<root>"
        // stands in for it until the test runs. The file lies outside both sound folders and is
        // matched by its name alone, ignoring case.
        QTest::newRow("its name elsewhere") << "<root>/elsewhere/CHIMES.wav" << 6 << "chimes.wav";
        QTest::newRow("a deleted file") << "gone.wav" << 0 << "Default";
        QTest::newRow("empty") << "" << 0 << "Default";
    }
    void storedSound()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        QFETCH(QString, saved);
        if (stored.startsWith(u"<root>")) {
            stored.replace(u"<root>"_qs, fixture->soundsRoot);
            // makeFile() takes a path below the root, so the root and its slash are cut off,
            // leaving "elsewhere/CHIMES.wav".
            fixture->makeFile(stored.mid(fixture->soundsRoot.size() + 1));
        }
        fixture->app().Prefs_TaskComplete_Sound = stored;
        Dlg_Prefs& d = fixture->open();
        QCOMPARE(d.Popup_TaskCompleteSound()->ListIndex(), shown);
        // With the sound switched off the pop-up is disabled, yet it shows the stored row and OK
        // writes its reference.
        QVERIFY(!d.Popup_TaskCompleteSound()->isEnabled());
        QVERIFY(fixture->sound.played.isEmpty());
        QVERIFY(PrefsFixture::push(*d.PB_Ok()));
        QCOMPARE(fixture->app().Prefs_TaskComplete_Sound, saved);
        // OK has to reach both the property in memory and the file.
        QCOMPARE(PrefsFixture::fileValue(u"TaskComplete_Sound"_qs), prefsBase64(saved));
        QCOMPARE(PrefsFixture::fileValue(u"TaskComplete_PlaySound"_qs), u"0"_qs);
    }

    void preview_playsTheChosenSound_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("played");
        QTest::newRow("a listed file") << 6 << QStringList{"play chimes.wav"};
        QTest::newRow("of the second folder") << 9 << QStringList{"play tada.wav"};
        // Rows 5 and 7 are broken.wav and the folder old.wav: they can be chosen and stored, but
        // choosing them plays nothing.
        QTest::newRow("no WAV") << 5 << QStringList{};
        QTest::newRow("a folder") << 7 << QStringList{};
        QTest::newRow("Default") << 0 << QStringList{"play Sound_RedAlert.wav"};
    }
    void preview_playsTheChosenSound()
    {
        QFETCH(int, row);
        QFETCH(QStringList, played);
        // Starts on row 8, which no data row uses, so SetListIndex() below makes a real change in
        // every case.
        fixture->app().Prefs_TaskComplete_Sound = u"alsa/Front.wav"_qs;
        fixture->app().Prefs_TaskComplete_PlaySound = 1;
        Dlg_Prefs& d = fixture->open();
        tw::PopupMenu& popup = *d.Popup_TaskCompleteSound();
        QVERIFY(popup.isEnabled());
        QVERIFY(fixture->sound.played.isEmpty());
        // Setting the row from code is enough to start the preview; no mouse click is involved.
        popup.SetListIndex(row);
        QCOMPARE(fixture->sound.played, played);
        const QString reference = row >= 2 ? popup.RowTag(row).toString() : u"Default"_qs;
        QVERIFY(PrefsFixture::push(*d.PB_Ok()));
        QCOMPARE(PrefsFixture::fileValue(u"TaskComplete_Sound"_qs), prefsBase64(reference));
        QCOMPARE(PrefsFixture::fileValue(u"TaskComplete_PlaySound"_qs), u"1"_qs);
    }

    void checkBox_enablesThePopup()
    {
        Dlg_Prefs& d = fixture->open();
        tw::CheckBox& box = *d.CK_TaskCompleteSound();
        tw::PopupMenu& popup = *d.Popup_TaskCompleteSound();
        QVERIFY(!box.Value());
        QVERIFY(!popup.isEnabled());
        // A real click near the left edge of the check box; further down SetValue() changes it
        // from code. Both ways have to switch the pop-up.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2));
        QVERIFY(box.Value());
        QVERIFY(popup.isEnabled());
        box.SetValue(false);
        QVERIFY(!popup.isEnabled());
        // Unticked, OK still stores the chosen sound.
        popup.SetListIndex(6);
        QVERIFY(PrefsFixture::push(*d.PB_Ok()));
        QCOMPARE(fixture->app().Prefs_TaskComplete_Sound, u"chimes.wav"_qs);
        QCOMPARE(fixture->app().Prefs_TaskComplete_PlaySound, 0);
    }

    // Factory Settings leave the sound as it is.
    void factorySettings_keepTheSound()
    {
        fixture->app().Prefs_TaskComplete_Sound = u"tada.wav"_qs;
        fixture->app().Prefs_TaskComplete_PlaySound = 1;
        Dlg_Prefs& d = fixture->open();
        d.PB_FactorySettings()->Push();
        // Row 9 is tada.wav, the sound set before the opening.
        QCOMPARE(d.Popup_TaskCompleteSound()->ListIndex(), 9);
        QVERIFY(d.CK_TaskCompleteSound()->Value());
        QVERIFY(fixture->sound.played.isEmpty());
        QVERIFY(PrefsFixture::push(*d.PB_Cancel()));
    }

private:
    std::unique_ptr<PrefsFixture> fixture;
};

TW_TEST_MAIN(TestDlgPrefsSounds)
#include "tst_dlg_prefs_sounds.moc"
