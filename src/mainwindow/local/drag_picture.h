#pragma once

#include "framework/core/ref.h"
#include "framework/gui/picture.h"

#include <QList>
#include <QString>

// One dragged row as its drag picture shows it.
struct DragPictureRow {
    tw::Ref<tw::Picture> icon16;
    tw::Ref<tw::Picture> icon32;
    QString name;
    QString size;
};

// The height a drag of rows shows: one default row height per row, at most
// the list's height.
int Drag_PictureHeight(qsizetype rows, int rowHeight, int listHeight);

// The picture of dragged rows, top row first, for a list width wide: a
// standard bitmap of width × (height + 2) and a double one of twice that,
// icon, name and size text per row, nothing painted behind them.
tw::Picture Drag_RowsPicture(const QList<DragPictureRow>& rows, int width, int height);
