#pragma once

#include <QString>

namespace tw {

// Sounds: the system beep and playing a sound file.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void Beep() = 0;
    // Plays the file (a WAV) without waiting for the end.
    virtual void PlayFile(const QString& path) = 0;

    static SoundPlayer& Production();
};

SoundPlayer& Sound();

} // namespace tw
