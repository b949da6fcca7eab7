#pragma once

#include <QString>

namespace twtest {

// The source tree, for test data and fixture scripts.
QString sourceDir();
// A file of the tests' own data, under tests/data.
QString dataFile(const QString& relative);

} // namespace twtest
