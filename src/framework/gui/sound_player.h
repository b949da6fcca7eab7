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

// Where the sound module is, loaded with the first sound file played: a seam
// (Services), so a test can name a module that is not there.
class SoundModule {
public:
    virtual ~SoundModule() = default;
    // Beside the program as built and as installed (TW_SOUND_MODULE, relative
    // to the program's folder).
    virtual QString File() const;
    static SoundModule& Production();
};

} // namespace tw
