#pragma once

#include <QFrame>

#include <functional>

class QLineEdit;
class QPushButton;
class QsciScintilla;

namespace kits {

// The syntax editor's own find bar, across its top above the text (the
// editor gives it that room while it is shown): a field and Previous and
// Next. It finds the field's text literally, letter case
// ignored, wrapping at either end. Return finds the next occurrence,
// Shift+Return the previous one, Escape closes the bar and gives the editor
// the focus back.
class GraffitiFindBar final : public QFrame {
    Q_OBJECT
public:
    // reserveTop(height): the editor keeps that much room above its text.
    GraffitiFindBar(QsciScintilla& editor, std::function<void(int height)> reserveTop);

    // Shown over the editor with the field focused and its text selected.
    void Present();
    void Dismiss();

    QLineEdit& Field() const { return *field_; }
    QPushButton& NextButton() const { return *next_; }
    QPushButton& PreviousButton() const { return *previous_; }

    // Select the occurrence after (before) the selection; false when the
    // text holds none.
    bool FindNext();
    bool FindPrevious();


protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Across the top of the editor, inside its frame.
    void FitToEditor();
    bool findFrom(int position, bool forward);

    QsciScintilla& editor_;
    std::function<void(int)> reserveTop_;
    QLineEdit* field_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
};

} // namespace kits
