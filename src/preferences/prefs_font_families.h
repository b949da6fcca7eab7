#pragma once

#include <QString>
#include <QStringList>

// Qt names a family once per foundry that makes it ("Nimbus Sans [urw]",
// "Nimbus Sans [UKWN]"); the user picks a family, so each is offered once,
// by its own name, in the order given.
QString PrefsFont_FamilyName(const QString& listed);
QStringList PrefsFont_Families(const QStringList& listed);
