#include "first_paint_exit.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

const char *const kVariable = "HALVANE_EXIT_AFTER_SIGN_IN_PAINT";
const char *const kSignInPage = "hv-login-page";
const char *const kStartCover = "hv-login-progress-cover";

} // namespace

void FirstPaintExit::installIfAsked(QObject *parent)
{
    if (!qEnvironmentVariableIsSet(kVariable))
        return;
    QString path = qEnvironmentVariable(kVariable);
    if (path == QLatin1String("1"))
        path.clear();
    auto *exit = new FirstPaintExit(std::move(path), parent);
    QApplication::instance()->installEventFilter(exit);
}

FirstPaintExit::FirstPaintExit(QString picturePath, QObject *parent)
    : QObject(parent), m_picturePath(std::move(picturePath))
{}

bool FirstPaintExit::eventFilter(QObject *watched, QEvent *event)
{
    if (m_done || event->type() != QEvent::Paint ||
        watched->objectName() != QLatin1String(kSignInPage))
        return false;
    auto *page = static_cast<QWidget *>(watched);
    const auto *cover = page->findChild<QWidget *>(QLatin1String(kStartCover));
    if (cover && cover->isVisible())
        return false;
    m_done = true;
    if (!m_window)
        m_window = page->window();
    // After this paint has reached the screen.
    QMetaObject::invokeMethod(this, &FirstPaintExit::finish, Qt::QueuedConnection);
    return false;
}

void FirstPaintExit::finish()
{
    if (!m_picturePath.isEmpty() && m_window)
        m_window->grab().save(m_picturePath);
    QApplication::exit(0);
}
