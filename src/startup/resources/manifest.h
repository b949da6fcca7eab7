#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

// The manifest images.tsv: one row per image and one for the sound. The art
// tool renders from it, the accessors are generated from it, and the tests
// check the built resources folder against it.

// How a picture is derived from its source drawing.
enum class ArtEffect { None, Disabled, Pressed, Rollover };

struct ManifestImage {
    QString name;         // case-exact; also the accessor's name and the files' stem
    int fileCount = 1;    // 1 to 3: the scales 1 to fileCount
    QSize size;           // in points, the 1x file's pixels
    QString source;       // the drawing in art/, without ".svg"
    ArtEffect effect = ArtEffect::None;
    QString role;
};

struct ManifestSound {
    QString name;  // the file is name + ".wav"
    QString role;
};

struct Manifest {
    QList<ManifestImage> images;
    QList<ManifestSound> sounds;
};

// Reads and checks the manifest. On failure the error names the line.
struct ManifestResult {
    std::optional<Manifest> manifest;
    QString error;
};
ManifestResult Manifest_Read(const QString& path);
