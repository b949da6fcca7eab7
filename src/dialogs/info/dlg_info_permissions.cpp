// The three views of the permissions kept in step: the nine boxes, the
// octal field and the symbolic text.

#include "dialogs/info/dlg_info.h"

#include <QScopedValueRollback>

namespace {

constexpr int kPermClasses = 3;
constexpr int kPermBoxes = 9;
constexpr char16_t kPermLetters[] = u"rwx";
// Read, write and execute in an octal digit.
constexpr int kPermWeights[] = {4, 2, 1};

// A character read as a number: a digit its value, anything else 0.
int permissionsDigit(const QString& text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return 0;
    const QChar c = text.at(at);
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

} // namespace

QString Dlg_Info::Interface_Perm_ToOctal() const
{
    QString octal;
    for (int group = 0; group < kPermClasses; ++group) {
        int digit = 0;
        for (int p = 0; p < kPermClasses; ++p) {
            if (CK_Perm(kPermClasses * group + p)->Value())
                digit += kPermWeights[p];
        }
        octal += QString::number(digit);
    }
    return octal;
}

QString Dlg_Info::Interface_Perm_ToString() const
{
    QString symbolic;
    for (int index = 0; index < kPermBoxes; ++index)
        symbolic += CK_Perm(index)->Value() ? QChar(kPermLetters[index % kPermClasses]) : QChar(u'-');
    return symbolic;
}

void Dlg_Info::Interface_Perm_FromOctal(const QString& octal)
{
    const int digits[] = {permissionsDigit(octal, 0), permissionsDigit(octal, 1),
                          permissionsDigit(octal, octal.size() - 1)};
    for (int group = 0; group < kPermClasses; ++group) {
        // 8 and 9 are no permission digit: the class stays as it is.
        if (digits[group] > 7)
            continue;
        for (int p = 0; p < kPermClasses; ++p)
            CK_Perm(kPermClasses * group + p)->SetValue((digits[group] & kPermWeights[p]) != 0);
    }
}

void Dlg_Info::Interface_Perm_FromString(const QString& symbolic)
{
    for (int index = 0; index < kPermBoxes; ++index) {
        const QChar letter(kPermLetters[index % kPermClasses]);
        CK_Perm(index)->SetValue(index < symbolic.size() &&
                                 QString(symbolic.at(index)).compare(QString(letter), Qt::CaseInsensitive) == 0);
    }
}

void Dlg_Info::CK_Perm_ValueChanged(tw::CheckBox*)
{
    if (!Status_Locked) {
        const tw::Ref<tw::TextField> octal = ED_Octal();
        const int caret = octal->SelStart();
        octal->SetText(Interface_Perm_ToOctal());
        octal->SetSelStart(caret);
    }
    ST_Perm()->SetText(Interface_Perm_ToString());
}

void Dlg_Info::ED_Octal_TextChanged(tw::TextField* field)
{
    // The boxes follow the field; the field keeps what was typed.
    const QScopedValueRollback lock(Status_Locked, true);
    Interface_Perm_FromOctal((field->Text() + QStringLiteral("000")).left(3));
}
