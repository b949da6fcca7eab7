/*
 * Cuts the service's text replies into TAB separated fields, the list line by line and the article
 * as one piece. Both readers go through replyField, so a short reply yields empty text instead of
 * an error.
 */
#include "support/knowledgebase/knowledge_base_reply.h"

#include <QByteArray>

namespace {

QStringView replyField(const QList<QStringView>& fields, qsizetype number)
{
    // Numbers count from 1 and must not be 0: of three fields, number 3 reads index 2 and number 4
    // gives an empty view.
    return number <= fields.size() ? fields[number - 1] : QStringView();
}

} // namespace

QList<KnowledgeBaseRow> KnowledgeBase_ReadList(QStringView body)
{
    QList<KnowledgeBaseRow> rows;
    // Splitting an empty body would still give one empty piece, and so a blank row.
    if (body.isEmpty())
        return rows;
    for (const QStringView line : body.split(u'\n')) {
        const QList<QStringView> fields = line.split(u'\t');
        // Copied out, because the views point into the caller's body.
        rows.append({replyField(fields, 1).toString(), replyField(fields, 3).toString(), replyField(fields, 4).toString(),
                     replyField(fields, 5).toString()});
    }
    return rows;
}

QString KnowledgeBase_Flag(QStringView language)
{
    static const char16_t* const kFlags[] = {
        u"\U0001F1FA\U0001F1F8", u"\U0001F1EA\U0001F1F8", u"\U0001F1EB\U0001F1F7",
        u"\U0001F1E9\U0001F1EA", u"\U0001F1EE\U0001F1F9",
    };
    for (int i = 0; i < 5; ++i) {
        if (language == QString::number(i))
            return QString::fromUtf16(kFlags[i]);
    }
    return {};
}

KnowledgeBaseKind KnowledgeBase_KindOf(QStringView kind)
{
    if (kind == u"1")
        return KnowledgeBaseKind::Screenshot;
    if (kind == u"2")
        return KnowledgeBaseKind::Video;
    return KnowledgeBaseKind::None;
}

QString KnowledgeBase_ReadArticle(QStringView body)
{
    const QList<QStringView> fields = body.split(u'\t');
    // Line breaks and blanks, as a mail-style encoder or a closing line end
    // leaves them, are no part of the Base64.
    QByteArray encoded = replyField(fields, 5).toLatin1();
    encoded.removeIf([](char c) { return c == ' ' || c == '\r' || c == '\n'; });
    // Without the abort option Qt skips characters outside the Base64 alphabet, and a field of
    // some other kind would decode to garbage instead of failing.
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(encoded, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    return QString::fromUtf8(*decoded);
}
