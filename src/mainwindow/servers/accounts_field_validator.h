#pragma once

#include <QValidator>

// Takes CR and LF out of the password field: the secret store is given the
// password as one line.
class AccountsFieldValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};
