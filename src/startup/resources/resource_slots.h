#pragma once

#include "framework/core/ref.h"
#include "framework/gui/picture.h"
#include "framework/gui/sound_file.h"

#include <QString>

#include <memory>

// The cache behind one image accessor: loaded at the first call that finds
// every file, then kept for the run; until then each call tries again. The
// first failure goes to the system log.
class ImageSlot {
public:
    ImageSlot(QString name, int fileCount) : name_(std::move(name)), fileCount_(fileCount) {}
    tw::Ref<tw::Picture> Get();

private:
    QString name_;
    int fileCount_;
    std::unique_ptr<tw::Picture> picture_;
    bool failureLogged_ = false;
};

// The cache behind the sound accessor: one attempt, at the first call; its
// result, nothing included, is the answer for the rest of the run.
class SoundSlot {
public:
    explicit SoundSlot(QString name) : name_(std::move(name)) {}
    tw::Ref<tw::SoundFile> Get();

private:
    QString name_;
    bool attempted_ = false;
    std::unique_ptr<tw::SoundFile> sound_;
};
