// What only the page's browser tests use, linked into the page they play (site-test/) and never
// into the one that ships: the game stepped a frame at a time when the test says, and what the
// screen shows, as a person would see it.
#include <emscripten.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneManager.h"
#include "web/main/PageStep.h"

using namespace qm;

namespace {

std::string reply;  ///< the last text handed back to the test

}  // namespace

extern "C" {

// Runs that many fixed frames at once (the test's fast-forward).
EMSCRIPTEN_KEEPALIVE void qm_test_advance(int frames) {
    for (int i = 0; i < frames; ++i) web::StepOneFrame();
}

// The active scene, the screen point and text of the one active object at `path`, and the player's units on
// the board.
EMSCRIPTEN_KEEPALIVE const char* qm_test_probe(const char* path) {
    nlohmann::json out = {{"scene", SceneManager::ActiveSceneName()}};
    std::vector<GameObject*> found;
    for (GameObject* object : Engine::Objects())
        if (object->activeInHierarchy() && object->MatchesPath(path)) found.push_back(object);
    if (found.size() == 1) {
        if (std::optional<Vector2> point = Input::ScreenPointOf(found.front()))
            out["point"] = {point->x, point->y};
        if (const Label* label = found.front()->GetComponent<Label>()) out["text"] = label->PlainText();
    }
    out["matches"] = found.size();
    // The player's units: those standing on a cell of the player's board.
    nlohmann::json units = nlohmann::json::array();
    GameObject* cells = GameObject::Find("DeckPositions");
    GameObject* container = GameObject::Find("DeckContainer");
    if (cells != nullptr && container != nullptr && Camera::main != nullptr) {
        for (GameObject* cell : cells->children()) {
            Vector3 at = cell->transform.position();
            for (GameObject* unit : container->children()) {
                const auto* look = unit->GetComponent<MeshRenderer>();
                Vector3 p = unit->transform.position();
                if (!unit->activeInHierarchy() || look == nullptr || std::abs(p.x - at.x) >= 0.5f ||
                    std::abs(p.z - at.z) >= 0.5f)
                    continue;
                Vector3 screen = Camera::main->WorldToScreenPoint(p);
                units.push_back({{"model", look->model}, {"x", screen.x}, {"y", screen.y}});
            }
        }
    }
    out["units"] = std::move(units);
    reply = out.dump();
    return reply.c_str();
}

}  // extern "C"
