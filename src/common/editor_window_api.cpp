#include "common/editor_window_api.h"

#include "framework/gui/window_base.h"

bool EditorSourceAccount::SameAs(const EditorSourceAccount& other) const
{
    return Address.compare(other.Address, Qt::CaseInsensitive) == 0 && Port == other.Port && UserID == other.UserID;
}

EditorWindowApi* EditorWindow_Open(QObject* window)
{
    auto* editor = dynamic_cast<EditorWindowApi*>(window);
    const auto* base = qobject_cast<const tw::WindowBase*>(window);
    return editor && !(base && base->IsClosed()) ? editor : nullptr;
}
