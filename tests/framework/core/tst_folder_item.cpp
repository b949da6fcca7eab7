#include "framework/core/folder_item.h"
#include "framework/core/exceptions.h"

#include <QtTest>

#include "support/test_main.h"

class TestFolderItem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nilItemThrowsOnUse()
    {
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
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) << false;
    }

    void childNamesStayInsideTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        const tw::FolderItem dir(QDir::tempPath());
        const tw::FolderItem child = dir.Child(name);
        QCOMPARE(!child.IsNull(), valid);
        if (valid)
            QCOMPARE(child.Parent(), dir);
    }

    void createLockAndRemove()
    {
        QTemporaryDir tmp;
        const tw::FolderItem folder = tw::FolderItem(tmp.path()).Child(QStringLiteral("made"));
        QVERIFY(!folder.Exists());
        QVERIFY(folder.CreateAsFolder());
        QVERIFY(folder.IsFolder());
        folder.SetLocked(true);
        QVERIFY(folder.Locked());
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
        QFile keep(target.NativePath() + QStringLiteral("/keep"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        const tw::FolderItem link = root.Child(QStringLiteral("link"));
        QVERIFY(QFile::link(target.NativePath(), link.NativePath()));
        QVERIFY(link.IsAlias());
        QVERIFY(link.Remove());
        QVERIFY(!link.Exists());
        QVERIFY(keep.exists());
    }
};

TW_TEST_GUILESS_MAIN(TestFolderItem)
#include "tst_folder_item.moc"
