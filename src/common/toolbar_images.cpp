/*
 * Keeps one process-wide image lookup, which Toolbar_SetImageLookup replaces and Toolbar_Image
 * calls anew for each icon.
 */
#include "common/toolbar_images.h"

namespace {

ToolbarImageLookup& installedLookup()
{
    // Built at first use, so it is ready even for a call made during static initialization.
    static ToolbarImageLookup lookup;
    return lookup;
}

} // namespace

void Toolbar_SetImageLookup(ToolbarImageLookup lookup)
{
    installedLookup() = std::move(lookup);
}

tw::Ref<tw::Picture> Toolbar_Image(const QString& accessorName)
{
    const ToolbarImageLookup& lookup = installedLookup();
    return lookup ? lookup(accessorName) : nullptr;
}
