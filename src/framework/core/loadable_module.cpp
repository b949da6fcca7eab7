#include "framework/core/loadable_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace tw {

QString Module_BesideProgram(const QString& fromProgramFolder)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' + fromProgramFolder);
}

QFunctionPointer Module_Entry(const QString& file, const char* symbol, QString& error)
{
    // QLibrary keeps a module loaded until the process ends: what it made
    // (views, players, the engines' own threads) lives as long.
    QLibrary module(file);
    const QFunctionPointer entry = module.resolve(symbol);
    if (!entry)
        error = module.errorString();
    return entry;
}

} // namespace tw
