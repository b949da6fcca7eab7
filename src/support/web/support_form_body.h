#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// One field of a multipart form post.
struct SupportField {
    QString name;
    QString value;
};
using SupportFields = QList<SupportField>;

// A number 0 <= r < 1, drawn anew at each call.
using SupportDraw = std::function<double()>;

inline constexpr auto kSupportBoundaryPrefix = u"----FormBoundary";
inline constexpr int kSupportBoundaryLength = 38;

// "----FormBoundary" and 22 characters of a-z, 0-9, A-Z, each from one draw
// (QRandomGenerator when no draw is given).
QString Support_NewBoundary(const SupportDraw& draw = {});

// The multipart body of the fields in their order, framed by boundary:
// nothing before the first delimiter, each part its delimiter line, its
// Content-Disposition line, an empty line, the value and CR LF, and after the
// last the closing delimiter with no line end. Values go as they are; names
// pass Support_EscapedFieldName.
QByteArray Support_FormBody(const SupportFields& fields, const QString& boundary);

// A field name for its quoted place: '"', CR and LF as %22, %0D and %0A.
QString Support_EscapedFieldName(const QString& name);

// Whether some value holds boundary, which would cut its body short.
bool Support_BoundaryCollides(const SupportFields& fields, const QString& boundary);
