/*
 * Compares and words the account a file was opened from, and reaches the editor interface behind a
 * plain QObject while its window is open.
 */
#include "common/editor_window_api.h"

#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "framework/gui/window_base.h"

bool EditorSourceAccount::SameAs(const EditorSourceAccount& other) const
{
    return Address.compare(other.Address, Qt::CaseInsensitive) == 0 && Port == other.Port && UserID == other.UserID;
}

QString EditorSourceAccount::Shown() const
{
    // An IPv6 address is bracketed, so that its port stands apart.
    const QString host = Address.contains(u':') ? u'[' + Address + u']' : Address;
    // Address "::1" with Port 21 gives "[::1]:21".
    const QString hostAndPort = host + u':' + QString::number(Port);
    return Name.isEmpty() ? hostAndPort : tw::Fill(kAlerts::kAlert_SaveOtherServer_account(), Name, hostAndPort);
}

EditorWindowApi* EditorWindow_Open(QObject* window)
{
    // EditorWindowApi is no QObject, so this takes dynamic_cast; a null window stays null through
    // both casts.
    auto* editor = dynamic_cast<EditorWindowApi*>(window);
    const auto* base = qobject_cast<const tw::WindowBase*>(window);
    return editor && !(base && base->IsClosed()) ? editor : nullptr;
}
