/*
 * Answers the local browser's questions from plain values: which entries get a row, how a path
 * splits into tabs, whether a gesture may start and which names are acceptable. The functions keep
 * no state and touch neither disk nor window, so callers read settings and task codes first and
 * pass them in. Local_NewEntryName relies on Local_NamesOneEntry for its verdict.
 */
#include "mainwindow/local/local_browser_rules.h"

bool Local_IsLeftOut(const QString& name, bool visible, qint64 hiddenItemsSetting)
{
    if (name.isEmpty() || name.compare(u".DS_Store", Qt::CaseInsensitive) == 0)
        return true;
    if (hiddenItemsSetting == 1)
        return false;
    // A leading dot hides an entry even when it is reported as visible.
    return name.startsWith(u'.') || !visible;
}

bool Local_HasExeExtension(const QString& name)
{
    const QStringView view(name);
    return view.mid(view.lastIndexOf(u'.') + 1).trimmed().compare(u"exe", Qt::CaseInsensitive) == 0;
}

QList<LocalPathTab> Local_PathTabs(const QString& path)
{
    QString collapsed;
    collapsed.reserve(path.size());
    for (const QChar c : path) {
        if (c != u'/' || !collapsed.endsWith(u'/'))
            collapsed += c;
    }
    // Handled apart because the chop below would turn the root into an empty string, which yields
    // no tabs.
    if (collapsed == u"/")
        return {{QStringLiteral("/"), QStringLiteral("/")}};
    QString fields = collapsed;
    if (fields.endsWith(u'/'))
        fields.chop(1);
    QList<LocalPathTab> tabs;
    if (fields.isEmpty())
        return tabs;
    QString accumulated;
    const QStringList parts = fields.split(u'/');
    for (QString field : parts) {
        // A leading "/" makes the first field empty: "/usr/lib" splits into "", "usr" and "lib",
        // and the empty one becomes the root tab.
        if (field.isEmpty())
            field = QStringLiteral("/");
        // No separator after the root, or "/usr" would become "//usr".
        if (!accumulated.isEmpty() && accumulated != u"/")
            accumulated += u'/';
        accumulated += field;
        tabs.append({field, accumulated == u"/" ? accumulated : accumulated + u'/'});
    }
    return tabs;
}

bool Local_ActionAllowed(qint64 currentProcess, bool idle, qint64 kind)
{
    // Idle outranks the task code: even code 5, refused below, lets a gesture through when idle is
    // true.
    if (currentProcess == -1 || idle)
        return true;
    switch (currentProcess) {
    case 0:
    case 5:
    case 19:
        return false;
    case 1: case 2: case 3: case 4: case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 17:
    case 18: case 20:
        // These tasks leave browsing and opening free and hold back only the action menu and
        // drops.
        return kind != qint64(LocalAction::ActionMenu) && kind != qint64(LocalAction::Drop);
    default:
        return true;
    }
}

QString Local_ShownMoveTarget(const QString& target, const QString& current)
{
    // Below it by whole names, letter case counting as the file system counts it.
    const QString folder = current.endsWith(u'/') ? current : current + u'/';
    // The added "/" keeps "/a/bc" from counting as below "/a/b". A target equal to the current
    // folder passes and ends up as an empty string.
    if (target != current && !target.startsWith(folder))
        return target;
    QString shown = target.mid(current.size());
    while (shown.startsWith(u'/'))
        shown.remove(0, 1);
    while (shown.endsWith(u'/'))
        shown.chop(1);
    return shown;
}

QString Local_NewEntryName(const QString& answer)
{
    QString name = answer;
    name.replace(u'/', u' ');
    // "a/b" becomes "a b", while "/" becomes a single blank and is turned down. Blanks around an
    // accepted name are kept.
    return Local_NamesOneEntry(name) ? name : QString();
}

bool Local_NamesOneEntry(const QString& name)
{
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && trimmed != u"." && trimmed != u".." && !name.contains(u'/')
        && !name.contains(QChar(0));
}
