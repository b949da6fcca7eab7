#pragma once

#include "app/app_with_bar.h"

#include "framework/core/services.h"
#include "framework/gui/text_measurer.h"
#include "support/scripted_modal.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QTest>

// Texts measure as the table gives them; any other text as drawn.
class TableMeasurer final : public tw::TextMeasurer {
public:
    QHash<QString, double> widths;
    double Width(const QString& text, const QFont& font) const override
    {
        return widths.contains(text) ? widths.value(text) : tw::TextMeasurer::Production().Width(text, font);
    }
    double Height(const QString& text, const QFont& font, int wrapWidth) const override
    {
        return tw::TextMeasurer::Production().Height(text, font, wrapWidth);
    }
};

// A started application with the shared bar and one main window shown, for
// the dialogs to be opened over.
class DialogFixture {
public:
    DialogFixture() : main(new RecordingMainWindow(calls))
    {
        main->Show();
    }
    ~DialogFixture()
    {
        delete main.data();
        tw::test::settle();
    }
    DialogFixture(const DialogFixture&) = delete;
    DialogFixture& operator=(const DialogFixture&) = delete;

    Main& app() const { return bar.app(); }

    AppWithBar bar;
    QStringList calls;
    QPointer<RecordingMainWindow> main;
};

// Makes a window the active one, as a click on it would, so that its keys
// and the Edit menu reach it.
inline bool Dialog_Activate(QWidget& window)
{
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The file of a picture under dialog-shots/ in the tests' build folder;
// empty when the folder cannot be made.
inline QString Dialog_PicturePath(const QString& name)
{
    const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/dialog-shots");
    if (!QDir().mkpath(dir))
        return QString();
    return dir + u'/' + name + QStringLiteral(".png");
}

// The window's picture as shown.
inline bool Dialog_SavePicture(QWidget& window, const QString& name)
{
    const QString path = Dialog_PicturePath(name);
    return !path.isEmpty() && window.grab().toImage().save(path);
}
