#pragma once

#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// A window as the X server and the window manager see it, read with xwininfo
// and xprop (x11-utils): where its content lies on the screen, the frame the
// manager drew around it and the window it is transient for.
struct XWindowGeometry {
    bool read = false;
    bool viewable = false;
    bool framed = false;
    QRect content;
    QMargins frameExtents;
    // 0 when the window names none.
    quint64 transientFor = 0;
    // What the tools said, for a failure's message.
    QString said;

    QRect frame() const { return content.marginsAdded(frameExtents); }
};

namespace twtest {

inline QString RunXTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(tool.readAll());
}

inline int XToolNumber(const QString& text, const QString& label)
{
    const QRegularExpression line(QRegularExpression::escape(label) + QStringLiteral(":\\s*(-?\\d+)"));
    return line.match(text).captured(1).toInt();
}

// The numbers of a cardinal property as xprop prints it ("NAME(CARDINAL) = 1, 2").
inline QList<int> XPropertyNumbers(const QString& text, const QString& name)
{
    const QRegularExpression line(QRegularExpression::escape(name) + QStringLiteral("\\(CARDINAL\\) = ([-0-9, ]+)"));
    QList<int> numbers;
    for (const QString& part : line.match(text).captured(1).split(u',', Qt::SkipEmptyParts))
        numbers << part.trimmed().toInt();
    return numbers;
}

inline XWindowGeometry ReadXWindowGeometry(quint64 window)
{
    XWindowGeometry g;
    const QString id = QStringLiteral("0x") + QString::number(window, 16);
    const QString info = RunXTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const QString props = RunXTool(QStringLiteral("xprop"),
                                   {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS"),
                                    QStringLiteral("WM_TRANSIENT_FOR")});
    g.said = info + props;
    if (info.isEmpty())
        return g;
    g.read = true;
    g.viewable = info.contains(QStringLiteral("Map State: IsViewable"));
    g.content = QRect(XToolNumber(info, QStringLiteral("Absolute upper-left X")),
                      XToolNumber(info, QStringLiteral("Absolute upper-left Y")),
                      XToolNumber(info, QStringLiteral("Width")), XToolNumber(info, QStringLiteral("Height")));
    const QList<int> extents = XPropertyNumbers(props, QStringLiteral("_NET_FRAME_EXTENTS"));
    if (extents.size() == 4) {
        g.framed = true;
        g.frameExtents = QMargins(extents[0], extents[2], extents[1], extents[3]);
    }
    const QRegularExpression transient(QStringLiteral("WM_TRANSIENT_FOR\\(WINDOW\\): window id # (0x[0-9a-fA-F]+)"));
    g.transientFor = transient.match(props).captured(1).toULongLong(nullptr, 16);
    return g;
}

// The screen's work area as the window manager gives it (_NET_WORKAREA of
// the root window, its first desktop); empty when it names none.
inline QRect ReadXWorkArea()
{
    const QList<int> area = XPropertyNumbers(
        RunXTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")}),
        QStringLiteral("_NET_WORKAREA"));
    return area.size() >= 4 ? QRect(area[0], area[1], area[2], area[3]) : QRect();
}

} // namespace twtest
