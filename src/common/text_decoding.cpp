#include "common/text_decoding.h"

#include <QStringDecoder>

#include <optional>

namespace {

// The bytes are all there is: a sequence cut short at the end is a fault, not
// something to wait for.
constexpr auto kTextDecodingWhole = QStringConverter::Flag::Stateless;

// The text when the bytes decode without a fault.
std::optional<QString> textDecodingStrict(QStringConverter::Encoding encoding, const QByteArray& bytes)
{
    QStringDecoder decoder(encoding, kTextDecodingWhole);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

DecodedText DecodeText(const QByteArray& bytes)
{
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes)) {
        // The decoder drops the mark itself; a fault after it is shown as the
        // replacement character rather than guessed at.
        QStringDecoder decoder(*marked, kTextDecodingWhole);
        return {decoder.decode(bytes), *marked, true};
    }
    if (std::optional<QString> text = textDecodingStrict(QStringConverter::Utf8, bytes))
        return {std::move(*text), QStringConverter::Utf8, false};
    QStringDecoder latin1(QStringConverter::Latin1);
    return {latin1.decode(bytes), QStringConverter::Latin1, false};
}
