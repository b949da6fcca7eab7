#pragma once

#include "common/texts/text_constant.h"
#include "framework/gui/menu_bar_model.h"

#include <QCoreApplication>

#include <initializer_list>
#include <memory>

// The rows from which the program's menu bars are built, one table per menu.
namespace menu_rows {

enum class Level { Top, Item, Submenu, Entry };
enum class Kind { Plain, Application, Quit, Recent, Window };

// One row of a menu's table. A null text makes a separator.
struct MenuRow {
    const char16_t* name;
    Level level;
    Kind kind;
    const tw::TextConstant* text;
    const char16_t* shortcut;
    bool autoEnabled;
};

inline constexpr const tw::TextConstant* kSeparator = nullptr;
inline constexpr Level kTop = Level::Top;
inline constexpr Level kItem = Level::Item;
inline constexpr Level kSub = Level::Submenu;
inline constexpr Level kEntry = Level::Entry;
inline constexpr Kind kPlain = Kind::Plain;

// Builds one menu row by row and appends it to the bar; the parents are
// looked up by name for every row. A row that fails ends the build with its
// error.
void buildMenu(tw::MenuBarModel& bar, std::initializer_list<MenuRow> rows);

// The one bar of that class, built on first use. A build that fails is not
// kept: the error passes on and the next call builds afresh. Menus are
// widgets: the bar goes with the application, not after it.
template <class Bar>
Bar& sharedBar()
{
    static std::unique_ptr<Bar> shared;
    if (!shared) {
        shared = std::make_unique<Bar>();
        qAddPostRoutine([] { shared.reset(); });
    }
    return *shared;
}

} // namespace menu_rows
