#pragma once

#include "framework/core/ref.h"
#include "framework/gui/picture.h"

#include <QStringView>

// Where the navigation bar gets its image pieces, by name (navbar_left_enabled,
// navbtn_back_disabled ...). Production calls the piece's accessor at each
// request and keeps nothing; tests install synthetic pieces. A missing piece is
// nil, which throws NilObjectException where it is used.
class NavBarPieces {
public:
    virtual ~NavBarPieces() = default;
    virtual tw::Ref<tw::Picture> Piece(QStringView name) const = 0;

    static NavBarPieces& Production();
};

// The piece of that name through the installed seam; nil when it has none.
tw::Ref<tw::Picture> NavBar_Piece(QStringView name);
