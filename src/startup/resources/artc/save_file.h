#pragma once

#include <QByteArray>
#include <QString>

// Writes the whole file or leaves the old one; returns an error text, empty on success.
QString Artc_SaveFile(const QString& path, const QByteArray& bytes);
