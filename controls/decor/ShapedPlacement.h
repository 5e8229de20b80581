// TShapedPlacement: the state of a shaped button's own window placement.
// It holds where the window should stand (the turned box), the turn not yet
// placed, the position the form gave while loading, the outline waiting to
// become the window's, and what the button is doing to its window at the
// moment. That activity is one value, entered through a scoped guard that
// puts the previous one back, so the window's resize and move notices can
// tell the button's own changes from the outside world's.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QScopedValueRollback>
#include <QSize>

#include <optional>

namespace IAever {

class TShapedPlacement
{
public:
    enum class Activity {
        Idle,            // changes to the window come from outside
        Reshaping,       // rebuilding the outline for a box the caller will place
        PlacingWindow,   // moving or resizing the window itself
        ApplyingOutline, // handing the new outline to the window
    };

    // Sets an activity for its lifetime, then restores the one before.
    class Scope
    {
    public:
        Scope(TShapedPlacement &placement, Activity activity)
            : m_rollback(placement.m_activity, activity)
        {
        }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        QScopedValueRollback<Activity> m_rollback;
    };

    Activity Current() const { return m_activity; }
    // Whether the button is changing its window or its outline itself.
    bool Busy() const { return m_activity != Activity::Idle; }

    // The window's place and size for the current angle: the turned box.
    QRect Window() const { return QRect(m_windowPos, m_windowSize); }
    QPoint WindowPos() const { return m_windowPos; }
    void SetWindowPos(QPoint pos) { m_windowPos = pos; }
    QSize WindowSize() const { return m_windowSize; }
    void SetWindowSize(QSize size) { m_windowSize = size; }

    // The angle change (tenths of a degree) the next placement turns by.
    void SetTurn(int dangle) { m_pendingTurn = dangle; }
    int TakeTurn();

    // The position the form gives while the button loads. A move that is
    // not the button's own is the form's; so is a position other than the
    // one the button last placed itself at.
    void NoteMove(QPoint pos, bool loaded);
    void NotePosition(QPoint pos, bool loaded);
    void Placed(QPoint pos) { m_lastPlaced = pos; }
    std::optional<QPoint> FormPosition() const { return m_formPosition; }

    // The outline waiting to become the window's: nullopt inside means the
    // whole rectangle.
    void SetPendingOutline(std::optional<QRegion> outline) { m_pendingOutline = std::move(outline); }
    void DropPendingOutline() { m_pendingOutline.reset(); }
    bool HasPendingOutline() const { return m_pendingOutline.has_value(); }
    // The pending outline, or the whole window when it is the rectangle.
    QRegion PendingOutlineOrWindow() const;
    std::optional<std::optional<QRegion>> TakePendingOutline();

private:
    Activity m_activity = Activity::Idle;
    QPoint m_windowPos;
    QSize m_windowSize;
    int m_pendingTurn = 0;
    std::optional<QPoint> m_formPosition;
    std::optional<QPoint> m_lastPlaced;
    std::optional<std::optional<QRegion>> m_pendingOutline;
};

} // namespace IAever
