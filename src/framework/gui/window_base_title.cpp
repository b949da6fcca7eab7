#include "framework/gui/window_base.h"

#include <QRegularExpression>

namespace tw {

void WindowBase::SetTitle(const QString& title)
{
    title_ = title;
    // A title bar has one line and shows a line end as a box: those at the
    // title's ends go, each run of them within becomes a blank.
    static const QString lineEnd = QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+");
    static const QRegularExpression atTheEnds(QStringLiteral("\\A%1|%1\\z").arg(lineEnd));
    static const QRegularExpression within(lineEnd);
    QString shown = title;
    shown.remove(atTheEnds).replace(within, QStringLiteral(" "));
    // Qt shows a lone "[*]" as the changed mark, and "[*][*]" as "[*]".
    shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(shown + QStringLiteral("[*]"));
}

void WindowBase::SetHasCloseBox(bool on)
{
    closeBox_ = on;
    applyTitleBarBoxes();
}

void WindowBase::SetHasMinimizeBox(bool on)
{
    minimizeBox_ = on;
    applyTitleBarBoxes();
}

void WindowBase::SetHasMaximizeBox(bool on)
{
    maximizeBox_ = on;
    applyTitleBarBoxes();
}

void WindowBase::applyTitleBarBoxes()
{
    // The system's own set of boxes unless one of them is left out; a
    // dialog's own set lacks some, so it always names its boxes.
    const bool all = closeBox_ && minimizeBox_ && maximizeBox_;
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::CustomizeWindowHint, !all || windowType() == Qt::Dialog);
    flags.setFlag(Qt::WindowTitleHint, true);
    flags.setFlag(Qt::WindowCloseButtonHint, closeBox_);
    flags.setFlag(Qt::WindowMinimizeButtonHint, minimizeBox_);
    flags.setFlag(Qt::WindowMaximizeButtonHint, maximizeBox_);
    setWindowFlags(flags);
}

} // namespace tw
