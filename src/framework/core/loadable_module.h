#pragma once

#include <QString>

namespace tw {

// A module of the program that is loaded when first needed, so that a start
// binds none of the libraries only it links (see tw_add_module). It sits at
// one path relative to the program's folder, fixed when the program is
// built; nothing searches elsewhere for it.
QString Module_BesideProgram(const QString& fromProgramFolder);

// The entry point symbol of module file, loaded once and kept loaded for the
// rest of the run; nullptr when it cannot be had, and error says why.
QFunctionPointer Module_Entry(const QString& file, const char* symbol, QString& error);

// The same, as the entry's own function type.
template <typename Entry>
Entry Module_Entry(const QString& file, const char* symbol, QString& error)
{
    return reinterpret_cast<Entry>(Module_Entry(file, symbol, error));
}

} // namespace tw
