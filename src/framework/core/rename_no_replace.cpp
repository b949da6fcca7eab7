#include "framework/core/rename_no_replace.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {

namespace {

RenameOutcome renameOutcomeOf(int error)
{
    switch (error) {
    case EEXIST:
    case ENOTEMPTY:
        return RenameOutcome::Taken;
    case EXDEV:
        return RenameOutcome::OtherFileSystem;
    default:
        return RenameOutcome::Failed;
    }
}

// The flag is unknown to the file system (EINVAL, EOPNOTSUPP) or the kernel (ENOSYS).
bool renameFlagUnsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Holds to with an empty entry of the source's kind; the rename then replaces
// only that, and a failed one takes it away again, unless another has taken
// its place meanwhile.
RenameOutcome renameOverPlaceholder(const QByteArray& from, const QByteArray& to)
{
    struct stat source {};
    if (::lstat(from.constData(), &source) != 0)
        return RenameOutcome::Failed;
    const bool folder = S_ISDIR(source.st_mode);
    if (folder) {
        if (::mkdir(to.constData(), 0700) != 0)
            return renameOutcomeOf(errno);
    } else {
        const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return renameOutcomeOf(errno);
        ::close(fd);
    }
    struct stat placeholder {};
    const bool held = ::lstat(to.constData(), &placeholder) == 0;
    if (held && ::rename(from.constData(), to.constData()) == 0)
        return RenameOutcome::Renamed;
    const int error = errno;
    struct stat now {};
    if (held && ::lstat(to.constData(), &now) == 0 && now.st_dev == placeholder.st_dev
        && now.st_ino == placeholder.st_ino) {
        if (folder)
            ::rmdir(to.constData());
        else
            ::unlink(to.constData());
    }
    return held ? renameOutcomeOf(error) : RenameOutcome::Failed;
}

} // namespace

RenameOutcome RenameNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return RenameOutcome::Renamed;
    const int error = errno;
    if (renameFlagUnsupported(error))
        return renameOverPlaceholder(source, target);
    return renameOutcomeOf(error);
}

} // namespace tw
