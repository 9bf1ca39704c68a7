/*
 * Shifts the object's local position with each drag and returns it to where Awake found it.
 */
#include "platform/ScrollView.h"

#include "platform/GameObject.h"

namespace qm {

void ScrollView::Awake() {
    startPosition_ = transform().localPosition;
}

void ScrollView::MoveRelative(Vector3 delta) {
    transform().localPosition += delta;
}

void ScrollView::ResetPosition() {
    transform().localPosition = startPosition_;
}

}  // namespace qm
