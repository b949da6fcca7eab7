/*
 * Checks that the nine permission boxes, the octal field and the symbolic text always agree,
 * whichever of them the change comes from. The tests open a shown window for one file with given
 * permissions, then click boxes, type in the field or call the conversion methods, and compare all
 * three views. The boxes hold the state: the field and the text are derived from them, and typed
 * text is applied to them without the field being rewritten. Box indexes run from 0 to 8 as read,
 * write, execute for owner, group and others.
 */
#include "dialogs/info/info_fixture.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// The ticked boxes as a symbolic text of the grid.
QString infoTicks(const Dlg_Info& w)
{
    // Here x means ticked, whatever the box stands for, so rw-r--r-- without its first dash would
    // not be the right form to expect: 644 reads "xx.x..x..".
    QString ticks;
    for (int i = 0; i < 9; ++i)
        ticks += w.CK_Perm(i)->Value() ? u'x' : u'.';
    return ticks;
}

} // namespace

class TstDlgInfoPermissions : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<InfoFixture> fixture;

    // A shown, active window for one file listed with these permissions.
    Dlg_Info& openShown(const QString& permissions)
    {
        TstInfoEntry entry;
        entry.name = u"file.txt"_qs;
        entry.permissions = permissions;
        fixture->list({entry}, {0});
        Dlg_Info& w = fixture->open();
        // The window must be shown and active, because the tests send it mouse clicks and keys
        // that depend on focus.
        w.Show();
        // QVERIFY returns without a value and so cannot be used in a function that returns a
        // reference; qFatal ends the run instead.
        if (!Dialog_Activate(w))
            qFatal("the window did not become active");
        return w;
    }
    static void click(const Dlg_Info& w, int index)
    {
        const tw::Ref<Dlg_Info_CK_Perm> box = w.CK_Perm(index);
        QTest::mouseClick(&*box, Qt::LeftButton, {}, box->rect().center());
    }
    static void type(const Dlg_Info& w, const QString& keys)
    {
        // The field needs the focus first; the keys are then inserted at its caret.
        w.ED_Octal()->setFocus();
        QTest::keyClicks(&*w.ED_Octal(), keys);
    }

private slots:
    void init() { fixture = std::make_unique<InfoFixture>(); }
    void cleanup() { fixture.reset(); }

    void theItemsPermissionsFillAllThreeViews_data()
    {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<QString>("octal");
        QTest::addColumn<QString>("symbolic");
        // Read counts 4, write 2 and execute 1 in each group of three, so rwx is 7 and r-x is 5.
        QTest::newRow("rwxr-xr-x") << u"rwxr-xr-x"_qs << u"xxxx.xx.x"_qs << u"755"_qs << u"rwxr-xr-x"_qs;
        // The s and the t stand where an x would, but leave their boxes clear: rws becomes 6 and
        // r-t becomes 4, with 5 for the group between them.
        QTest::newRow("set-id and sticky letters are no execute")
            << u"rwsr-xr-t"_qs << u"xx.x.xx.."_qs << u"654"_qs << u"rw-r-xr--"_qs;
        QTest::newRow("a tenth character is ignored") << u"rwxr-xr-x+"_qs << u"xxxx.xx.x"_qs << u"755"_qs
                                                      << u"rwxr-xr-x"_qs;
        QTest::newRow("case is ignored") << u"RWX------"_qs << u"xxx......"_qs << u"700"_qs << u"rwx------"_qs;
        QTest::newRow("short: the rest clear") << u"rw"_qs << u"xx......."_qs << u"600"_qs << u"rw-------"_qs;
        // All boxes clear gives an empty field, not 000.
        QTest::newRow("no permission leaves the field empty") << u"---------"_qs << u"........."_qs << QString()
                                                              << u"---------"_qs;
        QTest::newRow("a listing without permissions") << QString() << u"........."_qs << QString() << u"---------"_qs;
    }
    void theItemsPermissionsFillAllThreeViews()
    {
        QFETCH(QString, listed);
        QFETCH(QString, ticks);
        QFETCH(QString, octal);
        QFETCH(QString, symbolic);
        const Dlg_Info& w = openShown(listed);
        QCOMPARE(infoTicks(w), ticks);
        QCOMPARE(w.ED_Octal()->Text(), octal);
        QCOMPARE(w.ST_Perm()->Text(), symbolic);
        QCOMPARE(w.Interface_Perm_ToString(), symbolic);
        QVERIFY(!w.Status_Locked);
    }

    void tickingBoxesOneByOne()
    {
        const Dlg_Info& w = openShown(QString());
        // Boxes 0 to 2 make 7 for the owner, 3 and 5 make 5 for the group, 6 and 8 make 5 for
        // others.
        for (int index : {0, 1, 2, 3, 5, 6, 8})
            click(w, index);
        QCOMPARE(w.ED_Octal()->Text(), u"755"_qs);
        QCOMPARE(w.ST_Perm()->Text(), u"rwxr-xr-x"_qs);
        // Clicking box 1 again takes the owner's write permission away, 7 - 2 = 5.
        click(w, 1);
        QCOMPARE(w.ED_Octal()->Text(), u"555"_qs);
        QCOMPARE(w.ST_Perm()->Text(), u"r-xr-xr-x"_qs);
    }

    void aBoxKeepsTheFieldsCaret()
    {
        const Dlg_Info& w = openShown(u"rwxr-xr-x"_qs);
        // Box 7 adds 2 to the last digit, so the field's text is replaced; the caret must still be
        // at 1 afterwards and not jump to an end.
        w.ED_Octal()->SetSelStart(1);
        click(w, 7);
        QCOMPARE(w.ED_Octal()->Text(), u"757"_qs);
        QCOMPARE(w.ED_Octal()->SelStart(), 1);
        QCOMPARE(w.ST_Perm()->Text(), u"rwxr-xrwx"_qs);
    }

    void typingInTheOctalField()
    {
        const Dlg_Info& w = openShown(QString());
        // A single 7 is applied as 700, but the field keeps the one digit with the caret behind
        // it. Were it filled up to 700, the next digit typed would land in the wrong place.
        type(w, u"7"_qs);
        QCOMPARE(infoTicks(w), u"xxx......"_qs);
        QCOMPARE(w.ST_Perm()->Text(), u"rwx------"_qs);
        QCOMPARE(w.ED_Octal()->Text(), u"7"_qs);
        QCOMPARE(w.ED_Octal()->SelStart(), 1);
        // The field now holds 75, which is applied as 750.
        type(w, u"5"_qs);
        QCOMPARE(w.ST_Perm()->Text(), u"rwxr-x---"_qs);
        type(w, u"5"_qs);
        QCOMPARE(w.ST_Perm()->Text(), u"rwxr-xr-x"_qs);
        QCOMPARE(w.ED_Octal()->Text(), u"755"_qs);
        // Emptied, the field stays empty and every box clears.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&*w.ED_Octal(), Qt::Key_Backspace);
        QCOMPARE(w.ED_Octal()->Text(), QString());
        QCOMPARE(w.ST_Perm()->Text(), u"---------"_qs);
        QCOMPARE(infoTicks(w), u"........."_qs);
    }

    void digitsThatAreNoPermission_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ticks");
        // From rwxr-xr-x: the field's text with zeros appended is applied.
        QTest::newRow("8 leaves the owner, the zeros clear the rest") << u"8"_qs << u"xxx......"_qs;
        QTest::newRow("9 in the middle leaves the group") << u"797"_qs << u"xxxx.xxxx"_qs;
        // Unlike 8 and 9, a character that is no digit clears its three boxes; the added zeros
        // clear the other six.
        QTest::newRow("a letter clears the owner") << u"a"_qs << u"........."_qs;
        QTest::newRow("a blank clears the owner") << u" 55"_qs << u"...x.xx.x"_qs;
    }
    void digitsThatAreNoPermission()
    {
        QFETCH(QString, typed);
        QFETCH(QString, ticks);
        const Dlg_Info& w = openShown(u"rwxr-xr-x"_qs);
        // Setting the text in code has to act on the boxes just as typing does, and the text must
        // stay as it was set.
        w.ED_Octal()->SetText(typed);
        QCOMPARE(infoTicks(w), ticks);
        QCOMPARE(w.ED_Octal()->Text(), typed);
    }

    void conversionsReadTheBoxes()
    {
        Dlg_Info& w = openShown(QString());
        // Only the boxes are set here: 6 ticks read and write for the owner, 4 ticks read for the
        // group, 0 leaves others clear.
        w.Interface_Perm_FromOctal(u"640"_qs);
        QCOMPARE(w.Interface_Perm_ToOctal(), u"640"_qs);
        QCOMPARE(w.Interface_Perm_ToString(), u"rw-r-----"_qs);
        // The field follows the boxes whatever set them.
        QCOMPARE(w.ED_Octal()->Text(), u"640"_qs);
        QCOMPARE(w.ST_Perm()->Text(), u"rw-r-----"_qs);
    }
};

TW_TEST_MAIN(TstDlgInfoPermissions)

#include "tst_dlg_info_permissions.moc"
