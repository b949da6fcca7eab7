#pragma once

#include "editor/textfield/undo_provider.h"
#include "framework/gui/text_replacement.h"
#include "framework/gui/variant.h"

#include <QObject>
#include <QPointer>

// The provider an action belongs to. It does not keep the provider alive: a
// provider that is a QObject reads as null once it is destroyed.
class ProviderRef {
public:
    ProviderRef() = default;
    ProviderRef(UndoProvider* provider);
    UndoProvider* get() const;
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const ProviderRef& a, const UndoProvider* b) { return a.get() == b; }

private:
    UndoProvider* provider_ = nullptr;
    QPointer<QObject> object_;
    bool isObject_ = false;
};

// One undoable edit of a provider's text: a plain holder of values. Its
// constructors and update methods store what they are given and nothing else.
class UndoableAction {
public:
    explicit UndoableAction(UndoProvider* provider);
    virtual ~UndoableAction() = default;
    virtual QString ClassName() const;

    ProviderRef sender;
    // The label of the action for an undo command; set when it is reported.
    QString menuText;
};

// The text at one position was replaced by other text.
class ChangeAction : public UndoableAction {
public:
    explicit ChangeAction(UndoProvider* provider);
    ChangeAction(UndoProvider* provider, tw::Variant oldContents);
    ChangeAction(UndoProvider* provider, qint64 pos, tw::Variant oldContents, tw::Variant newContents);
    ChangeAction(UndoProvider* provider, qint64 pos, tw::Variant oldContents);
    QString ClassName() const override;

    // The same field as the one-value constructor: the old contents.
    void Changed(tw::Variant oldContents);
    void Changed(qint64 pos, tw::Variant oldContents, tw::Variant newContents);

    tw::Variant oldContents;
    tw::Variant newContents;
    qint64 pos = 0;
};

// A run of text was moved from one place to another.
class MoveAction : public UndoableAction {
public:
    explicit MoveAction(UndoProvider* provider);
    MoveAction(UndoProvider* provider, QObject* oldParent, qint64 oldPos, QObject* newParent, qint64 newPos);
    MoveAction(UndoProvider* provider, qint64 oldPos, qint64 newPos);
    MoveAction(UndoProvider* provider, qint64 oldPos, qint64 newPos, qint64 length);
    QString ClassName() const override;

    void Moved(qint64 oldPos, qint64 newPos);
    void Moved(tw::Variant oldParent, qint64 oldPos, tw::Variant newParent, qint64 newPos);
    void Moved(qint64 oldPos, qint64 newPos, qint64 length);

    tw::Variant oldParent;
    qint64 oldPos = 0;
    tw::Variant newParent;
    qint64 newPos = 0;
    qint64 length = 0;
};

// Stretches of the text were each replaced by other text, in one edit.
class ReplacementsAction : public UndoableAction {
public:
    ReplacementsAction(UndoProvider* provider, QList<tw::TextReplacement> replacements, QStringList replaced);
    QString ClassName() const override;

    // Positions in the text before the edit.
    QList<tw::TextReplacement> replacements;
    // What each of them took the place of.
    QStringList replaced;
};

// The styles of a provider's whole text. No control of this program gives
// its styles as one text of style data, so the one-provider constructor
// stores the provider only.
class StyleAction : public UndoableAction {
public:
    explicit StyleAction(UndoProvider* provider);
    StyleAction(UndoProvider* provider, tw::Variant style);
    QString ClassName() const override;

    void Styled(tw::Variant style);

    tw::Variant style;
    QString text;
};
