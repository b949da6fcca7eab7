#pragma once

#include <QString>

namespace tw {

// Qt Multimedia's side of the sound player: what the sound module makes (see
// sound/sound_effects_module.cpp), which only the module links Multimedia
// and the audio system's libraries for.
class SoundEffects {
public:
    virtual ~SoundEffects() = default;
    // Plays the file (a WAV) without waiting for the end.
    virtual void Play(const QString& path) = 0;
};

// The module's one entry: new effects, owned by the caller.
using SoundEffects_Make = SoundEffects* (*)();
constexpr const char* kSoundEffects_MakeSymbol = "tw_sound_effects_make";

} // namespace tw
