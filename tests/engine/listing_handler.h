#pragma once

#include "recording_handler.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace twtest {

// Records every event as RecordingHandler does and keeps the entries of each
// listing apart, one list per DirectoryListInitiated.
class ListingHandler : public RecordingHandler {
public:
    QList<QList<FTP_DirectoryItemPtr>> listings;

    // The listing is kept before the event is recorded.
    ListingHandler()
    {
        DirectoryListInitiated.Bind([this, record = DirectoryListInitiated] {
            listings.append(QList<FTP_DirectoryItemPtr>());
            record();
        });
        DirectoryListItem.Bind([this, record = DirectoryListItem](const FTP_DirectoryItemPtr& item) {
            if (listings.isEmpty())
                listings.append(QList<FTP_DirectoryItemPtr>());
            listings.last().append(item);
            record(item);
        });
    }

    // An entry as text, the parts the servers agree on: name, kind, size, link
    // target, permissions and the folder it was listed in.
    static QString Describe(const FTP_DirectoryItemPtr& item)
    {
        return item->Name + u" | "_qs + (item->Folder ? u"folder"_qs : item->Linked ? u"link"_qs : u"file"_qs)
            + u" | "_qs + QString::number(item->Size) + u" | "_qs + item->Link + u" | "_qs + item->Permissions
            + u" | "_qs + item->Location;
    }
    // The entries of one listing, described and sorted by name.
    QStringList Entries(qsizetype listing) const
    {
        QStringList out;
        if (listing < listings.size()) {
            for (const FTP_DirectoryItemPtr& item : listings[listing])
                out << Describe(item);
        }
        out.sort();
        return out;
    }
};

} // namespace twtest
