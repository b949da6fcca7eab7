#include "common/c_list_box.h"

bool cListBox::EditCopy_Action()
{
    if (!MenuHandler_Copy.IsBound())
        return false;
    return MenuHandler_Copy(this);
}
