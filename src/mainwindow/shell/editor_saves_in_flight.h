#pragma once

#include "framework/core/folder_item.h"

#include <QList>

#include <optional>

// What a failed save may have left of its file on the server.
enum class EditorServerCopy {
    // The server never began to write the file: its copy is as it was.
    Unchanged,
    // It may have begun: the server may now hold part of the file, or none.
    MayBeIncomplete,
};

// The saves of a main window's editors that are on their way to the server,
// in the order they were started, each its own upload: the one "replace"
// answer its file-exists question gets, and whether the server may have begun
// to write its file.
class EditorSavesInFlight {
public:
    void Start(const tw::FolderItem& file);
    // Whether an upload of file is a save's.
    bool Holds(const tw::FolderItem& file) const;
    // The file-exists question of an upload of file: true, once for each save
    // of it, when the upload is a save's.
    bool TakeReplace(const tw::FolderItem& file);
    // The server may have begun to write the file of the first save of file:
    // it took its "STOR", or the connection went after the "STOR" went out.
    void StoreBegun(const tw::FolderItem& file);
    // What a failure of the first save of file leaves on the server; nothing
    // when the upload is no save's.
    std::optional<EditorServerCopy> CopyOf(const tw::FolderItem& file) const;
    // Ends the first save of file.
    void End(const tw::FolderItem& file);
    struct Ended {
        tw::FolderItem file;
        EditorServerCopy copy = EditorServerCopy::Unchanged;
    };
    // Ends every save, each with what a failure leaves of it.
    QList<Ended> EndAll();
    bool IsEmpty() const { return saves_.isEmpty(); }

private:
    struct Save {
        tw::FolderItem file;
        bool replaceTaken = false;
        bool storeBegun = false;
    };
    // The first save of file; -1 for none.
    qsizetype indexOf(const tw::FolderItem& file) const;

    QList<Save> saves_;
};
