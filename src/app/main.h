#pragma once

#include "app/folders.h"
#include "app/main_window_api.h"
#include "app/menu_item_kinds.h"

#include "framework/core/folder_item.h"
#include "framework/core/host.h"
#include "framework/core/ref.h"
#include "framework/gui/menu_bar_model.h"
#include "framework/gui/menu_handlers.h"
#include "framework/gui/picture.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// The application object: one per run, holding the settings, the folders, the
// window bookkeeping and the answers of the prompts, reached through App().
// Windows and menu entries are held as references that turn nil when the
// object they name is destroyed.
class Main final : public QObject, public AppFolders, public tw::MenuTarget {
public:
    // Registers the object as App() and as the host of the lower layers. There
    // is only ever one; constructing a second while one lives is a logic error.
    explicit Main(PlatformFolders platform = PlatformFolders::System());
    ~Main() override;
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    // Nothing to do at creation; start-up calls it right after construction.
    void Constructor() {}

    // Version data, fixed at creation.
    const qint64 MajorVersion = 1;
    const qint64 MinorVersion = 5;
    const qint64 BugVersion = 3;
    const qint64 StageCode = 3;
    const qint64 NonReleaseVersion = 16;
    // Stored as they stand; nothing reads them back.
    QString LongVersion;
    QString ShortVersion;
    QString PackageInfo;
    // The application's menu bar, set by start-up.
    tw::Ref<tw::MenuBarModel> MenuBar;

    // Settings stored in the preferences file.
    qint64 Prefs_FileVersion = 0;
    qint64 Prefs_CheckForUpdatesAtLaunch = 0;
    qint64 Prefs_LastUpdateCheckDate = 0;
    QString Prefs_PrinterSettings;
    qint64 Prefs_Window_Left = 0;
    qint64 Prefs_Window_Top = 0;
    qint64 Prefs_Window_Width = 0;
    qint64 Prefs_Window_Height = 0;
    qint64 Prefs_FullScreen = 0;
    qint64 Prefs_HorizontalSplitter = 0;
    QString Prefs_ServerListColumnWidth;
    qint64 Prefs_ServerListSortColumn = 0;
    qint64 Prefs_ServerListSortDirection = 0;
    QString Prefs_FileListColumnWidth;
    qint64 Prefs_FileListSortColumn = 0;
    qint64 Prefs_FileListSortDirection = 0;
    QString Prefs_FileLocalListColumnWidth;
    qint64 Prefs_FileLocalListSortColumn = 0;
    qint64 Prefs_FileLocalListSortDirection = 0;
    qint64 Prefs_KnowledgeBaseWindow_Top = 0;
    qint64 Prefs_KnowledgeBaseWindow_Left = 0;
    qint64 Prefs_KnowledgeBaseWindow_Width = 0;
    qint64 Prefs_KnowledgeBaseWindow_Height = 0;
    qint64 Prefs_KnowledgeBaseWindow_Splitter_Top = 0;
    qint64 Prefs_LogWindow_Top = 0;
    qint64 Prefs_LogWindow_Left = 0;
    qint64 Prefs_LogWindow_Width = 0;
    qint64 Prefs_LogWindow_Height = 0;
    qint64 Prefs_EditWindow_Top = 0;
    qint64 Prefs_EditWindow_Left = 0;
    qint64 Prefs_EditWindow_Width = 0;
    qint64 Prefs_EditWindow_Height = 0;
    qint64 Prefs_FindWindow_Top = 0;
    qint64 Prefs_FindWindow_Left = 0;
    qint64 Prefs_FindWindow_Width = 0;
    qint64 Prefs_FindWindow_Height = 0;
    qint64 Prefs_FindWindow_WholeWord = 0;
    qint64 Prefs_FindWindow_MatchCase = 0;
    qint64 Prefs_FindWindow_WrapAround = 0;
    qint64 Prefs_GetInfoWindow_Top = 0;
    qint64 Prefs_GetInfoWindow_Left = 0;
    qint64 Prefs_ConnectionID = 0;
    QString Prefs_ListFont;
    qint64 Prefs_ListFontSize = 0;
    QString Prefs_TextEditorTheme;
    qint64 Prefs_TextEditorSize = 0;
    QString Prefs_TextFile_Ext;
    qint64 Prefs_TaskComplete_PlaySound = 0;
    QString Prefs_TaskComplete_Sound;
    qint64 Prefs_FileLocalListHiddenFilesVisible = 0;
    QString Prefs_LocalPath;
    QString HomeFolderBookMark;
    QStringList Prefs_FileLocalListFavorites;

    // Settings fixed for the run.
    QString Prefs_ImageFile_Ext;
    QString Prefs_DefaultTextEditorTheme;
    qint64 Prefs_ShowParentFolderLinkInList = 0;
    qint64 Prefs_UseHTMLSyntaxEditor = 0;
    QString Prefs_AppVersion;

    // The user's special folders (the settings and data folders come from AppFolders).
    tw::FolderItem SpecialFolder_UserHome;
    tw::FolderItem SpecialFolder_Desktop;
    tw::FolderItem SpecialFolder_Documents;
    tw::FolderItem SpecialFolder_Downloads;

    // Shared pictures.
    tw::Picture Icon_Folder;
    tw::Picture Icon_Alias;
    tw::Picture Prefs_AppIcon;

    // Window bookkeeping. OpenedDoc, WindowMenuItem and WindowPtr start with one
    // empty slot at index 0.
    QList<tw::Ref<MainWindowApi>> OpenedDoc{tw::Ref<MainWindowApi>()};
    tw::Ref<MainWindowApi> SessionDlg;
    qint64 MainWindowCount = 0;
    qint64 Window_Number = -1;
    QList<tw::Ref<cWindowMenuItem>> WindowMenuItem{tw::Ref<cWindowMenuItem>()};
    QList<tw::Ref<tw::WindowBase>> WindowPtr{tw::Ref<tw::WindowBase>()};
    qint64 Window_Count_Session = 0;
    qint64 Window_Count_Edit = 0;
    qint64 Window_Count_GetInfo = 0;
    // Newest first; each entry's Tag is its location record.
    QList<tw::Ref<cRecentMenuItem>> RecentMenuItem;
    tw::Ref<MainWindowApi> ParentWindow;
    tw::Ref<tw::WindowBase> FindParentWindow;

    // What a prompt is given and answers.
    QString Transfer_Str_Data;
    tw::FolderItem Transfer_FolderItem;
    qint64 ActionResult = 0;
    bool ActionApplyToAll = false;

    // Other state.
    bool isSandBoxed = false;
    qint64 Status_SystemVersion = 0;
    bool Startingup = false;
    bool Status_RTL = false;
    QList<tw::FolderItem> TempFile;
    QString SearchWindow_LastSearch_Text;
    QString SearchWindow_LastSearch_ReplaceWith;

    // Writes one entry to the day's error log and the system log; never throws.
    void Log_Exception(const QString& location, const QString& kind);
    bool Prefs_CreateFolders();
    // Sets every setting to its default, then applies the preferences file
    // (writing the first-run file when there is none). An input or output
    // failure passes to the caller as tw::IOException.
    void Prefs_Load();
    // Rewrites the whole preferences file, atomically: a save that fails
    // leaves the previous file as it was and throws tw::IOException.
    void Prefs_Save();
    tw::FolderItem Prefs_GetAppSupportFolder();
    // Back to what a fresh start holds: removes "Preferences.ini", sets every
    // stored setting and the review state back to its value at program start,
    // empties the favourites and the recent locations, then loads the factory
    // settings (writing the first-run file). A file that cannot be removed
    // changes nothing: the stop box tells why.
    void Prefs_RestoreFactorySettings();
    // "Preferences.ini" / "Accounts.ini" in Folder_Prefs; nil Folder_Prefs throws.
    tw::FolderItem GetFolderItem_Preferences();
    tw::FolderItem GetFolderItem_Accounts();
    bool File_IsaPicture(const tw::FolderItem& file);
    bool File_IsaTextFile(const tw::FolderItem& file);
    // Empties Folder_Temporary without following any link.
    void TemporaryFolder_RemoveAll();
    void TemporaryFolder_ProcessDirectory(const tw::FolderItem& folder);
    // Enters a location record at the top of RecentMenuItem and of Open
    // Recent, hiding an older entry with the same record and keeping at most 26
    // entries. A field holding TAB, CR or LF is not entered: its record would
    // not read back as the same place.
    void Interface_UpdateRecentItemMenu(const QString& name, const QString& address, const QString& path,
                                        const QString& shownPath);
    // Takes every entry out of Open Recent and RecentMenuItem.
    void RecentLocations_Clear();

    // Application events, raised by the start-up's event loop.
    // False when start-up cannot go on (the settings folders could not be
    // made; the user has been told): the run then ends with code 1.
    bool Event_Opening();
    void Event_DocumentCreated();
    void Event_Activated();
    void Event_Closing();
    bool Event_UnhandledException(const tw::RuntimeException& error);
    // The application's enabling rules, run before a menu opens.
    void Event_MenuBarSelected();
    void EnableMenuItems() override { Event_MenuBarSelected(); }

    // Main windows.
    void Document_Create(const QString& location);
    void Document_SetSize();
    void ShowDialog(tw::WindowBase& dialog, const tw::Ref<MainWindowApi>& parent, bool modal);
    void Document_SetListsFontAndSize();

    // The Window menu. A window gives its slot back when it closes (or is
    // destroyed without closing): the later slots move down by one.
    void Interface_UpdateWindowMenu(tw::WindowBase& window, const QString& title);
    void Interface_ReleaseWindowMenuSlot(tw::WindowBase& window);

    void Interface_InitIcons();
    void Prefs_CheckForUpdates();

    // The application's menu commands.
    bool _AppleAboutMenu_Action();
    bool _AppleCheckForUpdatesMenu_Action();
    bool _EditPreferences_Action();
    bool _FileNew_Action();
    bool _HelpAppMenu_Action();
    bool _HelpHomePageMenu_Action();
    bool _HelpSupportMenu_Action();
    bool _FilePageSetup_Action();
    bool _HelpWhatsNewMenu_Action();
    void Help_Show();
    void ShowWhatsNew();
    // A new update checker: product "11", "Tarnwell"; manual shows every outcome.
    void StartUpdateCheck(bool manual);

private:
    // The lower layers' view of this object. The property names Folder_Temporary
    // and Prefs_TextFile_Ext are taken by the data members, so the interface is
    // implemented by this member rather than by Main itself.
    class HostLink final : public tw::Host {
    public:
        explicit HostLink(Main& app) : app_(app) {}
        void Log_Exception(const QString& location, const QString& kind) override;
        tw::FolderItem Folder_Temporary() const override;
        QString Prefs_TextFile_Ext() const override;

    private:
        Main& app_;
    };

    void releaseWindowMenuSlot(qsizetype slot);
    void Prefs_SetDefaults();
    void Prefs_ApplyLine(const QString& line, qint64& versionRead);

    PlatformFolders platform_;
    // The launch count once start-up has raised it: the later loads for new
    // main windows would otherwise put the file's count back.
    std::optional<qint64> raisedLaunchCount_;
    HostLink hostLink_{*this};
    // The host installed before this object, put back when it ends.
    tw::Host* previousHost_ = nullptr;
};

// The one application object; throws tw::NilObjectException before it exists.
Main& App();
