/*
 * Gives tests an application object joined to the shared menu bar, and a main window that writes
 * down the calls it gets. AppWithBar points the application, the router and the window registry at
 * one another; a main window made through the registry then adds its lines to AppWithBar's calls
 * list, where a test can read them in order. The bar, router and registry are shared and outlive
 * the object, so its destructor undoes the wiring. Two of these objects must not be alive at once,
 * as they would overwrite each other's wiring.
 */
#pragma once

#include "app/clear_shared_bar.h"
#include "app/fresh_app.h"
#include "app/main.h"
#include "app/menu.h"
#include "app/window_registry.h"

#include "framework/gui/menu_router.h"

#include <QStringList>

// A main window that records what the application object asks of it.
class RecordingMainWindow final : public MainWindowApi {
public:
    // Keeps a reference to the caller's list, which must therefore outlive the window.
    explicit RecordingMainWindow(QStringList& calls) : calls_(calls)
    {
        Super_Constructor();
        resize(1124, 700);
        SetMinimumSize(1000, 550);
        SetMenuBar(Menu_SharedInstance());
        // Paired with the decrement in Event_Closing; changing one without the other leaves the
        // application with a wrong count.
        App().MainWindowCount += 1;
        calls_ << QStringLiteral("created");
    }
    ~RecordingMainWindow() override = default;

    void FTP_Connect(qint64 type, const QString& location) override
    {
        // Type 2 and location "a" are recorded as "FTP_Connect 2 a"; tests compare such texts, so
        // their form matters.
        calls_ << QStringLiteral("FTP_Connect %1 %2").arg(type).arg(location);
    }
    void Interface_SelectPanel(qint64 page) override { calls_ << QStringLiteral("Interface_SelectPanel %1").arg(page); }
    bool Local_Directory_Restore() override
    {
        calls_ << QStringLiteral("Local_Directory_Restore");
        // Reports success without restoring anything.
        return true;
    }
    QList<tw::ListBox*> Lists() const override { return {lists_[0], lists_[1], lists_[2], lists_[3]}; }

    // Member initialisers run before the constructor's body, so the lists exist by the time
    // Super_Constructor is called. As children of the window they are deleted with it.
    tw::ListBox* lists_[4] = {new tw::ListBox(this), new tw::ListBox(this), new tw::ListBox(this),
                              new tw::ListBox(this)};

protected:
    void showEvent(QShowEvent* event) override
    {
        // Recorded before the base class handles the event, so whatever that sets off is listed
        // after "shown".
        calls_ << QStringLiteral("shown");
        MainWindowApi::showEvent(event);
    }
    void Event_Closing() override
    {
        App().MainWindowCount -= 1;
        App().Interface_ReleaseWindowMenuSlot(*this);
    }

private:
    QStringList& calls_;
};

// A fresh application object that owns the shared bar and makes recording
// main windows. The bar outlives it, so the entries it added are taken out.
class AppWithBar {
public:
    AppWithBar()
    {
        app().MenuBar = &Menu_SharedInstance();
        tw::Router().SetApplication(&app());
        tw::Router().SetWindowKeys(&Menu_SharedInstance());
        // The factory captures this object, so it must not stay in the registry after the
        // destructor.
        Windows().MainWindow = [this] { return new RecordingMainWindow(calls); };
    }
    ~AppWithBar()
    {
        // The windows go first, while the application they report to and the list they write to
        // still exist.
        for (tw::WindowBase* w : tw::Router().WindowsFrontToBack())
            delete w;
        // An empty registry drops the factory that points at this object.
        Windows() = WindowRegistry();
        tw::Router().SetApplication(nullptr);
        tw::Router().SetWindowKeys(nullptr);
        ClearSharedBar();
        // ClearSharedBar removes only added entries. This one belongs to the bar, so its text and
        // visibility are put back by hand for the next test.
        tw::MenuItem* untitled = Menu_SharedInstance().Find(u"WindowMenuUntitled");
        untitled->SetText(QStringLiteral("untitled"));
        untitled->SetVisible(true);
    }
    AppWithBar(const AppWithBar&) = delete;
    AppWithBar& operator=(const AppWithBar&) = delete;

    Main& app() const { return *fresh.app; }
    // The texts of a menu's entries as shown, top to bottom.
    static QStringList shownEntries(const char16_t* menuName)
    {
        QStringList texts;
        // The menu must exist in the bar, as the result of Find is used unchecked.
        for (const tw::MenuItem* item : Menu_SharedInstance().Find(menuName)->Children()) {
            if (item->Visible())
                texts << item->Text();
        }
        return texts;
    }

    // Built before the constructor's body, which already needs the application. Members are
    // destroyed in reverse order, after the destructor's body has deleted the windows that refer
    // to calls.
    FreshApp fresh;
    QStringList calls;
};
