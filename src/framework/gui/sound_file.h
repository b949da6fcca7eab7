#pragma once

#include "framework/core/folder_item.h"

#include <utility>

namespace tw {

// A sound the program plays from a file (a WAV); what the framework's sound
// lookup gives. Playing goes through the sound seam.
class SoundFile {
public:
    explicit SoundFile(FolderItem file) : file_(std::move(file)) {}

    const FolderItem& File() const { return file_; }
    // Starts playing and returns at once.
    void Play() const;

private:
    FolderItem file_;
};

} // namespace tw
