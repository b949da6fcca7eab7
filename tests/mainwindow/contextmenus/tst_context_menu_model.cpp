/*
 * Checks the context menus as plain data, without a QMenu: builder functions take a state and
 * return a list of entries, which the tests turn into text lines and compare as a whole. Text,
 * check mark and target folder are covered by those lines; the enabled state, separators and the
 * presence of icons go through tstCmModelVerifyFlags, and the icons or commands of particular
 * entries are compared separately. Expected menus are often put together from shared lists, so
 * changing one of those lists changes what several rows expect.
 */
#include "mainwindow/contextmenus/context_menu_model.h"

#include "common/favorites_order.h"
#include "startup/resources/resource_accessors.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// One entry as a line: its text, " [x]" when checked, " -> " and the folder it opens.
QString tstCmModelLine(const ContextMenuEntry& entry)
{
    // A checked entry with a target reads "docs [x] -> /home/u/docs", for example; the expected
    // lines rely on the mark coming before the target.
    QString line = entry.text;
    if (entry.checked)
        line += u" [x]"_qs;
    if (!entry.target.isEmpty())
        line += u" -> "_qs + entry.target;
    return line;
}

QStringList tstCmModelLines(const ContextMenuModel& model)
{
    QStringList lines;
    for (const ContextMenuEntry& entry : model)
        lines << tstCmModelLine(entry);
    return lines;
}

// Every entry enabled alike; separators without an icon, the other entries with one.
void tstCmModelVerifyFlags(const ContextMenuModel& model, bool enabled)
{
    // A QCOMPARE that fails here leaves only this helper; the failure is recorded, but the calling
    // test runs on.
    for (const ContextMenuEntry& entry : model) {
        QCOMPARE(entry.enabled, enabled);
        QCOMPARE(entry.IsSeparator(), entry.text == u"-");
        QCOMPARE(entry.icon == nullptr, entry.IsSeparator());
    }
}

// These commands close the menus of both file lists whatever is selected. fileLists_data marks
// "Show Invisible Files" by its index 5, so an entry put in before it would shift that mark.
const QStringList kTstCmFolderCommands{u"New Folder"_qs, u"New File"_qs, u"-"_qs, u"Add to Favorites"_qs,
                                       u"-"_qs, u"Show Invisible Files"_qs, u"Refresh"_qs};

// The first argument is the number of selected rows, the next two tell whether the first selected
// row is a folder and whether at least one is. The last four are all bool, so swapped arguments
// compile without complaint.
FilesMenuState tstCmModelState(qint64 n, bool first, bool any, bool idle = true, bool hidden = false)
{
    return FilesMenuState{n, first, any, idle, hidden};
}

// A volume with all three flags set, so that a test can clear one of them and see its effect
// alone.
LocalVolumeInfo tstCmVolume(const QString& root, const QString& name)
{
    LocalVolumeInfo volume;
    volume.rootPath = root;
    volume.displayName = name;
    volume.valid = true;
    volume.ready = true;
    volume.readable = true;
    return volume;
}

} // namespace

Q_DECLARE_METATYPE(FilesMenuState)
Q_DECLARE_METATYPE(QList<LocalVolumeInfo>)

class TstContextMenuModel : public QObject {
    Q_OBJECT

private slots:
    void serverList_data()
    {
        QTest::addColumn<bool>("rowSelected");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no row") << false << QStringList{u"New Server..."_qs};
        QTest::newRow("a row") << true
                               << QStringList{u"Connect"_qs,  u"-"_qs,           u"New Server..."_qs,
                                              u"Duplicate"_qs, u"-"_qs,          u"Rename..."_qs,
                                              u"Settings..."_qs, u"-"_qs,        u"Delete"_qs};
    }
    void serverList()
    {
        QFETCH(bool, rowSelected);
        QFETCH(QStringList, lines);
        const ContextMenuModel model = ContextMenu_Servers(rowSelected);
        QCOMPARE(tstCmModelLines(model), lines);
        tstCmModelVerifyFlags(model, true);
    }

    // Both file lists' menus: the remote list's rows, then the local list's.
    void fileLists_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addColumn<FilesMenuState>("state");
        QTest::addColumn<QStringList>("lines");
        // These follow the entries that depend on the selection and come before the folder
        // commands, in every row with something selected.
        const QStringList items{u"Duplicate"_qs, u"Move..."_qs, u"Delete"_qs, u"-"_qs};
        QStringList marked = kTstCmFolderCommands;
        marked[5] += u" [x]"_qs;
        for (const bool local : {false, true}) {
            // The explicit reference return type lets the caller stream further columns into the
            // row; a deduced type would drop the reference and ask for a copy of the QTestData.
            auto row = [local](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable((local ? u"local, "_qs : u"remote, "_qs) + QLatin1StringView(name)))
                       << local;
            };
            row("nothing selected") << tstCmModelState(0, false, false) << kTstCmFolderCommands;
            // A false idle flag changes no lines, only the enabled state that fileLists compares
            // with state.idle; the check mark comes from the hidden argument.
            row("busy, hidden items shown") << tstCmModelState(0, false, false, false, true) << marked;
        }
        auto remote = [](const char* name) -> QTestData& { return QTest::newRow(name) << false; };
        auto local = [](const char* name) -> QTestData& { return QTest::newRow(name) << true; };
        remote("remote, one file") << tstCmModelState(1, false, false)
                                    << QStringList{u"Download"_qs, u"-"_qs, u"Get Info"_qs, u"Copy URL"_qs, u"-"_qs,
                                                   u"Show/Edit..."_qs, u"Open in Browser"_qs, u"Rename..."_qs}
                                               + items + kTstCmFolderCommands;
        // A single folder gets Calculate Size in place of the file commands: Show/Edit and Open in
        // Browser go, while Copy URL and Rename stay because just one item is selected.
        remote("remote, one folder") << tstCmModelState(1, true, true)
                                      << QStringList{u"Download"_qs, u"-"_qs, u"Get Info"_qs, u"Copy URL"_qs,
                                                     u"Calculate Size"_qs, u"-"_qs, u"Rename..."_qs}
                                                 + items + kTstCmFolderCommands;
        // Copy URL, Open in Browser and Rename need a single item, so three files keep only
        // Show/Edit from that group.
        remote("remote, several files")
            << tstCmModelState(3, false, false)
            << QStringList{u"Download"_qs, u"-"_qs, u"Get Info"_qs, u"-"_qs, u"Show/Edit..."_qs} + items
                   + kTstCmFolderCommands;
        remote("remote, several, the first a folder")
            << tstCmModelState(2, true, true)
            << QStringList{u"Download"_qs, u"-"_qs, u"Get Info"_qs, u"Calculate Size"_qs, u"-"_qs} + items
                   + kTstCmFolderCommands;
        // The two folder flags differ here: the first row is a file, so Calculate Size is missing,
        // and a later one is a folder, so Show/Edit is missing as well. One separator is left
        // after Get Info.
        remote("remote, several, a later one a folder")
            << tstCmModelState(2, false, true)
            << QStringList{u"Download"_qs, u"-"_qs, u"Get Info"_qs, u"-"_qs} + items + kTstCmFolderCommands;
        local("local, one file") << tstCmModelState(1, false, false)
                                  << QStringList{u"Upload"_qs, u"-"_qs, u"Show/Edit..."_qs, u"Rename..."_qs} + items
                                         + kTstCmFolderCommands;
        local("local, one folder") << tstCmModelState(1, true, true)
                                    << QStringList{u"Upload"_qs, u"-"_qs, u"Calculate Size"_qs, u"-"_qs,
                                                   u"Rename..."_qs}
                                               + items + kTstCmFolderCommands;
        local("local, several files") << tstCmModelState(2, false, false)
                                       << QStringList{u"Upload"_qs, u"-"_qs, u"Show/Edit..."_qs} + items
                                              + kTstCmFolderCommands;
        local("local, several, the first a folder")
            << tstCmModelState(2, true, true)
            << QStringList{u"Upload"_qs, u"-"_qs, u"Calculate Size"_qs, u"-"_qs} + items + kTstCmFolderCommands;
        // With neither Show/Edit nor Calculate Size, the separator after Upload leads straight to
        // Duplicate; no second separator may follow it.
        local("local, several, a later one a folder")
            << tstCmModelState(2, false, true) << QStringList{u"Upload"_qs, u"-"_qs} + items + kTstCmFolderCommands;
    }
    void fileLists()
    {
        QFETCH(bool, local);
        QFETCH(FilesMenuState, state);
        QFETCH(QStringList, lines);
        const ContextMenuModel model = local ? ContextMenu_FilesLocal(state) : ContextMenu_Files(state);
        QCOMPARE(tstCmModelLines(model), lines);
        tstCmModelVerifyFlags(model, state.idle);
    }

    void remoteFavorites_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<QStringList>("lines");
        const QString add = u"Add to Favorites"_qs;
        QTest::newRow("no favourites") << u"/home/u"_qs << u"/home/u"_qs << QString() << QStringList() << true
                                       << QStringList{u"Home Directory [x] -> /home/u"_qs, u"-"_qs, add};
        // The slash sorts before letters, so /Docs comes first. It is still joined below the home,
        // giving /home/u/Docs, and as checks ignore case, both it and docs are marked for the
        // current folder /home/u/docs.
        QTest::newRow("sorted, joined below the home")
            << u"/home/u/docs"_qs << u"/home/u"_qs << QString() << QStringList{u"www"_qs, u"docs"_qs, u"/Docs"_qs}
            << true
            << QStringList{u"Home Directory -> /home/u"_qs, u"-"_qs, u"/Docs [x] -> /home/u/Docs"_qs,
                           u"docs [x] -> /home/u/docs"_qs, u"www -> /home/u/www"_qs, u"-"_qs, add};
        QTest::newRow("checks ignore case")
            << u"/HOME/U/DOCS"_qs << u"/home/u"_qs << QString() << QStringList{u"docs"_qs} << true
            << QStringList{u"Home Directory -> /home/u"_qs, u"-"_qs, u"docs [x] -> /home/u/docs"_qs, u"-"_qs, add};
        QTest::newRow("root home") << u"/www"_qs << QString() << QString() << QStringList{u"www"_qs} << true
                                   << QStringList{u"Home Directory -> /"_qs, u"-"_qs, u"www [x] -> /www"_qs,
                                                  u"-"_qs, add};
        // The current folder and the home's target are both "/", yet the check goes to the
        // favourite "/" alone.
        QTest::newRow("a root home never checks the home")
            << u"/"_qs << QString() << QString() << QStringList{u"/"_qs} << true
            << QStringList{u"Home Directory -> /"_qs, u"-"_qs, u"/ [x] -> /"_qs, u"-"_qs, add};
        // The reverse of the root case: the favourite "/" leads to /srv, the current folder, but
        // only the home entry is checked.
        QTest::newRow("the home itself saved as /")
            << u"/srv"_qs << u"/srv"_qs << QString() << QStringList{u"/"_qs} << true
            << QStringList{u"Home Directory [x] -> /srv"_qs, u"-"_qs, u"/ -> /srv"_qs, u"-"_qs, add};
        // The removed part is cut from the front of a favourite, ignoring case, before the rest is
        // joined to the home: /a/b becomes /b, /A/c becomes /c, and /a itself becomes "/" and
        // leads to the home. The favourite x does not begin with it and stays whole.
        QTest::newRow("a removed path part")
            << u"/home/u/b"_qs << u"/home/u"_qs << u"/a"_qs << QStringList{u"/a"_qs, u"/a/b"_qs, u"/A/c"_qs, u"x"_qs}
            << true
            << QStringList{u"Home Directory -> /home/u"_qs, u"-"_qs, u"/ -> /home/u"_qs, u"/b [x] -> /home/u/b"_qs,
                           u"/c -> /home/u/c"_qs, u"x -> /home/u/x"_qs, u"-"_qs, add};
        // Favourites named like fixed entries keep their own target, /h/Home Directory for one,
        // and the ampersand in R&D is not doubled in the model's text.
        QTest::newRow("labels that look like commands")
            << u"/"_qs << u"/h"_qs << QString() << QStringList{u"Add to Favorites"_qs, u"Home Directory"_qs, u"R&D"_qs}
            << true
            << QStringList{u"Home Directory -> /h"_qs,  u"-"_qs, u"Add to Favorites -> /h/Add to Favorites"_qs,
                           u"Home Directory -> /h/Home Directory"_qs, u"R&D -> /h/R&D"_qs, u"-"_qs, add};
        QTest::newRow("busy") << u"/h"_qs << u"/h"_qs << QString() << QStringList{u"a"_qs} << false
                              << QStringList{u"Home Directory [x] -> /h"_qs, u"-"_qs, u"a -> /h/a"_qs, u"-"_qs, add};
    }
    void remoteFavorites()
    {
        QFETCH(QString, current);
        QFETCH(QString, home);
        QFETCH(QString, removed);
        QFETCH(QStringList, paths);
        QFETCH(bool, idle);
        QFETCH(QStringList, lines);
        ContextMenu_SortFavorites(paths);
        const ContextMenuModel model = ContextMenu_Favorites({current, home, removed, paths, idle});
        QCOMPARE(tstCmModelLines(model), lines);
        tstCmModelVerifyFlags(model, idle);
        for (const ContextMenuEntry& entry : model) {
            // The text alone cannot tell the home entry from a favourite called Home Directory, so
            // the target is compared too: with home /h, the entry for /h/Home Directory must have
            // the folder icon. An empty home counts as "/".
            if (entry.command == ContextCommand::OpenFolder)
                QVERIFY(entry.icon
                        == (entry.text == u"Home Directory" && entry.target == (home.isEmpty() ? u"/"_qs : home)
                                ? &Icon_Menu_Home
                                : &Icon_Menu_Folder));
        }
    }

    void favouritesSortIgnoringCase()
    {
        // By plain character codes /Home/c would come first, as H precedes h. Ignoring case,
        // /home/A and /home/a are equal, and they are expected in the order given here.
        QStringList favorites{u"/srv/b"_qs, u"/home/A"_qs, u"/home/a"_qs, u"/Home/c"_qs};
        ContextMenu_SortFavorites(favorites);
        QCOMPARE(favorites, (QStringList{u"/home/A"_qs, u"/home/a"_qs, u"/Home/c"_qs, u"/srv/b"_qs}));
    }

    void localLabels_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("label");
        QTest::newRow("inside the home") << u"/home/u/Projects/"_qs << u"/home/u"_qs << u"~/Projects"_qs;
        QTest::newRow("the home") << u"/home/u"_qs << u"/home/u"_qs << u"~"_qs;
        QTest::newRow("the home with its slash") << u"/home/u/"_qs << u"/home/u"_qs << u"~"_qs;
        QTest::newRow("home given with a slash") << u"/home/u/x"_qs << u"/home/u/"_qs << u"~/x"_qs;
        QTest::newRow("elsewhere") << u"/mnt/b/"_qs << u"/home/u"_qs << u"/mnt/b"_qs;
        // The root is the one path whose final slash must stay, or its label would be empty.
        QTest::newRow("the root") << u"/"_qs << u"/home/u"_qs << u"/"_qs;
        // The home must match up to a folder boundary: /home/user2 starts with the characters
        // /home/u but lies outside that folder, so no ~ is put in.
        QTest::newRow("a name that only begins like the home") << u"/home/user2"_qs << u"/home/u"_qs
                                                               << u"/home/user2"_qs;
        QTest::newRow("a name with an ampersand") << u"/srv/R&D/"_qs << u"/home/u"_qs << u"/srv/R&D"_qs;
    }
    void localLabels()
    {
        QFETCH(QString, path);
        QFETCH(QString, home);
        QFETCH(QString, label);
        QCOMPARE(ContextMenu_LocalFavoriteLabel(path, home), label);
    }

    void localVolumes_data()
    {
        QTest::addColumn<QList<LocalVolumeInfo>>("volumes");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("lines");
        // Each of these three lies where a volume would otherwise be listed and has one flag
        // cleared, so its absence from the expected lines is down to that flag.
        LocalVolumeInfo invalid = tstCmVolume(u"/mnt/gone"_qs, u"gone"_qs);
        invalid.valid = false;
        LocalVolumeInfo notReady = tstCmVolume(u"/media/u/cd"_qs, u"cd"_qs);
        notReady.ready = false;
        LocalVolumeInfo unreadable = tstCmVolume(u"/mnt/locked"_qs, u"locked"_qs);
        unreadable.readable = false;
        // Of these eleven, four are expected: the root and the usable, named ones below /mnt,
        // /media and /run/media. /boot/efi and /proc fall out by their place, /mntx because it
        // only begins like /mnt, and /mnt/nameless because it has no display name.
        const QList<LocalVolumeInfo> all{tstCmVolume(u"/"_qs, u"system"_qs),
                                         tstCmVolume(u"/boot/efi"_qs, u"efi"_qs),
                                         tstCmVolume(u"/proc"_qs, u"proc"_qs),
                                         tstCmVolume(u"/mnt/b"_qs, u"b"_qs),
                                         tstCmVolume(u"/media/u/USB"_qs, u"USB"_qs),
                                         tstCmVolume(u"/run/media/u/X"_qs, u"X"_qs),
                                         tstCmVolume(u"/mnt/nameless"_qs, QString()),
                                         tstCmVolume(u"/mntx"_qs, u"mntx"_qs),
                                         invalid,
                                         notReady,
                                         unreadable};
        QTest::newRow("the root holds the home")
            << all << u"/home/u"_qs
            << QStringList{u"system [x] -> /"_qs, u"b -> /mnt/b"_qs, u"USB -> /media/u/USB"_qs,
                           u"X -> /run/media/u/X"_qs};
        // /mnt/b/deep lies under both "/" and /mnt/b; the longer mount path wins, and only one
        // entry is checked.
        QTest::newRow("the deepest mount holds the folder")
            << all << u"/mnt/b/deep"_qs
            << QStringList{u"system -> /"_qs, u"b [x] -> /mnt/b"_qs, u"USB -> /media/u/USB"_qs,
                           u"X -> /run/media/u/X"_qs};
        QTest::newRow("a mount's own folder") << all << u"/media/u/USB"_qs
                                              << QStringList{u"system -> /"_qs, u"b -> /mnt/b"_qs,
                                                             u"USB [x] -> /media/u/USB"_qs, u"X -> /run/media/u/X"_qs};
        QTest::newRow("a name beginning like a mount") << QList<LocalVolumeInfo>{tstCmVolume(u"/mnt/b"_qs, u"b"_qs)}
                                                       << u"/mnt/bb"_qs << QStringList{u"b -> /mnt/b"_qs};
        QTest::newRow("none") << QList<LocalVolumeInfo>{} << u"/"_qs << QStringList();
    }
    void localVolumes()
    {
        QFETCH(QList<LocalVolumeInfo>, volumes);
        QFETCH(QString, current);
        QFETCH(QStringList, lines);
        const ContextMenuModel model = ContextMenu_LocalVolumes(volumes, current);
        QCOMPARE(tstCmModelLines(model), lines);
        for (const ContextMenuEntry& entry : model)
            QVERIFY(entry.icon == &Icon_Menu_Harddisk);
    }

    void localPlaces_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("withVolumes");
        QTest::addColumn<QStringList>("favorites");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("lines");
        // The fixed places end in their own separator, and so does each optional block of volumes
        // or favourites, so a block can be added or dropped without leaving two separators in a
        // row.
        const QStringList places{u"Home Directory -> /home/u"_qs, u"Desktop -> /home/u/Desktop"_qs,
                                 u"Documents -> /home/u/Documents"_qs, u"Downloads -> /home/u/Downloads"_qs,
                                 u"-"_qs};
        const QStringList end{u"Edit..."_qs, u"Add to Favorites"_qs};
        QTest::newRow("no volumes, no favourites") << u"/tmp"_qs << false << QStringList() << true << places + end;
        QTest::newRow("volumes, no favourites")
            << u"/tmp"_qs << true << QStringList() << true
            << places + QStringList{u"system [x] -> /"_qs, u"b -> /mnt/b"_qs, u"-"_qs} + end;
        // Only the label is shortened: the target keeps the favourite's path as given, with its
        // final slash.
        QTest::newRow("favourites, no volumes")
            << u"/tmp"_qs << false << QStringList{u"/"_qs, u"/home/u/Projects/"_qs, u"/mnt/b/"_qs} << true
            << places + QStringList{u"/ -> /"_qs, u"~/Projects -> /home/u/Projects/"_qs, u"/mnt/b -> /mnt/b/"_qs,
                                    u"-"_qs}
                   + end;
        QStringList onDesktop = places;
        onDesktop[1] = u"Desktop [x] -> /home/u/Desktop"_qs;
        // Three checks at once: the Desktop place, the root volume that holds the folder, and the
        // favourite without a final slash. The favourite ending in a slash stays unmarked because
        // paths are compared as written.
        QTest::newRow("on the desktop, a favourite there too")
            << u"/home/u/Desktop"_qs << true << QStringList{u"/home/u/Desktop"_qs, u"/home/u/Desktop/"_qs} << true
            << onDesktop
                   + QStringList{u"system [x] -> /"_qs, u"b -> /mnt/b"_qs, u"-"_qs,
                                 u"~/Desktop [x] -> /home/u/Desktop"_qs, u"~/Desktop -> /home/u/Desktop/"_qs, u"-"_qs}
                   + end;
        QStringList exact = places;
        // Case counts for local folders, so /HOME/U does not check /home/u, whereas the remote
        // favourites ignore case.
        QTest::newRow("paths compare exactly") << u"/HOME/U"_qs << false << QStringList() << true << exact + end;
        QTest::newRow("local navigation refused") << u"/tmp"_qs << false << QStringList() << false << places + end;
        QTest::newRow("no desktop, no downloads folder")
            << u"/tmp"_qs << false << QStringList() << true
            << QStringList{u"Home Directory -> /home/u"_qs, u"Documents -> /home/u/Documents"_qs, u"-"_qs} + end;
    }
    void localPlaces()
    {
        QFETCH(QString, current);
        QFETCH(bool, withVolumes);
        QFETCH(QStringList, favorites);
        QFETCH(bool, enabled);
        QFETCH(QStringList, lines);
        PlacesMenuState state;
        state.home = u"/home/u"_qs;
        // The row's name is what empties the two paths, so renaming the row in the table needs the
        // same change here; otherwise Desktop and Downloads come back and the lines no longer
        // match.
        const bool missing = QByteArray(QTest::currentDataTag()) == "no desktop, no downloads folder";
        state.desktop = missing ? QString() : u"/home/u/Desktop"_qs;
        state.documents = u"/home/u/Documents"_qs;
        state.downloads = missing ? QString() : u"/home/u/Downloads"_qs;
        state.currentPath = current;
        // The volume entries are handed over ready-made, check marks included, so their builder
        // must get the same current path as the state.
        if (withVolumes)
            state.volumes = ContextMenu_LocalVolumes(
                {tstCmVolume(u"/"_qs, u"system"_qs), tstCmVolume(u"/mnt/b"_qs, u"b"_qs)}, current);
        state.favorites = favorites;
        state.enabled = enabled;
        const ContextMenuModel model = ContextMenu_FavoritesLocal(state);
        QCOMPARE(tstCmModelLines(model), lines);
        tstCmModelVerifyFlags(model, enabled);
        const QHash<QString, ContextMenuIcon> icons{{u"Home Directory"_qs, &Icon_Menu_Home},
                                                    {u"Desktop"_qs, &Icon_Menu_Desktop},
                                                    {u"Documents"_qs, &Icon_Menu_DocumentsFolder},
                                                    {u"Downloads"_qs, &Icon_Menu_Downloads}};
        for (const ContextMenuEntry& entry : model) {
            if (icons.contains(entry.text))
                QVERIFY2(entry.icon == icons.value(entry.text), qPrintable(entry.text));
        }
        // The text lines say nothing about commands, so the last two are checked here. The line
        // comparison above returns on a mismatch, so the menu is known to be long enough for
        // size() - 2.
        QCOMPARE(model.last().command, ContextCommand::AddToFavorites);
        QCOMPARE(model.at(model.size() - 2).command, ContextCommand::EditFavorites);
    }

    void smallMenus()
    {
        // The line comparison returns on a mismatch, so first() is reached only with exactly one
        // entry.
        const ContextMenuModel clear = ContextMenu_Server();
        QCOMPARE(tstCmModelLines(clear), QStringList{u"Clear"_qs});
        QVERIFY(clear.first().icon == &Icon_Menu_Clear);
        QCOMPARE(clear.first().command, ContextCommand::Clear);
        tstCmModelVerifyFlags(clear, true);
        const ContextMenuModel home = ContextMenu_HomeLocal();
        QCOMPARE(tstCmModelLines(home), QStringList{u"Select..."_qs});
        QVERIFY(home.first().icon == &Icon_Menu_Folder);
        QCOMPARE(home.first().command, ContextCommand::SelectHome);
        tstCmModelVerifyFlags(home, true);
    }
};

TW_TEST_GUILESS_MAIN(TstContextMenuModel)
#include "tst_context_menu_model.moc"
