/*
 * Finds the bar's image pieces by name. NavBar_Piece asks whichever NavBarPieces is installed in
 * the services; the production one searches a fixed table and calls the matching accessor. An
 * unknown name yields nil instead of an error, so the failure appears only where the piece is
 * used.
 */
#include "controls/navbar/nav_bar_pieces.h"

#include "framework/core/services.h"
#include "startup/resources/resource_accessors.h"

#include <array>
#include <utility>

namespace {

using Accessor = tw::Ref<tw::Picture> (*)();

// The bar's 36 pieces and nothing else: a name outside this list is no piece.
const std::array<std::pair<QStringView, Accessor>, 36>& pieceAccessors()
{
    // Built once, on the first call, and holding only function pointers, so no picture is fetched
    // until its accessor runs. The views point at string literals, which live as long as the
    // program. The size must match the rows: too many do not compile, while a missing one would
    // leave an empty name with a null accessor. A new piece therefore needs both a row and a
    // higher count, here and in the return type.
    static const std::array<std::pair<QStringView, Accessor>, 36> table{{
        {u"navbar_action_icon_disabled", navbar_action_icon_disabled},
        {u"navbar_action_icon_enabled", navbar_action_icon_enabled},
        {u"navbar_background_disabled", navbar_background_disabled},
        {u"navbar_background_enabled", navbar_background_enabled},
        {u"navbar_background_pressed", navbar_background_pressed},
        {u"navbar_favorites_icon_disabled", navbar_favorites_icon_disabled},
        {u"navbar_favorites_icon_enabled", navbar_favorites_icon_enabled},
        {u"navbar_home_icon_disabled", navbar_home_icon_disabled},
        {u"navbar_home_icon_enabled", navbar_home_icon_enabled},
        {u"navbar_left_disabled", navbar_left_disabled},
        {u"navbar_left_enabled", navbar_left_enabled},
        {u"navbar_left_pressed", navbar_left_pressed},
        {u"navbar_right_disabled", navbar_right_disabled},
        {u"navbar_right_enabled", navbar_right_enabled},
        {u"navbar_right_pressed", navbar_right_pressed},
        {u"navbar_separator_disabled", navbar_separator_disabled},
        {u"navbar_separator_enabled", navbar_separator_enabled},
        {u"navbar_separator_pressed_left", navbar_separator_pressed_left},
        {u"navbar_separator_pressed_right", navbar_separator_pressed_right},
        {u"navbtn_back_disabled", navbtn_back_disabled},
        {u"navbtn_back_enabled", navbtn_back_enabled},
        {u"navbtn_background_disabled", navbtn_background_disabled},
        {u"navbtn_background_enabled", navbtn_background_enabled},
        {u"navbtn_background_pressed", navbtn_background_pressed},
        {u"navbtn_border_left_disabled", navbtn_border_left_disabled},
        {u"navbtn_border_left_enabled", navbtn_border_left_enabled},
        {u"navbtn_border_left_pressed", navbtn_border_left_pressed},
        {u"navbtn_border_right_disabled", navbtn_border_right_disabled},
        {u"navbtn_border_right_enabled", navbtn_border_right_enabled},
        {u"navbtn_border_right_pressed", navbtn_border_right_pressed},
        {u"navbtn_forward_disabled", navbtn_forward_disabled},
        {u"navbtn_forward_enabled", navbtn_forward_enabled},
        {u"navbtn_separator_disabled", navbtn_separator_disabled},
        {u"navbtn_separator_enabled", navbtn_separator_enabled},
        {u"navbtn_separator_pressed_left", navbtn_separator_pressed_left},
        {u"navbtn_separator_pressed_right", navbtn_separator_pressed_right},
    }};
    return table;
}

class AccessorPieces final : public NavBarPieces {
public:
    tw::Ref<tw::Picture> Piece(QStringView name) const override
    {
        for (const auto& [pieceName, accessor] : pieceAccessors()) {
            // The comparison is exact, including case, and the scan stops at the first match.
            if (pieceName == name)
                return accessor();
        }
        return nullptr;
    }
};

} // namespace

NavBarPieces& NavBarPieces::Production()
{
    // One shared object without state of its own; callers get a reference and must not delete it.
    static AccessorPieces pieces;
    return pieces;
}

tw::Ref<tw::Picture> NavBar_Piece(QStringView name)
{
    // Looked up at each call, so a replacement installed later takes effect at the next request.
    // Calling Production() directly would bypass it.
    return tw::Services::Get<NavBarPieces>().Piece(name);
}
