#pragma once

#include "engine/ftp_protocol.h"

#include <QDateTime>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

// A date shared by reference: the record built from the accounts file keeps the
// caller's date object, so a stamp through UpdateDate is seen by every holder.
using FTP_Date = QSharedPointer<QDateTime>;

// One server account: where the control connection goes, how the engine logs
// in, and the account data that only the windows use.
class FTP_Server {
public:
    FTP_Server() = default;
    FTP_Server(const QString& name, const QString& address, qint64 port, const QString& paths,
               const QString& initialPath, bool transferMode, const QString& userID,
               const QString& password, qint64 protocol, const QString& baseURL,
               const FTP_Date& lastModified, bool hiddenFilesVisible, const QString& uniqueID);
    // A copy for a duplicated account: no index, no id, a date object of its own
    // holding the source's date to the second. A nil source gives an empty record.
    explicit FTP_Server(const FTP_Server* source);

    // Records are shared, never copied by accident.
    FTP_Server(const FTP_Server&) = delete;
    FTP_Server& operator=(const FTP_Server&) = delete;

    // Sets the record's own date object in place, to the second.
    void UpdateDate(const QDateTime& date);
    void SetIndex(qint64 index);
    void SetHiddenFilesVisibility(bool visible);
    // Fourteen digits of the local date and time and ten random capitals or digits.
    QString CreateUniqueID() const;

    QString Address;
    bool Secure = false;
    qint64 Port = 0;
    QString InitialPath;
    QString UserID;
    QString Password;
    bool TransferMode = false; // true: passive data connections
    qint64 SecurityType = 0;
    FTP_Protocol Protocol = FTP_Protocol::Plain;
    QString BaseURL;
    QString Name;
    QStringList Paths;
    FTP_Date LastModified;
    qint64 Index = 0;
    bool HiddenFilesVisible = false;
    QString UniqueID;

private:
    void SetSecurityFromProtocol();
};

using FTP_ServerPtr = QSharedPointer<FTP_Server>;
