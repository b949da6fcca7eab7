#pragma once

#include "framework/gui/styled_text.h"

#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <variant>

namespace tw {

// A tagged value: nothing, a text, a styled text or an object. Styled texts
// and objects are shared, not copied. Read as a text it gives "" for nothing
// and a styled text's characters.
class Variant {
public:
    Variant() = default;
    Variant(QString text) : value_(std::move(text)) {}
    Variant(const char16_t* text) : value_(QString::fromUtf16(text)) {}
    Variant(QSharedPointer<tw::StyledText> styled);
    Variant(QObject* object) : value_(QPointer<QObject>(object)) {}

    bool IsNil() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsText() const { return std::holds_alternative<QString>(value_); }
    bool IsStyled() const { return std::holds_alternative<QSharedPointer<tw::StyledText>>(value_); }
    bool IsObject() const { return std::holds_alternative<QPointer<QObject>>(value_); }

    QString StringValue() const;
    // The styled text held; null for anything else.
    QSharedPointer<tw::StyledText> StyledValue() const;
    // The object held; null for anything else or an object since destroyed.
    QObject* ObjectValue() const;
    // Characters of the text read from it.
    qint64 Length() const { return StringValue().size(); }

private:
    std::variant<std::monostate, QString, QSharedPointer<tw::StyledText>, QPointer<QObject>> value_;
};

} // namespace tw
