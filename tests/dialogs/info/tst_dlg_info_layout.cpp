/*
 * Checks where the info window puts its controls, and which of them are enabled, for given text
 * widths and entries. Real fonts would make the numbers differ between machines, so the fixture's
 * measurer answers with widths set per text. narrowTexts() first makes the texts small, a test
 * then widens the one it is about, and only after that opens the window, which does its layout
 * while opening. The expected numbers are written out from the window's rules: columns as wide as
 * their widest caption, buttons ending at 260, and lower rows pushed down when a value above them
 * needs more lines.
 */
#include "dialogs/info/info_fixture.h"

#include "common/dialog_layout.h"
#include "common/texts/localized_string.h"
#include "common/texts/localized_texts.h"
#include "dialogs/info/info_item_texts.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// The measurer finds a width by the exact text, so these have to match the window's captions to
// the letter.
const QStringList kGeneralCaptions{u"Kind:"_qs, u"Size:"_qs, u"Location:"_qs, u"Created:"_qs, u"Modified:"_qs};
const QStringList kPermissionRows{u"Owner:"_qs, u"Group:"_qs, u"Others:"_qs, u"Unix:"_qs};
const QStringList kHeadings{u"Read"_qs, u"Write"_qs, u"Execute"_qs};
const QString kLocation = QStringLiteral("/pub/docs");

// The line step of the General values, as the window derives it.
int lineStep()
{
    const int text = Interface_GetStringHeight(QStringLiteral("I"), QStringLiteral("SmallSystem"), 0);
    // What one more line adds to a label that is 16 high for its first. A text height of 14 would
    // give 2 * 14 - 16 = 12.
    return 2 * text - 16;
}

} // namespace

class TstDlgInfoLayout : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<InfoFixture> fixture;

    // Every caption and the location measure 10 unless a row says otherwise.
    void narrowTexts()
    {
        // A width of 10 is below the floor of each column, so a test sees the floor unless it
        // widens a caption itself.
        for (const QStringList& captions : {kGeneralCaptions, kPermissionRows, kHeadings})
            for (const QString& caption : captions)
                fixture->measurer.widths.insert(caption, 10);
        fixture->measurer.widths.insert(u"Apply"_qs, 10);
        fixture->measurer.widths.insert(kLocation, 10);
    }
    Dlg_Info& openOne(const TstInfoEntry& entry)
    {
        fixture->list({entry}, {0});
        return fixture->open();
    }
    // The date stays at its default. The location is the text whose width the tests set, so its
    // line count is under their control.
    static TstInfoEntry file()
    {
        TstInfoEntry entry;
        entry.name = u"a.txt"_qs;
        entry.size = 100;
        entry.location = kLocation;
        return entry;
    }
    static QRect at(const Dlg_Info& w, const QWidget& control) { return InfoFixture::rectOf(w, control); }

private slots:
    void init()
    {
        fixture = std::make_unique<InfoFixture>();
        // Needs the fixture, whose measurer it fills, and has to run before a test sets widths of
        // its own, as it would overwrite them.
        narrowTexts();
    }
    void cleanup() { fixture.reset(); }

    void columnsFollowTheWidestCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("valueLeft");
        // The column is the widest caption plus 4, with a floor of 61 for the caption, and the
        // values start 5 further on. So 10 and 61 both give 65 and 70, while 70 gives 74 and 79.
        QTest::newRow("all narrower than the floor") << u"Kind:"_qs << 10 << 65 << 70;
        QTest::newRow("as wide as the floor") << u"Location:"_qs << 61 << 65 << 70;
        QTest::newRow("wider than the floor") << u"Modified:"_qs << 70 << 74 << 79;
    }
    void columnsFollowTheWidestCaption()
    {
        QFETCH(QString, caption);
        QFETCH(int, width);
        QFETCH(int, column);
        QFETCH(int, valueLeft);
        fixture->measurer.widths.insert(caption, width);
        const Dlg_Info& w = openOne(file());
        for (const tw::Label* label : {&*w.ST_KindLabel(), &*w.ST_SizeLabel(), &*w.ST_WhereLabel(),
                                       &*w.ST_CreatedLabel(), &*w.ST_ModifiedLabel()})
            QCOMPARE(at(w, *label), QRect(0, label->y(), column, 16));
        for (const tw::Label* value : {&*w.ST_Kind(), &*w.ST_Size(), &*w.ST_Where(), &*w.ST_Created(),
                                       &*w.ST_Modified()}) {
            QCOMPARE(value->x(), valueLeft);
            // Values end at 260 whatever the column: starting at 79 they are 181 wide.
            QCOMPARE(value->width(), 260 - valueLeft);
        }
        // The other two columns keep to their own captions.
        QCOMPARE(w.ST_OwnerLabel()->width(), 65);
        QCOMPARE(w.ED_Owner()->geometry().left(), 70);
        QCOMPARE(w.ED_Group()->geometry(), QRect(70, w.ED_Group()->y(), 190, 22));
        QCOMPARE(w.ST_UnixLabel()->width(), 65);
    }

    void buttonsAndThePermissionGrid_data()
    {
        QTest::addColumn<int>("apply");
        QTest::addColumn<int>("execute");
        QTest::addColumn<QList<int>>("headings");
        QTest::addColumn<int>("headingWidth");
        QTest::addColumn<QList<int>>("boxes");
        // Columns step by the heading's width plus 3: 51 gives 59, 113 and 167, and 55 gives 57,
        // 115 and 173. The first box stays at 74 and the headings widen around it, as 59 + 25.5
        // and 57 + 27.5 have the same middle, 84.5.
        QTest::newRow("narrow") << 10 << 10 << QList<int>{59, 113, 167} << 51 << QList<int>{74, 128, 182};
        QTest::newRow("Apply measuring 28, Execute 55") << 28 << 55 << QList<int>{57, 115, 173} << 55
                                                         << QList<int>{74, 132, 190};
    }
    void buttonsAndThePermissionGrid()
    {
        QFETCH(int, apply);
        QFETCH(int, execute);
        QFETCH(QList<int>, headings);
        QFETCH(int, headingWidth);
        QFETCH(QList<int>, boxes);
        fixture->measurer.widths.insert(u"Apply"_qs, apply);
        fixture->measurer.widths.insert(u"Execute"_qs, execute);
        const Dlg_Info& w = openOne(file());
        for (const tw::PushButton* button : {&*w.PB_FileRename(), &*w.PB_Ownership(), &*w.PB_Permissions()}) {
            // The text gets 20 pixels of room and the right edge stays at 260: an Apply of 28
            // makes a button 48 wide that starts at 212.
            QCOMPARE(button->width(), apply + 20);
            QCOMPARE(button->x(), 260 - apply - 20);
            QCOMPARE(button->height(), 24);
        }
        const tw::Label* labels[] = {&*w.ST_ReadLabel(), &*w.ST_WriteLabel(), &*w.ST_ExecuteLabel()};
        for (int column = 0; column < 3; ++column) {
            QCOMPARE(labels[column]->x(), headings[column]);
            QCOMPARE(labels[column]->width(), headingWidth);
            // The boxes are numbered along the rows, three to a row, so number 5 is the last box
            // of the second row.
            for (int row = 0; row < 3; ++row)
                QCOMPARE(w.CK_Perm(3 * row + column)->x(), boxes[column]);
        }
        QCOMPARE(w.ED_Octal()->x(), boxes[0]);
        QCOMPARE(w.ST_Perm()->x(), boxes[0] + 30 + 8);
    }

    void aLongLocationTakesMoreLines_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("extra");
        const int step = lineStep();
        // The label runs from 70 to 260, so 190 is the widest text that still fits on one line.
        QTest::newRow("as wide as the label") << 190 << 0;
        QTest::newRow("one pixel wider") << 191 << step + 1;
        // 400 over 190 needs three lines. The pixels on top of the line steps go from 1 to 3, so
        // doubling the growth of the row above would not give this one.
        QTest::newRow("400 pixels: two more lines") << 400 << 2 * step + 3;
    }
    void aLongLocationTakesMoreLines()
    {
        QFETCH(int, width);
        QFETCH(int, extra);
        fixture->measurer.widths.insert(kLocation, width);
        TstInfoEntry entry = file();
        // Several items: the date says "--" and takes no line of its own.
        fixture->list({entry, entry}, {0, 1});
        const Dlg_Info& w = fixture->open();
        const QRect where = at(w, *w.ST_Where());
        // A label that grows also moves down by one pixel, from 111 to 112.
        QCOMPARE(where, QRect(70, extra ? 112 : 111, 190, 16 + extra));
        // bottom() is the last row inside the rectangle, hence the 1 before the gap of 3. With 11
        // extra pixels the label ends at 112 + 27 = 139 and the next starts at 142. Without growth
        // the rows keep their fixed places, 20 apart instead of 19.
        const int created = extra ? where.bottom() + 1 + 3 : 130;
        QCOMPARE(at(w, *w.ST_CreatedLabel()).top(), created);
        QCOMPARE(at(w, *w.ST_Created()).top(), created);
        const int modified = extra ? created + 16 + 3 : 150;
        QCOMPARE(at(w, *w.ST_ModifiedLabel()).top(), modified);
        QCOMPARE(at(w, *w.ST_Modified()).top(), modified);
        // The panels below follow the grown General panel.
        QCOMPARE(at(w, *w.Separator2()).top(), modified + 16 + 5);
    }

    void theDateTakesOneMoreLineAtMost_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("grows");
        QTest::newRow("short, without a line end") << u"CN"_qs << 50 << false;
        // 560 over 190 would take three lines, but the label grows by a single step.
        QTest::newRow("needing three lines") << u"CN"_qs << 560 << true;
        // The text is narrow enough for one line, so the growth comes from the line end alone.
        QTest::newRow("short, with a line end") << QString() << 50 << true;
    }
    void theDateTakesOneMoreLineAtMost()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        QFETCH(bool, grows);
        static constexpr tw::TranslatedText kChinese[] = {{&Version::kLanguageCode, u"CN"}};
        tw::Translations_Install(u"CN"_qs, kChinese);
        tw::Translations_SetCurrentLanguage(language);
        const TstInfoEntry entry = file();
        // The width belongs to the exact text the window will show, so this text is built while
        // the row's language is in force.
        fixture->measurer.widths.insert(Info_DateTexts(entry.date, Version::kLanguageCode()).panel, width);
        const Dlg_Info& w = openOne(entry);
        // The language is shared by the whole program. It is put back only after the window has
        // made its texts, and before the check, because a failing QCOMPARE returns at once and
        // would leave it set for later tests.
        tw::Translations_SetCurrentLanguage(QString());
        tw::Translations_Remove(u"CN"_qs);
        // Unlike the location, a grown date adds the bare line step, without further pixels.
        QCOMPARE(at(w, *w.ST_Modified()), QRect(70, grows ? 151 : 150, 190, grows ? 16 + lineStep() : 16));
    }

    void folderOptionsAndTheSizeLink_data()
    {
        QTest::addColumn<QList<TstInfoEntry>>("entries");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("link");
        TstInfoEntry folder = file();
        folder.folder = true;
        folder.size = 0;
        TstInfoEntry link = file();
        link.linked = true;
        link.size = 0;
        // A folder whose size is already known, to tell the two results apart: the options depend
        // on the kind of entry, the link also on the size.
        TstInfoEntry sizedFolder = folder;
        sizedFolder.size = 4096;
        QTest::newRow("a file") << QList<TstInfoEntry>{file()} << false << false;
        QTest::newRow("a link") << QList<TstInfoEntry>{link} << true << true;
        QTest::newRow("a folder") << QList<TstInfoEntry>{folder} << true << true;
        QTest::newRow("a folder with a size") << QList<TstInfoEntry>{sizedFolder} << true << false;
        QTest::newRow("several files") << QList<TstInfoEntry>{file(), file()} << false << false;
        // Among several items the folder's known 4096 does not help: the link is offered again.
        QTest::newRow("several with a folder") << QList<TstInfoEntry>{file(), sizedFolder} << true << true;
    }
    void folderOptionsAndTheSizeLink()
    {
        QFETCH(QList<TstInfoEntry>, entries);
        QFETCH(bool, enabled);
        QFETCH(bool, link);
        // The widths from init() hold here too, but only states and the size text are checked.
        const Dlg_Info& w = fixture->openSelected(entries);
        QCOMPARE(w.CK_OwnerShip()->isEnabled(), enabled);
        QCOMPARE(w.CK_Permissions()->isEnabled(), enabled);
        QVERIFY(!w.CK_OwnerShip()->Value() && !w.CK_Permissions()->Value());
        QCOMPARE(w.ST_Size()->Text() == u"Calculate", link);
    }
};

TW_TEST_MAIN(TstDlgInfoLayout)

#include "tst_dlg_info_layout.moc"
