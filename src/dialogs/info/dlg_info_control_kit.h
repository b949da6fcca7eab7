#pragma once

#include "framework/gui/check_box.h"
#include "framework/gui/disclosure_triangle.h"
#include "framework/gui/label.h"
#include "framework/gui/push_button.h"
#include "framework/gui/separator.h"
#include "framework/gui/text_field.h"

#include <QRect>
#include <QString>

namespace tw {
class WindowBase;
}

// The steps every control of the information window takes as it is made, by
// kind: made, registered under its name, given its caption or text and its
// fixed colours, its font, its place in content coordinates (kept to the left
// and top edges) and its tab position. Events are bound by the caller.
struct InfoControlDesign {
    QRect rect;
    int tab;
};

tw::Label& InfoKit_Label(tw::WindowBase& window, const QString& name, const QString& text,
                         const InfoControlDesign& design, const QString& font, bool bold,
                         tw::Label::TextAlign align = tw::Label::TextAlign::Default);
tw::TextField& InfoKit_Field(tw::WindowBase& window, const QString& name, const InfoControlDesign& design,
                             const QString& font);
tw::PushButton& InfoKit_Button(tw::WindowBase& window, const QString& name, const InfoControlDesign& design);
tw::CheckBox& InfoKit_CheckBox(tw::WindowBase& window, const QString& name, const QString& caption,
                               const InfoControlDesign& design, const QString& font);
// Open, never focused.
tw::DisclosureTriangle& InfoKit_Triangle(tw::WindowBase& window, const QString& name,
                                         const InfoControlDesign& design);
// A rule across the whole width at top.
tw::Separator& InfoKit_Separator(tw::WindowBase& window, const QString& name, int top, int tab);
