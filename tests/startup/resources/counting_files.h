#pragma once

#include "startup/resources/resource_files.h"

#include <QStringList>

// The resources folder as a folder of the test's choosing, recording every
// file that is read.
class CountingFiles final : public ResourceFiles {
public:
    explicit CountingFiles(QString folder) : folder_(std::move(folder)) {}

    QString Folder() const override { return folder_; }
    std::optional<QByteArray> Read(const QString& fileName) const override
    {
        reads << fileName;
        return ResourceFiles::Read(fileName);
    }

    mutable QStringList reads;

private:
    QString folder_;
};
