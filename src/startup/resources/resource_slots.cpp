/*
 * Each Get() returns the object its slot keeps, or loads it through resource_loading and logs a
 * failure with the folder searched. The slots own the objects and hand out references made from
 * the raw pointer, so a slot has to outlive its users; the accessors' static slots do so for the
 * run.
 */
#include "startup/resources/resource_slots.h"

#include "framework/core/system_log.h"
#include "startup/resources/image_file_names.h"
#include "startup/resources/resource_files.h"
#include "startup/resources/resource_loading.h"

namespace {

QString folderForLog()
{
    const QString folder = Resources_Files().Folder();
    return folder.isEmpty() ? u"(no resources folder found)"_qs : folder;
}

} // namespace

tw::Ref<tw::Picture> ImageSlot::Get()
{
    if (picture_)
        return picture_.get();
    PictureLoad load = Resources_OpenPicture(Resources_ImageFileNames(name_, fileCount_));
    if (!load.picture) {
        // A failed load is repeated at the next call, so without this flag each call would add
        // another log line.
        if (!failureLogged_) {
            failureLogged_ = true;
            tw::SystemLog_Write(QStringLiteral("Image %1 not loaded: %2 is missing or unreadable in %3")
                                    .arg(name_, load.failedFile, folderForLog()));
        }
        return nullptr;
    }
    picture_ = std::move(load.picture);
    return picture_.get();
}

tw::Ref<tw::SoundFile> SoundSlot::Get()
{
    if (attempted_)
        return sound_.get();
    // Set before loading, so a failed attempt counts too. A null sound_ alone could not tell
    // "failed" from "not tried yet".
    attempted_ = true;
    const QString file = name_ + u".wav"_qs;
    sound_ = Resources_OpenSound(file);
    if (!sound_)
        tw::SystemLog_Write(QStringLiteral("Sound %1 not loaded: %2 is missing or not a PCM WAVE file in %3")
                                .arg(name_, file, folderForLog()));
    return sound_.get();
}
