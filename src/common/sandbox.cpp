/*
 * Gives the fixed answers of a platform without sandboxing, whatever the arguments.
 */
#include "common/sandbox.h"

bool System_IsSandboxed()
{
    return false;
}

tw::FolderItem Bookmark_Resolve(const QString&)
{
    return {};
}

void Bookmark_StopAccess(const QString&) {}

QString Bookmark_Create(const tw::FolderItem&)
{
    return {};
}
