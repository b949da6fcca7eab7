// The sound played when a task completes.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/sound_reference.h"
#include "common/texts/localized_texts.h"
#include "framework/gui/sound_player.h"
#include "startup/resources/resource_accessors.h"

namespace {

// When Sound_RedAlert gives no sound, the beep takes its place.
void taskSound_PlayBuiltIn()
{
    if (const tw::Ref<tw::SoundFile> sound = Sound_RedAlert())
        sound->Play();
    else
        tw::Sound().Beep();
}

} // namespace

void Dlg_Main::Interface_PlayTaskCompleteSound()
{
    const Main& app = App();
    // Only the value 1 turns the sound on.
    if (app.Prefs_TaskComplete_PlaySound != 1)
        return;
    const QString setting = app.Prefs_TaskComplete_Sound;
    // Only the blank test trims: the default's name with spaces around it goes on to be resolved
    // as a reference.
    if (setting.trimmed().isEmpty() || setting == GenericStrings::kDefault()) {
        taskSound_PlayBuiltIn();
        return;
    }
    const QString path = SoundReference_Resolve(setting);
    // A reference that leads nowhere, or to something other than a wave file, still gets the
    // built-in sound.
    if (path.isEmpty() || !SoundReference_IsWave(path)) {
        taskSound_PlayBuiltIn();
        return;
    }
    tw::Sound().PlayFile(path);
}
