#pragma once

#include <QByteArray>

#include <optional>

// The header of a RIFF WAVE file holding PCM samples.
struct WavFormat {
    int channels = 1;
    int sampleRate = 44100;
    int bitsPerSample = 16;
    qint64 dataBytes = 0;  // the size of the sample data
    qint64 dataOffset = 0; // where the sample data starts in the file
};

// The 44-byte header of a file with these samples (dataOffset is ignored).
QByteArray Wav_Header(const WavFormat& format);
// The format of a WAVE file whose data chunk is whole; nothing for any other
// file (not RIFF WAVE, not PCM, cut short).
std::optional<WavFormat> Wav_ReadFormat(const QByteArray& file);
