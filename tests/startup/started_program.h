#pragma once

#include "app/fresh_app.h"
#include "app/main.h"
#include "startup/startup.h"

#include <memory>

// The application object as start-up makes it, on fresh folders, with its
// settings loaded, its windows registered and its menu handlers bound;
// nullptr when its folders cannot be made.
inline std::unique_ptr<Main> StartedProgram()
{
    FreshApp::wipe();
    std::unique_ptr<Main> app = Startup_CreateApplication();
    if (!app->Prefs_CreateFolders())
        return nullptr;
    app->Prefs_Load();
    Startup_RegisterWindows();
    Startup_AddMenuHandlers();
    return app;
}
