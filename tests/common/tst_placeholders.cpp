/*
 * Checks how placeholders in the application's texts are replaced by values. tw::Fill() with one
 * value replaces the first %1, with two values the first %1 and the first %2, and tw::FillEvery()
 * replaces all %1. Each data function feeds the test of the same name, and QCOMPARE wants the
 * exact result. Many rows use the real text constants, so a change of their wording breaks these
 * rows too.
 */
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"

#include <QtTest>

#include "support/test_main.h"

class TestPlaceholders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("between apostrophes") << GenericStatus::kStatus_ConnectingToCustom() << "abc"
                                             << "Connecting to 'abc'...";
        QTest::newRow("empty value") << GenericStatus::kStatus_ConnectingToCustom() << ""
                                     << "Connecting to ''...";
        QTest::newRow("between double quotes") << GenericStatus::kStatus_LoadingCustom() << "a.txt"
                                               << "Loading \"a.txt\"...";
        QTest::newRow("where is") << Multilingua::kWhereIs() << "alice" << "Where is \"alice\"?";
        // An empty value still removes the placeholder, and the result is not trimmed: the blank
        // that followed %1 stays in front.
        QTest::newRow("leading blank left") << GenericStrings::kFileInfo() << "" << " Info";
        QTest::newRow("product name") << StandardMenus::kAppleAboutMenu() << "Tarnwell" << "About Tarnwell...";
        // A text without %1 comes back unchanged and the value is dropped; nothing is appended.
        QTest::newRow("no placeholder") << kCheckForUpdates::kCheckforUpdatesatLaunchComment() << "Tarnwell"
                                        << kCheckForUpdates::kCheckforUpdatesatLaunchComment();
        // This text holds %1 twice. The second one stays visible here, which is the difference
        // from FillEvery(), tested with the same text in everyOccurrence_data().
        QTest::newRow("first occurrence only") << kErrors::kError_DirectoryNotFound() << "/www"
                                               << "Impossible to access '/www' on this server. Either you are "
                                                  "not allowed to or '%1' doesn't exist.";
        // The value goes in as it is: its apostrophe is not doubled, and the %1 it brings along is
        // not taken for a placeholder.
        QTest::newRow("value is not escaped") << kAlerts::kAlert_DeleteFile() << "it's %1"
                                              << "Are you sure you want to delete the file 'it's %1'?";
    }

    void oneValue()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(tw::Fill(text, value), expected);
    }

    void twoValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value1");
        QTest::addColumn<QString>("value2");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rename") << kStatus::kStatus_RenamingTo() << "old" << "new" << "Renaming 'old' to 'new'...";
        QTest::newRow("move") << kAlerts::kAlert_MoveCopySelectedItem() << "a.txt" << "www/site"
                              << "Are you sure you want to move or copy 'a.txt' to 'www/site'?";
        // The order matters to callers: the first value is the version on offer, the second the
        // one in use.
        QTest::newRow("upgrade") << kCheckForUpdates::kFreeUpgradeAvailable() << "1.6" << "1.5.3"
                                 << "Version 1.6 is now available. You are using version 1.5.3. This is a free "
                                    "upgrade. Would you like to automatically download this update?";
        QTest::newRow("selected") << GenericStrings::kItemsofCountSelected() << "2" << "1,024"
                                  << "2 of 1,024 selected";
        // Each value is used once, so the second %1 and the second %2 remain.
        QTest::newRow("only the first of each") << "%1 %2 %1 %2" << "a" << "b" << "a b %1 %2";
        // The number picks the value, not the position in the text: %2 comes first here and still
        // gets "b".
        QTest::newRow("second before first") << "%2 then %1" << "a" << "b" << "b then a";
        QTest::newRow("second missing") << kAlerts::kAlert_DeleteFile() << "x" << "y"
                                        << "Are you sure you want to delete the file 'x'?";
        // QString::arg() would behave differently: it fills the lowest number present, so its
        // first value "x" would land in %2. Here "x" is dropped and "y" goes in.
        QTest::newRow("first missing") << "only %2" << "x" << "y" << "only y";
        QTest::newRow("neither") << kAlerts::kAlert_DeleteServer() << "x" << "y" << kAlerts::kAlert_DeleteServer();
        // A name that holds "%2" keeps it: values are not filled again.
        QTest::newRow("value holding %2") << kStatus::kStatus_RenamingTo() << "50%2" << "new"
                                          << "Renaming '50%2' to 'new'...";
        // The mirror case of the row above. Filling %2 first and then replacing every %1 would
        // turn '%1b' into 'ab'; the inserted value must stay untouched.
        QTest::newRow("value holding %1") << kStatus::kStatus_RenamingTo() << "a" << "%1b"
                                          << "Renaming 'a' to '%1b'...";
    }

    void twoValues()
    {
        QFETCH(QString, text);
        QFETCH(QString, value1);
        QFETCH(QString, value2);
        QFETCH(QString, expected);
        QCOMPARE(tw::Fill(text, value1, value2), expected);
    }

    void everyOccurrence_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("directory not found")
            << kErrors::kError_DirectoryNotFound() << "/www"
            << "Impossible to access '/www' on this server. Either you are not allowed to or '/www' doesn't exist.";
        // The value is the placeholder itself, so the text must come out as it went in. A search
        // that started again from the beginning after each replacement would find the inserted %1
        // again and never end.
        QTest::newRow("value holding %1") << kErrors::kError_DirectoryNotFound() << "%1"
                                          << kErrors::kError_DirectoryNotFound();
        QTest::newRow("missing") << kAlerts::kAlert_DeleteServer() << "x" << kAlerts::kAlert_DeleteServer();
    }

    void everyOccurrence()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(tw::FillEvery(text, value), expected);
    }
};

TW_TEST_GUILESS_MAIN(TestPlaceholders)
#include "tst_placeholders.moc"
