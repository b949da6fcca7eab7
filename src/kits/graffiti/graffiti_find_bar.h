#pragma once

#include "kits/graffiti/graffiti_text_search.h"

#include <QFrame>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kits {

class GraffitiSyntaxEditor;

// The syntax editor's own find bar, across its top above the text (the
// editor gives it that room while it is shown): a find field with Previous,
// Next and Match case, and a replace field with Replace, Replace All and
// Whole word. It finds the field's text literally, wrapping at either end; a
// search that finds nothing beeps. In the find field Return finds the next
// occurrence and Shift+Return the previous one; in the replace field Return
// replaces. Escape, in either field or in the text, closes the bar and gives
// the editor the focus back. The fields and options stay as the user left
// them while the bar is closed.
class GraffitiFindBar final : public QFrame {
    Q_OBJECT
public:
    // reserveTop(height): the editor keeps that much room above its text.
    GraffitiFindBar(GraffitiSyntaxEditor& editor, std::function<void(int height)> reserveTop);

    // Shown over the editor with the find field focused and its text selected.
    void Present();
    void Dismiss();

    QLineEdit& Field() const { return *field_; }
    QLineEdit& ReplaceField() const { return *replaceField_; }
    QCheckBox& MatchCase() const { return *matchCase_; }
    QCheckBox& WholeWord() const { return *wholeWord_; }
    QPushButton& NextButton() const { return *next_; }
    QPushButton& PreviousButton() const { return *previous_; }
    QPushButton& ReplaceButton() const { return *replace_; }
    QPushButton& ReplaceAllButton() const { return *replaceAll_; }

    // What the find field and the options ask for.
    GraffitiSearch Search() const;
    // The field of the bar that has the focus; nullptr when neither has it.
    QLineEdit* FocusedField() const;

    // Select the occurrence after (before) the selection; false when the
    // text holds none.
    bool FindNext();
    bool FindPrevious();
    // A selection that is an occurrence is replaced and the next occurrence
    // selected; otherwise the next occurrence is only selected. False when
    // there was none.
    bool Replace();
    // Every occurrence replaced, as one change; how many.
    int ReplaceAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The editor keeps Tab for its text; in the bar it goes from one field
    // to the other.
    bool focusNextPrevChild(bool next) override;

private:
    // Across the top of the editor, inside its frame.
    void FitToEditor();
    // Selects the occurrence found; beeps when there is none.
    bool selectFound(const std::optional<GraffitiRange>& found);
    QByteArrayView editorBytes() const;
    std::optional<GraffitiRange> nextFrom(long position) const;
    QList<GraffitiRange> occurrences() const;
    void select(GraffitiRange range);
    GraffitiRange selection() const;
    void replaceRange(GraffitiRange range, const QByteArray& replacement);

    GraffitiSyntaxEditor& editor_;
    std::function<void(int)> reserveTop_;
    QLineEdit* field_ = nullptr;
    QLineEdit* replaceField_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* replace_ = nullptr;
    QPushButton* replaceAll_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
};

} // namespace kits
