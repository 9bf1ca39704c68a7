/*
 * Adds up the drag between press and release, then moves at most one panel and places the content
 * to match.
 */
#include "platform/SnapScrollList.h"

#include "platform/GameObject.h"

namespace qm {

void SnapScrollList::MoveTo(int panel) {
    if (panel == current_ || panel < 0 || panel >= panelCount) return;
    // Runs while current_ still holds the old panel.
    if (onPanelChange) onPanelChange();
    current_ = panel;
    if (content != nullptr) {
        Vector3 at = content->transform.localPosition;
        // With a width of 300, panel 2 puts the content at -600.
        at.x = -panelWidth * static_cast<float>(panel);
        content->transform.localPosition = at;
    }
}

void SnapScrollList::OnPress(bool isDown) {
    if (isDown) {
        dragged_ = 0.0f;
        return;
    }
    // Content follows the finger: a drag to the left brings the next panel in.
    const float threshold = panelWidth / 3.0f;
    // With a width of 300, a drag of -100 is enough; MoveTo ignores a step past either end.
    if (dragged_ <= -threshold) MoveTo(current_ + 1);
    if (dragged_ >= threshold) MoveTo(current_ - 1);
    dragged_ = 0.0f;
}

void SnapScrollList::OnDrag(Vector2 delta) {
    dragged_ += delta.x;
}

}  // namespace qm
