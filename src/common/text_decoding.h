#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>

// How far the encoding a text was read in is the file's own.
enum class TextReading {
    // Named by a byte-order mark the bytes follow, or held to by all of them.
    Sure,
    // A byte-order mark named an encoding the bytes after it do not follow:
    // the bytes, the mark among them, were read as ISO 8859-1.
    Guessed,
};

// A text file's contents as text, the encoding they were read in, and whether
// a byte-order mark named it (a save writes the mark again).
struct DecodedText {
    QString text;
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    bool byteOrderMark = false;
    TextReading reading = TextReading::Sure;
};

// Decodes a whole file's bytes. A byte-order mark names the encoding and is
// left out of the text; without one the bytes are UTF-8 when they are valid
// UTF-8 (plain ASCII is), and ISO 8859-1 otherwise, which takes any byte. A
// mark the bytes do not follow, or a UTF-16 or UTF-32 mark before bytes that
// give no plausible text, is no name: they are ISO 8859-1. Either way the
// text written back in its encoding (with its mark) gives the same bytes.
// Line ends and every other character stay as they are.
DecodedText DecodeText(const QByteArray& bytes);
