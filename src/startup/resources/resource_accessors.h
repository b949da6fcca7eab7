#pragma once

#include "framework/core/ref.h"
#include "framework/gui/picture.h"
#include "framework/gui/sound_file.h"

#include <QStringView>

// One accessor per image and sound of images.tsv, named exactly like it
// (Btn_Run_Blue(), navbar_left_enabled(), Sound_RedAlert()). An image is loaded
// from the resources folder at the first call that finds all its files and the
// same picture is returned ever after; the sound gets one attempt. A nil result
// throws NilObjectException when used.
#define TW_IMAGE(name, fileCount) tw::Ref<tw::Picture> name();
#define TW_SOUND(name) tw::Ref<tw::SoundFile> name();
#include "startup/resources/resource_accessors.inc"
#undef TW_IMAGE
#undef TW_SOUND

// The image accessor of that name, called; nil for a name that is none.
// The start-up installs it as the toolbars' image lookup.
tw::Ref<tw::Picture> Resources_ImageByName(QStringView name);
