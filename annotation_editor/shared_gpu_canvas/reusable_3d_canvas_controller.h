#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class QWidget;

namespace scene {
class Camera;
class GlRenderer;
class Scene;
} // namespace scene

namespace annotation_editor {

struct Reusable3dCanvasClient;

// Where a canvas pass draws its clients: the GL surface, or nothing at all when measuring the
// pass itself. Rectangles are logical pixels of the surface, origin at its bottom-left.
class Reusable3dCanvasDrawTarget
{
public:
    virtual ~Reusable3dCanvasDrawTarget() = default;
    virtual void clearAll() = 0;
    virtual void setViewportAndScissor(const QRectF &viewport, const QRectF &scissor) = 0;
    virtual void drawClient(Reusable3dCanvasClient &client) = 0;
};

// The client registry and render scheduling of one reusable 3D canvas. Each 3D area of the
// page is a surface widget that draws, on every pass, the clients whose view lies inside it.
// Render requests are merged: all render() calls of one event-loop turn give one pass, and
// all requestNextTickRender() calls of one frame give one pass on the next frame.
class Reusable3dCanvasController final : public QObject
{
    Q_OBJECT

public:
    enum class State { Initializing, Ready, Failed };
    static constexpr int kFrameIntervalMs = 16;

    explicit Reusable3dCanvasController(QObject *parent = nullptr);
    ~Reusable3dCanvasController() override;

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] const QString &errorMessage() const { return m_errorMessage; }
    // Initializing -> Ready (asks for a pass at once) or Failed; never back.
    void setReady();
    void setFailed(const QString &message);

    // Kept sorted by ascending drawOrder (equal orders keep the order they were added in).
    [[nodiscard]] const std::vector<std::shared_ptr<Reusable3dCanvasClient>> &clients() const
    {
        return m_clients;
    }
    void addClients(const std::vector<std::shared_ptr<Reusable3dCanvasClient>> &clients);
    void addClient(const std::shared_ptr<Reusable3dCanvasClient> &client);
    // Removes the first occurrence of each present entry; a ready canvas renders once after.
    void removeClients(const std::vector<std::shared_ptr<Reusable3dCanvasClient>> &clients);
    void removeClient(const std::shared_ptr<Reusable3dCanvasClient> &client);

    void render();
    void requestNextTickRender();
    // Stops all passes.
    void dispose();
    [[nodiscard]] bool disposed() const { return m_disposed; }
    [[nodiscard]] int passCount() const { return m_passCount; }

    void registerSurface(QWidget *surface);
    void unregisterSurface(QWidget *surface);

    // Draws, in order, the enabled clients whose view is shown inside the surface, each in its
    // viewport; a client's failure is logged and the others are still drawn. Returns the number
    // of clients drawn.
    int drawClientsOn(QWidget &surface, Reusable3dCanvasDrawTarget &target) const;

Q_SIGNALS:
    void stateChanged();
    // A pass ran: every surface was asked to repaint.
    void passRan();

private:
    void runPass();

    State m_state = State::Initializing;
    QString m_errorMessage;
    std::vector<std::shared_ptr<Reusable3dCanvasClient>> m_clients;
    std::vector<QPointer<QWidget>> m_surfaces;
    QTimer m_tickTimer;
    bool m_renderScheduled = false;
    bool m_renderRequestedForNextTick = false;
    bool m_disposed = false;
    int m_passCount = 0;
};

} // namespace annotation_editor
