#include "common/text_decoding.h"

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
        if (std::optional<QString> text = textDecodingExact(*marked, true, bytes))
            return {std::move(*text), *marked, true, TextReading::Sure};
        return {textDecodingLatin1(bytes), QStringConverter::Latin1, false, TextReading::Guessed};
    }
    if (std::optional<QString> text = textDecodingExact(QStringConverter::Utf8, false, bytes))
        return {std::move(*text), QStringConverter::Utf8, false, TextReading::Sure};
    return {textDecodingLatin1(bytes), QStringConverter::Latin1, false, TextReading::Sure};
}
