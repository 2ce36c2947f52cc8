#include "annotation_editor/editor/figure.h"

#include "annotation_editor/editor/editor_text.h"

#include <algorithm>

namespace annotation_editor {

QString Figure::typeName() const
{
    return className(typeid(*this));
}

bool Figure::equals(const Figure &other) const
{
    return typeid(*this) == typeid(other) && m_uid == other.m_uid;
}

QString Figure::toText() const
{
    return typeName() + QStringLiteral("(uid: ") + m_uid + QLatin1Char(')');
}

FigureList::FigureList() : m_figures(std::make_shared<const std::vector<FigurePtr>>()) {}

FigureList::FigureList(std::vector<FigurePtr> figures)
    : m_figures(std::make_shared<const std::vector<FigurePtr>>(std::move(figures)))
{}

bool FigureList::containsUid(const QString &uid) const
{
    return std::any_of(m_figures->begin(), m_figures->end(),
                       [&uid](const FigurePtr &figure) { return figure->uid() == uid; });
}

bool FigureList::contains(const FigurePtr &figure) const
{
    return std::find(m_figures->begin(), m_figures->end(), figure) != m_figures->end();
}

QString figureText(const FigurePtr &figure)
{
    return figure ? figure->toText() : QStringLiteral("null");
}

} // namespace annotation_editor
