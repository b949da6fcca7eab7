/*
 * Shortens a long window title for a printed page.
 */
#include "editor/editor_print_header.h"

namespace {

constexpr qsizetype kPrintHeaderLongest = 80;
constexpr qsizetype kPrintHeaderTail = 77;

} // namespace

QString Editor_PrintHeader(const QString& title)
{
    if (title.size() <= kPrintHeaderLongest)
        return title;
    const QString ellipsis = QStringLiteral("...");
    if (!title.contains(u'/'))
        return ellipsis + title;
    qsizetype n = kPrintHeaderTail;
    // If the earliest slash among the last 77 characters is the 20th from the end, n stops at 20
    // and the slash is kept.
    while (n > 1 && !title.right(n).startsWith(u'/'))
        --n;
    return ellipsis + title.right(n);
}
