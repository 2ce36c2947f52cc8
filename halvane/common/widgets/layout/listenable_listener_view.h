#pragma once

#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace halvane {

// Calls back whenever a change notifier fires, while mounted. T is a QObject with a
// parameterless change signal.
template <typename T> class ListenableListenerView final : public QWidget
{
public:
    using Signal = void (T::*)();

    ListenableListenerView(T *listenable, Signal signal, std::function<void(T *)> onChange,
                           QWidget *child, QWidget *parent = nullptr)
        : QWidget(parent), m_signal(signal), m_onChange(std::move(onChange))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (child)
            layout->addWidget(child);
        setListenable(listenable);
    }

    // Moves the handler to another notifier; the same one changes nothing.
    void setListenable(T *listenable)
    {
        if (listenable == m_listenable && m_connection)
            return;
        QObject::disconnect(m_connection);
        m_listenable = listenable;
        if (listenable)
            m_connection = QObject::connect(listenable, m_signal, this, [this] {
                if (m_onChange && m_listenable)
                    m_onChange(m_listenable);
            });
    }

private:
    Signal m_signal;
    std::function<void(T *)> m_onChange;
    T *m_listenable = nullptr;
    QMetaObject::Connection m_connection;
};

} // namespace halvane
