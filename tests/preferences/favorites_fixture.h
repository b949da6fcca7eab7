#pragma once

#include "mainwindow/layout/main_window_fixture.h"

#include "app/main.h"
#include "preferences/dlg_edit_favorites.h"
#include "startup/resources/resource_accessors.h"
#include "support/scripted_modal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QTest>

// A started application with a real main window, hidden, which opens the
// favourites editor as its places menu's "Edit..." does.
class FavoritesFixture {
public:
    FavoritesFixture() = default;
    ~FavoritesFixture()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<Dlg_EditFavorites*>(top))
                delete top;
        }
        tw::test::settle();
    }
    FavoritesFixture(const FavoritesFixture&) = delete;
    FavoritesFixture& operator=(const FavoritesFixture&) = delete;

    // The editor over these favourites, shown and active.
    Dlg_EditFavorites* open(const QStringList& favorites)
    {
        App().Prefs_FileLocalListFavorites = favorites;
        App().ParentWindow = &main.w();
        Dlg_EditFavorites& editor = Dlg_EditFavorites_Instance();
        editor.Show();
        if (!QTest::qWaitForWindowExposed(&editor) || !QTest::qWaitForWindowActive(&editor))
            return nullptr;
        tw::test::settle();
        return &editor;
    }

    // The editor that is open now; nullptr when none is.
    static Dlg_EditFavorites* openEditor()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* editor = qobject_cast<Dlg_EditFavorites*>(top);
            if (editor && !editor->IsClosed())
                return editor;
        }
        return nullptr;
    }

    static QString prefsPath() { return App().GetFolderItem_Preferences().NativePath(); }
    static QByteArray prefsBytes()
    {
        QFile file(prefsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A preferences file the editor has not written, to tell whether it writes.
    static bool writeMarkerPrefs()
    {
        QFile file(prefsPath());
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(markerBytes()) > 0;
    }
    static QByteArray markerBytes() { return QByteArrayLiteral("\\ListFont=\tmarker\r\n"); }
    // The favourites' lines of the preferences file, in file order.
    static QStringList storedFavorites()
    {
        QStringList stored;
        const QString key = QStringLiteral("\\FileLocalListFavorites=\t");
        for (const QString& line : QString::fromUtf8(prefsBytes()).split(QStringLiteral("\r\n"))) {
            if (line.startsWith(key))
                stored << line.mid(key.size());
        }
        return stored;
    }

    // The path column of every row but the add row.
    static QStringList shownPaths(const tw::ListBox& list)
    {
        QStringList paths;
        for (int row = 0; row < list.RowCount() - 1; ++row)
            paths << list.Cell(row, 1);
        return paths;
    }

    // The file of a picture under preferences-shots/ in the tests' build
    // folder; empty when the folder cannot be made.
    static QString picturePath(const QString& name)
    {
        const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/preferences-shots");
        return QDir().mkpath(dir) ? dir + u'/' + name + QStringLiteral(".png") : QString();
    }
    // The editor's picture as shown.
    static bool savePicture(QWidget& window, const QString& name)
    {
        const QString path = picturePath(name);
        return !path.isEmpty() && window.grab().toImage().save(path);
    }

    // Whatever modal comes unasked fails the test instead of waiting.
    tw::test::ScriptedModal modal;
    MainWindowFixture main;
};
