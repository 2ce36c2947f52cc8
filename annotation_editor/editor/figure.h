#pragma once

#include "annotation_editor/editor/value_ptr.h"

#include <QString>

#include <memory>
#include <typeindex>
#include <vector>

namespace annotation_editor {

// A figure's type is its concrete class: tools are looked up by it.
using FigureType = std::type_index;

// Base of every annotation figure: a uid unique within one editor and value equality. Figures
// are immutable and shared (`FigurePtr`), so editor states and undo snapshots hold the same
// objects until a figure really changes.
class Figure
{
public:
    explicit Figure(QString uid) : m_uid(std::move(uid)) {}
    virtual ~Figure() = default;

    [[nodiscard]] const QString &uid() const { return m_uid; }
    [[nodiscard]] FigureType figureType() const { return typeid(*this); }
    // The class name, as reported in messages.
    [[nodiscard]] QString typeName() const;

    // Value equality: same class, same uid and equal fields (subclasses compare their own
    // fields after calling the base).
    [[nodiscard]] virtual bool equals(const Figure &other) const;
    // Whether the figure is complete enough to be kept when its tool is left.
    [[nodiscard]] virtual bool isValid() const { return true; }
    // The text form used in reported messages.
    [[nodiscard]] virtual QString toText() const;

private:
    QString m_uid;
};

using FigurePtr = ValuePtr<Figure>;

// An immutable, shared list of figures. Equality is by value (the same list object first);
// `isSameList` tells whether two values hold the very same list object.
class FigureList
{
public:
    FigureList();
    explicit FigureList(std::vector<FigurePtr> figures);

    [[nodiscard]] const std::vector<FigurePtr> &items() const { return *m_figures; }
    [[nodiscard]] std::size_t size() const { return m_figures->size(); }
    [[nodiscard]] bool empty() const { return m_figures->empty(); }
    [[nodiscard]] auto begin() const { return m_figures->begin(); }
    [[nodiscard]] auto end() const { return m_figures->end(); }
    [[nodiscard]] const FigurePtr &operator[](std::size_t index) const
    {
        return (*m_figures)[index];
    }

    [[nodiscard]] bool isSameList(const FigureList &other) const
    {
        return m_figures == other.m_figures;
    }
    // A new list object with the same figures.
    [[nodiscard]] FigureList freshCopy() const { return FigureList(*m_figures); }
    [[nodiscard]] bool containsUid(const QString &uid) const;
    [[nodiscard]] bool contains(const FigurePtr &figure) const;

    friend bool operator==(const FigureList &a, const FigureList &b)
    {
        return a.m_figures == b.m_figures || *a.m_figures == *b.m_figures;
    }

private:
    std::shared_ptr<const std::vector<FigurePtr>> m_figures;
};

// Text form of a figure for messages ("null" when absent).
[[nodiscard]] QString figureText(const FigurePtr &figure);

} // namespace annotation_editor
