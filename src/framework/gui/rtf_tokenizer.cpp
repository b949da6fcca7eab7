/*
 * Cuts a view of RTF bytes into tokens, one per call of Next. pos_ marks the next unread byte and
 * is all that changes between calls; controlWord and hexByte move it past what they consume. Once
 * the data is used up, Next keeps answering End. The bytes are not copied, so they must outlive
 * the tokenizer.
 */
#include "framework/gui/rtf_tokenizer.h"

#include <limits>

namespace tw {

namespace {

// RTF words are at most 32 letters; longer ones are read whole but cut.
constexpr qsizetype rtfTokenizerMaxWord = 32;

bool rtfTokenizerIsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool rtfTokenizerIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int rtfTokenizerHexValue(char c)
{
    if (rtfTokenizerIsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

RtfToken rtfTokenizerToken(RtfToken::Kind kind, char byte = 0)
{
    RtfToken token;
    token.Type = kind;
    token.Byte = byte;
    return token;
}

} // namespace

RtfToken RtfTokenizer::Next()
{
    while (pos_ < data_.size()) {
        const char c = data_[pos_++];
        switch (c) {
        case '{': return rtfTokenizerToken(RtfToken::Kind::GroupStart);
        case '}': return rtfTokenizerToken(RtfToken::Kind::GroupEnd);
        case '\r':
        case '\n': continue;
        case '\\': {
            if (pos_ >= data_.size())
                return {};
            const char next = data_[pos_];
            // pos_ still stands on the first letter here, where controlWord begins to read.
            if (rtfTokenizerIsLetter(next))
                return controlWord();
            ++pos_;
            if (next == '\'') {
                RtfToken token = hexByte();
                // End from hexByte means an unusable escape, not the end of the data. Going on
                // with the loop keeps the caller from stopping early.
                if (token.Type == RtfToken::Kind::End)
                    continue;
                return token;
            }
            // A backslash before a line break stands for a paragraph mark.
            if (next == '\r' || next == '\n') {
                // Of a \r\n pair just the \r is taken here; the loop drops the \n, so the pair
                // gives one paragraph mark.
                RtfToken token = rtfTokenizerToken(RtfToken::Kind::ControlWord);
                token.Word = QByteArrayLiteral("par");
                return token;
            }
            return rtfTokenizerToken(RtfToken::Kind::ControlSymbol, next);
        }
        default: return rtfTokenizerToken(RtfToken::Kind::Character, c);
        }
    }
    return {};
}

RtfToken RtfTokenizer::controlWord()
{
    RtfToken token = rtfTokenizerToken(RtfToken::Kind::ControlWord);
    const qsizetype start = pos_;
    while (pos_ < data_.size() && rtfTokenizerIsLetter(data_[pos_]))
        ++pos_;
    token.Word = data_.sliced(start, std::min(pos_ - start, rtfTokenizerMaxWord)).toByteArray();

    // A minus counts only with a digit behind it: in \par-x it is left for Next to return as a
    // character.
    const bool negative = pos_ + 1 < data_.size() && data_[pos_] == '-' && rtfTokenizerIsDigit(data_[pos_ + 1]);
    if (negative)
        ++pos_;
    // 64 bits hold ten times the largest int plus a digit, so the step before the limit cannot
    // overflow, and the limited value can be negated within an int.
    qint64 value = 0;
    while (pos_ < data_.size() && rtfTokenizerIsDigit(data_[pos_])) {
        token.HasParameter = true;
        // Saturates: an overlong number stays a large one.
        value = std::min<qint64>(value * 10 + (data_[pos_] - '0'), std::numeric_limits<int>::max());
        ++pos_;
    }
    token.Parameter = int(negative ? -value : value);
    // One space ends the control word and belongs to it; a second space is text.
    if (pos_ < data_.size() && data_[pos_] == ' ')
        ++pos_;

    // The delimiting space is already passed, so \bin3 abc skips exactly abc. A length beyond the
    // data stops at its end.
    if (token.Word == "bin" && token.Parameter > 0)
        pos_ = std::min(data_.size(), pos_ + token.Parameter);
    return token;
}

RtfToken RtfTokenizer::hexByte()
{
    // A pair needs two bytes; a single one left over is dropped with its escape.
    if (pos_ + 1 >= data_.size()) {
        pos_ = data_.size();
        return {};
    }
    const int high = rtfTokenizerHexValue(data_[pos_]);
    const int low = rtfTokenizerHexValue(data_[pos_ + 1]);
    // pos_ stays put, so \'zz loses just the escape and both letters come back as characters.
    if (high < 0 || low < 0)
        return {};
    pos_ += 2;
    // \'e9 gives 14 * 16 + 9 = 233; where char is signed, a reader has to convert it to unsigned
    // char to get that number back.
    return rtfTokenizerToken(RtfToken::Kind::HexByte, char(high * 16 + low));
}

} // namespace tw
