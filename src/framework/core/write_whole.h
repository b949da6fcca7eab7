#pragma once

#include <QByteArrayView>

class QFileDevice;

namespace tw {

// Writes all of bytes to file, which is open Unbuffered so that a failure is
// met at this call and not at a later flush. A short write tells no reason (a
// full disk, a file at its size limit); the rest, written again, fails with
// the system's, and file.errorString() says it.
bool WriteWhole(QFileDevice& file, QByteArrayView bytes);

} // namespace tw
