#pragma once

#include <QString>
#include <QStringList>

// The folders a file pane has shown, on one line of the folder tree, with the
// current one. Recording a folder already there only moves to it; recording a
// new one first drops every folder that is neither a beginning of it nor an
// extension of it. Comparisons ignore letter case.
class cNavigationHistory {
public:
    cNavigationHistory();
    virtual ~cNavigationHistory() = default;
    cNavigationHistory(const cNavigationHistory&) = default;
    cNavigationHistory& operator=(const cNavigationHistory&) = default;

    // Records a folder; returns the index of the current place.
    virtual qint64 AddPlace(const QString& place);
    // The places in order, separated by TAB.
    virtual QString GetList() const;
    virtual qint64 Count() const;
    // The empty text for an index out of range.
    virtual QString GetPlace(qint64 index) const;
    virtual qint64 GetPointer() const;
    virtual QString GetCurrent() const;
    virtual QString GetPrevious() const;
    virtual QString GetNext() const;
    // Removes every place; the pointer keeps its value.
    virtual void Reset();

    QStringList Place;
    qint64 Pointer = -1;
};
