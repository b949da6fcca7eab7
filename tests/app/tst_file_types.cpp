/*
 * Follows the two shared file types across FileTypeSet_Init(): the getters give null before it and
 * the same registered objects on each call after it, with fixed names, extensions and type codes.
 */
#include "app/file_types.h"

#include <QtTest>

#include "support/test_main.h"

class TestFileTypes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theSetIsMadeOnceAndRegistered()
    {
        // These checks need a process in which FileTypeSet_Init() has not run yet, so a case that
        // calls it must not be placed before this one.
        QVERIFY(!FileTypeSet_Any());
        QVERIFY(!FileTypeSet_Folder());
        // The joined description is there before the objects are, so it cannot be read from them.
        QCOMPARE(FileTypeSet_All(), QStringLiteral("special/any;special/folder"));

        FileTypeSet_Init();
        const auto any = FileTypeSet_Any();
        const auto folder = FileTypeSet_Folder();
        QVERIFY(any && folder);
        QCOMPARE(FileTypeSet_Any(), any);
        QCOMPARE(FileTypeSet_Folder(), folder);
        QVERIFY(any->Registered());
        QVERIFY(folder->Registered());

        QCOMPARE(any->Name, QStringLiteral("special/any"));
        QCOMPARE(any->Extensions, QStringLiteral(".*"));
        QCOMPARE(any->MacType, QStringLiteral("????"));
        QCOMPARE(any->UTI, QStringLiteral("public.data"));
        QVERIFY(any->Imported);
        QCOMPARE(folder->Name, QStringLiteral("special/folder"));
        QVERIFY(folder->Extensions.isEmpty());
        QCOMPARE(folder->MacType, QStringLiteral("fold"));
        QVERIFY(folder->UTI.isEmpty());
        QVERIFY(folder->Imported);
        QCOMPARE(any->ToString() + u';' + folder->ToString(), FileTypeSet_All());
    }
};

TW_TEST_GUILESS_MAIN(TestFileTypes)
#include "tst_file_types.moc"
