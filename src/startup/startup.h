#pragma once

#include "framework/gui/menu_handlers.h"

#include <QString>

#include <functional>
#include <memory>

class Main;

// Binds one application handler under a menu-item name.
using MenuHandlerBinding = std::function<void(const QString& itemName, tw::MenuHandler handler)>;

// The program's start: the framework, the file types, the application object
// with its menu bar and handlers, then the event loop. Answers the exit code:
// the loop's, or 1 when start-up failed (the reason then on stderr and in the
// system log).
int ApplicationMain(int& argc, char** argv);

// The steps, in order; an error in one ends start-up and passes on.
void Startup_InitFileTypes();
std::unique_ptr<Main> Startup_CreateApplication();
// The nine handlers, bound in order; without a binding, in App()'s table.
void Startup_AddMenuHandlers(const MenuHandlerBinding& bind = {});
// Fills the window registry with the windows this build has.
void Startup_RegisterWindows();

// Runs initialize; when it fails, reports why and answers 1 without running
// the loop, else answers what loop answers.
int Startup_Run(const std::function<void()>& initialize, const std::function<int()>& loop);

// The event loop with the application object's events: opening and the first
// window at its start, activation, quitting and what nothing caught.
int Startup_EventLoop(Main& app);
