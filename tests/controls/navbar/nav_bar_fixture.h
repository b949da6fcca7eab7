#pragma once

#include "controls/navbar/c_nav_bar.h"
#include "controls/navbar/nav_bar_pieces.h"
#include "framework/core/services.h"
#include "framework/gui/text_measurer.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

namespace navbar_test {

// Synthetic pieces: 5-point caps and borders, 1-point fills and separators,
// all 22 high; icons of their own sizes. Each name gets its own colour, so
// pictures differ by look. Installs itself for its lifetime.
class SyntheticPieces final : public NavBarPieces {
public:
    SyntheticPieces();
    tw::Ref<tw::Picture> Piece(QStringView name) const override;

    // Replaces the size of one piece; an empty size makes it missing.
    void SetSize(const QString& name, QSize size);
    QSize Size(const QString& name) const { return sizes_.value(name); }

private:
    QHash<QString, QSize> sizes_;
    mutable QHash<QString, std::shared_ptr<tw::Picture>> pictures_;
    tw::ScopedService<NavBarPieces> use_{*this};
};

// Texts measure 10 points per character unless given a width of their own.
class FixedWidths final : public tw::TextMeasurer {
public:
    double Width(const QString& text, const QFont& font) const override;
    double Height(const QString& text, const QFont& font, int wrapWidth) const override;
    QHash<QString, double> widths;

private:
    tw::ScopedService<tw::TextMeasurer> use_{*this};
};

// One thing a drawing drew: a piece (name) or a label (text and colour).
struct Drawn {
    QString name;
    QString text;
    QPointF at;
    QColor color;
    bool isLabel() const { return name.isEmpty(); }
};

class Recording {
public:
    // Installs a recorder in front of the bar's real target; each drawing starts a new list.
    void Attach(cNavBar& bar);
    // Runs one drawing step on a scratch picture through the recorder.
    void DrawWith(const std::function<void(NavBarTarget&)>& step);
    QList<Drawn> drawn;
    int drawings = 0;

    // The x positions of the piece's draws, in order.
    QList<qreal> XsOf(const QString& name) const;
    bool Has(const QString& name) const { return !XsOf(name).isEmpty(); }
    // The label drawn with that text, or nullptr.
    const Drawn* Label(const QString& text) const;
    // Piece names drawn with their left edge in [from, to].
    QStringList NamesBetween(qreal from, qreal to) const;
};

// Points the resource accessors at the images the build rendered, for the rest of the run.
void UseBuiltResources();

// A shown top-level window holding one opened bar of the given size.
struct BarWindow {
    explicit BarWindow(QSize barSize = QSize(337, 31), bool open = true);
    std::unique_ptr<QWidget> window;
    cNavBar* bar = nullptr;
};

} // namespace navbar_test
