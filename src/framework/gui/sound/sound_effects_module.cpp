// The sound module: playing a sound file through Qt Multimedia.

#include "framework/gui/sound_effects.h"

#include <QSoundEffect>
#include <QUrl>

#include <memory>
#include <vector>

namespace {

class QtSoundEffects final : public tw::SoundEffects {
public:
    void Play(const QString& path) override
    {
        // Each effect stays alive until it has finished playing.
        std::erase_if(playing_, [](const std::unique_ptr<QSoundEffect>& e) { return !e->isPlaying(); });
        auto effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
        effect->play();
        playing_.push_back(std::move(effect));
    }

private:
    std::vector<std::unique_ptr<QSoundEffect>> playing_;
};

} // namespace

extern "C" Q_DECL_EXPORT tw::SoundEffects* tw_sound_effects_make()
{
    return new QtSoundEffects;
}
