/*
 * Holds two shared file types that FileTypeSet_Init builds and the getters hand out; running it
 * again makes new objects, and pointers given out earlier keep the old ones.
 */
#include "app/file_types.h"

namespace {

std::shared_ptr<FileType> anyType;
std::shared_ptr<FileType> folderType;

} // namespace

QString FileType::ToString()
{
    registered_ = true;
    return Name;
}

void FileTypeSet_Init()
{
    anyType = std::make_shared<FileType>();
    anyType->Name = QStringLiteral("special/any");
    anyType->Extensions = QStringLiteral(".*");
    anyType->MacType = QStringLiteral("????");
    anyType->Imported = true;
    anyType->UTI = QStringLiteral("public.data");
    // Called for its side effect of marking the type registered; the returned name is dropped.
    anyType->ToString();

    folderType = std::make_shared<FileType>();
    folderType->Name = QStringLiteral("special/folder");
    folderType->MacType = QStringLiteral("fold");
    folderType->Imported = true;
    folderType->ToString();
}

std::shared_ptr<FileType> FileTypeSet_Any()
{
    return anyType;
}

std::shared_ptr<FileType> FileTypeSet_Folder()
{
    return folderType;
}

QString FileTypeSet_All()
{
    // Spelled out, so it must change together with the names set in FileTypeSet_Init.
    return QStringLiteral("special/any;special/folder");
}
