#pragma once

#include "startup/resources/manifest.h"

#include <QString>
#include <QTest>

// Where CTest says the built resources and the manifest are.
inline QString builtResourcesDir()
{
    return qEnvironmentVariable("TW_RESOURCES_DIR");
}

inline QString manifestPath()
{
    return qEnvironmentVariable("TW_SOURCE_DIR") + u"/src/startup/resources/images.tsv"_qs;
}

inline Manifest readManifest()
{
    const ManifestResult read = Manifest_Read(manifestPath());
    if (!read.manifest)
        qFatal("%s", qPrintable(read.error));
    return *read.manifest;
}
