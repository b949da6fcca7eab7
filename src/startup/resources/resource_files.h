#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The program's resources folder and the reading of its files. A seam (see
// framework/core/services.h), so tests can point at a folder of their own and
// count what is read.
class ResourceFiles {
public:
    virtual ~ResourceFiles() = default;

    // The resources folder beside the running program; empty when there is none.
    virtual QString Folder() const;
    // The whole file of that name in the folder, or nothing when it cannot be read.
    virtual std::optional<QByteArray> Read(const QString& fileName) const;

    static ResourceFiles& Production();
};

ResourceFiles& Resources_Files();

// The resources folder of a program in exeDir: "Tarnwell Resources" beside it,
// else "Resources" beside it, else the installed
// "../share/tarnwell/Tarnwell Resources"; empty when none of them exists.
QString Resources_FolderBeside(const QString& exeDir);
