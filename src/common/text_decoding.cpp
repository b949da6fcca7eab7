#include "common/text_decoding.h"

#include <QStringDecoder>

#include <optional>

namespace {

// The text when the bytes decode without a fault.
std::optional<QString> textDecodingStrict(QStringConverter::Encoding encoding, const QByteArray& bytes)
{
    QStringDecoder decoder(encoding);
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
        QStringDecoder decoder(*marked);
        return {decoder.decode(bytes), *marked};
    }
    if (std::optional<QString> text = textDecodingStrict(QStringConverter::Utf8, bytes))
        return {std::move(*text), QStringConverter::Utf8};
    QStringDecoder latin1(QStringConverter::Latin1);
    return {latin1.decode(bytes), QStringConverter::Latin1};
}
