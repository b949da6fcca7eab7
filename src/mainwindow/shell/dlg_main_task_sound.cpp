// The sound played when a task completes.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/texts/localized_texts.h"
#include "framework/gui/sound_player.h"
#include "startup/resources/resource_accessors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A path as the preferences window stores it: absolute, or relative to the
// sounds folder of the system's data folders.
QString taskSound_Locate(const QString& setting)
{
    if (QDir::isAbsolutePath(setting))
        return QFileInfo(setting).isFile() ? setting : QString();
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("sounds/") + setting);
}

// Only a readable WAV counts as a sound; anything else gives the built-in one.
bool taskSound_IsWave(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(12);
    return header.size() == 12 && header.startsWith("RIFF") && header.mid(8, 4) == "WAVE";
}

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
    if (app.Prefs_TaskComplete_PlaySound != 1)
        return;
    const QString setting = app.Prefs_TaskComplete_Sound;
    if (setting.trimmed().isEmpty() || setting == GenericStrings::kDefault()) {
        taskSound_PlayBuiltIn();
        return;
    }
    const QString path = taskSound_Locate(setting);
    if (path.isEmpty() || !taskSound_IsWave(path)) {
        taskSound_PlayBuiltIn();
        return;
    }
    tw::Sound().PlayFile(path);
}
