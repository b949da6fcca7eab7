#pragma once

#include "startup/resources/counting_files.h"
#include "startup/resources/resource_test_env.h"

#include "framework/core/services.h"

// The resources folder as the build renders it (CTest names it in
// TW_RESOURCES_DIR), for test programs that have none beside them. Installed
// for the object's lifetime.
class BuiltResources {
public:
    CountingFiles files{builtResourcesDir()};

private:
    tw::ScopedService<ResourceFiles> installed_{files};
};
