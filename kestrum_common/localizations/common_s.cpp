#include "kestrum_common/localizations/common_s.h"

#include <QObject>

#include <stdexcept>

namespace kestrum::common {

namespace {

// Carries the provided instance as a child of the scope object.
class CommonSHolder final : public QObject
{
    Q_OBJECT

public:
    CommonSHolder(QObject *scope, std::shared_ptr<const CommonS> texts)
        : QObject(scope), m_texts(std::move(texts))
    {}

    [[nodiscard]] const std::shared_ptr<const CommonS> &texts() const { return m_texts; }
    void setTexts(std::shared_ptr<const CommonS> texts) { m_texts = std::move(texts); }

private:
    std::shared_ptr<const CommonS> m_texts;
};

CommonSHolder *holderOn(const QObject *object)
{
    return object->findChild<CommonSHolder *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

std::shared_ptr<const CommonS> CommonS::of(const QObject *context)
{
    for (const QObject *object = context; object; object = object->parent()) {
        if (const auto *holder = holderOn(object); holder && holder->texts())
            return holder->texts();
    }
    throw std::logic_error(
        "CommonS.of() called with a context that has no CommonS provided above it");
}

void CommonS::provide(QObject *scope, std::shared_ptr<const CommonS> texts)
{
    Q_ASSERT(scope);
    if (auto *holder = holderOn(scope))
        holder->setTexts(std::move(texts));
    else
        new CommonSHolder(scope, std::move(texts));
}

} // namespace kestrum::common

#include "common_s.moc"
