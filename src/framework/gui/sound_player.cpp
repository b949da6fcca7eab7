#include "framework/gui/sound_player.h"

#include "framework/core/host.h"
#include "framework/core/loadable_module.h"
#include "framework/core/services.h"
#include "framework/gui/sound_effects.h"

#include <QApplication>

#include <memory>

namespace tw {

namespace {

// Plays through the sound module, loaded with the first file played, so a
// start binds none of Qt Multimedia's and the audio system's libraries.
class QtSoundPlayer final : public SoundPlayer {
public:
    void Beep() override { QApplication::beep(); }

    void PlayFile(const QString& path) override
    {
        if (!effects_ && !load())
            return;
        effects_->Play(path);
    }

private:
    bool load()
    {
        const QString file = Services::Get<SoundModule>().File();
        if (file == failedFile_)
            return false;
        QString error;
        const auto make = Module_Entry<SoundEffects_Make>(file, kSoundEffects_MakeSymbol, error);
        if (!make) {
            // Told once: a run without its sound module plays no sound at all.
            failedFile_ = file;
            Log_Exception(QStringLiteral("[SoundPlayer] PlayFile (method)"),
                          QStringLiteral("The sound module could not be loaded: ") + error);
            return false;
        }
        effects_.reset(make());
        // Qt Multimedia's effects post to the application as they go: they
        // go before it does, not with the statics after it (a hang at exit).
        qAddPostRoutine(&releaseProductionEffects);
        return true;
    }

    static void releaseProductionEffects();

    std::unique_ptr<SoundEffects> effects_;
    QString failedFile_;
};

QtSoundPlayer& productionPlayer()
{
    static QtSoundPlayer player;
    return player;
}

void QtSoundPlayer::releaseProductionEffects()
{
    productionPlayer().effects_.reset();
}

} // namespace

SoundPlayer& SoundPlayer::Production()
{
    return productionPlayer();
}

SoundPlayer& Sound()
{
    return Services::Get<SoundPlayer>();
}

QString SoundModule::File() const
{
    return Module_BesideProgram(QStringLiteral(TW_SOUND_MODULE));
}

SoundModule& SoundModule::Production()
{
    static SoundModule module;
    return module;
}

} // namespace tw
