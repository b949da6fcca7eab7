/*
 * Expands one list, resource_accessors.inc, twice: first into a function per image and sound, then
 * into a table from image name to function. Each function owns a static slot, built at its first
 * call, which does the loading and caching. As both expansions use the same list, an image added
 * there gets its function and its table entry together.
 */
#include "startup/resources/resource_accessors.h"

#include "startup/resources/resource_slots.h"

#include <QHash>

#define TW_IMAGE(name, fileCount)                                                                                     \
    tw::Ref<tw::Picture> name()                                                                                       \
    {                                                                                                                 \
        static ImageSlot slot(QStringLiteral(#name), fileCount);                                                      \
        return slot.Get();                                                                                            \
    }
#define TW_SOUND(name)                                                                                                \
    tw::Ref<tw::SoundFile> name()                                                                                     \
    {                                                                                                                 \
        static SoundSlot slot(QStringLiteral(#name));                                                                 \
        return slot.Get();                                                                                            \
    }
#include "startup/resources/resource_accessors.inc"
#undef TW_IMAGE
#undef TW_SOUND

tw::Ref<tw::Picture> Resources_ImageByName(QStringView name)
{
    using Accessor = tw::Ref<tw::Picture> (*)();
    // Holds function addresses only, so building the table loads no image. TW_SOUND expands to
    // nothing here, which makes a sound's name an unknown one.
    static const QHash<QString, Accessor> accessors{
#define TW_IMAGE(name, fileCount) {QStringLiteral(#name), &name},
#define TW_SOUND(name)
#include "startup/resources/resource_accessors.inc"
#undef TW_IMAGE
#undef TW_SOUND
    };
    // An unknown name yields a null function pointer, which must not be called.
    const Accessor accessor = accessors.value(name.toString());
    return accessor ? accessor() : nullptr;
}
