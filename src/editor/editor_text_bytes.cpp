/*
 * Turns an edited text into the bytes of a file, writes them, and checks the names it may be saved
 * under. The first line end and the check for mixed ones both rest on one helper that recognises a
 * line end at a position. The functions share no state, so the caller joins them: encoding leaves
 * line ends as they are, and the writer takes finished bytes.
 */
#include "editor/editor_text_bytes.h"

#include "engine/ftp_line_breaks.h"
#include "engine/ftp_local_path.h"
#include "framework/core/write_whole.h"

#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// The line end that starts at at: CR LF, LF or CR; empty when none does.
QStringView editorLineEndAt(QStringView text, qsizetype at)
{
    if (text.at(at) == u'\n')
        return text.sliced(at, 1);
    // In "a\r\nb" position 1 gives both characters but position 2 the LF alone, so a scan that
    // goes on must step over the pair.
    if (text.at(at) == u'\r')
        return text.sliced(at, at + 1 < text.size() && text.at(at + 1) == u'\n' ? 2 : 1);
    return {};
}

} // namespace

// The encoder puts a stand-in for a character it cannot hold without always
// saying so (Latin-1 does not): the bytes must read back as the text.
EditorEncodedText Editor_EncodeText(const QString& text, QStringConverter::Encoding encoding, bool byteOrderMark)
{
    const QStringConverter::Flags flags = byteOrderMark ? QStringConverter::Flag::WriteBom
                                                        : QStringConverter::Flag::Default;
    QStringEncoder encoder(encoding, flags);
    EditorEncodedText result;
    result.bytes = encoder.encode(text);
    QStringDecoder decoder(encoding);
    // The decoder's error state means something only after decode has run, which the order of the
    // && terms ensures.
    result.complete = !encoder.hasError() && decoder.decode(result.bytes) == text && !decoder.hasError();
    return result;
}

QString Editor_FirstLineEnd(QStringView text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (const QStringView end = editorLineEndAt(text, at); !end.isEmpty())
            return end.toString();
    }
    return QStringLiteral("\n");
}

QString Editor_WithLineEnds(const QString& text, const QString& lineEnd)
{
    if (lineEnd == u"\n")
        return text;
    // Each LF is replaced, even one that follows a CR: with CR LF, "a\r\n" would become "a\r\r\n",
    // so the text must hold bare LFs.
    QString result = text;
    return result.replace(u'\n', lineEnd);
}

bool Editor_HoldsMixedLineEnds(QStringView text)
{
    QStringView first;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QStringView end = editorLineEndAt(text, at);
        if (end.isEmpty())
            continue;
        if (first.isEmpty())
            first = end;
        else if (end != first)
            return true;
        // With the loop's own step this passes a CR LF as one line end; otherwise its LF would
        // count as a second kind.
        at += end.size() - 1;
    }
    return false;
}

QString Editor_LineEndName(QStringView lineEnd)
{
    if (lineEnd == u"\r\n")
        return QStringLiteral("CR LF");
    return lineEnd == u"\r" ? QStringLiteral("CR") : QStringLiteral("LF");
}

std::optional<QString> Editor_SaveAsName(const QString& entered)
{
    // Trimming serves this test alone: blanks around a usable name are kept.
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
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (!tw::WriteWhole(file, bytes)) {
        // Read before cancelling, so that the cancelling cannot change the reason.
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    // Until the commit succeeds, the file at path keeps its old content.
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
