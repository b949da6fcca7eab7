#pragma once

#include <QByteArray>

// The sound that marks a finished task: a soft two-tone chime, 16-bit PCM,
// mono, 44.1 kHz, as a whole WAVE file.
inline constexpr int kChimeSampleRate = 44100;
inline constexpr int kChimeSamples = 15435;  // 0.35 s
QByteArray Chime_Wav();
