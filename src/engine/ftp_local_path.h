#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Names that come from a server (listing entries, the folders of its current
// path) become local path components only when they name one entry of the
// folder they are placed in: not empty, not "." or "..", without "/", "\" or NUL.
bool FTP_IsSafeLocalName(QStringView name);

// Where a download goes below its destination: the folders to walk (created
// when missing) and the file's own name.
struct FTP_LocalTarget {
    QStringList Folders;
    QString Name;

    friend bool operator==(const FTP_LocalTarget&, const FTP_LocalTarget&) = default;
};

// folderPath is "/"-separated; each field loses every ":", and fields left
// empty are skipped. Nothing when a field or the name is not a safe local name.
std::optional<FTP_LocalTarget> FTP_LocalTargetFor(QStringView folderPath, const QString& name);

// True when path lies inside folder (not the folder itself), judged on the
// real location of the deepest part of path that already exists, so a link
// inside the folder that leads elsewhere does not count as inside.
bool FTP_LiesInside(const QString& path, const QString& folder);
