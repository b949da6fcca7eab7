/*
 * Describes the editor's menu bar as literal tables, one for each of its three menus. The
 * constructor runs the three methods in turn, and each hands its table, with this bar, to the
 * shared builder. Captions are passed as pointers to the localized texts, not as finished strings.
 * Editor windows reach the bar through the shared instance instead of making their own.
 */
#include "editor/menu_edit.h"

#include "app/menu_rows.h"
#include "common/texts/localized_texts.h"

using menu_rows::buildMenu;
using menu_rows::kEntry;
using menu_rows::kItem;
using menu_rows::kPlain;
using menu_rows::kSeparator;
using menu_rows::kSub;
using menu_rows::kTop;

Menu_Edit::Menu_Edit()
{
    // One call per menu, in the order File, Edit, Help. A second call of any of them would hand
    // the same rows to the same bar again.
    Untitled0();
    Untitled1();
    Untitled2();
}

void Menu_Edit::Untitled0()
{
    // The first row is the menu itself and the rest are its items; a separator has kSeparator
    // where the others have a caption. Names are plain strings, so the compiler does not notice
    // when a renamed row no longer matches the code that uses its name.
    buildMenu(*this, {
        {u"FileMenu", kTop, kPlain, &StandardMenus::kFileMenu, u"", false},
        {u"FileClose", kItem, kPlain, &StandardMenus::kFileCloseMenu, u"Ctrl+W", true},
        {u"UntitledItem3", kItem, kPlain, kSeparator, u"", true},
        {u"FileSave", kItem, kPlain, &StandardMenus::kFileSaveMenu, u"Ctrl+S", false},
        {u"FileSaveAs", kItem, kPlain, &StandardMenus::kFileSaveasMenu, u"Ctrl+Shift+S", false},
        {u"UntitledSeparator13", kItem, kPlain, kSeparator, u"", true},
        {u"FilePageSetup", kItem, kPlain, &StandardMenus::kFilePageSetupMenu, u"", true},
        {u"FilePrint", kItem, kPlain, &StandardMenus::kFilePrintMenu, u"Ctrl+P", false},
        {u"UntitledSeparator12", kItem, kPlain, kSeparator, u"", true},
        {u"FileQuit", kItem, menu_rows::Kind::Quit, &StandardMenus::kFileQuitMenu, u"Ctrl+Q", true},
    });
}

void Menu_Edit::Untitled1()
{
    // No row names its parent: only order and level tie the five kEntry rows to the kSub row
    // EditFindMenu above them. A kItem row put between them would break up the submenu, and
    // EditPreferences, again a kItem, ends it.
    buildMenu(*this, {
        {u"EditMenu", kTop, kPlain, &StandardMenus::kEditMenu, u"", false},
        {u"EditUndo", kItem, kPlain, &StandardMenus::kEditUndoMenu, u"Ctrl+Z", false},
        {u"EditRedo", kItem, kPlain, &StandardMenus::kEditRedoMenu, u"Ctrl+Shift+Z", false},
        {u"UntitledMenu1", kItem, kPlain, kSeparator, u"", false},
        {u"EditCut", kItem, kPlain, &StandardMenus::kEditCutMenu, u"Ctrl+X", true},
        {u"EditCopy", kItem, kPlain, &StandardMenus::kEditCopyMenu, u"Ctrl+C", true},
        {u"EditPaste", kItem, kPlain, &StandardMenus::kEditPasteMenu, u"Ctrl+V", true},
        {u"EditClear", kItem, kPlain, &StandardMenus::kEditClearMenu, u"", true},
        {u"UntitledSeparator", kItem, kPlain, kSeparator, u"", true},
        {u"EditSelectAllMenu", kItem, kPlain, &StandardMenus::kEditSelectAllMenu, u"Ctrl+A", true},
        {u"EditSelectNoneMenu", kItem, kPlain, &StandardMenus::kEditSelectNoneMenu, u"Ctrl+Shift+A", true},
        {u"UntitledItem2", kItem, kPlain, kSeparator, u"", true},
        {u"EditFindMenu", kSub, kPlain, &StandardMenus::kEditFindMenu, u"", true},
        {u"EditFindAsMenu", kEntry, kPlain, &StandardMenus::kEditFindSubMenu, u"Ctrl+F", false},
        {u"EditFindNextMenu", kEntry, kPlain, &StandardMenus::kEditFindNextMenu, u"Ctrl+G", false},
        {u"EditFindPreviousMenu", kEntry, kPlain, &StandardMenus::kEditFindPreviousMenu, u"Ctrl+Shift+G", false},
        {u"EditUseSelectionForFindMenu", kEntry, kPlain, &StandardMenus::kEditFindUseSelectionForFindMenu, u"Ctrl+E",
         false},
        {u"EditJumpToSelectionMenu", kEntry, kPlain, &StandardMenus::kEditFindJumpToSelectionMenu, u"Ctrl+J", false},
        {u"EditPreferences", kItem, kPlain, &StandardMenus::kEditPreferencesMenu, u"", false},
    });
}

void Menu_Edit::Untitled2()
{
    // What's New borrows its caption from the button texts, so changing that text changes the
    // button caption as well.
    buildMenu(*this, {
        {u"HelpMenu", kTop, kPlain, &StandardMenus::kHelpMenu, u"", true},
        {u"HelpAppMenu", kItem, kPlain, &StandardMenus::kHelpAppHelpMenu, u"Ctrl+?", true},
        {u"HelpWhatsNewMenu", kItem, kPlain, &kStandardButtons::kWhatsNewBtn, u"", true},
        {u"HelpSeparator1", kItem, kPlain, kSeparator, u"", true},
        {u"HelpHomePageMenu", kItem, kPlain, &StandardMenus::kHelpHomePageMenu, u"", true},
        {u"HelpSupportMenu", kItem, kPlain, &StandardMenus::kHelpSupportMenu, u"", true},
        {u"HelpSeparator2", kItem, kPlain, kSeparator, u"", true},
        {u"AppleAboutMenu", kItem, menu_rows::Kind::Application, &StandardMenus::kAppleAboutMenu, u"", true},
    });
}

Menu_Edit& Menu_Edit_SharedInstance()
{
    // One object serves all callers, so an item state set for one editor window remains for the
    // next until it is set anew.
    return menu_rows::sharedBar<Menu_Edit>();
}
