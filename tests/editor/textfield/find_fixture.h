#pragma once

#include "app/app_with_bar.h"
#include "dialogs/dialog_fixture.h"

#include "app/main.h"
#include "editor/textfield/c_find_settings.h"
#include "editor/textfield/dlg_find_replace.h"
#include "editor/textfield/find_target.h"
#include "editor/textfield/find_window_owner.h"
#include "framework/core/services.h"
#include "framework/gui/screen_info.h"
#include "framework/gui/sound_player.h"
#include "framework/gui/styled_text_area.h"
#include "support/test_exception_handler.h"

#include <QPointer>
#include <QTest>

#include <memory>

// A main window as the find window sees its owner: the flag that its find
// window is open and the window kept as its find window.
class FindOwnerWindow final : public MainWindowApi, public FindWindowOwner {
public:
    FindOwnerWindow()
    {
        Super_Constructor();
        resize(800, 600);
    }

    void FTP_Connect(qint64, const QString&) override {}
    void Interface_SelectPanel(qint64) override {}
    bool Local_Directory_Restore() override { return false; }
    QList<tw::ListBox*> Lists() const override { return {}; }

    bool FindWindowVisible() const override { return visible; }
    void SetFindWindowVisible(bool on) override { visible = on; }
    Dlg_FindReplace* FindWindow() const override { return window.data(); }
    void SetFindWindow(Dlg_FindReplace* w) override { window = w; }

    bool visible = false;
    QPointer<Dlg_FindReplace> window;
};

// One request as the editor window received it.
struct FindCall {
    QString textToSearch;
    QString replaceAllString;
    bool replaceAll = false;
    bool wholeWord = false;
    bool caseSensitive = false;
    bool selectedTextOnly = false;
    qint64 startPosition = 0;
    qint64 stopPosition = 0;
    qint64 selectionLength = 0;
    bool previous = false;
};

// An editor window with a real text area, which records each request it is
// handed and searches nothing.
class FindEditorWindow final : public tw::WindowBase, public FindTarget {
public:
    FindEditorWindow()
    {
        Super_Constructor();
        resize(600, 400);
    }

    void Document_Find(cFindSettings& settings, bool previous) override
    {
        calls.append({settings.mTextToSearch, settings.mReplaceAllString, settings.mReplaceAll, settings.mWholeWord,
                      settings.mCaseSensitive, settings.mSelectedTextOnly, settings.mStartPosition,
                      settings.mStopPosition, settings.mSelectionLength, previous});
    }

    tw::Ref<tw::StyledTextArea> area() const { return Control<tw::StyledTextArea>(u"ED_Text"); }
    // The text, and what of it is selected.
    void setText(const QString& text, int start, int length) const
    {
        const tw::Ref<tw::StyledTextArea> field = area();
        field->SetText(text);
        field->SetSelectionStart(start);
        field->SetSelectionLength(length);
    }

    QList<FindCall> calls;

protected:
    void CreateControls() override
    {
        auto* field = RegisterControl(QStringLiteral("ED_Text"), new tw::StyledTextArea);
        field->setGeometry(0, 0, 600, 400);
    }
};

// The system beep, counted.
class FindBeeps final : public tw::SoundPlayer {
public:
    void Beep() override { ++count; }
    void PlayFile(const QString&) override {}
    int count = 0;
};

// Screens as the test sets them: one 1600 by 1000 with a 30 px bar on top.
class FindScreens final : public tw::ScreenInfo {
public:
    QList<tw::ScreenArea> screens{{QRect(0, 0, 1600, 1000), QRect(0, 30, 1600, 970)}};
    QList<tw::ScreenArea> Screens() const override { return screens; }
};

// The widths of the window's texts as the layout example gives them.
inline QHash<QString, double> findExampleWidths()
{
    return {{QStringLiteral("Find:"), 31},
            {QStringLiteral("Replace with:"), 78},
            {QStringLiteral("Whole Word"), 70},
            {QStringLiteral("Match Case"), 68},
            {QStringLiteral("Search in selected text only"), 160},
            {QStringLiteral("Wrap around"), 72},
            {QStringLiteral("Find"), 25},
            {QStringLiteral("Replace"), 45},
            {QStringLiteral("Replace All"), 62}};
}

// A started application with the shared bar, fixed screens, text widths and
// beeps, an owner main window and an editor window, both shown. The
// exceptions that reach the Qt boundary are recorded by kind and handed to
// the application object, which logs them.
class FindFixture {
public:
    FindFixture()
    {
        measurer.widths = findExampleWidths();
        Main& a = app();
        a.Prefs_FindWindow_WholeWord = 1;
        a.Prefs_FindWindow_MatchCase = 0;
        a.Prefs_FindWindow_WrapAround = 1;
        owner->Show();
        editor->Show();
    }
    ~FindFixture()
    {
        for (const QPointer<Dlg_FindReplace>& window : std::as_const(opened))
            delete window.data();
        delete editor.data();
        delete owner.data();
        tw::test::settle();
    }
    FindFixture(const FindFixture&) = delete;
    FindFixture& operator=(const FindFixture&) = delete;

    Main& app() const { return bar.app(); }

    // A new record as the editor window makes one: its text area, Whole Word
    // on, everything else empty or off.
    FindSettingsPtr newRequest() const
    {
        return FindSettingsPtr::create(editor->area(), QString(), true, false, false, 0, 0, 0, QString());
    }

    // Opens a find window as the editor's find command does: the editor and
    // its main window named first, the window kept by the main window.
    Dlg_FindReplace& open(MainWindowApi* parent)
    {
        app().ParentWindow = parent;
        app().FindParentWindow = editor.data();
        auto* window = new Dlg_FindReplace(request);
        opened.append(window);
        if (auto* keeper = dynamic_cast<FindWindowOwner*>(parent))
            keeper->SetFindWindow(window);
        return *window;
    }
    Dlg_FindReplace& open() { return open(owner.data()); }

    // Opened and shown as the active window, so that clicks and keys reach it.
    Dlg_FindReplace& openShown()
    {
        Dlg_FindReplace& w = open();
        w.Show();
        if (!Dialog_Activate(w))
            qWarning("the find window did not become active");
        return w;
    }

    FindScreens screens;
    tw::ScopedService<tw::ScreenInfo> useScreens{screens};
    TableMeasurer measurer;
    tw::ScopedService<tw::TextMeasurer> useMeasurer{measurer};
    FindBeeps beeps;
    tw::ScopedService<tw::SoundPlayer> useBeeps{beeps};
    QStringList unhandled;
    twtest::TestExceptionHandler recordUnhandled{[this](const tw::RuntimeException& e) {
        unhandled << e.Kind();
        return app().Event_UnhandledException(e);
    }};
    AppWithBar bar;
    QPointer<FindOwnerWindow> owner{new FindOwnerWindow};
    QPointer<FindEditorWindow> editor{new FindEditorWindow};
    FindSettingsPtr request = newRequest();
    QList<QPointer<Dlg_FindReplace>> opened;
};
