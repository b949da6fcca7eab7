#pragma once

#include <QString>

// The header a printed page carries for a window title: the title itself up
// to 80 characters; a longer one as "..." and its end, from the earliest "/"
// among its last 77 characters (its last character alone when none of them
// is a "/"; the whole title when it holds no "/" at all).
QString Editor_PrintHeader(const QString& title);
