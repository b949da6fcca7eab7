/*
 * Writes and reads the header of PCM sound in the RIFF layout, whose numbers are little-endian.
 * Wav_Header puts out a fixed sequence of fields, while Wav_ReadFormat walks from chunk to chunk
 * and so also accepts files with further chunks before the samples.
 */
#include "startup/resources/wav_format.h"

#include <QtEndian>

namespace {

void appendU32(QByteArray& out, quint32 v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

void appendU16(QByteArray& out, quint16 v)
{
    char bytes[2];
    qToLittleEndian(v, bytes);
    out.append(bytes, 2);
}

// Does not check the range: the caller makes sure that four bytes are there.
quint32 u32At(const QByteArray& in, qint64 at)
{
    return qFromLittleEndian<quint32>(in.constData() + at);
}

quint16 u16At(const QByteArray& in, qint64 at)
{
    return qFromLittleEndian<quint16>(in.constData() + at);
}

constexpr quint16 kPcm = 1;

} // namespace

QByteArray Wav_Header(const WavFormat& format)
{
    // The bytes of one sample across the channels: 2 channels of 16 bits give 4, and at a rate of
    // 44100 that makes 176400 bytes per second.
    const int blockAlign = format.channels * format.bitsPerSample / 8;
    QByteArray out;
    out.append("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count.
    appendU32(out, quint32(36 + format.dataBytes));
    out.append("WAVEfmt ", 8);
    appendU32(out, 16);
    appendU16(out, kPcm);
    appendU16(out, quint16(format.channels));
    appendU32(out, quint32(format.sampleRate));
    appendU32(out, quint32(format.sampleRate * blockAlign));
    appendU16(out, quint16(blockAlign));
    appendU16(out, quint16(format.bitsPerSample));
    out.append("data", 4);
    appendU32(out, quint32(format.dataBytes));
    return out;
}

std::optional<WavFormat> Wav_ReadFormat(const QByteArray& file)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<WavFormat> format;
    qint64 at = 12;
    // Chunks: a four-letter id, a 32-bit size, the body padded to an even size.
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        // Held in 64 bits, so that adding a size near the 32-bit limit to a position cannot
        // overflow.
        const qint64 size = u32At(file, at + 4);
        const qint64 body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > file.size() || u16At(file, body) != kPcm)
                return std::nullopt;
            format = WavFormat{u16At(file, body + 2), int(u32At(file, body + 4)), u16At(file, body + 14), 0, 0};
        } else if (id == "data") {
            // The format has to come before the samples; a data chunk without it, or one that runs
            // past the end, refuses the file.
            if (!format || body + size > file.size() || format->channels < 1 || format->bitsPerSample < 8)
                return std::nullopt;
            format->dataBytes = size;
            format->dataOffset = body;
            return format;
        }
        // An odd body is followed by a padding byte: a body of 5 bytes at 20 puts the next chunk
        // at 26, not 25.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}
