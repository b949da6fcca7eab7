/*
 * Installs an error log fallback that shows the text in a modal box, or prints it to standard
 * error when the box throws.
 */
#include "app/error_log_alert.h"

#include "app/error_log.h"
#include "framework/gui/modal_driver.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {

void showAlert(const QString& text)
{
    try {
        tw::Modal().MsgBox(text, tw::msgbox::OK | tw::msgbox::IconStop, QString(), nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n(alert failed: %s)\n", text.toLocal8Bit().constData(), e.what());
    }
}

} // namespace

void ErrorLog_UseModalAlert()
{
    ErrorLog_SetFallbackAlert([](const QString& text) {
        QCoreApplication* app = QCoreApplication::instance();
        // The queued call runs later in the application's event loop, so the lambda keeps its own
        // copy of text. Without an application object there is no thread to hand over to, and the
        // box is shown directly.
        if (app && QThread::currentThread() != app->thread())
            QMetaObject::invokeMethod(app, [text] { showAlert(text); }, Qt::QueuedConnection);
        else
            showAlert(text);
    });
}
