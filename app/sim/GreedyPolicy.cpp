/*
 * Plays by reading the shown labels and units and answering with touches. Each call of Act first
 * carries on a drag in progress, then waits out a pause, and only then takes a fresh look and
 * picks one action at most: merge, summon, gold upgrade or element upgrade, tried in that order. A
 * View lives for a single decision, while the found objects, the drag's target and the pause count
 * last from call to call.
 */
#include "sim/GreedyPolicy.h"

#include <algorithm>
#include <cctype>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/MeshRenderer.h"

namespace qm::sim {

namespace {

// Frames between two decisions: about a third of a second, a brisk player's pace.
constexpr int kThinkFrames = 15;
constexpr float kOnCell = 0.5f;  ///< a unit this close to a cell stands on it
constexpr const char* kElementNames[4] = {"ice", "poison", "fire", "light"};
constexpr const char* kElementButtons[4] = {"ICE/ELEMENTAL_UPGRADE", "POISON/ELEMENTAL_UPGRADE",
                                            "FIRE/ELEMENTAL_UPGRADE", "LIGHT/ELEMENTAL_UPGRADE"};

// The number a label shows ("1,234" reads 1234); none when it shows no number.
std::optional<int> NumberOn(const GameObject* object) {
    const Label* label = object != nullptr ? object->GetComponent<Label>() : nullptr;
    if (label == nullptr) return std::nullopt;
    long long value = 0;
    bool any = false;
    for (char c : label->PlainText()) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            value = value * 10 + (c - '0');
            any = true;
            if (value > 1'000'000'000) break;
        }
    }
    if (!any) return std::nullopt;
    return static_cast<int>(value);
}

const GameObject* ChildNamed(const GameObject* parent, const char* name) {
    return parent != nullptr ? parent->FindChild(name) : nullptr;
}

std::optional<Vector2> ScreenOf(const GameObject* object) {
    if (Camera::main == nullptr) return std::nullopt;
    Vector3 p = Camera::main->WorldToScreenPoint(object->transform.position());
    return Vector2{p.x, p.y};
}

// Splits at the first and last underscore: "archer_fire_2" gives element 2, the index of "fire",
// and grade 2. A name with fewer than two underscores, an unknown element or a grade outside 1 to
// 4 is refused; `element` and `grade` may have been changed by then.
bool ParseLook(const std::string& model, int& element, int& grade) {
    size_t first = model.find('_');
    size_t last = model.rfind('_');
    if (first == std::string::npos || last == first || last + 1 >= model.size()) return false;
    std::string elementName = model.substr(first + 1, last - first - 1);
    element = -1;
    for (int e = 0; e < 4; ++e) {
        if (elementName == kElementNames[e]) element = e;
    }
    // Only the first character after the last underscore is read, and the range check below turns
    // away anything but the digits 1 to 4.
    grade = model[last + 1] - '0';
    return element >= 0 && grade >= 1 && grade <= 4;
}

}  // namespace

GameObject* GreedyPolicy::Named(const char* name) {
    // Compares the pointers, not the text. The same name from another literal may get an entry of
    // its own, which costs one more search but finds the same way. The list keeps the pointer, so
    // names must outlive the policy, as literals do.
    auto it =
        std::find_if(named_.begin(), named_.end(), [name](const auto& entry) { return entry.first == name; });
    if (it == named_.end()) {
        named_.emplace_back(name, nullptr);
        it = named_.end() - 1;
    }
    // A cached object that is gone or hidden is searched for again on every call until one is
    // found, so the result can be null.
    if (it->second == nullptr || it->second->destroyed() || !it->second->activeInHierarchy())
        it->second = GameObject::Find(name);
    return it->second;
}

void GreedyPolicy::Tap(const char* name) {
    if (GameObject* button = Named(name)) Input::ClickObject(button);
}

bool GreedyPolicy::Look(View& view) {
    auto gold = NumberOn(Named("lbl_myGold"));
    auto price = NumberOn(ChildNamed(Named("_uiDeckInfo/0"), "lbl_DeckMakePrice"));
    auto goldPrice = NumberOn(ChildNamed(Named("GOLD_UPGRADE"), "lbl_GetGoldUpgradePrice"));
    const GameObject* cells = Named("DeckPositions");
    const GameObject* container = Named("DeckContainer");
    // Without the three prices and both containers no decision can be made, so Act skips this
    // turn. A missing element price is no obstacle: that element is just not offered.
    if (!gold || !price || !goldPrice || cells == nullptr || container == nullptr) return false;
    view.gold = *gold;
    view.summonPrice = *price;
    view.goldUpgradePrice = *goldPrice;
    for (int e = 0; e < 4; ++e)
        view.elementPrice[e] = NumberOn(ChildNamed(Named(kElementButtons[e]), "lbl_Elemental_Price"));

    // Where each shown unit stands, measured once for all cells.
    standing_.clear();
    for (const GameObject* unit : container->children()) {
        if (unit->activeInHierarchy()) standing_.emplace_back(unit, unit->transform.position());
    }
    for (const GameObject* cell : cells->children()) {
        Vector3 at = cell->transform.position();
        const GameObject* standing = nullptr;
        for (const auto& [unit, p] : standing_) {
            // Compares x and z only, so a unit's height does not matter. If two units are close
            // enough to one cell, the later child counts.
            if (std::abs(p.x - at.x) < kOnCell && std::abs(p.z - at.z) < kOnCell) standing = unit;
        }
        if (standing == nullptr) {
            ++view.freeCells;
            continue;
        }
        const auto* look = standing->GetComponent<MeshRenderer>();
        Unit unit{const_cast<GameObject*>(standing), look != nullptr ? look->model : "", -1, 0};
        // A unit whose look cannot be parsed is left out of the list, yet its cell does not count
        // as free.
        if (ParseLook(unit.model, unit.element, unit.grade)) view.units.push_back(unit);
    }
    return true;
}

// Takes the first pair in board order and starts dragging the later unit onto the earlier one. It
// only puts the finger down; Act finishes the drag on the next two calls. The model name holds the
// kind, element and grade, so equal names mean equal units.
bool GreedyPolicy::TryMerge(const View& view) {
    for (size_t a = 0; a < view.units.size(); ++a) {
        // Units of grade 4, the highest that ParseLook accepts, are never dragged.
        if (view.units[a].grade >= 4) continue;
        for (size_t b = a + 1; b < view.units.size(); ++b) {
            if (view.units[b].model != view.units[a].model) continue;
            auto from = ScreenOf(view.units[b].object);
            auto to = ScreenOf(view.units[a].object);
            if (!from || !to) return false;
            Input::PointerDown(*from);
            dragTo_ = *to;
            step_ = Step::Drag;
            return true;
        }
    }
    return false;
}

void GreedyPolicy::Act() {
    // A drag takes three frames: the finger goes down, moves, and lifts over the twin.
    if (step_ == Step::Drag) {
        Input::PointerMove(dragTo_);
        step_ = Step::Release;
        return;
    }
    if (step_ == Step::Release) {
        Input::PointerUp(dragTo_);
        step_ = Step::Idle;
        // The pause starts anew once the finger lifts, so the next look comes after the merge has
        // had frames to play out.
        cooldownFrames_ = kThinkFrames;
        return;
    }
    if (cooldownFrames_ > 0) {
        --cooldownFrames_;
        return;
    }
    // Set before looking, so a failed look or a turn without an action waits just as long as a
    // tap. The next 15 calls only count down and the one after them decides.
    cooldownFrames_ = kThinkFrames;

    View view;
    if (!Look(view)) return;
    if (TryMerge(view)) return;
    if (view.freeCells > 0 && view.gold >= view.summonPrice) {
        Tap("_uiDeckInfo/0");
        return;
    }
    // Gold income pays for itself while it is cheap next to a summon.
    if (view.gold >= view.goldUpgradePrice && view.goldUpgradePrice <= 2 * view.summonPrice) {
        Tap("GOLD_UPGRADE");
        return;
    }
    // Strengthen the element most units share, while it costs no more than a summon (or always
    // once the board is full).
    int counts[4] = {};
    // Each unit weighs as much as its grade, so one grade 3 unit outweighs two of grade 1.
    for (const Unit& unit : view.units) counts[unit.element] += unit.grade;
    int best = -1;
    for (int e = 0; e < 4; ++e) {
        // Elements without a price or without units on the board are passed over; on a tie the
        // lower index stays.
        if (!view.elementPrice[e] || counts[e] == 0) continue;
        if (best < 0 || counts[e] > counts[best]) best = e;
    }
    if (best >= 0 && view.gold >= *view.elementPrice[best] &&
        (view.freeCells == 0 || *view.elementPrice[best] <= view.summonPrice)) {
        Tap(kElementButtons[best]);
        return;
    }
    if (view.freeCells > 0) return;  // saving for the next summon
    // Reached only with a full board, where no gold needs to be held back for a summon and the
    // price limit above no longer applies.
    if (view.gold >= view.goldUpgradePrice) Tap("GOLD_UPGRADE");
}

}  // namespace qm::sim
