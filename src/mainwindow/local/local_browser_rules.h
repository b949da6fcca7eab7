#pragma once

#include <QList>
#include <QString>

// The local browser's decisions that need no window.

// Whether a listed entry gets no row: an empty name, ".DS_Store" always, and
// hidden entries unless the hidden-items setting is 1.
bool Local_IsLeftOut(const QString& name, bool visible, qint64 hiddenItemsSetting);

// Files whose extension (the last "."-field, blanks trimmed; the whole name
// when it has no ".") is "exe" in any letter case show the program picture.
bool Local_HasExeExtension(const QString& name);

// One tab of the local path bar.
struct LocalPathTab {
    QString label;
    QString path;
    friend bool operator==(const LocalPathTab&, const LocalPathTab&) = default;
};

// The tabs of a path: "/" for the root, then one per component with the path
// up to it and a final "/"; runs of "/" count as one, a final "/" adds none.
QList<LocalPathTab> Local_PathTabs(const QString& path);

// The gestures on the local path bar and lists that the guard judges.
enum class LocalAction : qint64 {
    Navigate = 1,   // a path tab, home, back, forward, the places menu
    ActionMenu = 2, // the path bar's action button
    Drop = 5,       // a drop on either file list
    Open = 6,       // a double-click in the local list
};

// Whether a gesture may start now, from the window's task code and whether
// its progress bar is hidden (idle).
bool Local_ActionAllowed(qint64 currentProcess, bool idle, qint64 kind);

// The target of a move question as shown: relative to the folder shown, its
// "/" at either end removed, when it lies below it (by whole names, case
// counting); else the target itself.
QString Local_ShownMoveTarget(const QString& target, const QString& current);

// A new name after the "/" rule (each "/" a blank): nothing when it does not
// name exactly one entry (blank, ".", "..", or holding NUL).
QString Local_NewEntryName(const QString& answer);
bool Local_NamesOneEntry(const QString& name);
