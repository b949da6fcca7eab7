#include "kits/graffiti/graffiti_syntax_editor.h"

#include "common/text_decoding.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/qt_boundary.h"
#include "kits/graffiti/graffiti_find_bar.h"
#include "kits/graffiti/graffiti_lexers.h"
#include "kits/graffiti/graffiti_loader_overlay.h"
#include "kits/graffiti/graffiti_modes.h"
#include "kits/graffiti/graffiti_palettes.h"

#include <Qsci/qscilexer.h>

#include <QChildEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>

#include <algorithm>
#include <optional>

namespace kits {

namespace {

constexpr int kGraffitiBreakpointMarker = 1;
// The letters typed before words are offered: fewer would offer at every word.
constexpr int kGraffitiCompletionLetters = 3;
// QScintilla's lexers number their styles below this.
constexpr int kGraffitiLexerStyles = 128;

// The line end the text uses first; none when it has no line end.
std::optional<QsciScintilla::EolMode> graffitiEolOf(const QString& text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at) == u'\n')
            return QsciScintilla::EolUnix;
        if (text.at(at) == u'\r')
            return at + 1 < text.size() && text.at(at + 1) == u'\n' ? QsciScintilla::EolWindows : QsciScintilla::EolMac;
    }
    return std::nullopt;
}

} // namespace

GraffitiSyntaxEditor::GraffitiSyntaxEditor()
    : FileDropCaption(QStringLiteral("Drop file to load")),
      FileDropCaptionWorking(QStringLiteral("Loading file...")),
      overlay_(new GraffitiLoaderOverlay(this)),
      findBar_(new GraffitiFindBar(*this, [this](int height) { setViewportMargins(0, height, 0, 0); }))
{
    setUtf8(true);
    // The control's design values; the owner may set others.
    SetMode(int(GraffitiMode::html));
    SetTheme(int(GraffitiTheme::xcode));
    SetDisplayIndentGuides(true);
    SetShowFoldWidgets(true);
    SetWordWrap(true);
    SetTabSize(4);
    SetUseSoftTabs(false);
    SetPrintMarginColumn(80);
    SetShowPrintMargin(false);
    SetShowInvisibles(false);
    SetFontFamily(QStringLiteral("Monospace"));
    SetFontSize(12);
    setAutoCompletionThreshold(kGraffitiCompletionLetters);
    SetAutocomplete(true);

    setMarginType(kBreakpointMargin, SymbolMargin);
    setMarginSensitivity(kBreakpointMargin, true);
    setMarginMarkerMask(kBreakpointMargin, 1 << kGraffitiBreakpointMarker);
    markerDefine(Circle, kGraffitiBreakpointMarker);

    connect(this, &QsciScintilla::textChanged, this,
            [this] { tw::AtQtBoundary(this, [this] { Events.Change(this); }); });
    connect(this, &QsciScintilla::selectionChanged, this,
            [this] { tw::AtQtBoundary(this, [this] { Events.SelChange(this); }); });
    connect(this, &QsciScintilla::marginClicked, this, [this](int margin, int line, Qt::KeyboardModifiers) {
        if (margin == kBreakpointMargin)
            tw::AtQtBoundary(this, [this, line] { toggleBreakpoint(line); });
    });
    bindEditCommands();
}

GraffitiSyntaxEditor::~GraffitiSyntaxEditor()
{
    // QScintilla's own destructors still signal changes, after this part
    // and its events are gone.
    disconnect(this, nullptr, this, nullptr);
    setLexer(nullptr);
}

QString GraffitiSyntaxEditor::Text() const
{
    // Read from Scintilla's own buffer: a NUL in the text ends nothing.
    const auto length = SendScintilla(SCI_GETLENGTH);
    const auto* bytes = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(bytes, qsizetype(length));
}

void GraffitiSyntaxEditor::SetText(const QString& text)
{
    if (const std::optional<EolMode> eol = graffitiEolOf(text))
        setEolMode(*eol);
    const QByteArray bytes = text.toUtf8();
    const bool readOnly = isReadOnly();
    setReadOnly(false);
    ChangeUnwrapped([&] {
        SendScintilla(SCI_CLEARALL);
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    });
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    setReadOnly(readOnly);
}

void GraffitiSyntaxEditor::InsertText(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_REPLACESEL, static_cast<unsigned long>(0), "");
    SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    SendScintilla(SCI_ENDUNDOACTION);
}

void GraffitiSyntaxEditor::SetMode(int mode)
{
    mode_ = mode;
    std::unique_ptr<QsciLexer> next = GraffitiLexerForMode(mode);
    // QScintilla styles the whole text for a new lexer.
    ChangeUnwrapped([&] { setLexer(next.get()); });
    lexer_ = std::move(next);
    applyTheme();
}

// An unknown theme number leaves the colours as they were, for a new mode too.
void GraffitiSyntaxEditor::SetTheme(int theme)
{
    theme_ = theme;
    if (const GraffitiPalette* palette = GraffitiPaletteOf(theme))
        palette_ = palette;
    applyTheme();
}

void GraffitiSyntaxEditor::applyTheme()
{
    const GraffitiPalette* palette = palette_;
    if (!palette) {
        applyFont(font());
        return;
    }
    if (lexer_) {
        lexer_->setDefaultPaper(palette->paper);
        lexer_->setDefaultColor(palette->text);
        lexer_->setPaper(palette->paper, -1);
        for (int style = 0; style < kGraffitiLexerStyles; ++style)
            lexer_->setColor(palette->ColorOf(GraffitiStyleGroupOf(*lexer_, style)), style);
    } else {
        SendScintilla(SCI_STYLESETBACK, STYLE_DEFAULT, palette->paper);
        SendScintilla(SCI_STYLESETFORE, STYLE_DEFAULT, palette->text);
        SendScintilla(SCI_STYLECLEARALL);
    }
    applyFont(font());
    setCaretForegroundColor(palette->caret);
    setSelectionBackgroundColor(palette->selection);
    resetSelectionForegroundColor();
    setMarginsBackgroundColor(palette->margins);
    setMarginsForegroundColor(palette->comment);
    setFoldMarginColors(palette->margins, palette->margins);
    setIndentationGuidesForegroundColor(palette->comment);
    setIndentationGuidesBackgroundColor(palette->paper);
    overlay_->SetColors(palette->paper, palette->text);
}

// Every style draws in the control's one font, a lexer's included.
void GraffitiSyntaxEditor::applyFont(const QFont& f)
{
    if (lexer_) {
        lexer_->setDefaultFont(f);
        lexer_->setFont(f, -1);
    }
    // QScintilla leaves the widget's own font alone while a lexer is set.
    QWidget::setFont(f);
    QsciScintilla::setFont(f);
}

void GraffitiSyntaxEditor::LoaderShow()
{
    loaderShown_ = true;
    overlay_->Present(true, QString());
}

void GraffitiSyntaxEditor::LoaderHide()
{
    loaderShown_ = false;
    overlay_->hide();
}

// After a drag the overlay goes back to what the owner asked for.
void GraffitiSyntaxEditor::restoreOverlay()
{
    if (loaderShown_)
        LoaderShow();
    else
        LoaderHide();
}

void GraffitiSyntaxEditor::ShowFind()
{
    findBar_->Present();
}

void GraffitiSyntaxEditor::UseSelectionForFind()
{
    findBar_->Field().setText(selectedText());
    findBar_->Present();
}

void GraffitiSyntaxEditor::SetAutocomplete(bool on)
{
    if (!on)
        cancelList();
    setAutoCompletionSource(on ? AcsDocument : AcsNone);
}

void GraffitiSyntaxEditor::DeselectAll()
{
    SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(SendScintilla(SCI_GETCURRENTPOS)));
}

void GraffitiSyntaxEditor::SelectAllText()
{
    if (QLineEdit* field = findBar_->FocusedField())
        field->selectAll();
    else
        selectAll(true);
}

void GraffitiSyntaxEditor::SelectNoText()
{
    if (QLineEdit* field = findBar_->FocusedField())
        field->setCursorPosition(int(field->text().size()));
    else
        SendScintilla(SCI_DOCUMENTEND);
}

void GraffitiSyntaxEditor::AcceptFileDrop(const QString& fileType)
{
    acceptsAnyFile_ = acceptsAnyFile_ || fileType == u"special/any";
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

void GraffitiSyntaxEditor::bindEditCommands()
{
    // A field of the find bar serves them itself, as a text field does.
    const auto act = [this](void (QsciScintilla::*command)()) {
        return [this, command] {
            if (findBar_->FocusedField())
                return false;
            (this->*command)();
            return true;
        };
    };
    MenuHandlers.Add(QStringLiteral("EditUndo"), act(&QsciScintilla::undo));
    MenuHandlers.Add(QStringLiteral("EditRedo"), act(&QsciScintilla::redo));
    MenuHandlers.Add(QStringLiteral("EditCut"), act(&QsciScintilla::cut));
    MenuHandlers.Add(QStringLiteral("EditCopy"), act(&QsciScintilla::copy));
    MenuHandlers.Add(QStringLiteral("EditPaste"), act(&QsciScintilla::paste));
    // Bound so that no handler behind the editor clears anything for it.
    MenuHandlers.Add(QStringLiteral("EditClear"), [] { return false; });
}

void GraffitiSyntaxEditor::EnableMenuItems()
{
    if (findBar_->FocusedField())
        return;
    tw::MenuRouter& router = tw::Router();
    if (isUndoAvailable())
        router.EnableItem(u"EditUndo");
    if (isRedoAvailable())
        router.EnableItem(u"EditRedo");
    if (hasSelectedText()) {
        router.EnableItem(u"EditCopy");
        if (!isReadOnly())
            router.EnableItem(u"EditCut");
    }
    if (!isReadOnly())
        router.EnableItem(u"EditPaste");
}

void GraffitiSyntaxEditor::SetShowFoldWidgets(bool on)
{
    setFolding(on ? BoxedTreeFoldStyle : NoFoldStyle);
}

void GraffitiSyntaxEditor::SetShowInvisibles(bool on)
{
    setWhitespaceVisibility(on ? WsVisible : WsInvisible);
    setEolVisibility(on);
}

void GraffitiSyntaxEditor::SetFontFamily(const QString& family)
{
    QFont f = font();
    f.setFamily(family);
    applyFont(f);
}

void GraffitiSyntaxEditor::SetFontSize(int pixels)
{
    // No font is drawn smaller than a pixel: such a size changes nothing.
    if (pixels < 1)
        return;
    // Scintilla takes its font sizes in points only.
    fontPixels_ = pixels;
    QFont f = font();
    f.setPointSizeF(pixels * 72.0 / logicalDpiY());
    applyFont(f);
}

bool GraffitiSyntaxEditor::HasBreakpoint(int line) const
{
    return (markersAtLine(line) & (1u << kGraffitiBreakpointMarker)) != 0;
}

void GraffitiSyntaxEditor::toggleBreakpoint(int line)
{
    if (HasBreakpoint(line)) {
        markerDelete(line, kGraffitiBreakpointMarker);
        Events.BreakpointRemoved(this, line);
    } else {
        markerAdd(line, kGraffitiBreakpointMarker);
        Events.BreakpointAdded(this, line);
    }
}

// QScintilla opens a new list for each offer of completion.
void GraffitiSyntaxEditor::childEvent(QChildEvent* event)
{
    QsciScintilla::childEvent(event);
    if (event->polished()) {
        if (auto* offer = qobject_cast<QListWidget*>(event->child()))
            offer->installEventFilter(this);
    }
}

// QScintilla places its completion list from the text area's place in the
// editor counted twice: the list would hang below its line by that much, the
// find bar's height while the bar is open.
bool GraffitiSyntaxEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->parent() == this) {
        if (auto* offer = qobject_cast<QListWidget*>(watched))
            offer->move(offer->pos() - viewport()->pos());
    }
    return QsciScintilla::eventFilter(watched, event);
}

void GraffitiSyntaxEditor::focusInEvent(QFocusEvent* event)
{
    QsciScintilla::focusInEvent(event);
    tw::AtQtBoundary(this, [this] { Events.FocusReceived(this); });
}

void GraffitiSyntaxEditor::focusOutEvent(QFocusEvent* event)
{
    QsciScintilla::focusOutEvent(event);
    tw::AtQtBoundary(this, [this] { Events.FocusLost(this); });
}

bool GraffitiSyntaxEditor::takesFilesOf(const QMimeData* data) const
{
    if (!fileDropAllowed_ || !acceptsAnyFile_ || !data || !data->hasUrls())
        return false;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return true;
    }
    return false;
}

void GraffitiSyntaxEditor::dragEnterEvent(QDragEnterEvent* event)
{
    if (takesFilesOf(event->mimeData())) {
        event->acceptProposedAction();
        overlay_->Present(false, FileDropCaption);
    } else {
        QsciScintilla::dragEnterEvent(event);
    }
}

void GraffitiSyntaxEditor::dragLeaveEvent(QDragLeaveEvent* event)
{
    restoreOverlay();
    QsciScintilla::dragLeaveEvent(event);
}

void GraffitiSyntaxEditor::dragMoveEvent(QDragMoveEvent* event)
{
    if (takesFilesOf(event->mimeData()))
        event->acceptProposedAction();
    else
        QsciScintilla::dragMoveEvent(event);
}

void GraffitiSyntaxEditor::dropEvent(QDropEvent* event)
{
    if (!takesFilesOf(event->mimeData())) {
        QsciScintilla::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    takeFirstDroppedFile(event->mimeData()->urls());
}

// The first local file is read whole and handed on; the text stays as it is.
// One that cannot be read (a folder, no permission) is left out with a
// warning in the log, and nothing is handed on.
void GraffitiSyntaxEditor::takeFirstDroppedFile(const QList<QUrl>& urls)
{
    const auto first = std::find_if(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
    if (first == urls.end())
        return;
    overlay_->Present(true, FileDropCaptionWorking);
    overlay_->repaint();
    tw::AtQtBoundary(this, [this, &first] {
        QFile file(first->toLocalFile());
        QByteArray bytes;
        if (QFileInfo(file).isDir() || !file.open(QIODevice::ReadOnly)
            || (bytes = file.readAll(), file.error() != QFileDevice::NoError)) {
            qWarning("Dropped file %s not read: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
            return;
        }
        Events.FileDropped(this, QFileInfo(file).fileName(), DecodeText(bytes).text);
    });
    restoreOverlay();
}

} // namespace kits
