#include "framework/gui/modal_driver.h"
#include "framework/gui/save_chooser.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "support/test_main.h"

// The chooser of where to save, as a user meets it in a folder that already
// holds the name proposed.
class TestSaveChooser : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    tw::FileDialogRequest request(const QString& name, bool savesFolder = false) const
    {
        tw::FileDialogRequest r;
        r.kind = tw::FileDialogRequest::Kind::Save;
        r.initial = tw::FolderItem(dir.path());
        r.name = name;
        r.savesFolder = savesFolder;
        return r;
    }
    static QString typed(const tw::SaveChooser& chooser)
    {
        const auto* field = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        return field ? field->text() : QStringLiteral("<no name field>");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder A")));
        QFile file(dir.filePath(QStringLiteral("a.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // The chooser asks before replacing a file unless its caller asks itself.
    void confirmsOverwriteUnlessTheCallerAsks_data()
    {
        QTest::addColumn<bool>("callerAsks");
        QTest::newRow("the chooser asks") << false;
        QTest::newRow("the caller asks") << true;
    }
    void confirmsOverwriteUnlessTheCallerAsks()
    {
        QFETCH(bool, callerAsks);
        tw::FileDialogRequest r = request(QStringLiteral("new.txt"));
        r.callerAsksToReplace = callerAsks;
        const tw::SaveChooser chooser(r);
        QCOMPARE(chooser.testOption(QFileDialog::DontConfirmOverwrite), callerAsks);
    }

    // It shows the folder asked for with the name proposed, whatever that
    // name already is there.
    void proposesTheNameInTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a new name") << QStringLiteral("new.txt");
        QTest::newRow("an existing file") << QStringLiteral("a.txt");
        QTest::newRow("an existing folder") << QStringLiteral("folder A");
        QTest::newRow("no name") << QString();
    }
    void proposesTheNameInTheFolder()
    {
        QFETCH(QString, name);
        const tw::SaveChooser chooser(request(name));
        QCOMPARE(chooser.directory().absolutePath(), QDir(dir.path()).absolutePath());
        QCOMPARE(typed(chooser), name);
    }

    // Saving a folder, the name of one that is there is the choice; saving a
    // file, such a name opens that folder, as Qt's chooser does.
    void aFolderNameIsChosenOnlyForAFolder_data()
    {
        QTest::addColumn<bool>("savesFolder");
        QTest::newRow("a folder is saved") << true;
        QTest::newRow("a file is saved") << false;
    }
    void aFolderNameIsChosenOnlyForAFolder()
    {
        QFETCH(bool, savesFolder);
        tw::SaveChooser chooser(request(QStringLiteral("folder A"), savesFolder));
        chooser.accept();
        const QString folder = QDir(dir.filePath(QStringLiteral("folder A"))).absolutePath();
        QCOMPARE(chooser.result() == QDialog::Accepted, savesFolder);
        if (savesFolder)
            QCOMPARE(chooser.selectedFiles(), QStringList{folder});
        else
            QCOMPARE(chooser.directory().absolutePath(), folder);
    }
};

TW_TEST_MAIN(TestSaveChooser)
#include "tst_save_chooser.moc"
