#pragma once

#include "framework/core/folder_item.h"
#include "framework/net/http_socket.h"

#include <QSaveFile>
#include <QString>

#include <memory>

class Dlg_Progress;

// One update check from its start to its end: asks the maker's service for
// the latest version, offers a newer one, and on request saves its installer
// where the user chooses and quits the program. Nobody keeps a checker: it
// frees itself once one of its handlers has returned with no request of it
// outstanding.
class cVersionChecker final : public tw::HTTPSocket {
    Q_OBJECT
public:
    cVersionChecker();
    ~cVersionChecker() override;

    // The product code sent to the service.
    QString mSKU;
    // The request outstanding.
    enum class Stage { VersionQuery, LocationQuery, InstallerDownload };
    Stage mStage = Stage::VersionQuery;
    // The installer's file name, from its location.
    QString mFileName;
    // Where the user chose to save the installer.
    tw::FolderItem mFile;
    // Writes mFile; the file appears only once the download is complete.
    std::unique_ptr<QSaveFile> mOutputStream;
    // The application's name in the texts.
    QString mAppName;
    // Asked for by the user: every outcome is told.
    bool mManual = false;

    // Starts the check; called once, right after construction.
    void Check(const QString& sku, const QString& appName, bool manual);
    // Begins with "http://" or "https://", in any letter case.
    bool isValidURL(const QString& url) const;
    // Asks where to save the installer; nil when the user cancels.
    tw::FolderItem GetSaveFolder(const QString& fileName);

protected:
    // The version and location queries follow a move within the maker's
    // site; the installer's redirects go by the check's own rule.
    bool FollowsRedirectTo(const QUrl& target) const override;
    void Event_Error(int error) override;
    void Event_ContentReceived(const QString& url, int status, const QString& content) override;
    void Event_ReceivingProgressed(qint64 receivedBefore, qint64 total, const QByteArray& chunk) override;

private:
    class HandlerDepth;

    bool isErrorReply(int status, const QString& content) const;
    void versionReply(const QString& content);
    void offer(const QString& version);
    void locationReply(const QString& content);
    void installerReply(int status, const QString& content);
    void redirect(const QString& content);
    bool startFile();
    void sendInstaller(const QString& url);
    void downloadComplete();
    void discardFile();
    // The progress window of the download, from its location query on.
    void showDownloadProgress();
    // Ends the check where it stands when its progress window's Cancel is pressed.
    void followCancel(Dlg_Progress& progress);
    void cancelled();
    // The stop alert, with a beep.
    void errorAlert(const QString& message, const QString& explanation);
    void endInFailure();
    // Nothing kept, the progress window closed and the reason told.
    void endWithAlert(const QString& message, const QString& explanation);
    void endInSaveFailure();

    // More redirects of the installer than this is a loop, not a mirror.
    static constexpr int kMaxInstallerRedirects = 10;

    int depth_ = 0;
    tw::SiteMoves installerMoves_{kMaxInstallerRedirects, tw::SiteMoves::Source::LocationOrPageLink};
    qint64 written_ = 0;
};
