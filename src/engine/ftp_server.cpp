/*
 * Fills account records from stored values or from another record, and keeps their derived fields
 * and dates consistent. Both ways split path text with the same helper and derive the security
 * fields once the protocol is set; a later change to Protocol does not update them. Duplicated and
 * updated dates lose their fraction of a second, while a date object passed in with stored values
 * is kept as it is.
 */
#include "engine/ftp_server.h"

#include "framework/core/clock.h"

#include <QRandomGenerator>

namespace {

// Paths are stored as one TAB-separated text; an empty text means no paths.
QStringList SplitPaths(const QString& paths)
{
    if (paths.isEmpty())
        return {};
    return paths.split(QChar(9));
}

QDateTime ToTheSecond(const QDateTime& date)
{
    QDateTime d = date;
    // Rebuilding the time without milliseconds turns 12:30:45.678 into 12:30:45.000.
    d.setTime(QTime(d.time().hour(), d.time().minute(), d.time().second()));
    return d;
}

} // namespace

FTP_Server::FTP_Server(const QString& name, const QString& address, qint64 port, const QString& paths,
                       const QString& initialPath, bool transferMode, const QString& userID,
                       const QString& password, qint64 protocol, const QString& baseURL,
                       const FTP_Date& lastModified, bool hiddenFilesVisible, const QString& uniqueID)
    : Address(address), Port(port), InitialPath(initialPath), UserID(userID), Password(password),
      TransferMode(transferMode), Protocol(FTP_ProtocolFromStored(protocol)), BaseURL(baseURL), Name(name),
      Paths(SplitPaths(paths)), LastModified(lastModified), HiddenFilesVisible(hiddenFilesVisible),
      UniqueID(uniqueID)
{
    // For a protocol the switch leaves alone, the member defaults stay: Secure false and
    // SecurityType 0.
    SetSecurityFromProtocol();
}

FTP_Server::FTP_Server(const FTP_Server* source)
{
    if (!source)
        return;
    Name = source->Name;
    Address = source->Address;
    Port = source->Port;
    // The round trip through text turns a list of one empty path into no paths.
    Paths = SplitPaths(source->Paths.join(QChar(9)));
    InitialPath = source->InitialPath;
    TransferMode = source->TransferMode;
    UserID = source->UserID;
    Password = source->Password;
    Protocol = source->Protocol;
    BaseURL = source->BaseURL;
    // Derived again rather than copied, so values set by hand on the source's security fields do
    // not carry over.
    SetSecurityFromProtocol();
    if (source->LastModified)
        LastModified = FTP_Date::create(ToTheSecond(*source->LastModified));
    HiddenFilesVisible = source->HiddenFilesVisible;
}

void FTP_Server::SetSecurityFromProtocol()
{
    // "SFTP" and unknown numbers leave the fields as they are.
    switch (Protocol) {
    case FTP_Protocol::Plain:
        Secure = false;
        SecurityType = 1;
        break;
    case FTP_Protocol::Ftpes:
        Secure = false;
        SecurityType = 5;
        break;
    case FTP_Protocol::Ftps:
        Secure = true;
        SecurityType = 5;
        break;
    case FTP_Protocol::Sftp:
        break;
    }
}

void FTP_Server::UpdateDate(const QDateTime& date)
{
    // Only a record without a date gets a new object; replacing an existing one would cut off its
    // other holders.
    if (!LastModified)
        LastModified = FTP_Date::create();
    *LastModified = ToTheSecond(date);
}

void FTP_Server::SetIndex(qint64 index)
{
    Index = index;
}

void FTP_Server::SetHiddenFilesVisibility(bool visible)
{
    HiddenFilesVisible = visible;
}

QString FTP_Server::CreateUniqueID() const
{
    static constexpr QStringView alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString id = tw::Clock_Now().toString(QStringLiteral("yyyyMMddHHmmss"));
    // bounded leaves out its upper limit, so the index runs from 0 to 35.
    for (int i = 0; i < 10; ++i)
        id += alphabet[QRandomGenerator::global()->bounded(int(alphabet.size()))];
    return id;
}
