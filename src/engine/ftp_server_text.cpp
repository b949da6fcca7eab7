#include "engine/ftp_server_text.h"

#include <QStringDecoder>

namespace {

// Only a name with a character beyond ASCII has two spellings.
bool BeyondAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return true;
    }
    return false;
}

} // namespace

FTP_ServerText FTP_DecodeServerText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return {std::move(text), false};
    return {QString::fromLatin1(bytes), true};
}

void FTP_ServerNames::Learn(const QString& name)
{
    if (BeyondAscii(name))
        latin1_.insert(name);
}

void FTP_ServerNames::LearnPath(QStringView path)
{
    for (const QStringView part : path.tokenize(u'/')) {
        if (BeyondAscii(part))
            latin1_.insert(part.toString());
    }
}

QByteArray FTP_ServerNames::Encode(QStringView path) const
{
    if (latin1_.isEmpty() || !BeyondAscii(path))
        return path.toUtf8();
    QByteArray bytes;
    bytes.reserve(path.size() * 2);
    bool first = true;
    for (const QStringView part : path.tokenize(u'/')) {
        if (!first)
            bytes.append('/');
        first = false;
        bytes.append(latin1_.contains(part.toString()) ? part.toLatin1() : part.toUtf8());
    }
    return bytes;
}
