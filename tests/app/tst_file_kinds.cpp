/*
 * Exercises the application object's picture and text checks on file names. Each case gets a new
 * FreshApp with its preferences loaded, and some cases then overwrite an extension list before
 * asking. Items are children of the temporary folder, and just one case creates anything there,
 * because the answer comes from the name. The error log is watched as well: it stays empty for the
 * named items of the main table and gains a line for each null item.
 */
#include "app/fresh_app.h"

#include <QtTest>

#include "support/test_main.h"

class TestFileKinds : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        fresh_ = std::make_unique<FreshApp>();
        // Loading fills the extension lists. They are empty until then, and a row such as
        // "a.b.txt" would answer false.
        fresh_->app->Prefs_Load();
    }
    // A second application object cannot be made while one lives, and make_unique in init() runs
    // before the old pointer is replaced, so the old one has to go here.
    void cleanup() { fresh_.reset(); }

    void kindByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("text");
        QTest::newRow("picture in capitals") << "photo.JPG" << true << false;
        QTest::newRow("tiff") << "scan.tiff" << true << false;
        QTest::newRow("tif") << "scan.tif" << true << false;
        // "if" is a part of "tif" but no entry of its own, so a plain substring search in the list
        // would give the wrong answer.
        QTest::newRow("letters inside entries") << "scan.if" << false << false;
        QTest::newRow("last extension counts") << "archive.tar.gz" << false << false;
        QTest::newRow("two points") << "a.b.txt" << false << true;
        QTest::newRow("text in mixed case") << "Notes.TxT" << false << true;
        QTest::newRow("no extension") << "README" << false << true;
        QTest::newRow("hidden file") << ".htaccess" << false << true;
        QTest::newRow("trailing point") << "notes." << false << false;
        QTest::newRow("picture then text") << "image.png.txt" << false << true;
        QTest::newRow("unknown") << "program.exe" << false << false;
        QTest::newRow("blank before extension") << "file. txt" << false << false;
        // Commas separate the entries, so an extension that holds one must not match across two
        // neighbours.
        QTest::newRow("comma in extension") << "a.log,logfile" << false << false;
        QTest::newRow("comma in picture extension") << "a.png,gif" << false << false;
    }

    void kindByName()
    {
        QFETCH(QString, name);
        QFETCH(bool, picture);
        QFETCH(bool, text);
        // The name alone decides: nothing needs to exist there.
        const tw::FolderItem item = fresh_->app->Folder_Temporary.Child(name);
        QCOMPARE(fresh_->app->File_IsaPicture(item), picture);
        QCOMPARE(fresh_->app->File_IsaTextFile(item), text);
        QVERIFY(fresh_->errorLogLines().isEmpty());
    }

    void folderNamedLikeAPicture()
    {
        const tw::FolderItem folder = fresh_->app->Folder_Temporary.Child(QStringLiteral("holiday.png"));
        QVERIFY(folder.CreateAsFolder());
        // An existing directory is judged by its name too: true does not mean that there is a file
        // to read.
        QVERIFY(fresh_->app->File_IsaPicture(folder));
    }

    void listsAreComparedAsWritten_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("text");
        QTest::newRow("empty list, extension") << "" << "a.txt" << false;
        QTest::newRow("empty list, no extension") << "" << "Makefile" << true;
        // The blank stays part of the second entry: " log" is not equal to "log".
        QTest::newRow("blank after comma") << "txt, log" << "a.log" << false;
        QTest::newRow("entry before the blank") << "txt, log" << "a.txt" << true;
        QTest::newRow("entry in capitals") << "TXT,LOG" << "a.log" << true;
        QTest::newRow("single entry") << "md" << "readme.md" << true;
    }

    void listsAreComparedAsWritten()
    {
        QFETCH(QString, list);
        QFETCH(QString, name);
        QFETCH(bool, text);
        fresh_->app->Prefs_TextFile_Ext = list;
        QCOMPARE(fresh_->app->File_IsaTextFile(fresh_->app->Folder_Temporary.Child(name)), text);
    }

    void emptyPictureList()
    {
        fresh_->app->Prefs_ImageFile_Ext.clear();
        QVERIFY(!fresh_->app->File_IsaPicture(fresh_->app->Folder_Temporary.Child(QStringLiteral("a.png"))));
    }

    void missingItemIsLoggedAndAnswersFalse()
    {
        // The nil failure is caught inside the method. The caller sees false, and the log gets one
        // line per call, in call order.
        QVERIFY(!fresh_->app->File_IsaPicture(tw::FolderItem()));
        QVERIFY(!fresh_->app->File_IsaTextFile(tw::FolderItem()));
        const QStringList lines = fresh_->errorLogLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].endsWith(u" [Main] File_IsaPicture (method) - Nil Object Exception"));
        QVERIFY(lines[1].endsWith(u" [Main] File_IsaTextFile (method) - Nil Object Exception"));
    }

private:
    std::unique_ptr<FreshApp> fresh_;
};

TW_TEST_MAIN(TestFileKinds)
#include "tst_file_kinds.moc"
