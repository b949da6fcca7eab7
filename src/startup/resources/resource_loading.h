#pragma once

#include "framework/gui/picture.h"
#include "framework/gui/sound_file.h"

#include <QString>
#include <QStringList>

#include <memory>

// Opening pictures and sounds from the resources folder (ResourceFiles).

struct PictureLoad {
    std::unique_ptr<tw::Picture> picture;  // null unless every file loaded
    QString failedFile;                    // the first file that did not
};
// One picture from its files, scale 1 first; only a whole set makes a picture.
PictureLoad Resources_OpenPicture(const QStringList& fileNames);

// The sound of that WAV file; null when it is missing or not a PCM WAVE file.
std::unique_ptr<tw::SoundFile> Resources_OpenSound(const QString& fileName);
