#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// One row of the article list as the service sends it: a line of TAB
// separated fields, a field the line lacks read as empty.
struct KnowledgeBaseRow {
    QString id;       // field 1
    QString language; // field 3
    QString title;    // field 4
    QString kind;     // field 5
};

// Every piece of the body between line feeds is a row, an empty piece too
// (a trailing line feed adds one); CR is kept. An empty body gives no row.
QList<KnowledgeBaseRow> KnowledgeBase_ReadList(QStringView body);

// The flag of a language "0" to "4" (US, ES, FR, DE, IT), compared as text;
// empty for anything else.
QString KnowledgeBase_Flag(QStringView language);

// What column 1 shows for a kind.
enum class KnowledgeBaseKind { None, Screenshot, Video };
KnowledgeBaseKind KnowledgeBase_KindOf(QStringView kind);

// The article's HTML: field 5 of the body (from the fourth TAB to the fifth
// or the end), Base64 decoded as UTF-8; blanks and line breaks in it are
// skipped. Empty when the field is missing or is not Base64.
QString KnowledgeBase_ReadArticle(QStringView body);
