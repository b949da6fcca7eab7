/*
 * Exercises tw::FolderItem against a real file system: the path-only answers (names, parents,
 * shell escaping) run from tables of rows, and the calls that change the disk run inside a
 * QTemporaryDir made by each test. Items are made from a path or through Child(), acted on, and
 * then checked by asking the item again or by reading the bytes back with plain QFile, so a wrong
 * answer from the class cannot confirm itself. The small writeFile and readFile helpers at the end
 * carry those bytes. The tests share no state, so they can run in any order.
 */
#include "framework/core/folder_item.h"
#include "framework/core/exceptions.h"

#include <QtTest>

#include <unistd.h>

#include "support/test_main.h"

class TestFolderItem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nilItemThrowsOnUse()
    {
        // A default-constructed item is nil. IsNull() is the one call made here that may be used
        // on it; the others throw instead of returning false or another nil item.
        const tw::FolderItem nil;
        QVERIFY(nil.IsNull());
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, nil.Exists());
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, nil.Child(QStringLiteral("a")));
    }

    void childNamesStayInsideTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "file.txt" << true;
        QTest::newRow("spaces") << "my file" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dotdot") << ".." << false;
        QTest::newRow("slash") << "a/b" << false;
        // The QChar is appended so that the string really holds two characters. Written inside a
        // narrow literal, the NUL would end the text and the row would test the valid name "a".
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) << false;
    }

    void childNamesStayInsideTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        // Child() is asked only for a name, so nothing has to exist under the temporary folder. A
        // refused name comes back as a nil item, not as an exception.
        const tw::FolderItem dir(QDir::tempPath());
        const tw::FolderItem child = dir.Child(name);
        QCOMPARE(!child.IsNull(), valid);
        // Parent() is asked only of a valid child, because a nil item may throw on use.
        if (valid)
            QCOMPARE(child.Parent(), dir);
    }

    // A name is the last part of the path as given, whatever separators it had.
    void nameIsTheLastPartOfThePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("root") << "/" << "";
        QTest::newRow("file") << "/a/b.txt" << "b.txt";
        QTest::newRow("trailing separator") << "/a/b/" << "b";
        QTest::newRow("doubled separators") << "//a//b" << "b";
        // The last part is taken after the "..", so the name is "c" whether or not the path is
        // first reduced to "/a/c".
        QTest::newRow("dot dot") << "/a/b/../c" << "c";
        QTest::newRow("relative") << "plain" << "plain";
        QTest::newRow("blanks") << "/a/ sp " << " sp ";
    }
    void nameIsTheLastPartOfThePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(tw::FolderItem(path).Name(), name);
    }

    void createLockAndRemove()
    {
        QTemporaryDir tmp;
        const tw::FolderItem folder = tw::FolderItem(tmp.path()).Child(QStringLiteral("made"));
        // The same const item answers false here and true after CreateAsFolder(), so existence has
        // to be read from the disk at each call and not kept from construction.
        QVERIFY(!folder.Exists());
        QVERIFY(folder.CreateAsFolder());
        QVERIFY(folder.IsFolder());
        folder.SetLocked(true);
        QVERIFY(folder.Locked());
        // The lock is taken off again before Remove(), so this test does not settle what removing
        // a locked folder does.
        folder.SetLocked(false);
        QVERIFY(!folder.Locked());
        QVERIFY(folder.Remove());
        QVERIFY(!folder.Exists());
    }

    void removingALinkKeepsItsTarget()
    {
        QTemporaryDir tmp;
        const tw::FolderItem root(tmp.path());
        const tw::FolderItem target = root.Child(QStringLiteral("target"));
        QVERIFY(target.CreateAsFolder());
        // The file inside the target is the witness: a Remove() that went through the link would
        // empty the folder and take this file with it.
        QFile keep(target.NativePath() + QStringLiteral("/keep"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        const tw::FolderItem link = root.Child(QStringLiteral("link"));
        // QFile::link takes what is pointed to first and the new link's own path second.
        QVERIFY(QFile::link(target.NativePath(), link.NativePath()));
        QVERIFY(link.IsAlias());
        QVERIFY(link.Remove());
        QVERIFY(!link.Exists());
        QVERIFY(keep.exists());
    }
    void shellPathEscapesWhatTheShellReads_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "/home/bob/a.txt" << "/home/bob/a.txt";
        // The doubled backslash is C++ spelling: the expected text has a single backslash before
        // the blank.
        QTest::newRow("blank") << "/home/bob/my file" << "/home/bob/my\\ file";
        QTest::newRow("quotes and dollar") << "/tmp/it's $HOME" << "/tmp/it\\'s\\ \\$HOME";
        QTest::newRow("glob and semicolon") << "/tmp/a*;b" << "/tmp/a\\*\\;b";
    }

    void shellPathEscapesWhatTheShellReads()
    {
        QFETCH(QString, path);
        QFETCH(QString, escaped);
        QCOMPARE(tw::FolderItem(path).ShellPath(), escaped);
    }

    void entriesKeepWhatTheListingRead()
    {
        QTemporaryDir tmp;
        const tw::FolderItem root(tmp.path());
        QVERIFY(root.Child(QStringLiteral("sub")).CreateAsFolder());
        writeFile(root.Child(QStringLiteral("five")), "12345");
        writeFile(root.Child(QStringLiteral(".hidden")), "");
        // The relative target does not exist, so the link is an entry of the folder although
        // following it leads nowhere. It must still be listed.
        QVERIFY(QFile::link(QStringLiteral("nowhere"), root.Child(QStringLiteral("dangling")).NativePath()));
        // Keyed by name, since the order in which a folder is listed is not part of what is
        // checked.
        QMap<QString, QString> seen;
        // Each entry becomes three flags and a length: d for a folder, l for a link, v for
        // visible, with a dash where the answer is no. The five-byte plain file therefore reads
        // "--v 5".
        for (const tw::FolderItem& entry : root.Entries())
            seen.insert(entry.Name(), QStringLiteral("%1%2%3 %4")
                                          .arg(entry.IsFolder() ? u"d" : u"-", entry.IsAlias() ? u"l" : u"-",
                                               entry.IsVisible() ? u"v" : u"-")
                                          .arg(entry.Length()));
        // Only the flags are compared, because the size reported for a folder depends on the file
        // system.
        QCOMPARE(seen.value(u"sub"_qs).left(3), u"d-v"_qs);
        QCOMPARE(seen.value(u"five"_qs), u"--v 5"_qs);
        QCOMPARE(seen.value(u".hidden"_qs), u"--- 0"_qs);
        QCOMPARE(seen.value(u"dangling"_qs).left(3), u"-lv"_qs);
        QCOMPARE(seen.size(), 4);
        // What the listing read serves the listed accessors only: the others see the file as it is now.
        tw::FolderItem five;
        for (const tw::FolderItem& entry : root.Entries())
            if (entry.Name() == u"five")
                five = entry;
        // The file grows from 5 to 7 bytes after the listing, which makes the two accessors below
        // disagree: the listed length stays 5 while Length() reads 7.
        writeFile(five, "1234567");
        QCOMPARE(five.ListedLength(), 5);
        QCOMPARE(five.Length(), 7);
        // The date of a dangling link is missing, not made up.
        QVERIFY(!root.Child(QStringLiteral("dangling")).ModificationDate().isValid());
    }

    void renamingNeverReplacesAnotherEntry()
    {
        QTemporaryDir tmp;
        const tw::FolderItem root(tmp.path());
        tw::FolderItem a = root.Child(QStringLiteral("a.txt"));
        writeFile(a, "a");
        writeFile(root.Child(QStringLiteral("B.txt")), "b");
        // Refused because another file has that name. The next name is refused because a separator
        // would make it a path.
        QVERIFY(!a.SetName(QStringLiteral("B.txt")));
        QVERIFY(!a.SetName(QStringLiteral("x/y")));
        QCOMPARE(readFile(root.Child(QStringLiteral("B.txt"))), QByteArray("b"));
        // Only the case changes, from "a.txt" to "A.txt". That must not be mistaken for a taken
        // name, and the item itself follows to the new name.
        QVERIFY(a.SetName(QStringLiteral("A.txt")));
        QCOMPARE(a.Name(), u"A.txt"_qs);
        QCOMPARE(readFile(a), QByteArray("a"));
        QVERIFY(!root.Child(QStringLiteral("a.txt")).Exists());
    }

    // Paths name one entry as the file system tells entries apart.
    void samePlaces_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("one path") << "docs" << "docs" << true;
        QTest::newRow("written apart") << "docs/" << "./docs" << true;
        QTest::newRow("another case") << "docs" << "Docs" << false;
        QTest::newRow("missing, another case") << "gone" << "Gone" << false;
        QTest::newRow("a link and its folder") << "link" << "docs" << false;
        QTest::newRow("a file's second name") << "a.txt" << "hard.txt" << true;
        QTest::newRow("nothing") << "" << "" << true;
        QTest::newRow("nothing and a folder") << "" << "docs" << false;
    }
    void samePlaces()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QTemporaryDir tmp;
        // mkdir fails for an existing folder, so this line also demands a file system that tells
        // "docs" from "Docs"; the expected values rest on that.
        QVERIFY(QDir(tmp.path()).mkdir(u"docs"_qs) && QDir(tmp.path()).mkdir(u"Docs"_qs));
        QVERIFY(QFile::link(tmp.filePath(u"docs"_qs), tmp.filePath(u"link"_qs)));
        writeFile(tw::FolderItem(tmp.filePath(u"a.txt"_qs)), "a");
        // A hard link gives one file two equal names, so comparing the path texts could not find
        // them the same.
        QVERIFY(::link(QFile::encodeName(tmp.filePath(u"a.txt"_qs)).constData(),
                       QFile::encodeName(tmp.filePath(u"hard.txt"_qs)).constData()) == 0);
        // An empty path is passed on as it is; filePath() would turn it into the temporary
        // folder's own path and the "nothing" rows would test something else.
        const auto at = [&tmp](const QString& relative) { return relative.isEmpty() ? relative : tmp.filePath(relative); };
        QCOMPARE(tw::FolderItem::SamePlace(at(a), at(b)), same);
        // The answer must not depend on which path comes first.
        QCOMPARE(tw::FolderItem::SamePlace(at(b), at(a)), same);
    }

    void copiesKeepLinksAndReplaceNothing()
    {
        QTemporaryDir tmp;
        const tw::FolderItem root(tmp.path());
        const tw::FolderItem tree = root.Child(QStringLiteral("tree"));
        QVERIFY(tree.CreateAsFolder());
        writeFile(tree.Child(QStringLiteral("f")), "data");
        // The link is relative, and the copy will stand beside the original, so "../outside" leads
        // to the same folder from both. A copy that followed the link would hold a real folder
        // with "big" in it.
        QVERIFY(QFile::link(QStringLiteral("../outside"), tree.Child(QStringLiteral("up")).NativePath()));
        const tw::FolderItem outside = root.Child(QStringLiteral("outside"));
        QVERIFY(outside.CreateAsFolder());
        writeFile(outside.Child(QStringLiteral("big")), "not copied");

        QVERIFY(tree.CopyTo(root, QStringLiteral("tree Copy")));
        const tw::FolderItem copy = root.Child(QStringLiteral("tree Copy"));
        QCOMPARE(readFile(copy.Child(QStringLiteral("f"))), QByteArray("data"));
        QVERIFY(copy.Child(QStringLiteral("up")).IsAlias());
        QCOMPARE(QFile::symLinkTarget(copy.Child(QStringLiteral("up")).NativePath()), outside.NativePath());
        // A taken name, or a copy into the tree itself, copies nothing.
        QVERIFY(!tree.Child(QStringLiteral("f")).CopyTo(copy, QStringLiteral("f")));
        // Copying a tree into itself could go on finding its own output, so it must be refused
        // before "inner" is made.
        QVERIFY(!tree.CopyTo(tree, QStringLiteral("inner")));
        QVERIFY(!tree.Child(QStringLiteral("inner")).Exists());
    }

    void movesRefuseTakenNamesAndTheirOwnTree()
    {
        QTemporaryDir tmp;
        const tw::FolderItem root(tmp.path());
        const tw::FolderItem folder = root.Child(QStringLiteral("folder"));
        const tw::FolderItem inner = folder.Child(QStringLiteral("inner"));
        QVERIFY(folder.CreateAsFolder());
        QVERIFY(inner.CreateAsFolder());
        QVERIFY(!folder.MoveInto(folder));
        QVERIFY(!folder.MoveInto(inner));
        QVERIFY(inner.Exists());

        // Both files are named "f" and differ only in content, "new" and "old", so the bytes tell
        // which one survived.
        const tw::FolderItem file = root.Child(QStringLiteral("f"));
        writeFile(file, "new");
        writeFile(inner.Child(QStringLiteral("f")), "old");
        QVERIFY(!file.MoveInto(inner));
        QCOMPARE(readFile(inner.Child(QStringLiteral("f"))), QByteArray("old"));
        QVERIFY(file.Exists());
        // This succeeds because the other "f" lies in inner, not directly in folder. The const
        // item goes on naming the old place, which is why Exists() is false afterwards.
        QVERIFY(file.MoveInto(folder));
        QCOMPARE(readFile(folder.Child(QStringLiteral("f"))), QByteArray("new"));
        QVERIFY(!file.Exists());
    }

    void newTextFilesAreEmpty()
    {
        QTemporaryDir tmp;
        const tw::FolderItem file = tw::FolderItem(tmp.path()).Child(QStringLiteral("t.txt"));
        writeFile(file, "content");
        // The file already holds seven bytes, so creating it again has to empty it.
        QVERIFY(file.CreateTextFile());
        QCOMPARE(file.Length(), 0);
    }

private:
    // Opening with WriteOnly replaces earlier content, and the QFile closes on return, so the
    // bytes are in place for the caller. A failed QVERIFY here leaves only this helper: the test
    // is marked failed but its body goes on.
    static void writeFile(const tw::FolderItem& item, const QByteArray& bytes)
    {
        QFile file(item.NativePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray readFile(const tw::FolderItem& item)
    {
        QFile file(item.NativePath());
        // The marker text keeps a file that cannot be opened apart from an empty one, so a
        // comparison with expected bytes fails visibly.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
};

TW_TEST_GUILESS_MAIN(TestFolderItem)
#include "tst_folder_item.moc"
