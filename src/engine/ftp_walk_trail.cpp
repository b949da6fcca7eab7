#include "engine/ftp_walk_trail.h"

#include <QHashFunctions>

void FTP_WalkTrail::ListingStarted()
{
    Listing = 0;
    PlacedRows = 0;
    ListedBytes = 0;
}

void FTP_WalkTrail::Listed(const QString& line, bool placed, qint64 bytes)
{
    Listing = qHash(line, Listing);
    PlacedRows += placed ? 1 : 0;
    ListedBytes += bytes;
}

// The folders of the trail deeper than this one's parent are done with: the
// walk goes depth first, so only the folders above it are still being walked.
bool FTP_WalkTrail::Revisits(qint64 depth, const QString& path)
{
    if (depth < Inside.size())
        Inside.resize(depth);
    for (const Folder& folder : Inside) {
        if (folder.Listing == Listing && folder.Path == path)
            return true;
    }
    Inside.append({path, Listing});
    return false;
}

qint64 FTP_WalkTrail::Placed() const
{
    return PlacedRows;
}

qint64 FTP_WalkTrail::Bytes() const
{
    return ListedBytes;
}
