/*
 * Turns the server's bytes into text and back without losing the server's own spelling of a name.
 * Decoding tries UTF-8 first and falls back to ISO 8859-1. Learn and LearnPath store a normalised
 * path key for each non-ASCII name that came in that fallback, and Encode rebuilds the same keys
 * to choose the bytes part by part. A name must be learned before it is encoded, or it goes out as
 * UTF-8.
 */
#include "engine/ftp_server_text.h"

#include <QStringDecoder>

#include <utility>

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

// A part is known by the parts of its path up to it, each after one "/": the
// server takes "//a" and "/a/" for "/a".
void AppendPart(QString& key, QStringView part)
{
    key += u'/';
    key += part;
}

QString Key(QStringView path)
{
    QString key;
    for (const QStringView part : path.tokenize(u'/', Qt::SkipEmptyParts))
        AppendPart(key, part);
    return key;
}

} // namespace

FTP_ServerText FTP_DecodeServerText(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return {std::move(text), false};
    return {QString::fromLatin1(bytes), true};
}

QString FTP_DecodeServerLines(QByteArrayView bytes)
{
    QString text;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        // The slice keeps its LF, and one ISO 8859-1 line leaves its UTF-8 neighbours alone.
        text += FTP_DecodeServerText(bytes.sliced(start, end - start)).Text;
        start = end;
    }
    return text;
}

void FTP_ServerNames::Learn(QStringView folder, QStringView name)
{
    if (!BeyondAscii(name))
        return;
    QString key = Key(folder);
    AppendPart(key, name);
    latin1_.insert(key);
}

void FTP_ServerNames::LearnPath(QStringView path)
{
    QString key;
    for (const QStringView part : path.tokenize(u'/', Qt::SkipEmptyParts)) {
        AppendPart(key, part);
        if (BeyondAscii(part))
            latin1_.insert(key);
    }
}

QByteArray FTP_ServerNames::Encode(QStringView path, QStringView folder) const
{
    if (latin1_.isEmpty() || !BeyondAscii(path))
        return path.toUtf8();
    QString key = path.startsWith(u'/') ? QString() : Key(folder);
    QByteArray bytes;
    bytes.reserve(path.size() * 2);
    bool first = true;
    // Empty parts are kept here, so "//é" keeps both slashes while its key is "/é".
    for (const QStringView part : path.tokenize(u'/')) {
        if (!first)
            bytes.append('/');
        first = false;
        if (part.isEmpty())
            continue;
        // ASCII parts extend the key too, since later parts are looked up by their whole path.
        AppendPart(key, part);
        bytes.append(BeyondAscii(part) && latin1_.contains(key) ? part.toLatin1() : part.toUtf8());
    }
    return bytes;
}
