#include "common/text_decoding.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace {

// The bytes are all there is: a sequence cut short at the end is a fault, not
// something to wait for.
constexpr auto kTextDecodingWhole = QStringConverter::Flag::Stateless;

// The text when the bytes decode without a fault into whole characters (a
// decoder may pass on half a surrogate pair, which no view keeps) and come
// back from it unchanged.
std::optional<QString> textDecodingExact(QStringConverter::Encoding encoding, bool byteOrderMark,
                                         const QByteArray& bytes)
{
    QStringDecoder decoder(encoding, kTextDecodingWhole);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || !QStringView(text).isValidUtf16())
        return std::nullopt;
    QStringEncoder encoder(encoding, byteOrderMark ? QStringConverter::Flag::WriteBom
                                                   : QStringConverter::Flag::Default);
    const QByteArray back = encoder.encode(text);
    if (encoder.hasError() || back != bytes)
        return std::nullopt;
    return text;
}

// A wide encoding's mark may open bytes of another: "FF FE" and any even
// number of Latin-1 bytes decode cleanly as UTF-16. Text in it is believed
// only when it is text: assigned characters, none of private use, no control
// characters but tab, line ends and form feed (so "CR LF" read wrongly as
// U+0A0D is no text).
bool textDecodingPlausible(QStringView text)
{
    for (const char32_t c : text.toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Other_NotAssigned:
        case QChar::Other_PrivateUse:
        case QChar::Other_Surrogate:
            return false;
        case QChar::Other_Control:
            if (c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f')
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

bool textDecodingIsWide(QStringConverter::Encoding encoding)
{
    return encoding != QStringConverter::Utf8 && encoding != QStringConverter::Latin1
        && encoding != QStringConverter::System;
}

QString textDecodingLatin1(const QByteArray& bytes)
{
    QStringDecoder latin1(QStringConverter::Latin1);
    return latin1.decode(bytes);
}

} // namespace

DecodedText DecodeText(const QByteArray& bytes)
{
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes)) {
        // The decoder drops the mark itself.
        std::optional<QString> text = textDecodingExact(*marked, true, bytes);
        if (text && (!textDecodingIsWide(*marked) || textDecodingPlausible(*text)))
            return {std::move(*text), *marked, true, TextReading::Sure};
        return {textDecodingLatin1(bytes), QStringConverter::Latin1, false, TextReading::Guessed};
    }
    if (std::optional<QString> text = textDecodingExact(QStringConverter::Utf8, false, bytes))
        return {std::move(*text), QStringConverter::Utf8, false, TextReading::Sure};
    return {textDecodingLatin1(bytes), QStringConverter::Latin1, false, TextReading::Sure};
}
