#pragma once

#include <QValidator>

// Takes out of a text field what an accounts line cannot hold: TAB, CR and LF,
// or only CR and LF for the password, which goes to the secret store instead.
class AccountsFieldValidator final : public QValidator {
public:
    enum class Keeps { Nothing, Tabs };
    AccountsFieldValidator(Keeps keeps, QObject* parent) : QValidator(parent), keeps_(keeps) {}

    State validate(QString& input, int& position) const override;

private:
    Keeps keeps_;
};
