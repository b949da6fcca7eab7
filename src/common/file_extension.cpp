/*
 * Cuts after the last dot; a trailing dot leaves mid nothing to return.
 */
#include "common/file_extension.h"

QString Files_GetExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}
