#pragma once

#include <QString>
#include <QStringList>

// The files of an image, scale 1 first: "Name.png", "Name@2x.png", "Name@3x.png".
QStringList Resources_ImageFileNames(const QString& name, int fileCount);
QString Resources_ImageFileName(const QString& name, int scale);
