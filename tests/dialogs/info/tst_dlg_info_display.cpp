/*
 * Checks what Dlg_Info shows for the items it is opened with: kind, size, dates, name, place, and
 * the owner, group and permissions that several items share. The tests build entries, let the
 * fixture list and select them all, and read the labels and fields right after the opening.
 * Whatever influences the texts, such as the current language or the widths of the text measurer,
 * has to be set before that. Only the test of an entry without a date also shows the window, for
 * its picture.
 */
#include "dialogs/info/info_fixture.h"

#include "common/texts/localized_string.h"
#include "common/texts/localized_texts.h"
#include "startup/resources/resource_accessors.h"

#include <QtTest>

#include "support/test_main.h"


namespace {

// Date, location, owner, group and permissions keep the defaults of TstInfoEntry. Expected texts
// here rely on them, such as /pub/docs and March 17, 2026 at 14:05.
TstInfoEntry displayEntry(const QString& name, quint64 size, bool folder = false, bool linked = false)
{
    TstInfoEntry entry;
    entry.name = name;
    entry.size = size;
    entry.folder = folder;
    entry.linked = linked;
    return entry;
}

TstInfoEntry displayOwned(const QString& owner, const QString& group, const QString& permissions)
{
    // The name is built from owner and group to tell most entries apart, but entries with the same
    // two values share it. The size of 1 avoids the case of an unknown size.
    TstInfoEntry entry = displayEntry(u"f"_qs + owner + group, 1);
    entry.owner = owner;
    entry.group = group;
    entry.permissions = permissions;
    return entry;
}

const QColor kLink(0x39, 0x6D, 0x84);

} // namespace

class TstDlgInfoDisplay : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<InfoFixture> fixture;

private slots:
    void init() { fixture = std::make_unique<InfoFixture>(); }
    void cleanup() { fixture.reset(); }

    void sizes_data()
    {
        QTest::addColumn<QList<TstInfoEntry>>("entries");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("size");
        // Units go by 1024: 1536 / 1024 = 1.5. The exact count follows in brackets only once a
        // larger unit is used, so 5 stays "5 Bytes".
        QTest::newRow("a file") << QList<TstInfoEntry>{displayEntry(u"a"_qs, 1536)} << u"File"_qs
                                << u"1.5 KB (1,536 Bytes)"_qs;
        QTest::newRow("an empty file") << QList<TstInfoEntry>{displayEntry(u"a"_qs, 0)} << u"File"_qs << u"0 Bytes"_qs;
        // A size that was listed is shown for a folder too. Only 0 counts as unknown there and
        // offers the link.
        QTest::newRow("a folder listed with a size") << QList<TstInfoEntry>{displayEntry(u"d"_qs, 5, true)}
                                                     << u"Folder"_qs << u"5 Bytes"_qs;
        QTest::newRow("a folder listed with 0") << QList<TstInfoEntry>{displayEntry(u"d"_qs, 0, true)} << u"Folder"_qs
                                                << u"Calculate"_qs;
        // For a link 0 is unknown as for a folder, while a plain file with 0 is really empty and
        // shows "0 Bytes".
        QTest::newRow("a link listed with 0") << QList<TstInfoEntry>{displayEntry(u"l"_qs, 0, false, true)}
                                              << u"Alias"_qs << u"Calculate"_qs;
        QTest::newRow("a link to a folder is a folder")
            << QList<TstInfoEntry>{displayEntry(u"l"_qs, 0, true, true)} << u"Folder"_qs << u"Calculate"_qs;
        // The sizes are added before they are turned into text: 3000 / 1024 = 2.93, shown as 2.9.
        QTest::newRow("several files: their total")
            << QList<TstInfoEntry>{displayEntry(u"a"_qs, 1000), displayEntry(u"b"_qs, 2000)} << u"Misc."_qs
            << u"2.9 KB (3,000 Bytes)"_qs;
        // One unknown size makes the total unknown, so the 1000 bytes of the file are not shown as
        // if they were all.
        QTest::newRow("several with a folder") << QList<TstInfoEntry>{displayEntry(u"a"_qs, 1000),
                                                                      displayEntry(u"d"_qs, 0, true)}
                                               << u"Misc."_qs << u"Calculate"_qs;
        QTest::newRow("several with a link")
            << QList<TstInfoEntry>{displayEntry(u"a"_qs, 1000), displayEntry(u"l"_qs, 0, false, true)} << u"Misc."_qs
            << u"Calculate"_qs;
    }
    void sizes()
    {
        QFETCH(QList<TstInfoEntry>, entries);
        QFETCH(QString, kind);
        QFETCH(QString, size);
        const Dlg_Info& w = fixture->openSelected(entries);
        QCOMPARE(w.ST_Kind()->Text(), kind);
        const tw::Ref<tw::Label> label = w.ST_Size();
        QCOMPARE(label->Text(), size);
        // The look follows from the expected text: only "Calculate" is underlined and coloured as
        // a link, and a real size stays black.
        const bool link = size == u"Calculate";
        QCOMPARE(label->Underline(), link);
        QCOMPARE(label->TextColor(), link ? kLink : QColor(Qt::black));
        QVERIFY(!label->Bold());
        QVERIFY(w.ProgressWheel_Size()->isHidden());
    }

    void oneItem()
    {
        // The name holds characters with a meaning of their own: <me> would be read as a tag in
        // rich text, and Qt takes a single & in a menu text as the mark of a shortcut key.
        TstInfoEntry entry = displayEntry(u"Read <me> & more.txt"_qs, 20);
        entry.location = u"/srv/ftp"_qs;
        const Dlg_Info& w = fixture->openSelected({entry});
        QCOMPARE(w.Title(), u"Read <me> & more.txt Info"_qs);
        QCOMPARE(w.ST_FileName()->Text(), u"Read <me> & more.txt"_qs);
        QCOMPARE(w.ST_FileName()->textFormat(), Qt::PlainText);
        QCOMPARE(w.ED_FileName()->Text(), u"Read <me> & more.txt"_qs);
        QCOMPARE(w.ST_Where()->Text(), u"/srv/ftp"_qs);
        QCOMPARE(w.ST_Created()->Text(), u"--"_qs);
        QVERIFY(!w.ST_Modified2()->isHidden());
        // The header keeps the design's place at 12 while the date stands below it. severalItems
        // expects 22, where the date is hidden.
        QCOMPARE(InfoFixture::rectOf(w, *w.ST_FileName()).top(), 12);
        QCOMPARE(w.CV_Icon()->Backdrop().Width(), 32);
        const QStringList entries = AppWithBar::shownEntries(u"WindowMenu");
        // The entry must carry the name with its &, not swallowed as a shortcut mark.
        QVERIFY(entries.contains(u"Read <me> & more.txt Info"_qs));
        QCOMPARE(w.WindowNumber, 0);
    }

    void severalItems()
    {
        const Dlg_Info& w =
            fixture->openSelected({displayEntry(u"a"_qs, 1), displayEntry(u"b"_qs, 2), displayEntry(u"c"_qs, 3)});
        // There is no single name to show, so the title is only the ending, with its leading
        // blank.
        QCOMPARE(w.Title(), u" Info"_qs);
        QCOMPARE(w.ST_FileName()->Text(), u"3 items"_qs);
        QCOMPARE(InfoFixture::rectOf(w, *w.ST_FileName()).top(), 22);
        QVERIFY(w.ST_Modified2()->isHidden());
        QCOMPARE(w.ST_Modified()->Text(), u"--"_qs);
        QCOMPARE(w.ST_Created()->Text(), u"--"_qs);
        // The name field stays empty, as one name cannot stand for three items.
        QVERIFY(w.ED_FileName()->Text().isEmpty());
        QVERIFY(w.CV_Icon()->Backdrop() == *Btn_Duplicate());
        QCOMPARE(w.ST_Where()->Text(), u"/pub/docs"_qs);
        // The Window menu still lists the window, under its title.
        QCOMPARE(App().WindowMenuItem[w.WindowNumber]->Text(), u" Info"_qs);
    }

    void sharedValuesOfSeveralItems_data()
    {
        QTest::addColumn<QList<TstInfoEntry>>("entries");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("octal");
        QTest::addColumn<QString>("symbolic");
        // Case is ignored in the comparison and the spelling of the first item is shown. The octal
        // value comes from the shared text: rwx is 7, r-x is 5 and --- is 0.
        QTest::newRow("alike but for case")
            << QList<TstInfoEntry>{displayOwned(u"alice"_qs, u"web"_qs, u"rwxr-x---"_qs),
                                   displayOwned(u"Alice"_qs, u"WEB"_qs, u"RWXR-X---"_qs)}
            << u"alice"_qs << u"web"_qs << u"750"_qs << u"rwxr-x---"_qs;
        // A difference leaves a field empty instead of showing the first item's value. The
        // symbolic text falls back to nine dashes.
        QTest::newRow("different: left empty")
            << QList<TstInfoEntry>{displayOwned(u"alice"_qs, u"web"_qs, u"rwxr-x---"_qs),
                                   displayOwned(u"bob"_qs, u"staff"_qs, u"rw-r--r--"_qs)}
            << QString() << QString() << QString() << u"---------"_qs;
        // Empty values before the first filled one do not count, so the result depends on the
        // order of the items: compare the next row.
        QTest::newRow("an empty first value is passed over")
            << QList<TstInfoEntry>{displayOwned(QString(), QString(), QString()),
                                   displayOwned(u"bob"_qs, u"staff"_qs, u"rw-r--r--"_qs),
                                   displayOwned(u"bob"_qs, u"staff"_qs, u"rw-r--r--"_qs)}
            << u"bob"_qs << u"staff"_qs << u"644"_qs << u"rw-r--r--"_qs;
        // Once bob is found, an empty owner is a difference and clears the field. Each value is
        // judged for itself, so the group staff stays.
        QTest::newRow("a later empty value differs")
            << QList<TstInfoEntry>{displayOwned(u"bob"_qs, u"staff"_qs, u"rw-r--r--"_qs),
                                   displayOwned(QString(), u"staff"_qs, QString())}
            << QString() << u"staff"_qs << QString() << u"---------"_qs;
    }
    void sharedValuesOfSeveralItems()
    {
        QFETCH(QList<TstInfoEntry>, entries);
        QFETCH(QString, owner);
        QFETCH(QString, group);
        QFETCH(QString, octal);
        QFETCH(QString, symbolic);
        const Dlg_Info& w = fixture->openSelected(entries);
        QCOMPARE(w.ED_Owner()->Text(), owner);
        QCOMPARE(w.ED_Group()->Text(), group);
        QCOMPARE(w.ED_Octal()->Text(), octal);
        QCOMPARE(w.ST_Perm()->Text(), symbolic);
    }

    void datesByLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("panel");
        // Made by QLocale and not written out, because the text of a short time, such as the kind
        // of blank before PM, depends on Qt's locale data. All three languages use this same US
        // form.
        const QString time =
            QLocale(QLocale::English, QLocale::UnitedStates).toString(QTime(14, 5), QLocale::ShortFormat);
        QTest::newRow("US") << QString() << u"Modified: 3/17/26 "_qs + time
                            << u"Tuesday, March 17, 2026\n"_qs + time;
        // The weekday in brackets is the first character of the translated name of Tuesday, which
        // the test installs below.
        QTest::newRow("JP, a Tuesday") << u"JP"_qs << u"Modified: 2026年3月17日 "_qs + time
                                       << u"2026年3月17日(火) "_qs + time;
        QTest::newRow("CN") << u"CN"_qs << u"Modified: 2026.3.17 "_qs + time << u"2026年3月17日 "_qs + time;
    }
    void datesByLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, header);
        QFETCH(QString, panel);
        // The date forms are chosen by the translated language code. Only the Japanese form shows
        // a weekday from the translations, so the Chinese table needs no more than its code.
        static constexpr tw::TranslatedText kJapanese[] = {{&Version::kLanguageCode, u"JP"},
                                                           {&Dates::kDayTuesday, u"火曜日"}};
        static constexpr tw::TranslatedText kChinese[] = {{&Version::kLanguageCode, u"CN"}};
        tw::Translations_Install(u"JP"_qs, kJapanese);
        tw::Translations_Install(u"CN"_qs, kChinese);
        tw::Translations_SetCurrentLanguage(language);
        const Dlg_Info& w = fixture->openSelected({displayEntry(u"a.txt"_qs, 1)});
        // Language and translations are put back before the first comparison: a failing QCOMPARE
        // leaves the function at once and would pass the foreign language on to later tests. The
        // window keeps the texts it was opened with.
        tw::Translations_SetCurrentLanguage(QString());
        tw::Translations_Remove(u"JP"_qs);
        tw::Translations_Remove(u"CN"_qs);
        QCOMPARE(w.ST_Modified2()->Text(), header);
        QCOMPARE(w.ST_Modified()->Text(), panel);
    }

    // A listing line whose date could not be read: the window opens, the
    // date unknown in the header and the panel.
    void anEntryWithoutADate()
    {
        TstInfoEntry entry = displayEntry(u"undated.txt"_qs, 700);
        // A default QDateTime is invalid, which is how an unreadable date reaches the window.
        entry.date = QDateTime();
        Dlg_Info& w = fixture->openSelected({entry});
        QCOMPARE(w.Title(), u"undated.txt Info"_qs);
        QCOMPARE(w.ST_Modified2()->Text(), u"Modified: --"_qs);
        QCOMPARE(w.ST_Modified()->Text(), u"--"_qs);
        // The missing date must not keep the other values from being filled in.
        QCOMPARE(w.ST_Size()->Text(), u"700 Bytes"_qs);
        w.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(Dialog_SavePicture(w, u"info-undated"_qs));
    }

    void theNameIsShortenedToTheLabel_data()
    {
        QTest::addColumn<int>("wholeWidth");
        QTest::addColumn<QString>("shown");
        // The label is 212 wide: a start fits below 202.
        QTest::newRow("fits") << 201 << u"abcdefgh"_qs;
        // The limit is strict: 201 still fits, 202 does not. The cut name has four of the eight
        // letters although the test lets seven fit as well, so the longest fitting start is not
        // what is expected.
        QTest::newRow("as wide as the limit: cut") << 202 << u"abcd..."_qs;
        QTest::newRow("longer") << 250 << u"abcd..."_qs;
    }
    void theNameIsShortenedToTheLabel()
    {
        QFETCH(int, wholeWidth);
        QFETCH(QString, shown);
        const QString name = u"abcdefgh"_qs;
        // The widths must be known before the window opens, because the name is shortened then.
        // Fixed numbers also make the result independent of the fonts installed.
        fixture->measurer.widths.insert(name, wholeWidth);
        // Every shorter start fits.
        for (int n = 1; n < name.size(); ++n)
            fixture->measurer.widths.insert(name.left(n), 150);
        const Dlg_Info& w = fixture->openSelected({displayEntry(name, 1)});
        QCOMPARE(w.ST_FileName()->Text(), shown);
        // Only the label is shortened, and the title keeps the whole name.
        QCOMPARE(w.Title(), name + u" Info"_qs);
    }
};

TW_TEST_MAIN(TstDlgInfoDisplay)

#include "tst_dlg_info_display.moc"
