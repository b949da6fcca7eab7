/*
 * Builds toolbar items, sets them up fully and only then appends them to the bar, returning a
 * pointer for the caller to keep.
 */
#include "common/toolbar_items.h"

#include "common/toolbar_images.h"

#include <memory>

namespace {

tw::ToolbarItem* append(tw::Toolbar& bar, std::unique_ptr<tw::ToolbarItem> item)
{
    // The unique_ptr lets go of the item here, so it does not delete it when this function
    // returns.
    tw::ToolbarItem* raw = item.release();
    bar.Append(raw);
    return raw;
}

} // namespace

tw::ToolbarItem* Toolbar_AppendPushButton(tw::Toolbar& bar, const QString& name, const tw::TextConstant& caption,
                                          bool enabled, const QString& imageAccessor)
{
    auto item = std::make_unique<tw::ToolbarItem>();
    item->SetName(name);
    // The caption is looked up once, in the language current at this moment.
    item->SetCaption(caption());
    item->SetEnabled(enabled);
    item->SetKind(tw::ToolbarItem::Kind::PushButton);
    item->SetTooltip(QString());
    // If the image accessor throws, the unique_ptr still owns the item and deletes it, and the bar
    // is unchanged.
    item->SetIcon(Toolbar_Image(imageAccessor));
    return append(bar, std::move(item));
}

tw::ToolbarItem* Toolbar_AppendSpacer(tw::Toolbar& bar, const QString& name, tw::ToolbarItem::Kind kind)
{
    auto item = std::make_unique<tw::ToolbarItem>();
    item->SetName(name);
    item->SetCaption(QStringLiteral("Untitled"));
    item->SetEnabled(true);
    item->SetKind(kind);
    item->SetTooltip(QString());
    return append(bar, std::move(item));
}
