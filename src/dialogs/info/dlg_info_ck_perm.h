#pragma once

#include "framework/gui/check_box.h"

// One of the nine permission boxes of an information window: index 3 × class
// + permission (owner, group, others by read, write, execute).
class Dlg_Info_CK_Perm final : public tw::CheckBox {
    Q_OBJECT
public:
    explicit Dlg_Info_CK_Perm(int index) : index_(index) {}

    int Index() const { return index_; }

private:
    int index_;
};
