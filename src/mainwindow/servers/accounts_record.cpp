/*
 * Turns an account line into a server record and back, and copies one record over another. Reading
 * pads the line to its full width first, so a short line still yields a complete record. Writing
 * cleans the texts and leaves the password field empty, so a password found in a line is not
 * written back to one.
 */
#include "mainwindow/servers/accounts_record.h"

#include "framework/core/clock.h"
#include "framework/core/exceptions.h"
#include "mainwindow/servers/accounts_fields.h"

namespace {

// The order is the column order of the file. Accounts_LineFromRecord lists its values by position,
// not through these names, so a change here needs the same change there.
enum AccountsField {
    kFieldName,
    kFieldAddress,
    kFieldPort,
    kFieldInitialPath,
    kFieldTransferMode,
    kFieldUserID,
    kFieldPassword,
    kFieldBaseURL,
    kFieldProtocol,
    kFieldPaths,
    kFieldLastModified,
    kFieldHiddenFiles,
    kFieldUniqueID,
};

} // namespace

FTP_ServerPtr Accounts_RecordFromLine(const QString& line, bool& idMade)
{
    const QStringList f = Accounts_Fields(line);
    // An empty field is a server never connected to; any other text that is
    // no date counts as read now.
    const QString& dateField = f[kFieldLastModified];
    // Three cases: an empty field gives an invalid date, a readable one gives that date, and a
    // text such as "soon" gives the current time.
    const FTP_Date date = FTP_Date::create(dateField.isEmpty() ? QDateTime()
                                                               : Accounts_ReadDate(dateField).value_or(tw::Clock_Now()));
    QString id = f[kFieldUniqueID];
    // Noted before the new identifier is made, because afterwards the text is no longer empty and
    // the caller could not tell the two apart.
    idMade = id.isEmpty();
    if (idMade)
        id = FTP_Server().CreateUniqueID();
    return FTP_ServerPtr::create(f[kFieldName], f[kFieldAddress], Accounts_ReadPort(f[kFieldPort]),
                                 Accounts_ReadPaths(f[kFieldPaths]), f[kFieldInitialPath],
                                 Accounts_ReadFlag(f[kFieldTransferMode]), f[kFieldUserID], f[kFieldPassword],
                                 Accounts_ReadProtocol(f[kFieldProtocol]), f[kFieldBaseURL], date,
                                 Accounts_ReadFlag(f[kFieldHiddenFiles]), id);
}

QString Accounts_LineFromRecord(const FTP_Server& server)
{
    if (!server.LastModified)
        throw tw::NilObjectException(QStringLiteral("server without a date"));
    // Breaks come out before the test, so an identifier made up of nothing else also counts as
    // missing and is replaced.
    QString id = Accounts_StripBreaks(server.UniqueID);
    if (id.isEmpty())
        id = server.CreateUniqueID();
    // An invalid date is written as an empty field, which Accounts_RecordFromLine reads back as an
    // invalid date.
    const QStringList fields{
        Accounts_StripBreaks(server.Name),
        Accounts_StripBreaks(server.Address),
        QString::number(server.Port),
        Accounts_StripBreaks(server.InitialPath),
        Accounts_WriteFlag(server.TransferMode),
        Accounts_StripBreaks(server.UserID),
        QString(),
        Accounts_StripBreaks(server.BaseURL),
        QString::number(FTP_StoredProtocol(server.Protocol)),
        Accounts_WritePaths(server.Paths),
        server.LastModified->isValid() ? Accounts_WriteDate(*server.LastModified) : QString(),
        Accounts_WriteFlag(server.HiddenFilesVisible),
        id,
    };
    return fields.join(QChar(9));
}

void Accounts_CopyRecord(FTP_Server& to, const FTP_Server& from)
{
    to.Name = from.Name;
    to.Address = from.Address;
    to.Port = from.Port;
    to.Paths = from.Paths;
    to.InitialPath = from.InitialPath;
    to.TransferMode = from.TransferMode;
    to.UserID = from.UserID;
    to.Password = from.Password;
    to.Protocol = from.Protocol;
    to.Secure = from.Secure;
    to.SecurityType = from.SecurityType;
    to.BaseURL = from.BaseURL;
    to.HiddenFilesVisible = from.HiddenFilesVisible;
    to.UniqueID = from.UniqueID;
    // A source without a date leaves the target's date as it was.
    if (from.LastModified)
        to.UpdateDate(*from.LastModified);
}
