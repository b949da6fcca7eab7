#pragma once

#include "engine/ftp_interface_handler.h"
#include "framework/gui/list_row.h"
#include "mainwindow/remote/remote_listing_dates.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include <vector>

class Dlg_Main;

// The main window's listener of one of its connections. The connection may
// outlive the window, so the listener reaches its window only through a weak
// reference: once the window is closed or gone, every event gives the unbound
// answer. What the window remembers of one connection's running job lives
// here, so that two connections never share it.
class _wrapper_FTP_Handler final : public QObject, public FTP_InterfaceHandler {
    Q_OBJECT
public:
    _wrapper_FTP_Handler() = default;

    // Out of line: the weak reference needs the whole window class.
    Dlg_Main* Window() const;
    void SetWindow(Dlg_Main* owner);
    qint64 Index() const { return index_; }
    void SetIndex(qint64 index) { index_ = index; }

    // The file-exists answer held for the rest of a one-shot connection's job.
    bool ApplyToAll = false;
    qint64 TransferTypeAnswer = 0;

    // The running download's failure has been told in full: its job's end adds no alert.
    bool DownloadFailureTold = false;
    // The entries the running download passed over, one line each, named
    // together when it ends.
    QStringList DownloadRefusals;
    // The changes of the running batch that the server refused, one line
    // each, told together when the batch ends.
    QStringList BatchRefusals;
    // The names of the entries those changes were of.
    QStringList BatchRefusedNames;

    // A listing of the remote list is on its way, and the rows of its entries
    // so far: the list shows them only once the listing is whole.
    bool Listing = false;
    std::vector<tw::ListRow> ListedRows;
    // The listing's moment and its rows' date texts: asking the clock costs a
    // time-zone look-up per entry.
    RemoteListingDates ListingDates;
    // That listing's lines that gave no entry, and what says so: told once it is shown.
    QString ListingUnreadNote;
    QString ListingUnreadPath;
    QStringList ListingUnreadLines;
    // The unread lines told for each folder of this connection: a refresh
    // that meets the same ones again puts them in the log only.
    QHash<QString, QStringList> ListingUnreadTold;
    // The folders of the running download, deletion, batch change or folder
    // size whose listings had lines that gave no entry, one note each, told
    // when the run ends.
    QStringList WalkUnread;

    // The folder size being calculated failed: its total is not a size.
    bool FolderSizeFailed = false;
    // Its total was shown before the failure came: the row and the cell text
    // it replaced, put back by the failure.
    bool FolderSizeShown = false;
    qint64 FolderSizeRow = -1;
    QString FolderSizeCellBefore;
    qint64 FolderSizeListGeneration = 0;

private:
    qint64 index_ = 0;
    QPointer<Dlg_Main> ownerWindow_;
};

// Binds each engine event the main window handles to its FTP_Handler_<Event>
// member on the handler's window, with the handler as first argument. The
// events without such a member stay unbound.
void FTP_Handler_BindEvents(_wrapper_FTP_Handler& handler);
