/*
 * Each pair of functions is tied by column names: one declares them in a test's data function, the
 * other looks up the current row's values by them, so a rename must reach both.
 */
#pragma once

#include "engine/data/ftp_directory_item_parser.h"

#include <QtTest>

// The columns of a listing line's table of expected readings, and their
// comparison with what the reader made of the line.
namespace listed_entry {

inline void UnixColumns()
{
    // Rows stream their values in the order of these calls.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("link");
    QTest::addColumn<qulonglong>("size");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("permissions");
    QTest::addColumn<qlonglong>("links");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QDateTime>("date");
}

inline void CompareUnix(const FTP_DirectoryItemPtr& e)
{
    // A null entry returns from this helper before the dereferences below, but not from the
    // calling test.
    QVERIFY(e);
    QTEST(e->Name, "name");
    QTEST(e->Link, "link");
    // QTEST fetches the column as its first argument's type, so the cast must match addColumn's.
    QTEST(qulonglong(e->Size), "size");
    QTEST(e->Folder, "folder");
    QTEST(e->Linked, "linked");
    QTEST(e->Permissions, "permissions");
    QTEST(qlonglong(e->Links), "links");
    QTEST(e->Owner, "owner");
    QTEST(e->Group, "group");
    QTEST(e->ModificationDate, "date");
}

inline void DosColumns()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qulonglong>("size");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QDateTime>("date");
}

// Compares four fields; the entry's others go unchecked.
inline void CompareDos(const FTP_DirectoryItemPtr& e)
{
    QVERIFY(e);
    QTEST(e->Name, "name");
    QTEST(qulonglong(e->Size), "size");
    QTEST(e->Folder, "folder");
    QTEST(e->ModificationDate, "date");
}

} // namespace listed_entry
