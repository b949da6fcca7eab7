/*
 * Holds the values of each kind of edit and a guarded link to the provider that made it. The
 * overloads differ in which fields they fill: constructors leave the rest at their defaults, while
 * the Changed, Moved and Styled methods leave the rest at their previous values. Nothing here
 * touches a provider's text, so an action can be built before or after the edit it describes.
 */
#include "editor/textfield/undoable_action.h"

// UndoProvider is no QObject itself, so the cast looks across to the provider's other base. The
// member order matters: isObject_ is worked out from object_, which must be set first. A null
// provider gives a null object and isObject_ false.
ProviderRef::ProviderRef(UndoProvider* provider)
    : provider_(provider)
    , object_(dynamic_cast<QObject*>(provider))
    , isObject_(object_ != nullptr)
{
}

UndoProvider* ProviderRef::get() const
{
    // isObject_ tells a destroyed QObject from a provider that never was one, as object_ is null
    // for both. A provider of the second kind cannot be tracked and must outlive its actions.
    if (isObject_ && object_.isNull())
        return nullptr;
    return provider_;
}

UndoableAction::UndoableAction(UndoProvider* provider) : sender(provider) {}

QString UndoableAction::ClassName() const
{
    return QStringLiteral("UndoableAction");
}

ChangeAction::ChangeAction(UndoProvider* provider) : UndoableAction(provider) {}

// In the initialiser the moved name is the parameter, not the member. Position stays 0 and the new
// contents stay empty.
ChangeAction::ChangeAction(UndoProvider* provider, tw::Variant oldContents)
    : UndoableAction(provider)
    , oldContents(std::move(oldContents))
{
}

ChangeAction::ChangeAction(UndoProvider* provider, qint64 pos, tw::Variant oldContents, tw::Variant newContents)
    : UndoableAction(provider)
    , oldContents(std::move(oldContents))
    , newContents(std::move(newContents))
    , pos(pos)
{
}

ChangeAction::ChangeAction(UndoProvider* provider, qint64 pos, tw::Variant oldContents)
    : UndoableAction(provider)
    , oldContents(std::move(oldContents))
    , pos(pos)
{
}

QString ChangeAction::ClassName() const
{
    return QStringLiteral("ChangeAction");
}

// Position and new contents keep their earlier values.
void ChangeAction::Changed(tw::Variant oldContents)
{
    this->oldContents = std::move(oldContents);
}

void ChangeAction::Changed(qint64 pos, tw::Variant oldContents, tw::Variant newContents)
{
    this->pos = pos;
    this->oldContents = std::move(oldContents);
    this->newContents = std::move(newContents);
}

MoveAction::MoveAction(UndoProvider* provider) : UndoableAction(provider) {}

// The parents are stored as variants, which do not keep the objects alive.
MoveAction::MoveAction(UndoProvider* provider, QObject* oldParent, qint64 oldPos, QObject* newParent, qint64 newPos)
    : UndoableAction(provider)
    , oldParent(oldParent)
    , oldPos(oldPos)
    , newParent(newParent)
    , newPos(newPos)
{
}

// For a move without parents; length stays 0.
MoveAction::MoveAction(UndoProvider* provider, qint64 oldPos, qint64 newPos)
    : UndoableAction(provider)
    , oldPos(oldPos)
    , newPos(newPos)
{
}

MoveAction::MoveAction(UndoProvider* provider, qint64 oldPos, qint64 newPos, qint64 length)
    : UndoableAction(provider)
    , oldPos(oldPos)
    , newPos(newPos)
    , length(length)
{
}

QString MoveAction::ClassName() const
{
    return QStringLiteral("MoveAction");
}

// Parents and length stay: an action built with length 4 still has it after Moved(5, 2).
void MoveAction::Moved(qint64 oldPos, qint64 newPos)
{
    this->oldPos = oldPos;
    this->newPos = newPos;
}

void MoveAction::Moved(tw::Variant oldParent, qint64 oldPos, tw::Variant newParent, qint64 newPos)
{
    this->oldParent = std::move(oldParent);
    this->oldPos = oldPos;
    this->newParent = std::move(newParent);
    this->newPos = newPos;
}

void MoveAction::Moved(qint64 oldPos, qint64 newPos, qint64 length)
{
    this->oldPos = oldPos;
    this->newPos = newPos;
    this->length = length;
}

// Both lists go by index, replaced[i] belonging to replacements[i]; their sizes are not compared
// here.
ReplacementsAction::ReplacementsAction(UndoProvider* provider, QList<tw::TextReplacement> replacements,
                                       QStringList replaced)
    : UndoableAction(provider)
    , replacements(std::move(replacements))
    , replaced(std::move(replaced))
{
}

QString ReplacementsAction::ClassName() const
{
    return QStringLiteral("ReplacementsAction");
}

StyleAction::StyleAction(UndoProvider* provider) : UndoableAction(provider) {}

// Fills the style only; text stays empty until it is assigned directly.
StyleAction::StyleAction(UndoProvider* provider, tw::Variant style)
    : UndoableAction(provider)
    , style(std::move(style))
{
}

QString StyleAction::ClassName() const
{
    return QStringLiteral("StyleAction");
}

void StyleAction::Styled(tw::Variant style)
{
    this->style = std::move(style);
}
