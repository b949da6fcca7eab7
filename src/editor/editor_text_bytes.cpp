#include "editor/editor_text_bytes.h"

#include "engine/ftp_line_breaks.h"
#include "engine/ftp_local_path.h"

#include <QSaveFile>
#include <QStringEncoder>

EditorEncodedText Editor_EncodeText(const QString& text, QStringConverter::Encoding encoding, bool byteOrderMark)
{
    QStringConverter::Flags flags = QStringConverter::Flag::Stateless;
    if (byteOrderMark)
        flags |= QStringConverter::Flag::WriteBom;
    QStringEncoder encoder(encoding, flags);
    EditorEncodedText result;
    result.bytes = encoder.encode(text);
    result.complete = !encoder.hasError();
    return result;
}

QString Editor_FirstLineEnd(QStringView text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at) == u'\n')
            return QStringLiteral("\n");
        if (text.at(at) == u'\r')
            return at + 1 < text.size() && text.at(at + 1) == u'\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
    }
    return QStringLiteral("\n");
}

QString Editor_WithLineEnds(const QString& text, const QString& lineEnd)
{
    if (lineEnd == u"\n")
        return text;
    QString result = text;
    return result.replace(u'\n', lineEnd);
}

std::optional<QString> Editor_SaveAsName(const QString& entered)
{
    if (entered.trimmed().isEmpty())
        return std::nullopt;
    QString name = entered;
    return name.replace(u'/', u' ');
}

bool Editor_UsableName(const QString& name)
{
    return FTP_IsSafeLocalName(name) && !FTP_HoldsLineBreak(name);
}

std::optional<QString> Editor_WriteFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
