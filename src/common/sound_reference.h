#pragma once

#include <QList>
#include <QString>

// A completion sound's saved reference: the sound file's path relative to a
// "sounds" folder of the system's data folders ("alsa/Front_Center.wav"), or
// an absolute path. The preferences window makes them and the main window's
// completion sound plays them.

// The file a reference names, the first "sounds" folder that holds it
// winning; empty when none does.
QString SoundReference_Resolve(const QString& reference);

// Whether the file reads as a WAV (a RIFF header of kind WAVE).
bool SoundReference_IsWave(const QString& path);

struct SoundFolderEntry {
    QString name;      // the entry's own name
    QString reference; // its reference
};

// The entries of every "sounds" folder of the data folders, the user's
// first, each folder's entries in name order followed by those of its direct
// subfolders; files and folders alike. A reference an earlier folder gave is
// not given again: it resolves to that one.
QList<SoundFolderEntry> SoundReference_SystemSounds();
