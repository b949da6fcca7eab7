#pragma once

#include "framework/core/services.h"
#include "framework/gui/sound_player.h"

#include <QApplication>
#include <QDir>
#include <QList>
#include <QStringList>
#include <QWidget>

// What the support forms' tests share: counted beeps, the open forms of a
// class and the pictures under support-shots/ in the tests' build folder.

// Counts the beeps instead of sounding them.
class RecordingSound final : public tw::SoundPlayer {
public:
    void Beep() override { ++beeps; }
    void PlayFile(const QString& path) override { files << path; }
    int beeps = 0;
    QStringList files;

private:
    tw::ScopedService<tw::SoundPlayer> use_{*this};
};

// The open (not closed) top-level windows of class W.
template <class W>
QList<W*> Support_OpenForms()
{
    QList<W*> open;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* w = qobject_cast<W*>(top); w && !w->IsClosed())
            open << w;
    }
    return open;
}

// The window's picture, saved under support-shots/ in the tests' build folder.
inline bool Support_SavePicture(QWidget& window, const QString& name)
{
    const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/support-shots");
    if (!QDir().mkpath(dir))
        return false;
    return window.grab().toImage().save(dir + u'/' + name + QStringLiteral(".png"));
}
