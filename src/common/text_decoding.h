#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>

// A text file's contents as text, the encoding they were read in, and whether
// a byte-order mark named it (a save writes the mark again).
struct DecodedText {
    QString text;
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    bool byteOrderMark = false;
};

// Decodes a whole file's bytes. A byte-order mark names the encoding and is
// left out of the text; without one the bytes are UTF-8 when they are valid
// UTF-8 (plain ASCII is), and ISO 8859-1 otherwise, which takes any byte.
// Line ends and every other character stay as they are.
DecodedText DecodeText(const QByteArray& bytes);
