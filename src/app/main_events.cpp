/*
 * Answers the application's events, from opening to unhandled exceptions. Event_Opening prepares
 * the state the rest relies on, in order: system facts, folders, icons, menu texts, then
 * preferences. Event_DocumentCreated makes a window and only then looks at the update setting.
 */
#include "app/main.h"
#include "app/menu_accessors.h"
#include "app/product_name.h"
#include "app/review_state.h"

#include "common/sandbox.h"
#include "common/special_folders.h"
#include "common/system_info.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "common/version_text.h"

#include "framework/core/guarded.h"
#include "framework/gui/menu_router.h"

#include <QApplication>

namespace {

const QString kMakerName = QStringLiteral("Corvane");

} // namespace

// Returns false when the folders could not be made; the icons, menu texts and preferences are then
// left unset.
bool Main::Event_Opening()
{
    bool goOn = true;
    tw::Guarded(u"[Main] Open (event)", [&] {
        Startingup = true;
        isSandBoxed = System_IsSandboxed();
        Status_SystemVersion = System_GetSystemVersion();
        Status_RTL = false;
        const QString language = Version::kLanguageCode();
        // The comparison is case-sensitive, so only the codes in capitals switch to right-to-left.
        if (language == u"AR" || language == u"HE")
            Status_RTL = true;
        Prefs_AppVersion = Version_GetAppVersionString(
            {int(MajorVersion), int(MinorVersion), int(BugVersion), int(StageCode), int(NonReleaseVersion)});
        // This has no key in the preferences table and no line in Prefs_SetDefaults, so later
        // loads leave it alone.
        Prefs_UseHTMLSyntaxEditor = 1;
        // Without its folders the program cannot keep anything; the user has
        // been told why.
        if (!Prefs_CreateFolders()) {
            goOn = false;
            return;
        }
        Interface_InitIcons();

        AppleAboutMenu().SetText(tw::Fill(StandardMenus::kAppleAboutMenu(), Product_Name()));
        HelpAppMenu().SetText(tw::Fill(StandardMenus::kHelpAppHelpMenu(), Product_Name()));
        HelpHomePageMenu().SetText(tw::Fill(StandardMenus::kHelpHomePageMenu(), kMakerName));
        ItemEditMenu().SetText(kStandardButtons::kShowBtn() + u'/' + kStandardButtons::kEditAsBtn());

        Window_Number = -1;
        SpecialFolder_UserHome = Folders_GetUserHome();
        SpecialFolder_Desktop = Folders_GetDesktop();
        SpecialFolder_Documents = Folders_GetDocuments();
        SpecialFolder_Downloads = Folders_GetDownloads();
        Prefs_Load();
        // The raised count is only in memory here, and each Prefs_Load rereads the file. With 7 in
        // the file this gives 8; the reload in Document_SetSize reads 7 again and then puts back
        // the 8 kept in raisedLaunchCount_.
        Review_LaunchCount += 1;
        raisedLaunchCount_ = Review_LaunchCount;
    });
    return goOn;
}

void Main::Event_DocumentCreated()
{
    tw::Guarded(u"[Main] NewDocument (event)", [&] {
        // The window comes first because creating it reloads the preferences, which would
        // overwrite a check date set just before.
        Document_Create(QString());
        Prefs_CheckForUpdates();
    });
}

void Main::Event_Activated()
{
    tw::Router().RequestRefresh();
    QApplication::setQuitOnLastWindowClosed(true);
}

void Main::Event_Closing()
{
    TemporaryFolder_RemoveAll();
}

bool Main::Event_UnhandledException(const tw::RuntimeException& error)
{
    // True means the error was logged. An exception thrown by the logging itself ends here and
    // gives false.
    try {
        if (dynamic_cast<const tw::FiveKinds*>(&error))
            Log_Exception(QStringLiteral("[Main] UnhandledException (event)"), error.Kind());
        else if (dynamic_cast<const tw::ThreadAccessingUIException*>(&error))
            Log_Exception(QStringLiteral("[Main] ThreadAccessingUIException (event)"),
                          QStringLiteral("Thread Accessing UI Exception"));
        else
            Log_Exception(QStringLiteral("[Main] Unknown Exception (event)"),
                          QStringLiteral("Error #%1 - %2").arg(error.ErrorNumber).arg(error.Message));
    } catch (...) {
        return false;
    }
    return true;
}
