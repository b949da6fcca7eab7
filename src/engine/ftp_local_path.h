#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Names that come from a server (listing entries, the folders of its current
// path) become local path components only when they name one entry of the
// folder they are placed in: not empty, not "." or "..", without "/", "\" or NUL,
// and no longer than a folder entry's name may be in the local encoding.
bool FTP_IsSafeLocalName(QStringView name);

// Why a name from the server is refused a local place: it would not make one
// entry (see above), or the entry would not lie inside the folder it goes to.
QString FTP_NotOneLocalEntry();
QString FTP_OutsideDestination();

// Where a download goes below its destination: the folders to walk (created
// when missing) and the item's own name.
struct FTP_LocalTarget {
    QStringList Folders;
    QString Name;

    friend bool operator==(const FTP_LocalTarget&, const FTP_LocalTarget&) = default;
};

// Every folder and the name as they stand: a name is never changed into
// another. Nothing when one of them is not a safe local name.
std::optional<FTP_LocalTarget> FTP_LocalTargetFor(const QStringList& folders, const QString& name);

// True when path lies inside folder (not the folder itself), judged on the
// real location of the deepest part of path that already exists, so a link
// inside the folder that leads elsewhere does not count as inside.
bool FTP_LiesInside(const QString& path, const QString& folder);

// A local file or folder that could not be made or opened, and the system's reason.
struct FTP_LocalFailure {
    QString Path;
    QString Reason;
};

// Makes the folder at path and every missing folder above it. The system's
// reason when one could not be made, or when path is no folder.
std::optional<QString> FTP_MakeLocalFolders(const QString& path);

// Why the file at path could not be opened for writing, found without
// changing it or leaving anything behind; nothing when it can be.
std::optional<FTP_LocalFailure> FTP_LocalWriteFailure(const QString& path);
