#pragma once

#include "framework/core/services.h"
#include "framework/gui/sound_player.h"

#include <QApplication>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

// What the support windows' tests share: counted beeps, the open windows of
// a class, and the folder their pictures go to.

// Counts the beeps and keeps the sound files instead of sounding them.
class SupportRecordingSound final : public tw::SoundPlayer {
public:
    void Beep() override { ++beeps; }
    void PlayFile(const QString& path) override { files << path; }
    int beeps = 0;
    QStringList files;

private:
    tw::ScopedService<tw::SoundPlayer> use_{*this};
};

// The open windows of class W, not yet closed.
template <class W>
QList<W*> Support_OpenWindows()
{
    QList<W*> open;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* w = qobject_cast<W*>(top); w && !w->IsClosed())
            open << w;
    }
    return open;
}

// support-shots/ in the tests' build folder, made when missing; empty when
// it cannot be made.
inline QString Support_ShotsFolder()
{
    const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/support-shots");
    return QDir().mkpath(dir) ? dir : QString();
}
