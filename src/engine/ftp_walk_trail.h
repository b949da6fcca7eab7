#pragma once

#include <QList>
#include <QString>

// The folders a walk (a folder download, deletion, batch change or size) is
// inside, from its own rows down to the folder it lists now, each as the
// server showed it. A folder the walk is inside of already is a loop: a link
// to a folder above, which a server may list as a plain folder. Entered again
// it would be walked for ever.
//
// The path the server reports in a folder tells folders apart on most
// servers, but not on all: some report one path everywhere. So a folder is
// the one above only when the server reports its path and lists the same
// entries, line for line; a folder never lists itself, so no real folder
// below has the listing of one it lies in.
class FTP_WalkTrail {
public:
    // A folder of the walk is about to be listed.
    void ListingStarted();
    // An entry of its listing: its line; whether it became a row of the walk;
    // the bytes it added to a folder size.
    void Listed(const QString& line, bool placed, qint64 bytes);
    // Its listing is over. The folder lies depth folders below the walk's own
    // rows, and the server reported path in it. True when it is a folder the
    // walk is inside of; otherwise it is now the innermost of the trail.
    bool Revisits(qint64 depth, const QString& path);
    // What its listing added: rows right behind the folder's, and bytes.
    qint64 Placed() const;
    qint64 Bytes() const;

private:
    struct Folder {
        QString Path;
        size_t Listing = 0;
    };

    QList<Folder> Inside;
    size_t Listing = 0;
    qint64 PlacedRows = 0;
    qint64 ListedBytes = 0;
};
