#include "framework/gui/sound_player.h"

#include "framework/core/services.h"

#include <QApplication>
#include <QSoundEffect>
#include <QUrl>

#include <memory>
#include <vector>

namespace tw {

namespace {

class QtSoundPlayer final : public SoundPlayer {
public:
    void Beep() override { QApplication::beep(); }

    void PlayFile(const QString& path) override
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

SoundPlayer& SoundPlayer::Production()
{
    static QtSoundPlayer player;
    return player;
}

SoundPlayer& Sound()
{
    return Services::Get<SoundPlayer>();
}

} // namespace tw
