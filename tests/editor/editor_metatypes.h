#pragma once

#include "editor/editor_menu_rules.h"

#include <QMetaType>
#include <QString>
#include <QStringConverter>

#include <optional>

// The suite's table types, declared once for all its files.
Q_DECLARE_METATYPE(QStringConverter::Encoding)
Q_DECLARE_METATYPE(EditorMenuState)
Q_DECLARE_METATYPE(EditorMenuEnabling)
Q_DECLARE_METATYPE(std::optional<QString>)
