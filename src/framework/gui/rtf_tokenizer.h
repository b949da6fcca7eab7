#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace tw {

// One lexical unit of a Rich Text Format stream.
struct RtfToken {
    enum class Kind { GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Character, End };

    Kind Type = Kind::End;
    // The control word's letters, without the backslash.
    QByteArray Word;
    bool HasParameter = false;
    int Parameter = 0;
    // The control symbol, the byte of \'hh, or the plain character.
    char Byte = 0;
};

// Splits RTF into tokens. It never fails: line breaks of the source are
// dropped, a truncated escape at the end is dropped, and \binN data is passed
// over so its bytes are never read as braces.
class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView data) : data_(data) {}

    RtfToken Next();

private:
    RtfToken controlWord();
    RtfToken hexByte();

    QByteArrayView data_;
    qsizetype pos_ = 0;
};

} // namespace tw
