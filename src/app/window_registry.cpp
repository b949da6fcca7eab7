/*
 * Hands each caller the same registry, which starts with its slots empty.
 */
#include "app/window_registry.h"

WindowRegistry& Windows()
{
    // Built on the first call, so it can be used while other statics are still being set up.
    static WindowRegistry registry;
    return registry;
}
