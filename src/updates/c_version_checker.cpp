/*
 * Runs one update check as a chain of asynchronous GETs on a single socket, with mStage naming the
 * reply awaited: the version, the installer's location, then the installer. Event_ContentReceived
 * sorts out error replies and hands the others to the stage's method, which sends the next request
 * or ends the check. The installer's bytes go to the save file chunk by chunk through
 * Event_ReceivingProgressed. mStage must be set before the next Send, because the handlers and
 * FollowsRedirectTo go by it. Handlers hold a HandlerDepth, which decides when the checker is
 * freed.
 */
#include "updates/c_version_checker.h"

#include "updates/program_quit.h"
#include "updates/update_progress.h"
#include "updates/update_rules.h"

#include "app/main.h"
#include "app/maker_site.h"
#include "app/window_registry.h"
#include "common/downloaded_file_opening.h"
#include "common/message_dialog.h"
#include "common/special_folders.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"

#include "framework/core/services.h"
#include "framework/core/write_whole.h"
#include "framework/gui/modal_driver.h"
#include "framework/gui/window_base.h"

#include <QNetworkReply>

namespace {

const QString kUserAgent =
    QStringLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64; Trident/7.0; AS; rv:11.0) like Gecko");

// The message dialog's result is cast straight to this type, so the values must stay equal to the
// results of its buttons.
enum class OfferAnswer { NotYet = 0, Download = 1, WhatsNew = 2 };

QString checkerServiceBase()
{
    return MakerSite_Url(QString()).toString(QUrl::RemovePath);
}

UpdateVersion checkerRunningVersion()
{
    const Main& app = App();
    return {app.MajorVersion, app.MinorVersion, app.BugVersion};
}

} // namespace

// Counts the checker's handlers on the stack: the offer and the save dialog
// nest event loops, in which a deferred delete would run at once. The last
// one out frees the checker when no request of it is outstanding.
class cVersionChecker::HandlerDepth {
public:
    explicit HandlerDepth(cVersionChecker& checker) : checker_(checker) { ++checker_.depth_; }
    // While a handler waits in the save dialog depth_ is 1; another handler run from the dialog's
    // event loop raises it to 2 and back to 1, so the checker is not freed under the one that
    // waits. A handler that sent the next request leaves the socket busy, and the checker stays
    // for the reply.
    ~HandlerDepth()
    {
        if (--checker_.depth_ == 0 && !checker_.IsBusy())
            checker_.deleteLater();
    }
    // A copy would count down without having counted up, and free the checker too early.
    HandlerDepth(const HandlerDepth&) = delete;
    HandlerDepth& operator=(const HandlerDepth&) = delete;

private:
    cVersionChecker& checker_;
};

cVersionChecker::cVersionChecker() = default;

cVersionChecker::~cVersionChecker() = default;

// The checker must be made with new, since HandlerDepth ends it through deleteLater.
void cVersionChecker::Check(const QString& sku, const QString& appName, bool manual)
{
    const HandlerDepth depth(*this);
    mAppName = appName;
    mSKU = sku;
    mManual = manual;
    mStage = Stage::VersionQuery;
    const QString url = UpdateUrl_VersionQuery(checkerServiceBase(), mSKU);
    // Only a check the user asked for shows a window now; any other stays unseen until it has a
    // newer version to offer.
    if (mManual) {
        Dlg_Progress& progress = Dlg_Progress_Instance();
        progress.ST_Status()->SetText(kCheckForUpdates::kCheckingForUpdates());
        progress.ShowCancelButton(true);
        followCancel(progress);
    }
    SetRequestHeader(QStringLiteral("User-Agent"), kUserAgent);
    Send(QStringLiteral("GET"), url, MakerSite::kRequestTimeoutSeconds);
}

bool cVersionChecker::isValidURL(const QString& url) const
{
    return UpdateUrl_IsValid(url);
}

tw::FolderItem cVersionChecker::GetSaveFolder(const QString& fileName)
{
    // Without a desktop folder the dialog would open wherever the program was started.
    tw::FolderItem folder = Folders_GetDesktop();
    if (!folder || !folder.IsFolder())
        folder = Folders_GetUserHome();
    tw::FileDialogRequest request;
    request.kind = tw::FileDialogRequest::Kind::Save;
    request.title = kStandardButtons::kSaveBtn();
    request.initial = folder;
    // A name that would make no single file there is not proposed.
    if (folder && folder.Child(fileName))
        request.name = fileName;
    request.prompt = kStandardButtons::kSaveAsBtn();
    const std::optional<tw::FolderItem> chosen = tw::Modal().FileDialog(request);
    return chosen.value_or(tw::FolderItem());
}

bool cVersionChecker::FollowsRedirectTo(const QUrl& target) const
{
    // The socket does not follow the installer's redirects itself. They arrive as 3xx replies, so
    // that redirect() can judge the target and begin the file anew.
    return mStage != Stage::InstallerDownload && MakerSite_Contains(target);
}

void cVersionChecker::Event_Error(int error)
{
    const HandlerDepth depth(*this);
    // A check nobody asked for ends silently when the version query fails; the later stages exist
    // only after the user chose "Download".
    if (!mManual && mStage == Stage::VersionQuery)
        return;
    // Tested ahead of the general messages, so that this ending gets its own text.
    if (mStage == Stage::InstallerDownload && LengthUnknown()) {
        endWithAlert(tw::Fill(kCheckForUpdates::kErrorDownloadLengthUnknown(), mAppName), QString());
        return;
    }
    // A reply that began and then ended (a close, a body cut short) came from
    // a server that was reached: it was cut off, not out of reach.
    const bool cutOff = error == kCutOff;
    QString message;
    // Written bytes also prove that the server was reached: with written_ at 4096 any error is
    // told as a cut-off, while with 0 it is a failed contact unless the error is kCutOff.
    if (mStage == Stage::InstallerDownload && (written_ > 0 || cutOff))
        message = tw::Fill(kCheckForUpdates::kErrorDownloadCutOff(), mAppName);
    else if (cutOff)
        message = tw::Fill(kCheckForUpdates::kErrorReplyCutOff(), QStringLiteral("Corvane"));
    else
        message = tw::Fill(kCheckForUpdates::kErrorContactingServer(), QStringLiteral("Corvane"));
    endWithAlert(message, UpdateError_Explanation(error));
}

bool cVersionChecker::isErrorReply(int status, const QString& content) const
{
    // An installer's body is bytes in the file, not an answer in text; a
    // redirect's body is read for its link only.
    if (mStage == Stage::InstallerDownload && status < 400) {
        if (status >= 300)
            return false;
        // The reply fails when its text is "ERROR", or when the text is blank and no byte reached
        // the file. Once written_ is above 0, an empty text passes.
        return content.compare(u"ERROR", Qt::CaseInsensitive) == 0 ||
               (written_ == 0 && content.trimmed().isEmpty());
    }
    return UpdateReply_IsError(status, content);
}

void cVersionChecker::Event_ContentReceived(const QString&, int status, const QString& content)
{
    const HandlerDepth depth(*this);
    if (isErrorReply(status, content)) {
        // After "Download" every ending is told, asked for or not.
        if (mManual || mStage != Stage::VersionQuery)
            endInFailure();
        return;
    }
    switch (mStage) {
    case Stage::InstallerDownload: installerReply(status, content); break;
    case Stage::LocationQuery: locationReply(content); break;
    case Stage::VersionQuery: versionReply(content); break;
    }
}

void cVersionChecker::versionReply(const QString& content)
{
    if (mManual) {
        // The cancel state is read before the window is closed, and a cancelled check then ends
        // without a word.
        const bool cancelled = UpdateProgress_IsCancelled();
        UpdateProgress_Close();
        if (cancelled)
            return;
    }
    // An equal or older version ends the check here; only a manual one says so.
    if (!UpdateVersion_IsNewer(checkerRunningVersion(), UpdateVersion_Parse(content))) {
        if (mManual) {
            Interface_ShowMessageDialog(AlertIcon::Note, GenericStrings::kCaution(),
                                        tw::Fill(kCheckForUpdates::kVersionUpToDate(), mAppName),
                                        tw::Fill(kCheckForUpdates::kVersionUpToDateCommentShort(), mAppName),
                                        kStandardButtons::kOkBtn(), QString(), QString(), false, false, nullptr,
                                        false);
        }
        return;
    }
    offer(content);
}

void cVersionChecker::offer(const QString& version)
{
    const QString running = UpdateVersion_Text(checkerRunningVersion());
    // "What's New" comes back to the same question once its window is closed; every other answer
    // leaves the loop.
    for (;;) {
        const auto answer = OfferAnswer(Interface_ShowMessageDialog(
            AlertIcon::Question, GenericStrings::kCaution(),
            tw::Fill(kCheckForUpdates::kFreeUpgradeAvailable(), version, running),
            QString(), kStandardButtons::kDownloadBtn(), kStandardButtons::kNotYetBtn(),
            kStandardButtons::kWhatsNewBtn(), true, true, nullptr, false));
        switch (answer) {
        case OfferAnswer::Download:
            // From here on failures are told even in an automatic check, since Event_Error and
            // Event_ContentReceived keep silent only in the version stage.
            mStage = Stage::LocationQuery;
            // The location query can stall as any request: its wait is shown and can be cancelled.
            showDownloadProgress();
            Send(QStringLiteral("GET"),
                 UpdateUrl_LocationQuery(checkerServiceBase(), mSKU, Version::kLanguageCode()),
                 MakerSite::kRequestTimeoutSeconds);
            return;
        case OfferAnswer::WhatsNew:
            // The history window is an optional hook; when it is unset the question is just asked
            // again.
            if (Windows().Dlg_VersionHistory) {
                const tw::Ref<tw::WindowBase> history =
                    Windows().Dlg_VersionHistory(kStandardButtons::kWhatsNewBtn(), mSKU, running, version);
                history->ShowModal();
            }
            break;
        case OfferAnswer::NotYet:
        default:
            return;
        }
    }
}

void cVersionChecker::locationReply(const QString& content)
{
    // The whole body has to be the installer's address, so any other text ends the check as
    // corrupt data.
    if (!isValidURL(content)) {
        endInFailure();
        return;
    }
    mStage = Stage::InstallerDownload;
    mFileName = UpdateFile_SuggestedName(content);
    mFile = GetSaveFolder(mFileName);
    // Cancelling the save dialog ends the check without an alert. No request is outstanding then,
    // so the checker is freed when the handler returns.
    if (!mFile) {
        UpdateProgress_Close();
        return;
    }
    if (!startFile()) {
        endInSaveFailure();
        return;
    }
    // The download runs with or without a progress window, so the pointer is tested at each use.
    if (Dlg_Progress* open = UpdateProgress_Open()) {
        open->ProgressBar1()->SetMaximum(100);
        open->ProgressBar1()->SetValue(0);
    }
    sendInstaller(content);
}

bool cVersionChecker::startFile()
{
    // Replacing the stream discards an uncommitted file, because QSaveFile drops its temporary
    // file when destroyed. Each call therefore starts from nothing, and written_ goes back to 0
    // with it.
    mOutputStream = std::make_unique<QSaveFile>(mFile.NativePath());
    written_ = 0;
    // Unbuffered writes reach the system at once, so a full disk shows at the chunk that fails
    // instead of at the commit.
    return mOutputStream->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void cVersionChecker::sendInstaller(const QString& url)
{
    Send(QStringLiteral("GET"), UpdateUrl_Secure(url), MakerSite::kRequestTimeoutSeconds);
}

void cVersionChecker::Event_ReceivingProgressed(qint64 receivedBefore, qint64 total, const QByteArray& chunk)
{
    const HandlerDepth depth(*this);
    // Chunks of the version and location replies are ignored here; their text comes whole to
    // Event_ContentReceived.
    if (mStage != Stage::InstallerDownload || !mOutputStream)
        return;
    if (UpdateProgress_IsCancelled()) {
        cancelled();
        return;
    }
    // receivedBefore leaves this chunk out: 8192 before and a chunk of 4096 make 12288 done.
    const qint64 done = receivedBefore + chunk.size();
    if (Dlg_Progress* open = UpdateProgress_Open())
        open->UpdateStatus(kCheckForUpdates::kStatusDownloadingNewVersion(), total, done);
    if (!tw::WriteWhole(*mOutputStream, chunk)) {
        // The request is dropped before the alert opens, since the alert's event loop could
        // otherwise bring in more chunks. The stream is kept for endInSaveFailure, which reads its
        // error.
        Disconnect();
        endInSaveFailure();
        return;
    }
    // Counts only chunks written whole; Event_Error and isErrorReply use it to tell whether the
    // installer had begun to arrive.
    written_ += chunk.size();
}

void cVersionChecker::installerReply(int status, const QString& content)
{
    if (status >= 300) {
        redirect(content);
        return;
    }
    if (!mOutputStream) {
        endInFailure();
        return;
    }
    // The commit moves the finished temporary file onto the chosen name; until then an older file
    // there is untouched. A failed commit leaves the stream in place, so its error can still be
    // told.
    if (!mOutputStream->commit()) {
        endInSaveFailure();
        return;
    }
    mOutputStream.reset();
    downloadComplete();
}

void cVersionChecker::redirect(const QString& content)
{
    // Both possible sources of the target are handed over, the Location header and a link in the
    // page's body. Follow then decides whether the move is allowed.
    const QUrl target =
        installerMoves_.TargetOf(ResponseHeader(QStringLiteral("Location")), UpdateRedirect_BodyLink(content));
    // A move stays on the maker's site.
    if (!installerMoves_.Follow(target, tw::Services::Get<MakerSite>().Site())) {
        endInFailure();
        return;
    }
    // A new file for each hop keeps the bytes of a redirect's page out of the installer.
    if (!startFile()) {
        endInSaveFailure();
        return;
    }
    // mStage stays InstallerDownload, so the next reply comes back through installerReply, be it
    // the file or another redirect.
    sendInstaller(target.toString(QUrl::FullyEncoded));
}

void cVersionChecker::downloadComplete()
{
    UpdateProgress_Close();
    // The dialog waits for its answer, then the folder is shown, and quitting comes last because
    // it ends the program that does both.
    Interface_ShowMessageDialog(AlertIcon::Note, GenericStrings::kWarning(),
                                tw::Fill(kCheckForUpdates::kDownloadSuccessful(), mAppName),
                                tw::Fill(kCheckForUpdates::kDownloadSuccessfulComment(), mAppName),
                                kStandardButtons::kOkBtn(), QString(), QString(), false, false, nullptr, false);
    File_ShowEnclosingFolder(mFile);
    tw::Services::Get<ProgramQuit>().Quit();
}

void cVersionChecker::showDownloadProgress()
{
    Dlg_Progress& progress = Dlg_Progress_Instance();
    progress.ShowCancelButton(true);
    followCancel(progress);
    progress.SetTitle(tw::Fill(kCheckForUpdates::kUpdateTitle(), mAppName));
    progress.ST_Status()->SetText(kCheckForUpdates::kStatusDownloadingNewVersion());
}

void cVersionChecker::followCancel(Dlg_Progress& progress)
{
    // A manual check connects in Check and again in showDownloadProgress. The unique connection
    // keeps one press of Cancel from running cancelled() twice on the same window.
    connect(&progress, &Dlg_Progress::Cancelled, this, &cVersionChecker::cancelled, Qt::UniqueConnection);
}

// Nothing more is said: the request goes at once, and a file begun with it.
void cVersionChecker::cancelled()
{
    const HandlerDepth depth(*this);
    // The request goes before the file, so no later chunk arrives for a stream already discarded.
    Disconnect();
    UpdateProgress_Close();
    discardFile();
}

void cVersionChecker::discardFile()
{
    // An uncommitted save file leaves nothing, and an older file of that name as it was.
    if (mOutputStream)
        mOutputStream->cancelWriting();
    mOutputStream.reset();
}

void cVersionChecker::errorAlert(const QString& message, const QString& explanation)
{
    Interface_ShowMessageDialog(AlertIcon::Stop, GenericStrings::kError(), message, explanation,
                                kStandardButtons::kOkBtn(), QString(), QString(), false, false, nullptr, true);
}

void cVersionChecker::endInFailure()
{
    endWithAlert(kCheckForUpdates::kErrorCorruptData(), QString());
}

void cVersionChecker::endWithAlert(const QString& message, const QString& explanation)
{
    // The file is discarded and the progress window closed before the alert, so neither lingers
    // while the alert waits for its answer.
    discardFile();
    UpdateProgress_Close();
    errorAlert(message, explanation);
}

void cVersionChecker::endInSaveFailure()
{
    // Read before the file is let go: its error says what the system refused.
    const QString reason = mOutputStream ? mOutputStream->errorString() : QString();
    // The alert names the full path, and its explanation stays empty when there was no stream to
    // ask.
    endWithAlert(tw::Fill(kCheckForUpdates::kErrorSavingUpdate(), mFile.NativePath()), reason);
}
