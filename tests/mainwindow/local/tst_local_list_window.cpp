#include "local_tree_fixture.h"

#include "mainwindow/layout/list_rename_keys.h"

#include "app/main.h"
#include "common/texts/localized_texts.h"
#include "dialogs/name_prompt.h"
#include "framework/gui/file_icon_source.h"
#include "framework/gui/launcher.h"
#include "startup/resources/resource_accessors.h"
#include "support/message_box_picture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

// Files handed to the system, written down instead of opened.
class TstLocalListLauncher final : public tw::Launcher {
public:
    bool OpenUrl(const QUrl& url) override
    {
        opened << url.toString();
        return true;
    }
    bool OpenFile(const QString& path) override
    {
        opened << path;
        return true;
    }
    QStringList opened;

private:
    tw::ScopedService<tw::Launcher> use_{*this};
};

// The system's file icons as one plain picture, recording the names asked about.
class TstLocalListIcons final : public tw::FileIconSource {
public:
    std::optional<tw::Picture> IconOf(const tw::FolderItem& file, int size, int) override
    {
        asked << file.Name();
        QPixmap icon(size, size);
        icon.fill(Qt::darkCyan);
        return tw::Picture(icon);
    }
    QStringList asked;

private:
    tw::ScopedService<tw::FileIconSource> use_{*this};
};

using TstLocalAnswer = std::optional<QString>;

const QString kTstLocalUndone = u"\n\nThis action cannot be undone."_qs;

} // namespace

Q_DECLARE_METATYPE(TstLocalAnswer)

class TstLocalListWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<tw::test::ScriptedModal> modal;
    std::unique_ptr<LocalTreeFixture> f;
    std::unique_ptr<TstLocalListLauncher> launcher;

    // Answers the next name prompt with text (nothing: its close box).
    void answerPrompt(const TstLocalAnswer& text)
    {
        modal->OnDialog<NamePrompt>([text](NamePrompt& prompt) {
            if (text) {
                prompt.AnswerField()->SetText(*text);
                prompt.PB_Ok_Pressed(prompt.PB_Ok().get());
            } else {
                prompt.Close();
            }
        });
    }
    void answerWarning(int answer, QString* shown = nullptr)
    {
        modal->OnMsgBox([answer, shown](const QString& text, int, const QString& title) {
            if (shown)
                *shown = title + u'|' + text;
            return answer;
        });
    }

private slots:
    void init()
    {
        modal = std::make_unique<tw::test::ScriptedModal>();
        f = std::make_unique<LocalTreeFixture>();
        launcher = std::make_unique<TstLocalListLauncher>();
        App().Prefs_FileLocalListHiddenFilesVisible = 0;
        App().Prefs_FileLocalListFavorites.clear();
        if (!App().SpecialFolder_UserHome)
            App().SpecialFolder_UserHome = tw::FolderItem(QDir::homePath());
        f->list().SetSortingColumn(0);
        f->list().SetColumnSortDirectionAt(0, 1);
    }
    void cleanup()
    {
        QVERIFY2(modal->Consumed(), qPrintable(modal->Unexpected().join(u", ")));
        launcher.reset();
        f.reset();
        modal.reset();
    }

    void rowsShowKindsAndLeaveItemsOut_data()
    {
        QTest::addColumn<qint64>("hiddenShown");
        QTest::addColumn<QStringList>("rows");
        const QStringList always{u"a.txt"_qs, u"dead"_qs, u"exe"_qs, u"ln"_qs, u"SETUP.EXE"_qs, u"sp"_qs,
                                 u"x.exe "_qs};
        QTest::newRow("hidden left out") << qint64(0) << always;
        QStringList shown = always;
        shown.prepend(u".profile"_qs);
        QTest::newRow("hidden shown") << qint64(1) << shown;
    }

    void rowsShowKindsAndLeaveItemsOut()
    {
        QFETCH(qint64, hiddenShown);
        QFETCH(QStringList, rows);
        App().Prefs_FileLocalListHiddenFilesVisible = hiddenShown;
        f->file(u"a.txt"_qs, 1700);
        f->file(u"SETUP.EXE"_qs);
        f->file(u"x.exe "_qs);
        f->file(u"exe"_qs);
        f->file(u".profile"_qs);
        f->file(u".DS_Store"_qs);
        f->folder(u" sp "_qs);
        f->link(f->path(u" sp "_qs), u"ln"_qs);
        f->link(u"missing"_qs, u"dead"_qs);
        QVERIFY(f->showTree());
        QCOMPARE(f->names(), rows);
        const auto kind = [&](const QString& name) { return f->list().Cell(f->rowOf(name), 3); };
        const auto size = [&](const QString& name) { return f->list().Cell(f->rowOf(name), 2); };
        QCOMPARE(kind(u"sp"_qs), u"Folder"_qs);
        QCOMPARE(kind(u"ln"_qs), u"Alias"_qs);
        QCOMPARE(kind(u"dead"_qs), u"Alias"_qs);
        QCOMPARE(kind(u"a.txt"_qs), u"File"_qs);
        QCOMPARE(size(u"sp"_qs), u"--"_qs);
        QCOMPARE(size(u"ln"_qs), u"--"_qs);
        QCOMPARE(size(u"a.txt"_qs), u"2 KB"_qs);
        for (const QString& exe : {u"SETUP.EXE"_qs, u"x.exe "_qs, u"exe"_qs})
            QCOMPARE(f->list().RowPicture(f->rowOf(exe)), *Icon_Exe_File());
        QVERIFY(f->list().RowPicture(f->rowOf(u"a.txt"_qs)) != *Icon_Exe_File());
        // A dangling link has no date and shows none.
        QCOMPARE(f->list().Cell(f->rowOf(u"dead"_qs), 1), QString());
        QVERIFY(f->list().Cell(f->rowOf(u"a.txt"_qs), 1).contains(u"Today, "_qs));
        QCOMPARE(f->list().CellTagAs<tw::FolderItem>(f->rowOf(u"sp"_qs), 0).Name(), u" sp "_qs);
        QCOMPARE(f->w().ST_Items_Local()->Text(), QStringLiteral("%1 items").arg(rows.size()));
    }

    // Files without an extension are one kind: the system is asked about one
    // of them at most (none when an earlier test of this run asked), and
    // they all show its icon.
    void filesWithoutAnExtension_shareOneIcon()
    {
        TstLocalListIcons icons;
        const QStringList plain{u"configure"_qs, u"LICENSE"_qs, u"Makefile"_qs, u"README"_qs};
        for (const QString& name : plain)
            f->file(name, 10);
        QVERIFY(f->showTree());
        QCOMPARE(f->names(), plain);
        QVERIFY2(icons.asked.size() <= 1, qPrintable(icons.asked.join(u", ")));
        const tw::Picture shown = f->list().RowPicture(0);
        QVERIFY(!shown.IsNull());
        for (int row = 1; row < plain.size(); ++row)
            QVERIFY2(f->list().RowPicture(row) == shown, qPrintable(plain[row]));
    }

    void sortsByEachColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("name") << 0 << 1 << QStringList{u"a"_qs, u"B"_qs, u"c"_qs, u"dir"_qs, u"link"_qs};
        QTest::newRow("name descending") << 0 << -1 << QStringList{u"link"_qs, u"dir"_qs, u"c"_qs, u"B"_qs, u"a"_qs};
        // The dangling link has no date: it sorts first.
        QTest::newRow("date") << 1 << 1 << QStringList{u"link"_qs, u"c"_qs, u"a"_qs, u"B"_qs, u"dir"_qs};
        QTest::newRow("size") << 2 << 1 << QStringList{u"link"_qs, u"B"_qs, u"c"_qs, u"a"_qs, u"dir"_qs};
        // Rows of equal keys keep no particular order: the kinds tell.
        QTest::newRow("kind") << 3 << 1 << QStringList{u"Alias"_qs, u"File"_qs, u"File"_qs, u"File"_qs, u"Folder"_qs};
        QTest::newRow("kind descending")
            << 3 << -1 << QStringList{u"Folder"_qs, u"File"_qs, u"File"_qs, u"File"_qs, u"Alias"_qs};
    }

    void sortsByEachColumn()
    {
        QFETCH(int, column);
        QFETCH(int, direction);
        QFETCH(QStringList, order);
        const QDateTime now = QDateTime::currentDateTime();
        f->file(u"a"_qs, 300, now.addDays(-3));
        f->file(u"B"_qs, 100, now.addDays(-2));
        f->file(u"c"_qs, 200, now.addDays(-4));
        f->folder(u"dir"_qs);
        for (int i = 0; i < 40; ++i)
            f->file(QStringLiteral("dir/%1").arg(i));
        f->link(u"gone"_qs, u"link"_qs);
        f->list().SetSortingColumn(column);
        f->list().SetColumnSortDirectionAt(column, direction);
        QVERIFY(f->showTree());
        // The folder's own length and date: a fresh folder is the newest and, on
        // the usual file systems, holds its 40 names in more than 300 bytes.
        if (column == 2 && QFileInfo(f->path(u"dir"_qs)).size() <= 300)
            QSKIP("this file system reports small folder sizes");
        QCOMPARE(f->names(column == 3 ? 3 : 0), order);
    }

    void pathBarTabsAndHistory()
    {
        f->folder(u"x/y"_qs);
        QVERIFY(f->show(f->path(u"x"_qs)));
        QVERIFY(f->show(f->path(u"x/y"_qs)));
        const cNavBar& bar = *f->w().NavBar_Local();
        QCOMPARE(bar.Tab.first()[0], u"/"_qs);
        QCOMPARE(bar.Tab.last()[0], u"y"_qs);
        QCOMPARE(bar.Tab.last()[1], f->path(u"x/y/"_qs));
        QVERIFY(bar.BackButtonEnabled());
        QVERIFY(!bar.ForwardButtonEnabled());

        // A tab press shows its folder; back and forward walk the history.
        const qint64 xTab = bar.Count() - 1;
        f->w().NavBar_Local()->Events.Action(xTab, bar.Tab[xTab][0], bar.Tab[xTab][1], QVariant(), true);
        QCOMPARE(f->w().Status_CurrentPath_Local, f->path(u"x/"_qs));
        f->w().NavBar_Local()->Events.Back();
        f->w().NavBar_Local()->Events.Back();
        QCOMPARE(f->w().Status_CurrentPath_Local, f->path(u"x"_qs));
        QCOMPARE(f->names(), QStringList{u"y"_qs});
        // Nowhere before the first place: nothing happens.
        f->w().NavigationHistory_Local->Pointer = 0;
        f->w().NavBar_Local()->Events.Back();
        QCOMPARE(f->w().Status_CurrentPath_Local, f->path(u"x"_qs));

        // A folder deleted meanwhile: the current folder is shown again.
        QVERIFY(f->show(f->path(u"gone"_qs)));
        QCOMPARE(f->w().Status_CurrentPath_Local, f->path(u"x"_qs));

        // While a download runs with its bar shown the path bar does nothing.
        f->w().Status_CurrentProcess = 0;
        f->w().Status_Idle = false;
        f->w().NavBar_Local()->Events.Action(0, u"/"_qs, u"/"_qs, QVariant(), true);
        QCOMPARE(f->w().Status_CurrentPath_Local, f->path(u"x"_qs));
        f->w().Status_CurrentProcess = -1;
        f->w().Status_Idle = true;
    }

    void doubleClickOpensFoldersAndFiles()
    {
        QVERIFY(f->window.show());
        f->folder(u"sub"_qs);
        f->folder(u"target"_qs);
        f->link(f->path(u"target"_qs), u"tl"_qs);
        f->file(u"doc.txt"_qs, 3);
        f->file(u"run.sh"_qs);
        QFile::setPermissions(f->path(u"run.sh"_qs), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(f->showTree());
        tw::ListBox& list = f->list();
        const auto doubleClick = [&](const QString& name) {
            const int row = f->rowOf(name);
            list.SetListIndex(row);
            const QRect cell = list.visualRect(list.model()->index(row, 0));
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
            tw::test::settle();
        };
        doubleClick(u"doc.txt"_qs);
        QCOMPARE(launcher->opened, QStringList{f->path(u"doc.txt"_qs)});
        // A file that could run is never started: its folder is shown.
        doubleClick(u"run.sh"_qs);
        QCOMPARE(launcher->opened.last(), f->path());
        doubleClick(u"tl"_qs);
        QCOMPARE(f->w().Status_CurrentPath_Local, f->path(u"tl"_qs));
        QVERIFY(f->showTree());
        doubleClick(u"sub"_qs);
        QCOMPARE(f->w().Status_CurrentPath_Local, f->path(u"sub"_qs));
    }

    void deleteMovesToTheTrashInOrder_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("question");
        // Groups in their order; within one, the folder's own order of entries.
        QTest::addColumn<QStringList>("order");
        QTest::newRow("folder inside out")
            << QStringList{u"A"_qs} << u"Are you sure you want to delete the folder 'A'?"_qs
            << QStringList{u"A/B/g A/f"_qs, u"A/B"_qs, u"A"_qs};
        QTest::newRow("files before folders")
            << QStringList{u"x"_qs, u"y"_qs, u"zF"_qs} << u"Are you sure you want to delete the selected items?"_qs
            << QStringList{u"zF/z"_qs, u"y"_qs, u"x"_qs, u"zF"_qs};
        QTest::newRow("a link goes alone") << QStringList{u"L"_qs} << u"Are you sure you want to delete the file 'L'?"_qs
                                           << QStringList{u"L"_qs};
    }

    void deleteMovesToTheTrashInOrder()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, question);
        QFETCH(QStringList, order);
        f->folder(u"A/B"_qs);
        f->file(u"A/f"_qs);
        f->file(u"A/B/g"_qs);
        f->file(u"x"_qs);
        f->file(u"y"_qs);
        f->folder(u"zF"_qs);
        f->file(u"zF/z"_qs);
        f->folder(u"outside/keep"_qs);
        f->file(u"outside/keep/k"_qs, 4);
        f->link(f->path(u"outside"_qs), u"L"_qs);
        QVERIFY(f->showTree());
        f->select(selected);
        QString shown;
        answerWarning(tw::msgbox::AnswerOK, &shown);
        QVERIFY(f->w().LB_Files_Local_KeyDown(&f->list(), QChar(127)));
        QCOMPARE(shown, u"Warning|"_qs + question + kTstLocalUndone);
        QStringList trashed;
        for (const tw::FolderItem& item : f->w().LocalFileDeletion)
            trashed.append(item.NativePath().mid(f->path().size() + 1));
        QStringList groups;
        qsizetype at = 0;
        for (const QString& group : order) {
            QStringList expected = group.split(u' ');
            QStringList got = trashed.mid(at, expected.size());
            expected.sort();
            got.sort();
            groups.append(got.join(u' ') == expected.join(u' ') ? group : got.join(u' '));
            at += expected.size();
        }
        QCOMPARE(groups, order);
        QCOMPARE(trashed.size(), at);
        for (const QString& name : selected)
            QVERIFY(!f->exists(name));
        QCOMPARE(QFileInfo(f->path(u"outside/keep/k"_qs)).size(), 4);
        QCOMPARE(f->rowOf(selected.first()), -1);
    }

    void deleteCancelledChangesNothing()
    {
        f->file(u"x"_qs);
        QVERIFY(f->showTree());
        f->select({u"x"_qs});
        answerWarning(tw::msgbox::AnswerCancel);
        QVERIFY(f->w().LB_Files_Local_KeyDown(&f->list(), QChar(8)));
        QVERIFY(f->exists(u"x"_qs));
        // With no row selected the keys do nothing.
        f->list().DeselectAllRows();
        QVERIFY(!f->w().LB_Files_Local_KeyDown(&f->list(), QChar(127)));
    }

    void newFoldersAndFiles_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<TstLocalAnswer>("answer");
        QTest::addColumn<int>("replace"); // 0 not asked
        QTest::addColumn<QString>("made");
        QTest::addColumn<qint64>("length"); // of the file made, -1 none
        QTest::newRow("folder with a slash") << true << TstLocalAnswer(u"a/b"_qs) << 0 << u"a b"_qs << qint64(-1);
        QTest::newRow("blanks") << true << TstLocalAnswer(u"   "_qs) << 0 << QString() << qint64(-1);
        QTest::newRow("dot dot") << true << TstLocalAnswer(u".."_qs) << 0 << QString() << qint64(-1);
        QTest::newRow("close box") << false << TstLocalAnswer() << 0 << QString() << qint64(-1);
        QTest::newRow("file") << false << TstLocalAnswer(u"n.txt"_qs) << 0 << u"n.txt"_qs << qint64(0);
        QTest::newRow("existing file, Cancel")
            << false << TstLocalAnswer(u"full.txt"_qs) << tw::msgbox::AnswerCancel << u"full.txt"_qs << qint64(5);
        QTest::newRow("existing file, OK")
            << false << TstLocalAnswer(u"full.txt"_qs) << tw::msgbox::AnswerOK << u"full.txt"_qs << qint64(0);
        QTest::newRow("file over a folder")
            << false << TstLocalAnswer(u"dir"_qs) << tw::msgbox::AnswerOK << u"dir/inside"_qs << qint64(2);
        QTest::newRow("existing folder kept")
            << true << TstLocalAnswer(u"dir"_qs) << tw::msgbox::AnswerOK << u"dir/inside"_qs << qint64(2);
    }

    void newFoldersAndFiles()
    {
        QFETCH(bool, folder);
        QFETCH(TstLocalAnswer, answer);
        QFETCH(int, replace);
        QFETCH(QString, made);
        QFETCH(qint64, length);
        f->file(u"full.txt"_qs, 5);
        f->folder(u"dir"_qs);
        f->file(u"dir/inside"_qs, 2);
        QVERIFY(f->showTree());
        const int before = f->list().RowCount();
        answerPrompt(answer);
        if (replace != 0)
            answerWarning(replace);
        if (folder)
            f->w().Local_File_NewFolder(&f->list());
        else
            f->w().Local_File_NewFile(&f->list());
        if (made.isEmpty()) {
            QCOMPARE(f->list().RowCount(), before);
            return;
        }
        QVERIFY(f->exists(made));
        if (length >= 0)
            QCOMPARE(QFileInfo(f->path(made)).size(), length);
        else
            QVERIFY(QFileInfo(f->path(made)).isDir());
        QVERIFY(f->rowOf(made.section(u'/', 0, 0)) >= 0);
    }

    void renameInPlace_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<QStringList>("onDisk");
        QTest::newRow("free name") << "c.txt" << "c.txt" << QString() << QStringList{u"b.txt"_qs, u"c.txt"_qs};
        QTest::newRow("taken name refused") << "b.txt" << "a.txt" << "File 'b.txt' already exists. Please choose another name."
                                            << QStringList{u"a.txt"_qs, u"b.txt"_qs};
        QTest::newRow("case only") << "A.txt" << "A.txt" << QString() << QStringList{u"A.txt"_qs, u"b.txt"_qs};
        QTest::newRow("no single entry") << ".." << "a.txt" << QString() << QStringList{u"a.txt"_qs, u"b.txt"_qs};
    }

    // Return ends the edit cleanly: the row keeps its picture, its selection
    // and the focus.
    void renameInPlace()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, alert);
        QFETCH(QStringList, onDisk);
        QTest::failOnWarning(QRegularExpression(u"commitData"_qs));
        QVERIFY(f->window.show());
        f->file(u"a.txt"_qs, 1);
        f->file(u"b.txt"_qs, 2);
        QVERIFY(f->showTree());
        tw::ListBox& list = f->list();
        list.setFocus();
        f->select({u"a.txt"_qs});
        tw::test::settle();
        QVERIFY(bool(list.RowPicture(0)));
        const TstRowLook before = TstRowLookOf(list, 0);
        QString asked;
        if (!alert.isEmpty())
            answerWarning(tw::msgbox::AnswerOK, &asked);
        QVERIFY(TstRenameByKeys(list, typed));
        QTRY_VERIFY(!list.IsEditing());
        tw::test::settle();
        QCOMPARE(list.Cell(0, 0), shown);
        if (!alert.isEmpty())
            QCOMPARE(asked, u"Warning|"_qs + alert);
        QStringList files = QDir(f->path()).entryList(QDir::Files);
        files.sort();
        QCOMPARE(files, onDisk);
        QCOMPARE(QApplication::focusWidget(), &list);
        QVERIFY(list.Selected(0));
        QVERIFY(TstRowLookOf(list, 0) == before);
        if (QTest::currentDataTag() == QByteArrayView("free name"))
            QVERIFY(f->window.savePicture(u"local-list-renamed"_qs));
    }

    // Names that differ in case only are two entries here: a rename onto
    // the other one's name is refused as taken, and both stay as they were.
    void renameOntoTheOtherCaseOfATakenName()
    {
        QVERIFY(f->window.show());
        f->file(u"a.txt"_qs, 1);
        f->file(u"A.txt"_qs, 2);
        QVERIFY(f->showTree());
        tw::ListBox& list = f->list();
        list.setFocus();
        f->select({u"a.txt"_qs});
        const int row = f->rowOf(u"a.txt"_qs);
        list.SetListIndex(row);
        tw::test::settle();
        QString asked;
        answerWarning(tw::msgbox::AnswerOK, &asked);
        QVERIFY(TstRenameByKeys(list, u"A.txt"_qs));
        QTRY_VERIFY(!list.IsEditing());
        tw::test::settle();
        QCOMPARE(asked, u"Warning|File 'A.txt' already exists. Please choose another name."_qs);
        QCOMPARE(list.Cell(row, 0), u"a.txt"_qs);
        QCOMPARE(QFileInfo(f->path(u"a.txt"_qs)).size(), 1);
        QCOMPARE(QFileInfo(f->path(u"A.txt"_qs)).size(), 2);
    }

    void escapeRenamesNothing()
    {
        QVERIFY(f->window.show());
        f->file(u"a.txt"_qs);
        QVERIFY(f->showTree());
        tw::ListBox& list = f->list();
        list.setFocus();
        f->select({u"a.txt"_qs});
        QTest::keyClick(&list, Qt::Key_Return);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, u"z.txt"_qs);
        QTest::keyClick(editor, Qt::Key_Escape);
        tw::test::settle();
        QCOMPARE(list.Cell(0, 0), u"a.txt"_qs);
        QVERIFY(f->exists(u"a.txt"_qs));
        QVERIFY(!f->exists(u"z.txt"_qs));
    }

    void duplicateNamesCopies_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("made");
        QTest::newRow("counter carries over")
            << QStringList{u"a.txt"_qs, u"b.txt"_qs, u"a Copy.txt"_qs, u"b Copy.txt"_qs}
            << QStringList{u"a.txt"_qs, u"b.txt"_qs} << QStringList{u"a Copy 1.txt"_qs, u"b Copy 2.txt"_qs};
        QTest::newRow("no extension") << QStringList{u"notes"_qs} << QStringList{u"notes"_qs}
                                      << QStringList{u"notes Copy"_qs};
        QTest::newRow("last word no number") << QStringList{u"report Copy x.txt"_qs}
                                             << QStringList{u"report Copy x.txt"_qs}
                                             << QStringList{u"report Copy x Copy.txt"_qs};
    }

    void duplicateNamesCopies()
    {
        QFETCH(QStringList, present);
        QFETCH(QStringList, selected);
        QFETCH(QStringList, made);
        for (const QString& name : present)
            f->file(name, 3);
        QVERIFY(f->showTree());
        f->select(selected);
        f->w().Local_File_Duplicate(&f->list());
        for (const QString& name : made) {
            QCOMPARE(QFileInfo(f->path(name)).size(), 3);
            QVERIFY(f->rowOf(name) >= 0);
        }
    }

    void duplicateCopiesAFolderWithItsLink()
    {
        f->folder(u"outside"_qs);
        f->file(u"outside/big"_qs, 10);
        f->folder(u"tree"_qs);
        f->file(u"tree/f"_qs, 1);
        f->link(u"../outside"_qs, u"tree/up"_qs);
        QVERIFY(f->showTree());
        f->select({u"tree"_qs});
        f->w().Local_File_Duplicate(&f->list());
        QVERIFY(QFileInfo(f->path(u"tree Copy/up"_qs)).isSymLink());
        QCOMPARE(QFileInfo(f->path(u"tree Copy/f"_qs)).size(), 1);
        QVERIFY(!QFileInfo(f->path(u"tree Copy/up/big"_qs)).isSymLink());
        QCOMPARE(QDir(f->path(u"outside"_qs)).entryList(QDir::Files), QStringList{u"big"_qs});
    }

    void moveToAChosenFolder_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("destination"); // empty: cancelled
        QTest::addColumn<QStringList>("rowsLeft");
        QTest::addColumn<QStringList>("moved");
        const QStringList all{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"dest"_qs, u"taken"_qs};
        QTest::newRow("cancelled") << QStringList{u"a"_qs} << QString() << all << QStringList();
        QTest::newRow("three rows")
            << QStringList{u"a"_qs, u"b"_qs, u"c"_qs} << u"dest"_qs
            << QStringList{u"d"_qs, u"dest"_qs, u"taken"_qs} << QStringList{u"a"_qs, u"b"_qs, u"c"_qs};
        QTest::newRow("into its own subfolder")
            << QStringList{u"dest"_qs} << u"dest/inner"_qs << all << QStringList();
        QTest::newRow("a failure keeps its row")
            << QStringList{u"a"_qs, u"taken"_qs} << u"dest"_qs
            << QStringList{u"b"_qs, u"c"_qs, u"d"_qs, u"dest"_qs, u"taken"_qs} << QStringList{u"a"_qs};
    }

    void moveToAChosenFolder()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, destination);
        QFETCH(QStringList, rowsLeft);
        QFETCH(QStringList, moved);
        for (const QString& name : {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"taken"_qs})
            f->file(name, 1);
        f->folder(u"dest/inner"_qs);
        f->file(u"dest/taken"_qs, 7);
        QVERIFY(f->showTree());
        f->select(selected);
        tw::FileDialogRequest asked;
        const QString target = destination.isEmpty() ? QString() : f->path(destination);
        modal->OnFileDialog([&](const tw::FileDialogRequest& request) -> std::optional<tw::FolderItem> {
            asked = request;
            return target.isEmpty() ? std::nullopt : std::optional<tw::FolderItem>(tw::FolderItem(target));
        });
        f->w().Local_File_Move(&f->list());
        QCOMPARE(asked.kind, tw::FileDialogRequest::Kind::SelectFolder);
        QCOMPARE(asked.title, u"Move"_qs);
        QCOMPARE(asked.action, u"Move"_qs);
        QCOMPARE(asked.prompt, u"Destination folder:"_qs);
        QCOMPARE(f->names(), rowsLeft);
        for (const QString& name : moved)
            QVERIFY(f->exists(u"dest/"_qs + name) && !f->exists(name));
        QCOMPARE(QFileInfo(f->path(u"dest/taken"_qs)).size(), 7);
        QVERIFY(f->exists(u"dest/inner"_qs));
    }

    void folderSizes_data()
    {
        QTest::addColumn<QList<qint64>>("files");
        QTest::addColumn<QString>("text");
        QTest::newRow("1024 bytes") << QList<qint64>{1000, 24} << "1,024 Bytes";
        QTest::newRow("one MB") << QList<qint64>{1048576} << "1.00 MB";
        QTest::newRow("one GB") << QList<qint64>{536870912, 536870912} << "1,024.00 MB";
    }

    void folderSizes()
    {
        QFETCH(QList<qint64>, files);
        QFETCH(QString, text);
        f->folder(u"F/deeper"_qs);
        for (qsizetype i = 0; i < files.size(); ++i) {
            QFile file(f->path(QStringLiteral("F/deeper/%1").arg(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(files[i]));
        }
        // A link back up the tree neither counts nor makes the walk go round.
        f->link(f->path(u"F"_qs), u"F/deeper/loop"_qs);
        QVERIFY(f->showTree());
        f->select({u"F"_qs});
        const qint64 size = f->w().Local_File_DirectorySize(tw::FolderItem(f->path(u"F"_qs)));
        qint64 sum = 0;
        for (qint64 one : files)
            sum += one;
        QCOMPARE(size, sum);
        f->w().Local_File_DisplayFolderSize(&f->list(), size);
        QCOMPARE(f->list().Cell(f->rowOf(u"F"_qs), 2), text);
    }

    void favouritesTakeTheFolderOnce()
    {
        f->folder(u"fav"_qs);
        f->file(u"file"_qs);
        QVERIFY(f->showTree());
        QStringList& favorites = App().Prefs_FileLocalListFavorites;
        f->select({u"file"_qs});
        f->w().Local_Navigation_AddToFavorites(&f->list());
        QCOMPARE(favorites, QStringList{f->path()});
        f->select({u"fav"_qs});
        f->w().Local_Navigation_AddToFavorites(&f->list());
        f->w().Local_Navigation_AddToFavorites(&f->list());
        const QString upper = f->path(u"fav"_qs).toUpper();
        favorites.prepend(upper);
        f->w().Local_Navigation_AddToFavorites(&f->list());
        QCOMPARE(favorites, (QStringList{upper, f->path(), f->path(u"fav"_qs)}));
    }

    // A folder whose name holds a TAB or a line break cannot be kept in the
    // preferences file as it stands: it is refused with a word, never
    // changed or dropped at the next save.
    void aFavoriteTheFileCannotHoldIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a TAB") << u"tab\there"_qs << u"tab⇥here"_qs;
        QTest::newRow("a line feed") << u"line\nfeed"_qs << u"line↵feed"_qs;
        QTest::newRow("a carriage return") << u"carriage\rreturn"_qs << u"carriage↵return"_qs;
    }
    void aFavoriteTheFileCannotHoldIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        f->folder(name);
        QVERIFY(f->showTree());
        QStringList& favorites = App().Prefs_FileLocalListFavorites;
        favorites = QStringList{u"/kept"_qs};
        f->select({name});
        bool pictured = false;
        modal->OnMessageDialog(
            MessageBox_Pictured(MainWindowFixture::picturePath(u"local-favorite-refused"_qs), pictured));
        f->w().Local_Navigation_AddToFavorites(&f->list());
        QVERIFY(pictured);
        QCOMPARE(modal->MessageDialogs().size(), 1);
        const tw::MessageDialogRequest& box = modal->MessageDialogs().constFirst();
        QCOMPARE(box.icon, 1);
        QCOMPARE(box.message, u"The entry \"%1\" cannot be stored."_qs.arg(f->path(shown)));
        QCOMPARE(box.explanation, u"The favorites cannot hold a tab or a line break inside a path, so the folder "
                                  u"was not added to them."_qs);
        QCOMPARE(favorites, QStringList{u"/kept"_qs});
    }

    void copyPutsShellPathsOnTheClipboard_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("none") << QStringList() << QStringList();
        QTest::newRow("one with a blank") << QStringList{u"my file"_qs} << QStringList{u"my\\ file"_qs};
        QTest::newRow("three in list order") << QStringList{u"c"_qs, u"a"_qs, u"my file"_qs}
                                             << QStringList{u"a"_qs, u"c"_qs, u"my\\ file"_qs};
    }

    void copyPutsShellPathsOnTheClipboard()
    {
        QFETCH(QStringList, selected);
        QFETCH(QStringList, lines);
        for (const QString& name : {u"a"_qs, u"c"_qs, u"my file"_qs})
            f->file(name);
        QVERIFY(f->showTree());
        f->select(selected);
        QVERIFY(f->w().LB_Files_Local_MenuHandler_Copy(&f->list()));
        QStringList expected;
        for (const QString& line : lines)
            expected.append(tw::FolderItem(f->path()).ShellPath() + u'/' + line);
        QCOMPARE(QGuiApplication::clipboard()->text(), expected.join(u'\n'));
    }

    void restoreOpensTheSavedFolderOrHome_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<bool>("home");
        QTest::newRow("none saved") << QString() << true;
        QTest::newRow("blanks") << "   " << true;
        QTest::newRow("deleted since") << "gone" << true;
        QTest::newRow("with a blank around it") << " sub" << true;
        QTest::newRow("saved folder") << "sub" << false;
    }

    void restoreOpensTheSavedFolderOrHome()
    {
        QFETCH(QString, saved);
        QFETCH(bool, home);
        f->folder(u"sub"_qs);
        const QString stored = saved.trimmed().isEmpty() ? saved
                                                         : (saved.startsWith(u' ') ? u" "_qs + f->path(saved.trimmed())
                                                                                   : f->path(saved));
        App().Prefs_LocalPath = stored;
        QVERIFY(f->w().Local_Directory_Restore());
        QCOMPARE(f->w().Status_CurrentPath_Local, home ? App().SpecialFolder_UserHome.NativePath() : stored);
        QCOMPARE(App().Prefs_LocalPath, stored);
    }

    void largeFoldersShowTheProgressBarWhileLoading_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("bar");
        QTest::newRow("200") << 200 << false;
        QTest::newRow("201") << 201 << true;
    }

    void largeFoldersShowTheProgressBarWhileLoading()
    {
        QFETCH(int, entries);
        QFETCH(bool, bar);
        f->folder(u"many"_qs);
        for (int i = 0; i < entries; ++i)
            f->file(QStringLiteral("many/%1").arg(i, 3, 10, QChar(u'0')));
        QVERIFY(f->window.show());
        bool barSeen = false;
        bool countHidden = false;
        QTimer probe;
        probe.setInterval(0);
        connect(&probe, &QTimer::timeout, this, [&] {
            barSeen = barSeen || !f->w().ProgressBar2()->isHidden();
            countHidden = countHidden || f->w().ST_Items_Local()->isHidden();
        });
        probe.start();
        QVERIFY(f->show(f->path(u"many"_qs)));
        probe.stop();
        QCOMPARE(barSeen, bar);
        QCOMPARE(countHidden, bar);
        QVERIFY(f->w().ProgressBar2()->isHidden());
        QVERIFY(!f->w().ST_Items_Local()->isHidden());
        QCOMPARE(f->list().RowCount(), entries);
    }

    void aLoadAskedForDuringALargeLoadComesAfterIt()
    {
        f->folder(u"many"_qs);
        for (int i = 0; i < 300; ++i)
            f->file(QStringLiteral("many/%1").arg(i));
        f->folder(u"small"_qs);
        f->file(u"small/only"_qs);
        int asked = 0;
        QTimer::singleShot(0, this, [&] {
            ++asked;
            f->show(f->path(u"small"_qs));
        });
        QVERIFY(f->show(f->path(u"many"_qs)));
        QCOMPARE(asked, 1);
        QCOMPARE(f->w().Status_CurrentPath_Local, f->path(u"small"_qs));
        QCOMPARE(f->names(), QStringList{u"only"_qs});
    }

    void picturesOfTheLocalPage()
    {
        f->window.bar.app().Interface_InitIcons();
        f->folder(u"Documents"_qs);
        f->file(u"notes.txt"_qs, 2048);
        f->file(u"setup.exe"_qs, 70000);
        f->link(f->path(u"Documents"_qs), u"Docs link"_qs);
        f->file(u"photo.png"_qs, 1048576);
        QVERIFY(f->window.show());
        f->w().Interface_SelectPanel(2);
        QVERIFY(f->showTree());
        f->select({u"notes.txt"_qs});
        tw::test::settle();
        QVERIFY(f->window.savePicture(u"local-page"_qs));
        f->select({u"notes.txt"_qs, u"photo.png"_qs, u"Documents"_qs});
        tw::DragItem drag;
        QVERIFY(f->w().LB_Files_Local_DragRow(&f->list(), drag, 0));
        const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/mainwindow-shots");
        QVERIFY(drag.DragPicture.Best(1).save(dir + QStringLiteral("/local-drag-1x.png")));
        QVERIFY(drag.DragPicture.Best(2).save(dir + QStringLiteral("/local-drag-2x.png")));
        QCOMPARE(drag.DragPicture.Best(1).height(), 62);
    }
};

TW_TEST_MAIN(TstLocalListWindow)
#include "tst_local_list_window.moc"
