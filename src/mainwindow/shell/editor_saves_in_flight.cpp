/*
 * Keeps the running saves in a list and answers questions about them by file. A save is added when
 * it starts, marked as its upload moves on, and removed when it ends. Where a file has several
 * saves, the oldest is the one marked, reported and ended; only the "replace" answer looks past
 * it, to the first save that has not used its own.
 */
#include "mainwindow/shell/editor_saves_in_flight.h"

namespace {

EditorServerCopy savesInFlightCopy(bool storeBegun)
{
    return storeBegun ? EditorServerCopy::MayBeIncomplete : EditorServerCopy::Unchanged;
}

} // namespace

void EditorSavesInFlight::Start(const tw::FolderItem& file)
{
    saves_.append({.file = file});
}

bool EditorSavesInFlight::Holds(const tw::FolderItem& file) const
{
    return indexOf(file) >= 0;
}

bool EditorSavesInFlight::TakeReplace(const tw::FolderItem& file)
{
    // With two saves of one file, the first call uses up the first, the second call the second,
    // and a third gives false.
    for (Save& save : saves_) {
        if (save.file == file && !save.replaceTaken) {
            save.replaceTaken = true;
            return true;
        }
    }
    return false;
}

void EditorSavesInFlight::StoreBegun(const tw::FolderItem& file)
{
    // A file that is no save's is ignored, so callers need not ask first.
    if (const qsizetype at = indexOf(file); at >= 0)
        saves_[at].storeBegun = true;
}

std::optional<EditorServerCopy> EditorSavesInFlight::CopyOf(const tw::FolderItem& file) const
{
    const qsizetype at = indexOf(file);
    if (at < 0)
        return std::nullopt;
    return savesInFlightCopy(saves_.at(at).storeBegun);
}

void EditorSavesInFlight::End(const tw::FolderItem& file)
{
    if (const qsizetype at = indexOf(file); at >= 0)
        saves_.removeAt(at);
}

QList<EditorSavesInFlight::Ended> EditorSavesInFlight::EndAll()
{
    QList<Ended> ended;
    for (const Save& save : std::as_const(saves_))
        ended.append({save.file, savesInFlightCopy(save.storeBegun)});
    saves_.clear();
    return ended;
}

qsizetype EditorSavesInFlight::indexOf(const tw::FolderItem& file) const
{
    for (qsizetype at = 0; at < saves_.size(); ++at) {
        if (saves_.at(at).file == file)
            return at;
    }
    return -1;
}
