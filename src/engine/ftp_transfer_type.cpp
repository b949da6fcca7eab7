/*
 * Chooses between text and binary transfer by file name, and reads a "TYPE" letter back as a mode.
 */
#include "engine/ftp_transfer_type.h"

QString FTP_TransferTypeByExtension(const QString& name, const QString& textExtensions)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return QStringLiteral("I");
    const QString extension = name.mid(dot + 1);
    if (extension.isEmpty())
        return QStringLiteral("I");
    // Commas around both sides make whole entries match: "htm" is not found in ",html,txt,".
    const QString list = u',' + textExtensions + u',';
    return list.contains(u',' + extension + u',', Qt::CaseInsensitive) ? QStringLiteral("A") : QStringLiteral("I");
}

FTP_TransferMode FTP_TransferModeOf(const QString& type)
{
    return type.compare(u"I", Qt::CaseInsensitive) == 0 ? FTP_TransferMode::Image : FTP_TransferMode::Text;
}
