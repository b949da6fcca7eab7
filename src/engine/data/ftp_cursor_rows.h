#pragma once

#include <QtGlobal>

#include <algorithm>
#include <deque>
#include <utility>

// The rows of a work queue in order, with the cursor of the row being worked
// on. A walk puts each listed entry right behind the cursor, in front of the
// entries listed before it, and more rows may come at the end: both cost one
// move of the row, however many rows there are. So the rows are kept in two
// parts split behind the cursor: those up to it, and those after it, whose
// front is the place behind the cursor. Moving the cursor moves rows from one
// part to the other, one for each row passed. Rows are read by index.
template <class Row>
class FTP_CursorRows {
public:
    qsizetype Count() const { return qsizetype(UpToCursor.size() + AfterCursor.size()); }
    const Row& At(qsizetype index) const
    {
        const auto behind = qsizetype(UpToCursor.size());
        return index < behind ? UpToCursor[size_t(index)] : AfterCursor[size_t(index - behind)];
    }

    // The row being worked on; -1 before the first.
    void SetCursor(qsizetype cursor)
    {
        const auto upTo = size_t(std::clamp<qsizetype>(cursor + 1, 0, Count()));
        while (UpToCursor.size() > upTo) {
            AfterCursor.push_front(std::move(UpToCursor.back()));
            UpToCursor.pop_back();
        }
        while (UpToCursor.size() < upTo) {
            UpToCursor.push_back(std::move(AfterCursor.front()));
            AfterCursor.pop_front();
        }
    }

    void Append(Row row) { AfterCursor.push_back(std::move(row)); }
    // In front of the row at index, which is a row's. The rest of the part it
    // goes into moves, from the nearer of its ends: nothing right behind the
    // cursor.
    void Insert(qsizetype index, Row row)
    {
        const auto behind = qsizetype(UpToCursor.size());
        if (index >= behind) {
            AfterCursor.insert(AfterCursor.begin() + (index - behind), std::move(row));
            return;
        }
        // At the cursor or before it: the row the cursor was on is now the one after.
        UpToCursor.insert(UpToCursor.begin() + index, std::move(row));
        AfterCursor.push_front(std::move(UpToCursor.back()));
        UpToCursor.pop_back();
    }
    // The count rows right behind the cursor, which are rows'.
    void RemoveAfterCursor(qsizetype count) { AfterCursor.erase(AfterCursor.begin(), AfterCursor.begin() + count); }
    void Clear()
    {
        UpToCursor.clear();
        AfterCursor.clear();
    }

private:
    std::deque<Row> UpToCursor;
    std::deque<Row> AfterCursor;
};
