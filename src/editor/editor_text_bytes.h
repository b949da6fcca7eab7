#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include <optional>

// The bytes a save writes for a text, in the file's encoding.
struct EditorEncodedText {
    QByteArray bytes;
    // False when the encoding cannot hold every character of the text.
    bool complete = true;
};

// The text in that encoding, led by its byte-order mark when asked.
EditorEncodedText Editor_EncodeText(const QString& text, QStringConverter::Encoding encoding, bool byteOrderMark);

// The line end the text uses first: CR LF, CR or LF; LF when it has none.
QString Editor_FirstLineEnd(QStringView text);

// The plain field holds its lines with LF: each becomes the file's line end.
QString Editor_WithLineEnds(const QString& text, const QString& lineEnd);

// The text's lines end in more than one way (CR LF, LF or CR).
bool Editor_HoldsMixedLineEnds(QStringView text);

// A line end as the user reads it: "CR LF", "CR" or "LF".
QString Editor_LineEndName(QStringView lineEnd);

// The name Save As saves under, from the name entered: slashes become blanks.
// Nothing when it is blank. Whether the result is usable is for the caller.
std::optional<QString> Editor_SaveAsName(const QString& entered);

// A name that is one entry of the copy's folder and goes to the server as it
// stands: not empty, not "." or "..", without slash, backslash, NUL or a line
// break.
bool Editor_UsableName(const QString& name);

// Writes the bytes in place of the file at path, whole or not at all; the
// system's reason when it could not.
std::optional<QString> Editor_WriteFile(const QString& path, const QByteArray& bytes);
