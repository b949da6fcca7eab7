/*
 * Repeats unbuffered writes until all bytes are taken or one fails.
 */
#include "framework/core/write_whole.h"

#include <QFileDevice>

namespace tw {

bool WriteWhole(QFileDevice& file, QByteArrayView bytes)
{
    Q_ASSERT(file.openMode().testFlag(QIODevice::Unbuffered));
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 wrote = file.write(bytes.data() + done, bytes.size() - done);
        // Zero ends it too, or the loop might never finish.
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

} // namespace tw
