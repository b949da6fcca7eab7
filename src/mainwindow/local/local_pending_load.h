#pragma once

#include "framework/gui/list_box.h"

#include <QPointer>
#include <QString>

// A load of the local list asked for while another one let events run: done
// after it, the last one asked for.
struct LocalPendingLoad {
    QString path;
    QPointer<tw::ListBox> list;
};
