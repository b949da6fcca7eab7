#include "startup/resources/artc/chime.h"

#include "startup/resources/wav_format.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// One struck tone: a short attack, then an exponential decay.
double tone(double t, double start, double frequency, double decay)
{
    const double local = t - start;
    if (local < 0)
        return 0;
    const double attack = std::min(1.0, local / 0.004);
    return attack * std::exp(-local / decay) * std::sin(2 * std::numbers::pi * frequency * local);
}

} // namespace

QByteArray Chime_Wav()
{
    std::vector<double> wave(kChimeSamples);
    for (int i = 0; i < kChimeSamples; ++i) {
        const double t = double(i) / kChimeSampleRate;
        // 880 Hz, then 1319 Hz (the fifth above) a little later, softer overtone on each.
        double v = tone(t, 0.0, 880.0, 0.09) + 0.12 * tone(t, 0.0, 1760.0, 0.04);
        v += 0.9 * tone(t, 0.11, 1318.5, 0.09) + 0.1 * tone(t, 0.11, 2637.0, 0.04);
        wave[size_t(i)] = v;
    }
    // A raised-cosine fade over the last 40 ms takes the tail to silence.
    const int fade = kChimeSampleRate * 40 / 1000;
    for (int i = 0; i < fade; ++i) {
        const double k = 0.5 * (1 + std::cos(std::numbers::pi * (i + 1) / fade));
        wave[size_t(kChimeSamples - fade + i)] *= k;
    }
    // Peak at -6 dBFS.
    double peak = 0;
    for (double v : wave)
        peak = std::max(peak, std::abs(v));
    const double gain = 32767.0 * std::pow(10.0, -6.0 / 20.0) / peak;

    WavFormat format;
    format.dataBytes = qint64(kChimeSamples) * 2;
    QByteArray out = Wav_Header(format);
    for (double v : wave) {
        char bytes[2];
        qToLittleEndian(qint16(std::lround(v * gain)), bytes);
        out.append(bytes, 2);
    }
    return out;
}
