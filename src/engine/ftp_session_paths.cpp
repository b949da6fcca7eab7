#include "engine/ftp_session_paths.h"

namespace {

QString RemoveSuffix(const QString& text, const QString& ending)
{
    if (ending.isEmpty() || !text.endsWith(ending, Qt::CaseInsensitive))
        return text;
    return text.left(text.size() - ending.size());
}

// A server with a restricted root shows the initial path without its leading
// parts: drop one leading part after the other until the rest of the initial
// path is found at the end of the reported path.
void FindRootBehindRestrictedPath(const QString& initialPath, const QString& after, FTP_SessionPaths& paths)
{
    QString rest = initialPath;
    for (;;) {
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        // Without a "/" the last part is the whole tail.
        const QString tail = slash < 0 ? rest : rest.mid(slash);
        const QString head = slash < 0 ? rest : rest.left(slash + 1);
        rest.remove(0, head.size());
        paths.ServerUserRootPath = RemoveSuffix(after, tail);
        paths.PathPartRemoved += head;
        if (paths.ServerUserRootPath.compare(after, Qt::CaseInsensitive) != 0
            || !tail.contains(QLatin1Char('/')))
            return;
    }
}

} // namespace

QString FTP_TrimSlashes(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char('/'))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char('/'))
        --last;
    return text.mid(first, last - first);
}

FTP_SessionPaths FTP_ComputeSessionPaths(const QString& initialPath, const QString& before, const QString& after)
{
    FTP_SessionPaths paths;
    paths.PathBeforeSettingInitialPath = before;
    if (initialPath.isEmpty()) {
        paths.ServerUserRootPath = after;
        paths.PathBeforeSettingInitialPath = after;
    } else if (after.startsWith(initialPath, Qt::CaseInsensitive)) {
        if (after.compare(initialPath, Qt::CaseInsensitive) == 0) {
            paths.ServerUserRootPath = before;
        } else {
            paths.ServerUserRootPath = RemoveSuffix(after, initialPath);
            paths.PathPartRemoved = initialPath;
        }
    } else {
        FindRootBehindRestrictedPath(initialPath, after, paths);
    }
    if (!paths.PathPartRemoved.isEmpty())
        paths.PathPartRemoved = FTP_TrimSlashes(paths.PathPartRemoved);
    return paths;
}
