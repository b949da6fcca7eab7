#pragma once

#include <QString>

#include <memory>

// A file type as the platform records it. Only its name is used, as a drop
// filter; the first time it is turned into its name it counts as registered.
class FileType {
public:
    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;
    QString MIMEType;
    QString ConformsTo;
    QString UTI;
    bool Imported = false;

    QString ToString();
    bool Registered() const { return registered_; }

private:
    bool registered_ = false;
};

// The program's file types: any file and folders. Made once at start-up,
// before the application object.
void FileTypeSet_Init();
// Nil until FileTypeSet_Init has run.
std::shared_ptr<FileType> FileTypeSet_Any();
std::shared_ptr<FileType> FileTypeSet_Folder();
// "special/any;special/folder", whether or not the set was made.
QString FileTypeSet_All();
