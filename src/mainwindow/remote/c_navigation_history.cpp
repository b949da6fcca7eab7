/*
 * Steps through visited folders by an index, Pointer, which AddPlace moves. Neighbours are read
 * through GetPlace, so stepping past either end gives an empty text.
 */
#include "mainwindow/remote/c_navigation_history.h"

cNavigationHistory::cNavigationHistory() = default;

qint64 cNavigationHistory::AddPlace(const QString& place)
{
    // Walked from the end so that removeAt does not shift places still to be compared. With "/a"
    // and "/a/b" recorded, adding "/a/c" drops "/a/b", keeps "/a" and sets Pointer to 1.
    for (qint64 n = Place.size() - 1; n >= 0; --n) {
        const QString& known = Place.at(n);
        if (known.compare(place, Qt::CaseInsensitive) == 0) {
            Pointer = n;
            return n;
        }
        if (!place.startsWith(known, Qt::CaseInsensitive) && !known.startsWith(place, Qt::CaseInsensitive))
            Place.removeAt(n);
    }
    Place.append(place);
    Pointer = Place.size() - 1;
    return Pointer;
}

QString cNavigationHistory::GetList() const
{
    QString list;
    for (const QString& place : Place) {
        if (!list.isEmpty())
            list += u'\t';
        list += place;
    }
    return list;
}

qint64 cNavigationHistory::Count() const
{
    return Place.size();
}

QString cNavigationHistory::GetPlace(qint64 index) const
{
    return index >= 0 && index < Place.size() ? Place.at(index) : QString();
}

qint64 cNavigationHistory::GetPointer() const
{
    return Pointer;
}

QString cNavigationHistory::GetCurrent() const
{
    return GetPlace(Pointer);
}

QString cNavigationHistory::GetPrevious() const
{
    return GetPlace(Pointer - 1);
}

QString cNavigationHistory::GetNext() const
{
    return GetPlace(Pointer + 1);
}

void cNavigationHistory::Reset()
{
    // With no places left, GetCurrent gives an empty text whatever Pointer holds.
    Place.clear();
}
