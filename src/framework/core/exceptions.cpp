/*
 * Holds the exceptions' texts: what() serves the message as UTF-8, and Kind() gives the log text,
 * a fixed one for most types and one built from ErrorNumber and Message for IOException and
 * NetworkException.
 */
#include "framework/core/exceptions.h"

namespace tw {

// Message is declared before what_ and so is filled first; what_ must read the member, as the
// parameter has been moved from.
RuntimeException::RuntimeException(QString message, qint64 errorNumber)
    : Message(std::move(message)), ErrorNumber(errorNumber), what_(Message.toUtf8())
{
}

const char* RuntimeException::what() const noexcept
{
    return what_.constData();
}

QString NilObjectException::Kind() const { return QString::fromUtf16(kind::NilObject); }
QString OutOfBoundsException::Kind() const { return QString::fromUtf16(kind::OutOfBounds); }
QString TypeMismatchException::Kind() const { return QString::fromUtf16(kind::TypeMismatch); }
QString IllegalCastException::Kind() const { return QString::fromUtf16(kind::IllegalCast); }
QString StackOverflowException::Kind() const { return QString::fromUtf16(kind::StackOverflow); }
QString ThreadAccessingUIException::Kind() const { return QString::fromUtf16(kind::ThreadAccessingUI); }

namespace {

QString numberedKind(qint64 number, const QString& message)
{
    // Number 5 with the message "refused" gives "Error #5 - refused".
    return QStringLiteral("Error #") + QString::number(number) + QStringLiteral(" - ") + message;
}

} // namespace

QString IOException::Kind() const
{
    return numberedKind(ErrorNumber, Message);
}

QString NetworkException::Kind() const
{
    return numberedKind(ErrorNumber, Message);
}

} // namespace tw
