#pragma once

#include "framework/gui/picture.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <QStringView>

namespace tw {
class Graphics;
}

// What the navigation bar draws on: its pieces whole at their own size, and
// one-line labels. Production draws into the bar's off-screen picture; a test
// puts a recorder in front of it.
class NavBarTarget {
public:
    virtual ~NavBarTarget() = default;
    virtual void DrawPiece(QStringView name, const tw::Picture& piece, QPointF at) = 0;
    virtual void DrawLabel(const QString& text, QPointF baseline, const QColor& color) = 0;
};

// Draws through a graphics context; the label in the context's current font.
class NavBarGraphicsTarget final : public NavBarTarget {
public:
    explicit NavBarGraphicsTarget(tw::Graphics& g) : g_(g) {}
    void DrawPiece(QStringView name, const tw::Picture& piece, QPointF at) override;
    void DrawLabel(const QString& text, QPointF baseline, const QColor& color) override;

private:
    tw::Graphics& g_;
};
