// The completion sound: whether one plays, and which.

#include "preferences/dlg_prefs.h"

#include "app/main.h"
#include "common/dialog_layout.h"
#include "common/sound_reference.h"
#include "common/texts/localized_texts.h"
#include "framework/core/exceptions.h"
#include "framework/core/guarded.h"
#include "framework/gui/sound_file.h"
#include "framework/gui/sound_player.h"
#include "startup/resources/resource_accessors.h"

#include <QFileInfo>

namespace {

constexpr QStringView kSoundsWave = u".wav";

bool soundsIsDefault(const QString& text)
{
    return text.compare(GenericStrings::kDefault(), Qt::CaseInsensitive) == 0;
}

} // namespace

// Lays the pop-up out in a fixed order that selectStoredSound relies on: row 0 is the default, row
// 1 the separator, and sounds start at row 2. A row shows the name without its extension, so
// "Ping.WAV" reads "Ping", while its tag carries the reference that is later resolved to a file.
void Dlg_Prefs::LoadSounds()
{
    // The pop-up chooses its first row as it is filled: that plays nothing.
    Status_LockSoundMenu = true;
    tw::Guarded(u"[Dlg_Prefs] LoadSounds (method)", [&] {
        const tw::Ref<tw::PopupMenu> popup = Popup_TaskCompleteSound();
        popup->AddRow(GenericStrings::kDefault(), GenericStrings::kDefault());
        popup->AddSeparator();
        for (const SoundFolderEntry& entry : SoundReference_SystemSounds()) {
            if (!entry.name.endsWith(kSoundsWave, Qt::CaseInsensitive))
                continue;
            popup->AddRow(entry.name.left(entry.name.indexOf(kSoundsWave, 0, Qt::CaseInsensitive)), entry.reference);
        }
    });
    Status_LockSoundMenu = false;
}

// Needs the rows LoadSounds adds. The stored sound is matched by file name, ignoring case, and not
// by reference, so two references that resolve to equally named files in different folders count
// as the same sound.
void Dlg_Prefs::selectStoredSound()
{
    const Main& app = App();
    CK_TaskCompleteSound()->SetValue(app.Prefs_TaskComplete_PlaySound == 1);
    // SelectionChanged returns at once while this is set, so showing the stored choice does not
    // play it.
    Status_LockSoundMenu = true;
    const tw::Ref<tw::PopupMenu> popup = Popup_TaskCompleteSound();
    const QString stored = app.Prefs_TaskComplete_Sound;
    int chosen = -1;
    if (soundsIsDefault(stored)) {
        chosen = 0;
    } else if (const QString storedFile = SoundReference_Resolve(stored); !storedFile.isEmpty()) {
        const QString storedName = QFileInfo(storedFile).fileName();
        // Rows 0 and 1 are the default and the separator, so the search begins after them.
        for (int row = 2; row < popup->RowCount(); ++row) {
            const QVariant tag = popup->RowTag(row);
            if (!tag.isValid())
                continue;
            const QString rowFile = SoundReference_Resolve(tag.toString());
            if (!rowFile.isEmpty() && QFileInfo(rowFile).fileName().compare(storedName, Qt::CaseInsensitive) == 0) {
                chosen = row;
                break;
            }
        }
    }
    // A stored sound that no longer resolves, or that no row offers, shows as the default; the
    // preference itself is not changed here.
    popup->SetListIndex(chosen == -1 ? 0 : chosen);
    Status_LockSoundMenu = false;
}

// Fits the check box to its caption and puts the pop-up 5 to its right, narrowed if needed to
// leave 20 at the window's edge. In a window 400 wide with left at 200, a pop-up of 250 becomes
// 180.
void Dlg_Prefs::CK_TaskCompleteSound_Opening(tw::CheckBox* sender)
{
    sender->resize(Interface_GetStringWidth(sender->Caption(), QStringLiteral("System"), 0, false) + 20,
                   sender->height());
    const tw::Ref<tw::PopupMenu> popup = Popup_TaskCompleteSound();
    const int left = sender->x() + sender->width() + 5;
    int width = popup->width();
    if (Width() < left + width + 20)
        width = Width() - left - 20;
    popup->setGeometry(left, popup->y(), width, popup->height());
}

void Dlg_Prefs::CK_TaskCompleteSound_ValueChanged(tw::CheckBox* sender)
{
    Popup_TaskCompleteSound()->setEnabled(sender->Value());
}

// Plays the row the user picks as a preview. A system sound that does not resolve, or is not a
// wave file, stays silent, whereas a missing built-in alert raises an exception.
void Dlg_Prefs::Popup_TaskCompleteSound_SelectionChanged(tw::PopupMenu* sender, int row)
{
    if (Status_LockSoundMenu || row < 0)
        return;
    const QString tag = sender->RowTag(row).toString();
    if (soundsIsDefault(tag)) {
        const tw::Ref<tw::SoundFile> sound = Sound_RedAlert();
        if (!sound)
            throw tw::NilObjectException(QStringLiteral("the program's own alert sound"));
        sound->Play();
        return;
    }
    const QString file = SoundReference_Resolve(tag);
    if (!file.isEmpty() && SoundReference_IsWave(file))
        tw::Sound().PlayFile(file);
}
