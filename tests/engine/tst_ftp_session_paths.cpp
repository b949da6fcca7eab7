/*
 * Checks how an initial path and the paths held before and after it was set give the three parts
 * of FTP_SessionPaths, and how FTP_TrimSlashes cuts slashes off the ends of a text. When the
 * initial path ends in the later one, whatever the letter case, the part in front of that tail
 * becomes PathPartRemoved. When it does not, the root is the whole later path and the trimmed
 * initial path counts as removed; a relative initial path has a row of its own.
 */
#include "engine/ftp_session_paths.h"

#include <QtTest>

#include "support/test_main.h"

class TestFtpSessionPaths : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sessionPaths_data()
    {
        QTest::addColumn<QString>("initialPath");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("reportedBefore");

        // "/site" ends both paths. Taken off, it leaves an empty root and "home/user" as the part
        // the server does not show.
        QTest::newRow("restricted root, worked example")
            << u"/home/user/site"_qs << u"/"_qs << u"/site"_qs << QString() << u"home/user"_qs << u"/"_qs;
        // With no initial path the later path also replaces the earlier one: "/" goes in,
        // "/home/joe" is reported.
        QTest::newRow("no initial path") << QString() << u"/"_qs << u"/home/joe"_qs << u"/home/joe"_qs << QString()
                                         << u"/home/joe"_qs;
        QTest::newRow("initial path as reported") << u"/home/joe/site"_qs << u"/home/joe"_qs << u"/home/joe/site"_qs
                                                  << u"/home/joe"_qs << QString() << u"/home/joe"_qs;
        QTest::newRow("letter case ignored") << u"/Home/Joe/Site"_qs << u"/home/joe"_qs << u"/home/joe/site"_qs
                                             << u"/home/joe"_qs << QString() << u"/home/joe"_qs;
        QTest::newRow("reported path longer than the initial path")
            << u"/www"_qs << u"/"_qs << u"/www/htdocs"_qs << u"/www/htdocs"_qs << u"www"_qs << u"/"_qs;
        QTest::newRow("chroot two levels deep")
            << u"/var/ftp/pub"_qs << u"/"_qs << u"/pub"_qs << QString() << u"var/ftp"_qs << u"/"_qs;
        // Here the later path ends in the initial one. "site" is cut off without the slash before
        // it, so the root keeps its "/" at the end.
        QTest::newRow("relative initial path") << u"site"_qs << u"/home/joe"_qs << u"/home/joe/site"_qs
                                               << u"/home/joe/"_qs << u"site"_qs << u"/home/joe"_qs;
        QTest::newRow("tail never found") << u"/a/b"_qs << u"/"_qs << u"/c"_qs << u"/c"_qs << u"a/b"_qs << u"/"_qs;
        // The last slash keeps "/site/" from matching "/site", so the result is that of a tail not
        // found.
        QTest::newRow("trailing slash") << u"/site/"_qs << u"/"_qs << u"/site"_qs << u"/site"_qs << u"site"_qs
                                        << u"/"_qs;
    }

    void sessionPaths()
    {
        QFETCH(QString, initialPath);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, root);
        QFETCH(QString, removed);
        QFETCH(QString, reportedBefore);
        const FTP_SessionPaths paths = FTP_ComputeSessionPaths(initialPath, before, after);
        QCOMPARE(paths.ServerUserRootPath, root);
        QCOMPARE(paths.PathPartRemoved, removed);
        QCOMPARE(paths.PathBeforeSettingInitialPath, reportedBefore);
    }

    void trimSlashes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("both ends") << u"//a/b/"_qs << u"a/b"_qs;
        QTest::newRow("only slashes") << u"///"_qs << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("inside kept") << u"a//b"_qs << u"a//b"_qs;
    }

    void trimSlashes()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(FTP_TrimSlashes(text), trimmed);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpSessionPaths)
#include "tst_ftp_session_paths.moc"
