/*
 * Supplies the doubles with which the bar tests run: generated pictures, fixed text sizes, a log
 * of what was drawn and a window holding a bar. The piece and measurer objects register themselves
 * as services when built, so they have to exist before a bar is opened, because opening already
 * draws. A Recording puts a RecordingTarget in front of the real target; each draw call is logged
 * and then passed on, and tests query the log by name, text or position.
 */
#include "nav_bar_fixture.h"

#include "framework/gui/graphics.h"
#include "startup/resources/resource_files.h"

#include <QPainter>
#include <QPixmap>
#include <QTest>

namespace navbar_test {

namespace {

// Holds only a reference to the log, so the Recording must outlive it. A filled name marks a piece
// and an empty one a label.
class RecordingTarget final : public NavBarTarget {
public:
    RecordingTarget(Recording& log, tw::Graphics& g) : log_(log), real_(g) {}
    void DrawPiece(QStringView name, const tw::Picture& piece, QPointF at) override
    {
        log_.drawn.append({name.toString(), {}, at, {}});
        real_.DrawPiece(name, piece, at);
    }
    void DrawLabel(const QString& text, QPointF baseline, const QColor& color) override
    {
        log_.drawn.append({{}, text, baseline, color});
        real_.DrawLabel(text, baseline, color);
    }

private:
    Recording& log_;
    NavBarGraphicsTarget real_;
};

QSize defaultSize(const QString& name)
{
    if (name.contains(u"icon"))
        return name.contains(u"action") ? QSize(15, 10) : name.contains(u"favorites") ? QSize(14, 14) : QSize(12, 12);
    if (name.startsWith(u"navbtn_back") || name.startsWith(u"navbtn_forward"))
        return {10, 10};
    if (name.contains(u"background") || name.contains(u"separator"))
        return {1, 22};
    return {5, 22};
}

const QStringList& allPieceNames()
{
    // Built once. Separators have two pressed forms, one for each side; icons and arrows have
    // none, since a held button shows them enabled.
    static const QStringList names = [] {
        QStringList list;
        for (const char* stem : {"navbar_left", "navbar_right", "navbar_background", "navbtn_background",
                 "navbtn_border_left", "navbtn_border_right"}) {
            for (const char* state : {"_enabled", "_disabled", "_pressed"})
                list << QLatin1String(stem) + QLatin1String(state);
        }
        for (const char* stem : {"navbar_separator", "navbtn_separator"}) {
            for (const char* state : {"_enabled", "_disabled", "_pressed_left", "_pressed_right"})
                list << QLatin1String(stem) + QLatin1String(state);
        }
        for (const char* stem : {"navbar_action_icon", "navbar_favorites_icon", "navbar_home_icon", "navbtn_back",
                 "navbtn_forward"}) {
            for (const char* state : {"_enabled", "_disabled"})
                list << QLatin1String(stem) + QLatin1String(state);
        }
        return list;
    }();
    return names;
}

class BuiltResources final : public ResourceFiles {
public:
    QString Folder() const override { return qEnvironmentVariable("TW_RESOURCES_DIR"); }
};

} // namespace

void UseBuiltResources()
{
    // The first call installs the service and later calls change nothing. files is built first and
    // so destroyed last, after use has let go of it.
    static BuiltResources files;
    static const tw::ScopedService<ResourceFiles> use(files);
}

SyntheticPieces::SyntheticPieces()
{
    for (const QString& name : allPieceNames())
        sizes_.insert(name, defaultSize(name));
}

void SyntheticPieces::SetSize(const QString& name, QSize size)
{
    sizes_.insert(name, size);
    // Without this, Piece would go on returning the picture of the old size.
    pictures_.remove(name);
}

tw::Ref<tw::Picture> SyntheticPieces::Piece(QStringView name) const
{
    const QString key = name.toString();
    const QSize size = sizes_.value(key);
    // An unknown name yields a default QSize, which is empty too, and so counts as missing.
    if (size.isEmpty())
        return nullptr;
    auto& slot = pictures_[key];
    if (!slot) {
        QPixmap one(size);
        one.fill(QColor::fromHsv(int(qHash(key) % 360), 160, key.contains(u"disabled") ? 150 : 230));
        QPixmap two(size * 2);
        two.fill(one.toImage().pixelColor(0, 0));
        slot = std::make_shared<tw::Picture>(QList<QPixmap>{one, two});
    }
    return slot.get();
}

double FixedWidths::Width(const QString& text, const QFont&) const
{
    return widths.value(text, 10.0 * text.size());
}

double FixedWidths::Height(const QString&, const QFont&, int) const
{
    return 16;
}

void Recording::Attach(cNavBar& bar)
{
    bar.MakeTarget = [this](tw::Graphics& g) -> std::unique_ptr<NavBarTarget> {
        // Only the latest drawing stays in the list, while the count goes on rising. The lambda
        // captures this, so the bar must not draw after the Recording is gone.
        drawn.clear();
        ++drawings;
        return std::make_unique<RecordingTarget>(*this, g);
    };
}

void Recording::DrawWith(const std::function<void(NavBarTarget&)>& step)
{
    drawn.clear();
    QImage scratch(400, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    tw::Graphics g(painter, scratch.rect(), QFont());
    RecordingTarget target(*this, g);
    step(target);
}

QList<qreal> Recording::XsOf(const QString& name) const
{
    QList<qreal> xs;
    for (const Drawn& d : drawn) {
        if (d.name == name)
            xs << d.at.x();
    }
    return xs;
}

const Drawn* Recording::Label(const QString& text) const
{
    for (const Drawn& d : drawn) {
        // Pieces have an empty text, so without isLabel a search for an empty label would find
        // one. The pointer is valid until the next drawing clears the list.
        if (d.isLabel() && d.text == text)
            return &d;
    }
    return nullptr;
}

QStringList Recording::NamesBetween(qreal from, qreal to) const
{
    QStringList names;
    for (const Drawn& d : drawn) {
        if (!d.isLabel() && from <= d.at.x() && d.at.x() <= to && !names.contains(d.name))
            names << d.name;
    }
    return names;
}

BarWindow::BarWindow(QSize barSize, bool open) : window(std::make_unique<QWidget>())
{
    window->resize(barSize.width() + 20, barSize.height() + 20);
    // The window owns the bar as its child, so the bar is deleted with it.
    bar = new cNavBar(window.get());
    bar->setGeometry(QRect(QPoint(10, 10), barSize));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("window not exposed");
    if (open)
        bar->RaiseOpening();
}

} // namespace navbar_test
