#pragma once

#include "mainwindow/shell/editor_saves_in_flight.h"

#include <QString>

// The alert of an editor's save that did not reach the server whole.
struct EditorSaveAlert {
    QString message;
    QString explanation;
};

// Names the file and the server, says what the server's copy of the file is
// now and, when reason is not empty, why (a sentence of its own).
EditorSaveAlert EditorSave_FailureAlert(const QString& fileName, const QString& server, EditorServerCopy copy,
                                        const QString& reason);
