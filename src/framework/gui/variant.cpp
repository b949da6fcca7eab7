/*
 * Reads the tagged value by the type it holds; asking for another type gives an empty or null
 * result, not an exception.
 */
#include "framework/gui/variant.h"

namespace tw {

Variant::Variant(QSharedPointer<tw::StyledText> styled)
{
    // A null pointer leaves the value nil, so StringValue() can dereference a held styled text
    // without a check.
    if (styled)
        value_ = std::move(styled);
}

QString Variant::StringValue() const
{
    if (const auto* text = std::get_if<QString>(&value_))
        return *text;
    if (const auto* styled = std::get_if<QSharedPointer<tw::StyledText>>(&value_))
        return (*styled)->Text();
    return {};
}

QSharedPointer<tw::StyledText> Variant::StyledValue() const
{
    if (const auto* styled = std::get_if<QSharedPointer<tw::StyledText>>(&value_))
        return *styled;
    return {};
}

QObject* Variant::ObjectValue() const
{
    if (const auto* object = std::get_if<QPointer<QObject>>(&value_))
        return object->data();
    return nullptr;
}

} // namespace tw
