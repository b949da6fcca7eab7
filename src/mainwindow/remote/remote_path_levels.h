#pragma once

#include <QList>
#include <QString>

// One level of a remote path as the path bar shows it: the field's text ("/"
// for an empty one) and the path up to and including it.
struct RemotePathLevel {
    QString label;
    QString path;
    bool operator==(const RemotePathLevel&) const = default;
};

// "/" gives one level "/"; /home/user gives "/", /home, /home/user; a
// relative path starts at its first field; a trailing "/" adds a level "/"
// whose path ends with "//". An empty path gives one level "/" as well.
QList<RemotePathLevel> Remote_PathLevels(const QString& path);
