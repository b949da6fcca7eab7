/*
 * Checks what a closing find window keeps: the texts go to the application object, while place and
 * options go to the preferences file, which is read back here as raw lines. A further window is
 * then opened to show that the kept values come back. The last two tests close a window while the
 * preferences file is read-only or cannot be written at all.
 */
#include "editor/textfield/find_fixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <algorithm>

#include "support/test_main.h"

namespace {

// The two ways a test closes the window; closeBy() turns the value into the action.
enum class FindClosing { CloseBox, FindButton };

// The preferences file's line of a key, without its line end.
QByteArray findPrefsLine(const QByteArray& key)
{
    // Read afresh on each call, so a check sees the file as it is at that moment.
    const QByteArray file = FreshApp::prefsBytes();
    for (const QByteArray& line : file.split('\n')) {
        // The equals sign and tab are part of the match, so a key that is only the beginning of a
        // longer one does not match.
        if (line.startsWith(key + "=\t"))
            return line.trimmed();
    }
    // A missing key gives an empty array, which fails the comparison against any expected line.
    return QByteArray();
}

} // namespace

// Lets the enum be a column of the test data. It stands outside the unnamed namespace because the
// macro specialises a Qt template.
Q_DECLARE_METATYPE(FindClosing)

class TstDlgFindReplaceSavedState : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FindFixture> fixture;

    // Closes the window by its close box or by a Find, as the case says.
    static void closeBy(Dlg_FindReplace& w, FindClosing how)
    {
        // Both ways must end with the window gone; the caller checks that with its QPointer.
        if (how == FindClosing::CloseBox)
            w.close();
        else
            QTest::mouseClick(&*w.PB_Next(), Qt::LeftButton);
    }

private slots:
    void init() { fixture = std::make_unique<FindFixture>(); }
    void cleanup() { fixture.reset(); }

    void closingKeepsTheTextsPlaceAndOptions_data()
    {
        QTest::addColumn<FindClosing>("how");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wrapAround");
        QTest::newRow("close box, options as they start") << FindClosing::CloseBox << true << false << true;
        // The opposite of the starting values true, false, true, so every one of the three saved
        // options has to change.
        QTest::newRow("close box, options turned") << FindClosing::CloseBox << false << true << false;
        QTest::newRow("Find, options as they start") << FindClosing::FindButton << true << false << true;
        QTest::newRow("Find, options turned") << FindClosing::FindButton << false << true << false;
    }
    void closingKeepsTheTextsPlaceAndOptions()
    {
        QFETCH(FindClosing, how);
        QFETCH(bool, wholeWord);
        QFETCH(bool, matchCase);
        QFETCH(bool, wrapAround);
        Main& app = fixture->app();
        app.Prefs_FindWindow_Left = 300;
        app.Prefs_FindWindow_Top = 200;
        // Holds the word searched for at offset 5, so the cases that close by Find have a match.
        fixture->editor->setText(u"some text"_qs, 0, 0);
        QPointer<Dlg_FindReplace> w = &fixture->openShown();
        QCOMPARE(w->Bounds().topLeft(), QPoint(300, 200));
        QTest::keyClicks(&*w->ED_Find(), u"text"_qs);
        QTest::keyClicks(&*w->ED_ReplaceWith(), u"words"_qs);
        for (const auto& [box, on] : {std::pair{&*w->CK_WholeWord(), wholeWord}, std::pair{&*w->CK_MatchCase(), matchCase},
                                      std::pair{&*w->CK_WrapAround(), wrapAround}}) {
            // A click toggles, so only a box that differs from the wanted value is clicked. In the
            // rows with the starting options none is.
            if (box->Value() != on)
                QTest::mouseClick(box, Qt::LeftButton);
        }
        // Turned on only to show at the end that the next window does not take it over.
        QTest::mouseClick(&*w->CK_SelectedTextOnly(), Qt::LeftButton);
        // Differs from the opening place 300, 200, so 410, 220 in the file can come only from
        // where the window stood when it closed.
        w->SetBounds(QRect(QPoint(410, 220), w->Bounds().size()));
        tw::test::settle();
        QCOMPARE(w->Bounds().topLeft(), QPoint(410, 220));
        closeBy(*w, how);
        tw::test::settle();
        QVERIFY(!w);

        QCOMPARE(app.SearchWindow_LastSearch_Text, u"text"_qs);
        QCOMPARE(app.SearchWindow_LastSearch_ReplaceWith, u"words"_qs);
        QVERIFY(!fixture->owner->visible);
        QCOMPARE(findPrefsLine("FindWindow_Top"), QByteArray("FindWindow_Top=\t220"));
        QCOMPARE(findPrefsLine("FindWindow_Left"), QByteArray("FindWindow_Left=\t410"));
        // Options are written as numbers: true gives 1 and false gives 0 after the tab.
        QCOMPARE(findPrefsLine("FindWindow_WholeWord"), "FindWindow_WholeWord=\t" + QByteArray::number(int(wholeWord)));
        QCOMPARE(findPrefsLine("FindWindow_MatchCase"), "FindWindow_MatchCase=\t" + QByteArray::number(int(matchCase)));
        QCOMPARE(findPrefsLine("FindWindow_WrapAround"),
                 "FindWindow_WrapAround=\t" + QByteArray::number(int(wrapAround)));
        // The size is never the find window's to keep.
        QCOMPARE(findPrefsLine("FindWindow_Width"), QByteArray("FindWindow_Width=\t0"));
        QCOMPARE(findPrefsLine("FindWindow_Height"), QByteArray("FindWindow_Height=\t0"));

        // The next window opens where this one was, with its options.
        const Dlg_FindReplace& next = fixture->open();
        QCOMPARE(next.Bounds().topLeft(), QPoint(410, 220));
        QCOMPARE(next.CK_WholeWord()->Value(), wholeWord);
        QCOMPARE(next.CK_MatchCase()->Value(), matchCase);
        QCOMPARE(next.CK_WrapAround()->Value(), wrapAround);
        QVERIFY(!next.CK_SelectedTextOnly()->Value());
    }

    void aReadOnlyPreferencesFileIsWrittenAllTheSame()
    {
        // Writes the file first, so that there is one whose permissions can be changed.
        fixture->app().Prefs_Save();
        QVERIFY(QFile::setPermissions(FreshApp::prefsPath(), QFileDevice::ReadOwner));
        Dlg_FindReplace& w = fixture->open();
        w.CK_MatchCase()->SetValue(true);
        QVERIFY(w.Close());
        // The new value must have reached the file despite its permissions, with nothing in the
        // error log.
        QCOMPARE(findPrefsLine("FindWindow_MatchCase"), QByteArray("FindWindow_MatchCase=\t1"));
        QVERIFY(fixture->bar.fresh.errorLogLines().isEmpty());
    }

    void aPreferencesFileThatCannotBeWrittenIsLoggedAndTheWindowCloses()
    {
        QFile::remove(FreshApp::prefsPath());
        // A directory at the file's own path makes writing fail. The file is removed first, since
        // a directory cannot be made where a file stands.
        QVERIFY(QDir().mkpath(FreshApp::prefsPath()));
        QPointer<Dlg_FindReplace> w = &fixture->openShown();
        QTest::keyClicks(&*w->ED_Find(), u"lost"_qs);
        w->close();
        tw::test::settle();
        // Results are collected and the directory removed before any check, because a failing
        // QVERIFY returns at once and would leave the directory behind.
        const bool closed = !w;
        const QStringList log = fixture->bar.fresh.errorLogLines();
        QDir(FreshApp::prefsPath()).removeRecursively();
        QVERIFY(closed);
        QVERIFY(!fixture->owner->visible);
        // The failed write must not cost the text, which is kept in memory.
        QCOMPARE(fixture->app().SearchWindow_LastSearch_Text, u"lost"_qs);
        QVERIFY(std::any_of(log.begin(), log.end(), [](const QString& line) {
            return line.contains(u"[Dlg_FindReplace] Event_Closing (event)"_qs);
        }));
        // The error ends in the log and does not travel on to the unhandled-exception handler.
        QVERIFY(fixture->unhandled.isEmpty());
    }
};

TW_TEST_MAIN(TstDlgFindReplaceSavedState)

#include "tst_dlg_find_replace_saved_state.moc"
