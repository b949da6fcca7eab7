#pragma once

#include <QString>

// What a remote item's web address is made of: the server's base address,
// the home folder found at login, the part of the initial path the server
// leaves out, and the item's folder and name.
struct RemoteWebUrlParts {
    QString base;
    QString home;
    QString removed;
    QString location;
    QString name;
};

// The item's web address: its folder below the home folder joined to the
// base address (a folder outside the home folder is joined whole). The part
// after the base is percent-encoded segment by segment and always follows the
// base with one "/". Comparisons ignore letter case.
QString Remote_WebUrl(const RemoteWebUrlParts& parts);

// True for the addresses the browser may be asked to open: http and https.
bool Remote_IsWebUrl(const QString& url);
