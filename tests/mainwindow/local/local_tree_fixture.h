/*
 * Sets up a main window next to a temporary folder, so that a test can make entries on disk and
 * see what the window's local list shows of them. A test makes its files first, then shows the
 * folder, then reads or selects rows by name.
 */
#pragma once

#include "mainwindow/layout/main_window_fixture.h"

#include "mainwindow/remote/c_navigation_history.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// The real main window with its local list on a folder made for the test,
// below the test's home so that the trash is on the same file system.
class LocalTreeFixture {
public:
    LocalTreeFixture() : tree(QDir::homePath() + QStringLiteral("/local-XXXXXX")) {}

    Dlg_Main& w() const { return window.w(); }
    cListBox& list() const { return *w().LB_Files_Local(); }
    QString path(const QString& relative = QString()) const
    {
        // The folder itself comes back without a final slash.
        return relative.isEmpty() ? tree.path() : tree.path() + u'/' + relative;
    }

    // A failed check leaves only this helper: the test is marked as failed but runs on.
    void file(const QString& relative, qint64 size = 0, const QDateTime& modified = {}) const
    {
        QFile f(path(relative));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
        // Flushed before the time is set, since a later write would move the modification time
        // again.
        QVERIFY(f.flush());
        if (modified.isValid())
            QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    void folder(const QString& relative) const { QVERIFY(QDir().mkpath(path(relative))); }
    void link(const QString& target, const QString& relative) const { QVERIFY(QFile::link(target, path(relative))); }
    bool exists(const QString& relative) const
    {
        // A link whose target is gone fails exists(), so isSymLink() is asked too.
        const QFileInfo info(path(relative));
        return info.exists() || info.isSymLink();
    }

    // Shows a folder as the path bar would.
    bool show(const QString& folderPath) const
    {
        return w().Local_Directory_Change(folderPath, &list(), w().NavBar_Local().get(),
                                          w().NavigationHistory_Local.get());
    }
    bool showTree() const { return show(path()); }

    QStringList names(int column = 0) const
    {
        QStringList shown;
        for (int row = 0; row < list().RowCount(); ++row)
            shown.append(list().Cell(row, column));
        return shown;
    }
    // Reads the column anew on each call; -1 when no row has the name.
    int rowOf(const QString& name) const { return names().indexOf(name); }
    void select(const QStringList& selected) const
    {
        list().DeselectAllRows();
        for (const QString& name : selected)
            list().SetSelected(rowOf(name), true);
    }

    // Declared before the window, so it is made first and removed last.
    QTemporaryDir tree;
    MainWindowFixture window;
};
