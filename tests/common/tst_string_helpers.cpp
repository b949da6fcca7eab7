/*
 * Checks the small helpers for text, file extensions, special folders and sandbox bookmarks. The
 * text helpers and Files_GetExtension() are tested by tables, with a data function feeding the
 * test of the same name. The folder tests read the real home folder of the user who runs them, so
 * they compare the folders with each other and with QDir rather than with fixed paths.
 */
#include "common/file_extension.h"
#include "common/sandbox.h"
#include "common/special_folders.h"
#include "common/string_helpers.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include "support/test_main.h"

class TestStringHelpers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void escapeRegEx_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("four specials") << "a.b*c(1)" << "a\\.b\\*c\\(1\\)";
        QTest::newRow("none") << "x-y/z" << "x-y/z";
        QTest::newRow("hash stays") << "#1" << "#1";
        QTest::newRow("all fourteen") << ".|*?+(){}[]^$\\" << "\\.\\|\\*\\?\\+\\(\\)\\{\\}\\[\\]\\^\\$\\\\";
        QTest::newRow("empty") << "" << "";
    }

    void escapeRegEx()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString escaped = Strings_EscapeRegEx(text);
        QCOMPARE(escaped, expected);
        // Besides the exact text, the result has to work as a pattern: anchored at both ends, it
        // must match the text it came from. The empty row gives "^$", which matches the empty
        // text.
        const QRegularExpression literal(u'^' + escaped + u'$');
        QVERIFY(literal.isValid());
        QVERIFY(literal.match(text).hasMatch());
    }

    void collapseRepeats_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("expected");
        QTest::newRow("slashes") << "a//b///c" << "/" << "a/b/c";
        // The leading pair gets no special treatment: \\server\\share\dir becomes
        // \server\share\dir, so the prefix of a network path is lost.
        QTest::newRow("network path") << "\\\\server\\\\share\\dir" << "\\" << "\\server\\share\\dir";
        QTest::newRow("two characters of the set") << "a//b\\\\c" << "/\\" << "a/b\\c";
        // The run "AaA" counts as one repeat, and what remains is the lower case "a" of the set,
        // not the "A" the run began with.
        QTest::newRow("letters ignore case") << "xAaAy" << "a" << "xay";
        QTest::newRow("short text") << "/" << "/" << "/";
        QTest::newRow("empty set") << "a//b" << "" << "a//b";
        QTest::newRow("only separators") << "////" << "/" << "/";
    }

    void collapseRepeats()
    {
        QFETCH(QString, text);
        QFETCH(QString, set);
        QFETCH(QString, expected);
        QCOMPARE(Strings_CollapseRepeats(text, set), expected);
    }

    void trimChars_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both ends") << "//a/b//" << "/" << "a/b";
        QTest::newRow("only separators") << "///" << "/" << "";
        QTest::newRow("empty") << "" << "/" << "";
        QTest::newRow("inside stays") << "/www/site/" << "/" << "www/site";
        QTest::newRow("set of two") << "\\/a\\/" << "/\\" << "a";
        QTest::newRow("letters ignore case") << "XxaXx" << "x" << "a";
        QTest::newRow("empty set") << "/a/" << "" << "/a/";
        // This character takes two UTF-16 units in a QString, and both must go at each end. The
        // literal is split before "a" because a hex escape would otherwise take that letter as a
        // further digit.
        QTest::newRow("outside the basic plane") << QString::fromUtf8("\xF0\x9F\x98\x80" "a\xF0\x9F\x98\x80")
                                                 << QString::fromUtf8("\xF0\x9F\x98\x80") << "a";
    }

    void trimChars()
    {
        QFETCH(QString, text);
        QFETCH(QString, set);
        QFETCH(QString, expected);
        QCOMPARE(Strings_TrimChars(text, set), expected);
    }

    void removeSuffix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ignores case") << "PATH.TXT" << ".txt" << "PATH";
        QTest::newRow("absent") << "path" << "/" << "path";
        // At most one suffix goes per call: "a//" keeps its first slash, unlike with
        // Strings_TrimChars().
        QTest::newRow("one removed") << "a//" << "/" << "a/";
        QTest::newRow("empty suffix") << "a/" << "" << "a/";
        QTest::newRow("whole text") << "/" << "/" << "";
        QTest::newRow("longer suffix") << "a" << "ba" << "a";
    }

    void removeSuffix()
    {
        QFETCH(QString, text);
        QFETCH(QString, suffix);
        QFETCH(QString, expected);
        QCOMPARE(Strings_RemoveSuffix(text, suffix), expected);
    }

    void extension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("last piece, lower case") << "Archive.TAR.GZ" << "gz";
        // A leading dot counts like any other, so a name that is nothing but a dot and a word has
        // that word as its extension.
        QTest::newRow("leading dot") << ".profile" << "profile";
        QTest::newRow("trailing dot") << "name." << "";
        QTest::newRow("no dot") << "Makefile" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("plain") << "a.TXT" << "txt";
    }

    void extension()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(Files_GetExtension(name), expected);
    }

    void specialFolders()
    {
        QCOMPARE(Folders_GetUserHome().NativePath(), QDir::homePath());
        const tw::FolderItem downloads = Folders_GetDownloads();
        QCOMPARE(downloads.Name(), QStringLiteral("Downloads"));
        QCOMPARE(downloads.Parent(), Folders_GetUserHome());
        QVERIFY(!Folders_GetDocuments().IsNull());
        QVERIFY(!Folders_GetDesktop().IsNull());
    }

    void downloadsNeedNotExist()
    {
        const tw::FolderItem downloads = Folders_GetDownloads();
        // The case can be checked only where the folder is absent, so other machines skip it.
        if (downloads.Exists())
            QSKIP("this home folder has a Downloads folder");
        // Asks a second time, then looks at the disk again: getting the item must not create the
        // folder.
        QCOMPARE(Folders_GetDownloads(), downloads);
        QVERIFY(!downloads.Exists());
    }

    void sandboxStandIns()
    {
        QVERIFY(!System_IsSandboxed());
        QVERIFY(Bookmark_Resolve(QStringLiteral("bookmark")).IsNull());
        // There is no result to compare. The call has to return normally even for a bookmark that
        // Bookmark_Resolve() answers with a null item.
        Bookmark_StopAccess(QStringLiteral("bookmark"));
        QCOMPARE(Bookmark_Create(Folders_GetUserHome()), QString());
    }
};

TW_TEST_GUILESS_MAIN(TestStringHelpers)
#include "tst_string_helpers.moc"
