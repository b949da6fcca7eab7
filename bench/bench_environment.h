#pragma once

#include "bench_paths.h"

#include <QString>
#include <QtGlobal>

namespace twbench {

// The window benchmarks read the source tree and the built resources unless told otherwise.
inline void UseBuildTree()
{
    if (qEnvironmentVariableIsEmpty("TW_SOURCE_DIR"))
        qputenv("TW_SOURCE_DIR", kSourceTree);
    if (qEnvironmentVariableIsEmpty("TW_RESOURCES_DIR"))
        qputenv("TW_RESOURCES_DIR", kBuiltResources);
}

// The settings and the log files go to a home of the run's own.
inline void UseHome(const QString& home)
{
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
}

} // namespace twbench
