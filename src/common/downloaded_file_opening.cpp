/*
 * Decides what happens when the user asks for a downloaded file. A file that could run as a
 * program is not opened; its folder is shown instead. Any other file is opened once the user has
 * agreed. The two functions that do the launching tell the user themselves when it fails, so
 * callers of File_OpenDownloaded need the result only for what they do next.
 */
#include "common/downloaded_file_opening.h"

#include "common/link_opening.h"
#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "framework/gui/launcher.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringList>

namespace {

// The types that run when opened, and every type derived from one of them.
const QStringList& downloadedFileRunnableTypes()
{
    // Built on the first call and then shared, so the reference returned stays valid.
    static const QStringList types{
        QStringLiteral("application/x-executable"),     QStringLiteral("application/x-pie-executable"),
        QStringLiteral("application/x-sharedlib"),      QStringLiteral("application/x-shellscript"),
        QStringLiteral("application/x-executable-script"), QStringLiteral("application/x-desktop"),
        QStringLiteral("application/java-archive"),     QStringLiteral("application/x-java-archive"),
        QStringLiteral("application/x-java-jnlp-file"), QStringLiteral("application/vnd.appimage"),
        QStringLiteral("application/x-iso9660-appimage"), QStringLiteral("application/x-ms-dos-executable"),
        QStringLiteral("application/x-msdownload"),     QStringLiteral("application/x-ms-shortcut"),
        QStringLiteral("application/x-msi"),            QStringLiteral("application/x-ms-ne-executable"),
        QStringLiteral("application/x-perl"),           QStringLiteral("text/x-python"),
        QStringLiteral("text/x-python3"),               QStringLiteral("application/x-ruby"),
        QStringLiteral("application/x-php"),            QStringLiteral("application/x-csh"),
        QStringLiteral("application/x-tcl"),            QStringLiteral("application/javascript"),
        QStringLiteral("application/x-bat"),            QStringLiteral("application/x-msdos-program"),
        QStringLiteral("application/vnd.microsoft.portable-executable"),
    };
    return types;
}

bool downloadedFileIsRunnableType(const QMimeType& type)
{
    if (!type.isValid())
        return false;
    for (const QString& runnable : downloadedFileRunnableTypes()) {
        // inherits is true for the named type itself as well as for types derived from it, so
        // subtypes need no entry of their own.
        if (type.inherits(runnable))
            return true;
    }
    return false;
}

} // namespace

bool File_CouldRun(const tw::FolderItem& file)
{
    if (!file)
        return false;
    const QFileInfo info(file.NativePath());
    // The execute permission alone settles it, whatever the type; the lookups below are then
    // skipped.
    if (info.isExecutable())
        return true;
    // By its name and by its content apart: either one makes it a program.
    const QMimeDatabase types;
    // A shell script named "notes.txt" looks like text by its name and is caught by its content. A
    // "setup.bat" whose content is plain text is caught by its name. Letting Qt combine the two
    // could let one hide the other.
    return downloadedFileIsRunnableType(types.mimeTypeForFile(info, QMimeDatabase::MatchExtension))
        || downloadedFileIsRunnableType(types.mimeTypeForFile(info, QMimeDatabase::MatchContent));
}

bool File_ShowEnclosingFolder(const tw::FolderItem& file, tw::WindowBase* parent)
{
    // Drops the file name: "/data/get/run.sh" gives "/data/get". Only this folder is handed to the
    // launcher, so the file itself is not started.
    const QString folder = QFileInfo(file.NativePath()).absolutePath();
    if (tw::Launch().OpenFile(folder))
        return true;
    Interface_TellNotOpened(kGenericAlerts::kAlert_FolderNotShown(), folder, parent);
    return false;
}

bool File_OpenWithItsApplication(const tw::FolderItem& file, tw::WindowBase* parent)
{
    if (tw::Launch().OpenFile(file.NativePath()))
        return true;
    Interface_TellNotOpened(kGenericAlerts::kAlert_FileNotOpened(), file.NativePath(), parent);
    return false;
}

DownloadedFileOpening File_OpenDownloaded(const tw::FolderItem& file, tw::WindowBase* parent)
{
    // Asked before the question below, so the user is not offered to open a file that could run.
    // Declined cannot come from this branch, as nothing is asked.
    if (File_CouldRun(file))
        return File_ShowEnclosingFolder(file, parent) ? DownloadedFileOpening::FolderShown
                                                      : DownloadedFileOpening::Failed;
    const int answer = Interface_ShowMessageDialog(
        AlertIcon::Question, GenericStrings::kWarning(),
        tw::Fill(kAlerts::kAlert_OpenDownloadedFile(), file.Name()), kAlerts::kAlert_OpenDownloadedFile_comment(),
        kStandardButtons::kOpenBtn(), kStandardButtons::kCancelBtn(), QString(), true, false, parent, false);
    // Only 1, the Open button, goes on. Any other answer counts as a refusal, and the file is left
    // alone without a further message.
    if (answer != 1)
        return DownloadedFileOpening::Declined;
    // Failed means that the user agreed but the launch did not work, and has already been told so.
    return File_OpenWithItsApplication(file, parent) ? DownloadedFileOpening::Opened : DownloadedFileOpening::Failed;
}
