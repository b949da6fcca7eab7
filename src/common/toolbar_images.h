#pragma once

#include "framework/core/ref.h"
#include "framework/gui/picture.h"

#include <QString>

#include <functional>

// The toolbars' icons come from the image accessors of the resources layer,
// which sits above this one: the composition root installs the lookup by
// accessor name ("Btn_Run_Blue"). Without one, and for a name it does not
// know, the toolbars show captions only.
using ToolbarImageLookup = std::function<tw::Ref<tw::Picture>(const QString& accessorName)>;
void Toolbar_SetImageLookup(ToolbarImageLookup lookup);
// The picture of that accessor; may throw what the accessor throws.
tw::Ref<tw::Picture> Toolbar_Image(const QString& accessorName);
