#pragma once

#include "framework/core/exceptions.h"

#include <QList>

namespace tw {

// A list whose index is checked: a row outside it throws OutOfBoundsException
// (which the reporting convention catches) where QList would read past its end.
template <class T>
class Array : public QList<T> {
public:
    using QList<T>::QList;

    // The index of the last element, -1 when empty.
    qsizetype LastIndex() const { return this->size() - 1; }

    T& operator[](qsizetype i)
    {
        check(i);
        return QList<T>::operator[](i);
    }
    const T& operator[](qsizetype i) const
    {
        check(i);
        return QList<T>::operator[](i);
    }
    const T& at(qsizetype i) const
    {
        check(i);
        return QList<T>::at(i);
    }
    void removeAt(qsizetype i)
    {
        check(i);
        QList<T>::removeAt(i);
    }
    // Inserting at size() appends.
    void insert(qsizetype i, const T& value)
    {
        if (i < 0 || i > this->size())
            throw OutOfBoundsException(outOfBoundsText(i));
        QList<T>::insert(i, value);
    }
    T& first() { return (*this)[0]; }
    const T& first() const { return (*this)[0]; }
    T& last() { return (*this)[LastIndex()]; }
    const T& last() const { return (*this)[LastIndex()]; }

private:
    void check(qsizetype i) const
    {
        if (i < 0 || i >= this->size())
            throw OutOfBoundsException(outOfBoundsText(i));
    }
    QString outOfBoundsText(qsizetype i) const
    {
        return QStringLiteral("index %1 of %2").arg(i).arg(this->size());
    }
};

} // namespace tw
