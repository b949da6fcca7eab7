/*
 * Hands the file's native path to whichever SoundPlayer Services supplies.
 */
#include "framework/gui/sound_file.h"

#include "framework/gui/sound_player.h"

namespace tw {

void SoundFile::Play() const
{
    Sound().PlayFile(file_.NativePath());
}

} // namespace tw
