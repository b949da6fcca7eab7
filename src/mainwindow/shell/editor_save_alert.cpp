/*
 * Puts together the message and the explanation for a failed save without showing them, choosing
 * the explanation by what the server's copy may be now.
 */
#include "mainwindow/shell/editor_save_alert.h"

#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"

EditorSaveAlert EditorSave_FailureAlert(const QString& fileName, const QString& server, EditorServerCopy copy,
                                        const QString& reason)
{
    QString explanation = copy == EditorServerCopy::Unchanged ? kErrors::kError_SaveFailedUnchangedComment()
                                                              : kErrors::kError_SaveFailedIncompleteComment();
    // The reason becomes a paragraph of its own; an empty one adds no blank lines.
    if (!reason.isEmpty())
        explanation += QStringLiteral("\n\n") + reason;
    return {tw::Fill(kErrors::kError_SaveFailed(), fileName, server), explanation};
}
