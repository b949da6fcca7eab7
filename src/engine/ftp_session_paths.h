#pragma once

#include <QString>

// How the paths a server reports relate to the account's initial path, worked
// out once per connection at the end of its first login.
struct FTP_SessionPaths {
    QString ServerUserRootPath;           // the server path that precedes the initial path
    QString PathPartRemoved;              // the leading part of the initial path the server does not show
    QString PathBeforeSettingInitialPath; // as given, or the path after it when there is no initial path

    friend bool operator==(const FTP_SessionPaths&, const FTP_SessionPaths&) = default;
};

// initialPath: the account's initial path; before and after: what the server's
// "PWD" reported before and after the change into it. Paths compare without
// regard to letter case.
FTP_SessionPaths FTP_ComputeSessionPaths(const QString& initialPath, const QString& before, const QString& after);

// text without every leading and trailing "/".
QString FTP_TrimSlashes(const QString& text);
