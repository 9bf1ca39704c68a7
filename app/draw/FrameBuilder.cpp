#include "draw/FrameBuilder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "battle/EnemyAI.h"
#include "battle/EnemyInfo.h"
#include "battle/LaneWatch.h"
#include "draw/ArtPalette.h"
#include "draw/Shapes.h"
#include "effects/AutoHide.h"
#include "effects/Celebration.h"
#include "effects/EnemyLook.h"
#include "effects/pool_child.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/LineRenderer.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleRenderer.h"
#include "platform/Sprite.h"
#include "platform/Time.h"
#include "platform/UIRoot.h"

namespace qm::draw {

namespace {

using art::FromRgb;
using art::Shade;
using art::ToRgba;

constexpr float kLabelUnits = 30.0f;    ///< the height of a label's text in its own units
constexpr float kEndTextUnits = 24.0f;  ///< a lane end's words: the smallest that carries meaning
constexpr float kPressedScale = 0.95f;
constexpr float kCriticalBurstUnits = 26.0f;  ///< the largest a critical hit's burst gets
constexpr float kLargestNumberUnits = 44.0f;  ///< a damage number's largest text: the titles' size
constexpr Color kPressedTint{0.8f, 0.8f, 0.8f, 1.0f};
// Particle effects are sized in their own units: a rank badge is about this many across.
constexpr float kParticleUnits = 2.2f;

// Bars and icons that hang under a model keep the model's scale (about 1) and are sized in screen
// units; floating texts are scaled down to world units per text unit, as world-space text is.
constexpr float kWorldScaledBelow = 0.5f;
constexpr float kWorldTextFactor = 0.6f;
// Seen straight down, height would hide a bar inside its model: things above the ground are drawn
// this much of their height further up the screen.
constexpr float kHeightLift = 0.35f;

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The object itself or anything under it.
bool Within(const GameObject* object, const GameObject* root) {
    for (; object != nullptr; object = object->parent())
        if (object == root) return true;
    return false;
}

bool Has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// -1 when the name names no element.
int ElementOf(const std::string& lowerName) {
    if (Has(lowerName, "ice")) return 0;
    if (Has(lowerName, "pois")) return 1;  // the poison magic ball is spelt "Poision"
    if (Has(lowerName, "fire")) return 2;
    if (Has(lowerName, "light")) return 3;
    return -1;
}

// A steady colour for a sprite that has no picture yet, so that each kind of sprite looks the same
// everywhere and neighbours differ.
Color ColorOfName(const std::string& name) {
    std::string lower = Lower(name);
    if (Has(lower, "gold")) return {0.95f, 0.78f, 0.2f, 1.0f};
    if (Has(lower, "crystal") || Has(lower, "jewel")) return {0.45f, 0.85f, 0.95f, 1.0f};
    if (Has(lower, "hp")) return {0.85f, 0.2f, 0.2f, 1.0f};
    if (Has(lower, "mp")) return {0.3f, 0.55f, 1.0f, 1.0f};
    if (Has(lower, "bg") || Has(lower, "background") || Has(lower, "panel"))
        return {0.16f, 0.18f, 0.26f, 1.0f};
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    float hue = static_cast<float>(hash % 360u);
    float s = 0.45f, v = 0.7f;
    float c = v * s;
    float x = c * (1.0f - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1.0f));
    float m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue / 60.0f)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, 1.0f};
}

}  // namespace

Point FrameBuilder::ToPixel(Vector2 screen) const {
    return {screen.x * scale_, (UIRoot::kHeight - screen.y) * scale_};
}

float FrameBuilder::PixelsPerWorldUnit() const {
    if (Camera::main == nullptr || Camera::main->orthographicSize <= 0.0f) return 0.0f;
    return UIRoot::kHeight * 0.5f / Camera::main->orthographicSize * scale_;
}

const DrawList& FrameBuilder::Build(TextMeasure& measure, float pixelsPerUnit) {
    measure_ = &measure;
    scale_ = pixelsPerUnit;
    list_.Clear(pixelsPerUnit);
    if (!(pixelsPerUnit > 0.0f)) return list_;  // a window with no pixels (minimised) shows nothing
    const bool world = Camera::main != nullptr && Camera::main->gameObject->activeInHierarchy();
    art_.FillRect(0.0f, 0.0f, UIRoot::kWidth * scale_, UIRoot::kHeight * scale_,
                  FromRgb(world ? kGroundColor : kScreenColor));

    std::vector<GameObject*> objects = Engine::Objects();
    if (world) DrawWorld(objects);

    // A button held down is drawn pressed, with everything on it: 0.95 of its size about its centre
    // and darker, from the frame the finger lands until it lets go. A celebrated picture grows in and
    // bursts the same way, everything on it with it.
    struct Zoom {
        const GameObject* root;
        Point at;
        float factor;
    };
    std::vector<Zoom> zooms;
    const GameObject* pressed = PressedButton();
    if (pressed != nullptr) {
        const Vector3 p = pressed->transform.position();
        zooms.push_back({pressed, ToPixel(UIRoot::UIToScreen({p.x, p.y})), kPressedScale});
    }
    for (GameObject* object : UiInDrawOrder(objects)) {
        Vector3 at = object->transform.position();
        Point centre = ToPixel(UIRoot::UIToScreen({at.x, at.y}));
        float scale = object->transform.lossyScale().y * scale_;
        if (auto* celebration = object->GetComponent<Celebration>())
            zooms.push_back({object, centre, Celebrate(*object, *celebration, centre, scale)});
        pressTint_ = Color::White();
        for (const Zoom& zoom : zooms) {
            if (!Within(object, zoom.root)) continue;
            centre = {zoom.at.x + (centre.x - zoom.at.x) * zoom.factor,
                      zoom.at.y + (centre.y - zoom.at.y) * zoom.factor};
            scale *= zoom.factor;
            if (zoom.root == pressed) pressTint_ = kPressedTint;
        }
        if (auto* sprite = object->GetComponent<Sprite>()) DrawSprite(*sprite, centre, scale);
        if (auto* label = object->GetComponent<Label>()) DrawLabel(*label, centre, scale);
        if (auto* particle = object->GetComponent<ParticleRenderer>()) {
            float side = kParticleUnits * scale;
            art_.Draw(particle->effectName, {centre.x - side * 0.5f, centre.y - side * 0.5f, side, side},
                      Color::White());
        }
    }
    pressTint_ = Color::White();
    measure_ = nullptr;
    return list_;
}

// The light behind a celebrated picture, in the colour of what it celebrates (a box's item by the
// tier its frame shows), and the picture's scale at this point of it.
float FrameBuilder::Celebrate(const GameObject& object, const Celebration& celebration, Point centre,
                              float scale) {
    struct Look {
        std::string_view sprite;
        Color color;
        int tier;
    };
    static constexpr Look kLooks[] = {
        {"bg_bronze", {0.86f, 0.55f, 0.3f, 1.0f}, 1}, {"bg_silver", {0.85f, 0.9f, 1.0f, 1.0f}, 2},
        {"bg_gold", {1.0f, 0.82f, 0.25f, 1.0f}, 3},   {"bg_red", {1.0f, 0.4f, 0.35f, 1.0f}, 4},
        {"result_win", {1.0f, 0.85f, 0.3f, 1.0f}, 3}, {"levelup", {0.55f, 0.88f, 1.0f, 1.0f}, 2},
        {"fx_rankup", {0.78f, 0.55f, 1.0f, 1.0f}, 3}};
    // A text with nothing to say (the stage line of a duel's result) celebrates nothing.
    if (const auto* label = object.GetComponent<Label>(); label != nullptr && label->text.empty())
        return 1.0f;
    const Sprite* picture = object.GetComponent<Sprite>();
    if (picture == nullptr)
        for (const GameObject* child : object.children())
            if (child->activeSelf() && (picture = child->GetComponent<Sprite>()) != nullptr) break;
    Look look{"", {1.0f, 0.85f, 0.3f, 1.0f}, 2};
    float half = 45.0f * scale;
    if (picture != nullptr) {
        const std::string name = Lower(picture->spriteName);
        for (const Look& known : kLooks)
            if (name == known.sprite) look = known;
        half = static_cast<float>(picture->width + picture->height) * 0.25f * scale;
    }
    const float progress = celebration.Progress();
    celebrations_.Behind(centre, half, look.color, look.tier, progress, Time::time);
    return CelebrationArt::ScaleAt(progress);
}

// The UI object a finger holds down, when it is a button-sized touch area: a backdrop that swallows
// touches is never drawn pressed.
const GameObject* FrameBuilder::PressedButton() {
    const GameObject* pressed = Input::PressedObject();
    if (pressed == nullptr || pressed->layer != Layer::UI) return nullptr;
    const auto* area = pressed->GetComponent<BoxCollider>();
    if (area == nullptr) return nullptr;
    const Vector3 size = area->size * pressed->transform.lossyScale().y;
    return size.x < UIRoot::kWidth * 0.6f && size.y < UIRoot::kHeight * 0.3f ? pressed : nullptr;
}

// Touches go to the highest depth first, so drawing follows the same order. A window (an object
// straight under a scene root, with everything in it) is drawn at the highest depth shown in it
// (touch areas' and widgets' own), so a result screen whose backdrop blocks the board is drawn over the
// board, texts and all; inside a window and between windows of equal depth, creation order holds.
std::vector<GameObject*> FrameBuilder::UiInDrawOrder(const std::vector<GameObject*>& objects) {
    depthOf_.clear();
    std::vector<std::pair<GameObject*, GameObject*>> shown;  // object, its window
    for (GameObject* object : objects) {
        if (object->layer != Layer::UI || !object->activeInHierarchy()) continue;
        GameObject* window = object;
        while (window->parent() != nullptr && window->parent()->parent() != nullptr)
            window = window->parent();
        shown.emplace_back(object, window);
        int& depth = depthOf_.try_emplace(window, 0).first->second;
        if (auto* area = object->GetComponent<BoxCollider>()) depth = std::max(depth, area->depth);
        if (auto* sprite = object->GetComponent<Sprite>()) depth = std::max(depth, sprite->depth);
        if (auto* label = object->GetComponent<Label>()) depth = std::max(depth, label->depth);
    }
    std::vector<std::pair<int, GameObject*>> ordered;
    ordered.reserve(shown.size());
    for (const auto& [object, window] : shown) ordered.emplace_back(depthOf_[window], object);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GameObject*> out;
    out.reserve(ordered.size());
    for (const auto& [depth, object] : ordered) out.push_back(object);
    return out;
}

void FrameBuilder::DrawWorld(const std::vector<GameObject*>& objects) {
    // Roads under everything, then cells, then models, then what floats over them (bars, numbers).
    for (GameObject* object : objects) {
        if (object->layer == Layer::UI || !object->activeInHierarchy()) continue;
        if (auto* line = object->GetComponent<LineRenderer>()) DrawLine(*line);
    }
    for (GameObject* object : objects) {
        if (object->layer == Layer::UI || !object->activeInHierarchy()) continue;
        if (object->tag() == "Floor") DrawFloor(*object);
    }
    for (GameObject* object : objects) {
        if (object->layer == Layer::UI || !object->activeInHierarchy()) continue;
        if (auto* line = object->GetComponent<LineRenderer>()) DrawEndText(*line);
    }
    for (GameObject* object : objects) {
        if (object->layer == Layer::UI || !object->activeInHierarchy()) continue;
        auto* mesh = object->GetComponent<MeshRenderer>();
        if (mesh != nullptr && mesh->enabled) DrawModel(*mesh);
    }
    const float ppu = PixelsPerWorldUnit();
    std::vector<Floating> floating;
    std::vector<Bar> bars;
    for (GameObject* object : objects) {
        if (object->layer == Layer::UI || !object->activeInHierarchy()) continue;
        auto* sprite = object->GetComponent<Sprite>();
        auto* label = object->GetComponent<Label>();
        if (sprite == nullptr && label == nullptr) continue;
        Vector3 world = object->transform.position();
        Vector3 at = Camera::main->WorldToScreenPoint(world);
        Point centre = ToPixel({at.x, at.y});
        centre.y -= std::max(0.0f, world.y) * kHeightLift * ppu;
        float worldScale = object->transform.lossyScale().y;
        float scale =
            worldScale < kWorldScaledBelow ? worldScale * ppu * kWorldTextFactor : worldScale * scale_;
        if (auto* child = object->GetComponent<pool_child>();
            label != nullptr && child != nullptr && child->sprite_Image == nullptr) {
            floating.push_back({label, centre, scale});
            continue;
        }
        if (sprite != nullptr && IsEnemyBar(*object, *sprite)) {
            bars.push_back({sprite, centre, scale});
            continue;
        }
        if (sprite != nullptr) DrawSprite(*sprite, centre, scale);
        if (label != nullptr) DrawLabel(*label, centre, scale);
    }
    // Enemies' bars over every body, the nearer (lower) over the farther, each in its dark frame, so
    // bunched enemies' bars still read; an ordinary enemy unhurt has nothing to read and shows none.
    std::stable_sort(bars.begin(), bars.end(),
                     [](const Bar& a, const Bar& b) { return a.centre.y < b.centre.y; });
    for (const Bar& bar : bars) {
        const GameObject& enemy = *bar.sprite->gameObject->parent();
        const auto* info = enemy.GetComponent<EnemyInfo>();
        const auto* look = enemy.GetComponent<EnemyLook>();
        const bool unhurt = bar.sprite->fillAmount() >= 1.0f && (look == nullptr || look->shownFill >= 1.0f);
        if (unhurt && info->e_enemyType != EnemyInfo::BOSS) continue;
        DrawSprite(*bar.sprite, bar.centre, bar.scale);
        DrawBarChip(*bar.sprite->gameObject, *bar.sprite, bar.centre, bar.scale);
    }
    DrawFloatingNumbers(floating);
}

bool FrameBuilder::IsEnemyBar(const GameObject& object, const Sprite& sprite) {
    const GameObject* enemy = object.parent();
    const auto* info = enemy != nullptr ? enemy->GetComponent<EnemyInfo>() : nullptr;
    return info != nullptr && info->sprite_HP == &sprite;
}

// What a bar lost in the last moments drains away in a light piece beside the rest, so a hit reads
// on the bar too.
void FrameBuilder::DrawBarChip(const GameObject& object, const Sprite& sprite, Point centre, float scale) {
    const GameObject* enemy = object.parent();
    const EnemyLook* look = enemy != nullptr ? enemy->GetComponent<EnemyLook>() : nullptr;
    if (look == nullptr || look->shownFill <= sprite.fillAmount() || sprite.spriteName.empty()) return;
    const float w = static_cast<float>(sprite.width) * scale;
    const float h = static_cast<float>(sprite.height) * scale;
    const float rim = std::max(1.0f, h * 0.14f);
    const float trackX = centre.x - w * 0.5f + rim, trackW = w - rim * 2.0f;
    FillRoundRect(trackX + trackW * sprite.fillAmount(), centre.y - h * 0.5f + rim,
                  trackW * (look->shownFill - sprite.fillAmount()), h - rim * 2.0f, 0.0f,
                  Color{1.0f, 0.93f, 0.75f, sprite.color.a});
}

// Damage numbers go over everything else in the world, each where it finds room: a number that would
// cover another is moved beside or above it, and one that finds no room is left out, so a crowd of
// hits never piles into one blob. The highest (oldest) keep their places. A critical hit's number,
// red throughout where a plain one fades to yellow, gets a burst behind it and both get a shadow.
void FrameBuilder::DrawFloatingNumbers(std::vector<Floating>& floating) {
    std::stable_sort(floating.begin(), floating.end(),
                     [](const Floating& a, const Floating& b) { return a.centre.y < b.centre.y; });
    std::vector<SpriteArt::Box> placed;
    for (const Floating& f : floating) {
        const Label& label = *f.label;
        if (label.text.empty() || label.color.a <= 0.0f) continue;
        // A number pops in large, but never past the type scale's titles, so it covers no figure whole.
        const float scale = std::min(f.scale, kLargestNumberUnits / kLabelUnits * scale_);
        const int size = std::clamp(static_cast<int>(std::lround(kLabelUnits * scale)), 6, 240);
        const float w = static_cast<float>(measure_->Measure(label.text, size).width) + 2.0f;
        const float h = static_cast<float>(measure_->LineSkip(size)) * 0.8f;
        const Point offsets[] = {{0.0f, 0.0f},  {0.6f, 0.0f},   {-0.6f, 0.0f}, {0.0f, -1.0f},
                                 {0.6f, -1.0f}, {-0.6f, -1.0f}, {1.2f, 0.0f},  {-1.2f, 0.0f}};
        bool found = false;
        SpriteArt::Box box{};
        for (Point o : offsets) {
            box = {f.centre.x + o.x * w - w * 0.5f, f.centre.y + o.y * h - h * 0.5f, w, h};
            found = std::none_of(placed.begin(), placed.end(), [&](const SpriteArt::Box& other) {
                return box.x < other.x + other.w && other.x < box.x + box.w && box.y < other.y + other.h &&
                       other.y < box.y + box.h;
            });
            if (found) break;
        }
        if (!found) continue;
        placed.push_back(box);
        const Point centre{box.x + w * 0.5f, box.y + h * 0.5f};
        const bool critical = label.applyGradient && label.gradientTop == label.gradientBottom &&
                              label.gradientTop.r > 0.9f && label.gradientTop.g < 0.3f;
        // The burst stays the size of a big number even while the number itself pops in large.
        if (critical)
            battle_.CriticalBurst(centre, std::min(h * 0.95f, kCriticalBurstUnits * scale_), label.color.a);
        DrawLabel(label, centre, scale, true);
    }
}

// A road: a thick line with round joints; its end, where it leads out, a ring with a bar across.
void FrameBuilder::DrawLine(const LineRenderer& line) {
    if (line.points.empty()) return;
    const float ppu = PixelsPerWorldUnit();
    const float width = std::max(2.0f, line.width * ppu);
    std::vector<Point> at;
    for (Vector3 p : line.points) {
        Vector3 screen = Camera::main->WorldToScreenPoint(p);
        at.push_back(ToPixel({screen.x, screen.y}));
    }
    for (size_t i = 0; i < at.size(); ++i) {
        art_.FillCircle(at[i], width * 0.5f, line.color);
        if (i + 1 < at.size()) art_.ThickLine(at[i], at[i + 1], width, line.color);
    }
    if (!line.endMark) return;
    const Point end = at.back();
    art_.FillCircle(end, width * 0.9f, Color{0.1f, 0.08f, 0.08f, line.endColor.a});
    art_.Ring(end, width * 0.9f, std::max(2.0f, width * 0.18f), line.endColor);
    art_.ThickLine({end.x - width * 0.45f, end.y}, {end.x + width * 0.45f, end.y},
                   std::max(2.0f, width * 0.2f), line.endColor);
}

// A lane end's words beside its ring, toward the screen's middle and inside its edges, shadowed to
// read on the field; over every road and cell, under the figures.
void FrameBuilder::DrawEndText(const LineRenderer& line) {
    if (!line.endMark || line.endText.empty() || line.points.empty() || measure_ == nullptr) return;
    const float width = std::max(2.0f, line.width * PixelsPerWorldUnit());
    const Vector3 screen = Camera::main->WorldToScreenPoint(line.points.back());
    const Point end = ToPixel({screen.x, screen.y});
    const int size = std::max(6, static_cast<int>(std::lround(kEndTextUnits * scale_)));
    const TextMeasure::Size measured = measure_->Measure(line.endText, size);
    const float screenW = UIRoot::kWidth * scale_, screenH = UIRoot::kHeight * scale_;
    const float w = static_cast<float>(measured.width), h = static_cast<float>(measured.height);
    const float x = std::clamp(end.x - w * 0.5f, 4.0f, screenW - w - 4.0f);
    const float y = end.y < screenH * 0.5f ? end.y + width * 1.1f : end.y - width * 1.1f - h;
    const float off = std::max(1.0f, std::round(static_cast<float>(size) * 0.08f));
    const Color shadow{0.0f, 0.0f, 0.0f, 0.8f};
    AddText(line.endText, size, {std::floor(x + off), std::floor(y + off)}, measured, shadow, shadow);
    AddText(line.endText, size, {std::floor(x), std::floor(y)}, measured, line.endColor, line.endColor);
}

void FrameBuilder::DrawFloor(const GameObject& object) {
    auto* box = object.GetComponent<BoxCollider>();
    float ppu = PixelsPerWorldUnit();
    float side = (box != nullptr ? box->size.x : 1.8f) * ppu * 0.92f;
    Vector3 at = Camera::main->WorldToScreenPoint(object.transform.position());
    Point c = ToPixel({at.x, at.y});
    FillRoundRect(c.x - side * 0.5f, c.y - side * 0.5f, side, side, side * 0.12f, FromRgb(kFloorColor));
    float inner = side * 0.84f;
    FillRoundRect(c.x - inner * 0.5f, c.y - inner * 0.5f, inner, inner, side * 0.1f,
                  Shade(FromRgb(kFloorColor), 1.12f));
}

void FrameBuilder::DrawModel(const MeshRenderer& mesh) {
    const GameObject& object = *mesh.gameObject;
    Vector3 at = Camera::main->WorldToScreenPoint(object.transform.position());
    Point centre = ToPixel({at.x, at.y});
    float unit = PixelsPerWorldUnit() * object.transform.lossyScale().x;
    std::string name = Lower(mesh.model);
    if (name.starts_with("archer_") || name.starts_with("wizard_")) {
        DrawUnit(mesh, name, centre, unit);
    } else if (name.starts_with("enemy_")) {
        DrawEnemy(mesh, name, centre, unit);
    } else {
        DrawEffect(mesh, centre, unit);
    }
}

// The unit's figure (BattleArt), posed by its animator's state, and the frame its grade wears: none,
// one thin ring, a double ring, a thick gold one, with grade pips under it.
void FrameBuilder::DrawUnit(const MeshRenderer& mesh, const std::string& model, Point at, float unit) {
    bool archer = model.starts_with("archer_");
    int element = ElementOf(model.substr(7));
    int grade = std::clamp(model.back() - '0', 1, 4);
    float r = unit * (0.6f + 0.06f * static_cast<float>(grade));
    const float alpha = mesh.color.a;
    Color edge{0.97f, 0.97f, 0.97f, alpha};
    Color ink{0.08f, 0.08f, 0.1f, alpha};

    const Vector3 f = mesh.gameObject->transform.forward();
    const BattleArt::UnitPose pose = BattleArt::PoseOf(mesh.gameObject->GetComponent<Animator>(), archer,
                                                       mesh.gameObject->id(), {f.x, -f.z}, Time::time);
    const float line = std::max(1.5f, r * 0.08f);
    if (grade >= 2) art_.Ring(at, r * 1.28f, line, Color{0.85f, 0.87f, 0.92f, alpha * 0.8f});
    if (grade == 3) art_.Ring(at, r * 1.44f, line, Color{0.85f, 0.87f, 0.92f, alpha * 0.8f});
    if (grade == 4) art_.Ring(at, r * 1.44f, line * 2.2f, Color{1.0f, 0.8f, 0.2f, alpha});
    battle_.Unit(archer, element, grade, at, r, pose, alpha);
    float pip = std::max(3.0f, r * 0.3f);
    float gap = pip * 1.4f;
    float startX = at.x - gap * static_cast<float>(grade - 1) * 0.5f;
    for (int i = 0; i < grade; ++i) {
        Point p{startX + gap * static_cast<float>(i), at.y + r * 1.1f};
        FillRoundRect(p.x - pip * 0.6f, p.y - pip * 0.6f, pip * 1.2f, pip * 1.2f, pip * 0.2f, ink);
        FillRoundRect(p.x - pip * 0.4f, p.y - pip * 0.4f, pip * 0.8f, pip * 0.8f, pip * 0.2f, edge);
    }
}

// By stage band and boss (BattleArt), walking, flashing when hit and marked by its status.
void FrameBuilder::DrawEnemy(const MeshRenderer& mesh, const std::string& model, Point at, float unit) {
    const GameObject& object = *mesh.gameObject;
    const BattleArt::EnemyPose pose = BattleArt::PoseOf(object.GetComponent<EnemyInfo>(),
                                                        object.GetComponent<EnemyLook>(), model, Time::time);
    // Whose lane it walks, at its feet in the lane owner's colour: the lanes share a road.
    if (const auto* walker = object.GetComponent<EnemyAI>()) {
        Color owner = LaneWatch::OwnerColor(walker->_enemyUser);
        owner.a = 0.9f;
        art_.FillEllipse({at.x, at.y + unit * 0.42f}, unit * 0.52f, unit * 0.17f, owner);
    }
    battle_.Enemy(pose, at, unit * 0.5f, mesh.color);
}

// Shots fly with their element's trail behind them; hits, skill areas, deaths, merges and upgrades
// play through the time they are shown (their AutoHide's), status effects turn in game time.
void FrameBuilder::DrawEffect(const MeshRenderer& mesh, Point at, float unit) {
    std::string name = Lower(mesh.model);
    int element = ElementOf(name);
    Color color = element >= 0 ? FromRgb(ElementColor(element)) : Color{0.9f, 0.9f, 0.85f, 1.0f};
    color = Times(color, mesh.color);
    Vector3 f = mesh.gameObject->transform.forward();
    // Screen direction of flight: +x right, +z up the screen (pixels grow downwards).
    float len = std::hypot(f.x, f.z);
    Point dir = len > 1e-4f ? Point{f.x / len, -f.z / len} : Point{0.0f, -1.0f};
    float progress = 0.0f;
    if (auto* hide = mesh.gameObject->GetComponent<AutoHide>(); hide != nullptr && hide->shownAt >= 0.0f)
        progress = std::clamp((Time::time - hide->shownAt) / std::max(0.05f, hide->fDelay), 0.0f, 1.0f);

    const bool arrow =
        name == "arrow01" || (name.starts_with("fx_archer") && !Has(name, "hit") && !Has(name, "chain"));
    const bool ball =
        name.starts_with("fx_magicball") ||
        (name.starts_with("fx_wizard") && !Has(name, "hit") && !name.starts_with("fx_wizardice"));
    if (arrow || ball) {
        battle_.Shot(arrow, element, name.starts_with("fx_wizard") || name.starts_with("fx_archer"), at, dir,
                     unit, color);
    } else if (Has(name, "chain")) {
        battle_.Shot(false, 3, true, at, dir, unit * 0.8f, color);
    } else if (Has(name, "hit") || name.starts_with("fx_wizardice")) {
        const bool area = mesh.gameObject->GetComponent<AutoHide>() != nullptr &&
                          (name.starts_with("fx_wizard") || Has(name, "firehit"));
        battle_.Impact(element, area, at, unit, progress, color);
    } else if (Has(name, "dead")) {
        battle_.Death(Has(name, "_ai"), at, unit, progress);
    } else if (Has(name, "merge")) {
        const int grade = std::clamp(name.back() - '0' + 1, 2, 4);
        art_.Ring(at, unit * (0.6f + 0.8f * progress), std::max(2.0f, unit * 0.1f),
                  Color{1.0f, 0.9f, 0.5f, color.a * (1.0f - progress) * (grade >= 3 ? 1.0f : 0.7f)});
    } else if (Has(name, "frozen")) {
        battle_.IceBlock(at, unit, Time::time);
    } else if (Has(name, "stun")) {
        battle_.StunStars(at, unit, Time::time);
    } else if (Has(name, "upgrade")) {
        art_.Ring(at, unit * (0.7f + 0.5f * progress), std::max(2.0f, unit * 0.1f),
                  art::WithAlpha(color, color.a * (1.0f - progress)));
    } else {
        art_.FillCircle(at, unit * 0.2f, color);
    }
}

// A sprite with a picture drawn in code (gauges at any fill); a name without one gets a rounded panel
// in its name's colour, filled from the left as far as its fill amount.
void FrameBuilder::DrawSprite(const Sprite& sprite, Point centre, float scale) {
    // A sprite with no picture named yet shows nothing, as in the toolkit.
    if (sprite.spriteName.empty()) return;
    const Color tint = Times(sprite.color, pressTint_);
    Color color = Times(ColorOfName(sprite.spriteName), tint);
    if (color.a <= 0.0f || sprite.width <= 0 || sprite.height <= 0) return;
    float w = static_cast<float>(sprite.width) * scale;
    float h = static_cast<float>(sprite.height) * scale;
    float x = centre.x - w * 0.5f;
    float y = centre.y - h * 0.5f;
    if (art_.Draw(sprite.spriteName, {x, y, w, h}, tint, sprite.fillAmount())) return;
    float radius = std::min(w, h) * 0.18f;
    float fill = sprite.fillAmount();
    if (fill < 1.0f) FillRoundRect(x, y, w, h, radius, Color{0.0f, 0.0f, 0.0f, color.a * 0.45f});
    if (fill <= 0.0f) return;
    FillRoundRect(x, y, w * fill, h, std::min(radius, w * fill * 0.5f), Shade(color, 0.7f));
    float inset = std::min(std::max(1.0f, 3.0f * scale), std::min(w, h) * 0.2f);
    if (w * fill > inset * 2.0f)
        FillRoundRect(x + inset, y + inset, w * fill - inset * 2.0f, h - inset * 2.0f,
                      std::max(0.0f, std::min(radius, w * fill * 0.5f) - inset), color);
}

void FrameBuilder::DrawLabel(const Label& label, Point centre, float scale, bool shadowed) {
    if ((label.text.empty() && !label.caret) || label.color.a <= 0.0f) return;
    int size = std::clamp(static_cast<int>(std::lround(kLabelUnits * scale)), 6, 240);

    struct Piece {
        std::string text;
        TextMeasure::Size size;
        Color color;
    };
    std::vector<std::vector<Piece>> lines;
    auto cut = [&] {
        lines.assign(1, {});
        int widest = 0, width = 0;
        for (const LabelRun& run : label.Runs()) {
            size_t start = 0;
            while (start <= run.text.size()) {
                size_t end = run.text.find('\n', start);
                std::string part =
                    run.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
                TextMeasure::Size measured =
                    part.empty() ? TextMeasure::Size{} : measure_->Measure(part, size);
                if (measured.width > 0) {
                    width += measured.width;
                    lines.back().push_back({std::move(part), measured, run.color});
                }
                if (end == std::string::npos) break;
                widest = std::max(widest, width);
                width = 0;
                lines.emplace_back();
                start = end + 1;
            }
        }
        return std::max(widest, width);
    };
    int widest = cut();
    // A text longer than its room (another language, a bigger number) is drawn smaller, not cut.
    const float room = static_cast<float>(label.maxWidth) * scale;
    if (label.maxWidth > 0 && static_cast<float>(widest) > room && size > 6) {
        size = std::max(6, static_cast<int>(static_cast<float>(size) * room / static_cast<float>(widest)));
        cut();
    }
    // Whole pixels, so that every front-end draws each letter as the font made it.
    int lineHeight = measure_->LineSkip(size);
    float top =
        std::floor(centre.y - static_cast<float>(lineHeight) * static_cast<float>(lines.size()) * 0.5f);
    Color gradientTop = label.applyGradient ? label.gradientTop : Color::White();
    Color gradientBottom = label.applyGradient ? label.gradientBottom : Color::White();
    float x = std::floor(centre.x);
    for (const auto& line : lines) {
        int width = 0;
        for (const Piece& piece : line) width += piece.size.width;
        x = std::floor(centre.x - static_cast<float>(width) * 0.5f);
        for (const Piece& piece : line) {
            if (shadowed) {
                const float off = std::max(1.0f, std::round(static_cast<float>(size) * 0.08f));
                const Color shadow{0.0f, 0.0f, 0.0f, piece.color.a * 0.75f};
                AddText(piece.text, size, {x + off, top + off}, piece.size, shadow, shadow);
            }
            AddText(piece.text, size, {x, top}, piece.size,
                    Times(Times(piece.color, gradientTop), pressTint_),
                    Times(Times(piece.color, gradientBottom), pressTint_));
            x += static_cast<float>(piece.size.width);
        }
        top += static_cast<float>(lineHeight);
    }
    // The text field's cursor stands just after the last letter typed.
    if (label.caret) {
        const float thick = std::max(2.0f, static_cast<float>(size) * 0.08f);
        const float line = static_cast<float>(lineHeight);
        FillRoundRect(x + thick, top - line * 0.9f, thick, line * 0.8f, 0.0f, label.color);
    }
}

void FrameBuilder::AddText(const std::string& text, int pixels, Point topLeft, TextMeasure::Size size,
                           Color top, Color bottom) {
    list_.items.push_back({.kind = Kind::kText,
                           .color = ToRgba(top),
                           .bottom = ToRgba(bottom),
                           .x = topLeft.x / scale_,
                           .y = topLeft.y / scale_,
                           .w = static_cast<float>(size.width) / scale_,
                           .h = static_cast<float>(size.height) / scale_,
                           .radius = static_cast<float>(pixels) / scale_,
                           .first = static_cast<uint32_t>(list_.text.size()),
                           .count = static_cast<uint32_t>(text.size())});
    list_.text += text;
}

}  // namespace qm::draw
