/*
 * Builds paths from TW_SOURCE_DIR, read at each call; when unset, dataFile("a.txt") gives
 * "/tests/data/a.txt".
 */
#include "support/test_paths.h"

#include <QtGlobal>

namespace twtest {

QString sourceDir()
{
    return qEnvironmentVariable("TW_SOURCE_DIR");
}

QString dataFile(const QString& relative)
{
    return sourceDir() + QStringLiteral("/tests/data/") + relative;
}

} // namespace twtest
