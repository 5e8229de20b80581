/*
 * Implements the placement state's hand-offs. The Take calls return a pending turn or outline and
 * clear it, so each is used only once. The Note calls record the form's position only when not
 * loaded and the change is not the button's own.
 */
#include "ShapedPlacement.h"

namespace IAever {

int TShapedPlacement::TakeTurn()
{
    const int turn = m_pendingTurn;
    m_pendingTurn = 0;
    return turn;
}

void TShapedPlacement::NoteMove(QPoint pos, bool loaded)
{
    if (loaded || m_activity == Activity::PlacingWindow)
        return;
    m_formPosition = pos;
}

void TShapedPlacement::NotePosition(QPoint pos, bool loaded)
{
    if (loaded || (m_lastPlaced && *m_lastPlaced == pos))
        return;
    m_formPosition = pos;
}

QRegion TShapedPlacement::PendingOutlineOrWindow() const
{
    // An inner nullopt means the whole rectangle, so it falls through like having no pending
    // outline.
    if (m_pendingOutline && *m_pendingOutline)
        return **m_pendingOutline;
    return QRegion(QRect(QPoint(0, 0), m_windowSize));
}

std::optional<std::optional<QRegion>> TShapedPlacement::TakePendingOutline()
{
    auto outline = std::move(m_pendingOutline);
    m_pendingOutline.reset();
    return outline;
}

} // namespace IAever
