#pragma once

#include <QString>

#include <exception>

namespace tw {

// The run-time failures of the framework. Methods that follow the reporting
// convention catch exactly the five kinds derived from FiveKinds (see guarded.h);
// everything else travels on to the application's unhandled-exception handler.
class RuntimeException : public std::exception {
public:
    explicit RuntimeException(QString message = {}, qint64 errorNumber = 0);

    // The kind text written to the error log, e.g. "Nil Object Exception".
    virtual QString Kind() const = 0;
    const char* what() const noexcept override;

    QString Message;
    qint64 ErrorNumber = 0;
    // The methods the exception passed through on its way up, each an end of
    // line and its label; it travels with the object, so a rethrown exception
    // keeps it and a new one starts empty.
    QString LocationTrail;

private:
    QByteArray what_;
};

class FiveKinds : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

class NilObjectException final : public FiveKinds {
public:
    using FiveKinds::FiveKinds;
    QString Kind() const override;
};

class OutOfBoundsException final : public FiveKinds {
public:
    using FiveKinds::FiveKinds;
    QString Kind() const override;
};

class TypeMismatchException final : public FiveKinds {
public:
    using FiveKinds::FiveKinds;
    QString Kind() const override;
};

class IllegalCastException final : public FiveKinds {
public:
    using FiveKinds::FiveKinds;
    QString Kind() const override;
};

// Kept for the complete set of kinds; C++ cannot catch a real stack overflow.
class StackOverflowException final : public FiveKinds {
public:
    using FiveKinds::FiveKinds;
    QString Kind() const override;
};

class ThreadAccessingUIException final : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    QString Kind() const override;
};

// Any other numbered failure (file and stream errors); logged as "Error #N - message".
class IOException final : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    QString Kind() const override;
};

// A request over the network that ended without a reply (refused, the
// certificate not trusted, a time-out); ErrorNumber is Qt's
// QNetworkReply::NetworkError. Logged as "Error #N - message".
class NetworkException final : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    QString Kind() const override;
};

namespace kind {
inline constexpr auto NilObject = u"Nil Object Exception";
inline constexpr auto OutOfBounds = u"Out of Bounds Exception";
inline constexpr auto TypeMismatch = u"Type Mismatch Exception";
inline constexpr auto IllegalCast = u"Illegal cast Exception";
inline constexpr auto StackOverflow = u"Stack overflow Exception";
inline constexpr auto ThreadAccessingUI = u"Thread Accessing UI Exception";
} // namespace kind

} // namespace tw
