#include "play/Renderer.h"

#include "play/ArtPalette.h"
#include "play/Shapes.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleRenderer.h"
#include "platform/Sprite.h"
#include "platform/UIRoot.h"
#include "play/SpriteArt.h"

namespace qm::play {

namespace {

using art::Byte;
using art::Shade;

constexpr float kLabelUnits = 30.0f;  ///< the height of a label's text in its own units
constexpr size_t kTextCacheLimit = 600;
// Particle effects are sized in their own units: a rank badge is about this many across.
constexpr float kParticleUnits = 2.2f;

// Bars and icons that hang under a model keep the model's scale (about 1) and are sized in screen
// units; floating texts are scaled down to world units per text unit, as world-space text is.
constexpr float kWorldScaledBelow = 0.5f;
constexpr float kWorldTextFactor = 0.6f;
// Seen straight down, height would hide a bar inside its model: things above the ground are drawn
// this much of their height further up the screen.
constexpr float kHeightLift = 0.35f;

Color FromRgb(Renderer::Rgb c, float a = 1.0f) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, a};
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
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

Renderer::Rgb Renderer::ElementColor(int element) {
    // A palette that colour-blind players can still tell apart; the marks carry the meaning too.
    static constexpr Rgb kColors[4] = {{86, 180, 233}, {0, 158, 115}, {230, 97, 0}, {240, 228, 66}};
    return kColors[std::clamp(element, 0, 3)];
}

Renderer::Renderer(SDL_Window* window) : window_(window) {
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    Init();
}

Renderer::Renderer(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    Init();
}

void Renderer::Init() {
    if (renderer_ == nullptr) {
        error_ = std::string("no renderer: ") + SDL_GetError();
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    art_ = std::make_unique<SpriteArt>(renderer_);
    if (TTF_Init() != 0) {
        error_ = std::string("no text: ") + TTF_GetError();
        return;
    }
    ttfStarted_ = true;
    TTF_Font* probe = TTF_OpenFont(kFontPath, 12);
    if (probe == nullptr) {
        error_ = std::string("no font at ") + kFontPath + " (install fonts-nanum)";
        return;
    }
    TTF_CloseFont(probe);
    fontPath_ = kFontPath;
}

Renderer::~Renderer() {
    for (auto& [key, image] : texts_) SDL_DestroyTexture(image.texture);
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    if (ttfStarted_) TTF_Quit();
}

void Renderer::Layout() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    scale_ = std::min(static_cast<float>(w) / UIRoot::kWidth, static_cast<float>(h) / UIRoot::kHeight);
    offsetX_ = (static_cast<float>(w) - UIRoot::kWidth * scale_) * 0.5f;
    offsetY_ = (static_cast<float>(h) - UIRoot::kHeight * scale_) * 0.5f;
}

SDL_FPoint Renderer::ToPixel(Vector2 screen) const {
    return {offsetX_ + screen.x * scale_, offsetY_ + (UIRoot::kHeight - screen.y) * scale_};
}

Vector2 Renderer::PixelToScreen(float x, float y) const {
    return {(x - offsetX_) / scale_, UIRoot::kHeight - (y - offsetY_) / scale_};
}

float Renderer::PixelsPerWorldUnit() const {
    if (Camera::main == nullptr || Camera::main->orthographicSize <= 0.0f) return 0.0f;
    return UIRoot::kHeight * 0.5f / Camera::main->orthographicSize * scale_;
}

void Renderer::Draw() {
    if (!ok()) return;
    ++frame_;
    Layout();
    SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, 255);
    SDL_RenderClear(renderer_);
    const bool world = Camera::main != nullptr && Camera::main->gameObject->activeInHierarchy();
    const Rgb ground = world ? kGroundColor : kScreenColor;
    SDL_FRect screen{offsetX_, offsetY_, UIRoot::kWidth * scale_, UIRoot::kHeight * scale_};
    SDL_SetRenderDrawColor(renderer_, ground.r, ground.g, ground.b, 255);
    SDL_RenderFillRectF(renderer_, &screen);

    std::vector<GameObject*> objects = Engine::Objects();
    if (world) DrawWorld(objects);

    for (GameObject* object : UiInDrawOrder(objects)) {
        Vector3 at = object->transform.position();
        SDL_FPoint centre = ToPixel(UIRoot::UIToScreen({at.x, at.y}));
        float scale = object->transform.lossyScale().y * scale_;
        if (auto* sprite = object->GetComponent<Sprite>()) DrawSprite(*sprite, centre, scale);
        if (auto* label = object->GetComponent<Label>()) DrawLabel(*label, centre, scale);
        if (auto* particle = object->GetComponent<ParticleRenderer>()) {
            float side = kParticleUnits * scale;
            art_->Draw(particle->effectName, {centre.x - side * 0.5f, centre.y - side * 0.5f, side, side},
                       Color::White());
        }
    }
    ForgetUnusedText();
}

// Touches go to the highest depth first, so drawing follows the same order. A window (an object
// straight under a scene root, with everything in it) is drawn at the highest depth shown in it
// (touch areas' and widgets' own), so a result screen whose backdrop blocks the board is drawn over the
// board, texts and all; inside a window and between windows of equal depth, creation order holds.
std::vector<GameObject*> Renderer::UiInDrawOrder(const std::vector<GameObject*>& objects) {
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

void Renderer::DrawWorld(const std::vector<GameObject*>& objects) {
    // Cells under everything, then models, then what floats over them (bars, numbers).
    for (GameObject* object : objects) {
        if (object->layer == Layer::UI || !object->activeInHierarchy()) continue;
        if (object->tag == "Floor") DrawFloor(*object);
    }
    for (GameObject* object : objects) {
        if (object->layer == Layer::UI || !object->activeInHierarchy()) continue;
        if (auto* mesh = object->GetComponent<MeshRenderer>()) DrawModel(*mesh);
    }
    const float ppu = PixelsPerWorldUnit();
    for (GameObject* object : objects) {
        if (object->layer == Layer::UI || !object->activeInHierarchy()) continue;
        auto* sprite = object->GetComponent<Sprite>();
        auto* label = object->GetComponent<Label>();
        if (sprite == nullptr && label == nullptr) continue;
        Vector3 world = object->transform.position();
        Vector3 at = Camera::main->WorldToScreenPoint(world);
        SDL_FPoint centre = ToPixel({at.x, at.y});
        centre.y -= std::max(0.0f, world.y) * kHeightLift * ppu;
        float worldScale = object->transform.lossyScale().y;
        float scale =
            worldScale < kWorldScaledBelow ? worldScale * ppu * kWorldTextFactor : worldScale * scale_;
        if (sprite != nullptr) DrawSprite(*sprite, centre, scale);
        if (label != nullptr) DrawLabel(*label, centre, scale);
    }
}

void Renderer::DrawFloor(const GameObject& object) {
    auto* box = object.GetComponent<BoxCollider>();
    float ppu = PixelsPerWorldUnit();
    float side = (box != nullptr ? box->size.x : 1.8f) * ppu * 0.92f;
    Vector3 at = Camera::main->WorldToScreenPoint(object.transform.position());
    SDL_FPoint c = ToPixel({at.x, at.y});
    FillRoundRect(c.x - side * 0.5f, c.y - side * 0.5f, side, side, side * 0.12f, FromRgb(kFloorColor));
    float inner = side * 0.84f;
    FillRoundRect(c.x - inner * 0.5f, c.y - inner * 0.5f, inner, inner, side * 0.1f,
                  Shade(FromRgb(kFloorColor), 1.12f));
}

void Renderer::DrawModel(const MeshRenderer& mesh) {
    const GameObject& object = *mesh.gameObject;
    Vector3 at = Camera::main->WorldToScreenPoint(object.transform.position());
    SDL_FPoint centre = ToPixel({at.x, at.y});
    float unit = PixelsPerWorldUnit() * object.transform.lossyScale().x;
    std::string name = Lower(mesh.model);
    if (name.starts_with("archer_") || name.starts_with("wizard_")) {
        DrawUnit(name, centre, unit, mesh.color);
    } else if (name.starts_with("enemy_")) {
        DrawEnemy(name, centre, unit, mesh.color);
    } else {
        DrawEffect(mesh, centre, unit);
    }
}

// Type by shape (archer a triangle, wizard a hexagon), element by colour and by the mark inside (ice a
// snowflake, poison three drops, fire a flame, light a bolt), grade by pips and by size.
void Renderer::DrawUnit(const std::string& model, SDL_FPoint at, float unit, const Color& tint) {
    bool archer = model.starts_with("archer_");
    int element = ElementOf(model.substr(7));
    int grade = std::clamp(model.back() - '0', 1, 4);
    float r = unit * (0.6f + 0.06f * static_cast<float>(grade));
    Color body = Times(FromRgb(ElementColor(element)), tint);
    Color edge{0.97f, 0.97f, 0.97f, body.a};
    Color ink{0.08f, 0.08f, 0.1f, body.a};

    art_->UnitBody(archer, at, r, body, edge);
    float m = r * (archer ? 0.32f : 0.42f);
    SDL_FPoint c{at.x, at.y + (archer ? r * 0.12f : 0.0f)};
    art_->ElementMark(element, c, m, std::max(1.5f, r * 0.09f), ink);
    // Grade pips in a row under the unit.
    float pip = std::max(3.0f, r * 0.3f);
    float gap = pip * 1.4f;
    float startX = at.x - gap * static_cast<float>(grade - 1) * 0.5f;
    for (int i = 0; i < grade; ++i) {
        SDL_FPoint p{startX + gap * static_cast<float>(i), at.y + r * 1.0f};
        FillRoundRect(p.x - pip * 0.6f, p.y - pip * 0.6f, pip * 1.2f, pip * 1.2f, pip * 0.2f, ink);
        FillRoundRect(p.x - pip * 0.4f, p.y - pip * 0.4f, pip * 0.8f, pip * 0.8f, pip * 0.2f, edge);
    }
}

// A round blob with a dark rim; bosses are spiked stars. The tint is the status colour.
void Renderer::DrawEnemy(const std::string& model, SDL_FPoint at, float unit, const Color& tint) {
    Color body = Times(FromRgb(kEnemyColor), tint);
    Color rim{0.1f, 0.05f, 0.1f, body.a};
    float r = unit * 0.5f;
    if (Has(model, "boss")) {
        art_->FillPolygon(Star(at, r * 1.25f, r * 0.85f, 8), rim);
        art_->FillPolygon(Star(at, r * 1.08f, r * 0.72f, 8), body);
    } else {
        art_->FillCircle(at, r * 1.05f, rim);
        art_->FillCircle(at, r * 0.9f, body);
    }
    // Eyes, so that an enemy never reads as a unit's mark.
    art_->FillCircle({at.x - r * 0.3f, at.y - r * 0.1f}, r * 0.16f, rim);
    art_->FillCircle({at.x + r * 0.3f, at.y - r * 0.1f}, r * 0.16f, rim);
}

void Renderer::DrawEffect(const MeshRenderer& mesh, SDL_FPoint at, float unit) {
    std::string name = Lower(mesh.model);
    int element = ElementOf(name);
    Color color = element >= 0 ? FromRgb(ElementColor(element)) : Color{0.9f, 0.9f, 0.85f, 1.0f};
    color = Times(color, mesh.color);
    Color translucent{color.r, color.g, color.b, color.a * 0.35f};
    Vector3 f = mesh.gameObject->transform.forward();
    // Screen direction of flight: +x right, +z up the screen (pixels grow downwards).
    float len = std::hypot(f.x, f.z);
    SDL_FPoint dir = len > 1e-4f ? SDL_FPoint{f.x / len, -f.z / len} : SDL_FPoint{0.0f, -1.0f};

    if (name == "arrow01" || (name.starts_with("fx_archer") && !Has(name, "hit") && !Has(name, "chain"))) {
        float l = unit * 0.45f;
        art_->ThickLine({at.x - dir.x * l, at.y - dir.y * l}, {at.x + dir.x * l, at.y + dir.y * l},
                        std::max(2.0f, unit * 0.08f), color);
        art_->FillPolygon(
            {{at.x + dir.x * l * 1.4f, at.y + dir.y * l * 1.4f},
             {at.x + dir.x * l * 0.8f - dir.y * l * 0.35f, at.y + dir.y * l * 0.8f + dir.x * l * 0.35f},
             {at.x + dir.x * l * 0.8f + dir.y * l * 0.35f, at.y + dir.y * l * 0.8f - dir.x * l * 0.35f}},
            color);
    } else if (name.starts_with("fx_magicball") ||
               (name.starts_with("fx_wizard") && !Has(name, "hit") && !name.starts_with("fx_wizardice"))) {
        art_->FillCircle(at, unit * 0.3f, color);
        art_->FillCircle(at, unit * 0.14f, Color{1.0f, 1.0f, 1.0f, color.a});
    } else if (Has(name, "chain")) {
        art_->FillPolygon(Star(at, unit * 0.45f, unit * 0.15f, 4), color);
    } else if (Has(name, "hit") || name.starts_with("fx_wizardice")) {
        // Skill areas and hits: the ground they strike.
        art_->FillCircle(at, unit * 1.3f, translucent);
        art_->Ring(at, unit * 1.3f, std::max(2.0f, unit * 0.08f), color);
    } else if (Has(name, "dead")) {
        for (int i = 0; i < 8; ++i) {
            float a = kPi * static_cast<float>(i) / 4.0f;
            art_->ThickLine({at.x + unit * 0.3f * std::cos(a), at.y + unit * 0.3f * std::sin(a)},
                            {at.x + unit * 0.8f * std::cos(a), at.y + unit * 0.8f * std::sin(a)},
                            std::max(2.0f, unit * 0.08f), color);
        }
    } else if (Has(name, "merge")) {
        art_->Ring(at, unit * 1.0f, std::max(2.0f, unit * 0.1f), Color{1.0f, 0.9f, 0.5f, color.a});
        art_->FillPolygon(Star(at, unit * 0.6f, unit * 0.25f, 5), Color{1.0f, 0.95f, 0.7f, color.a * 0.8f});
    } else if (Has(name, "frozen")) {
        art_->Ring(at, unit * 0.7f, std::max(2.0f, unit * 0.12f), Color{0.75f, 0.92f, 1.0f, 0.9f});
    } else if (Has(name, "stun")) {
        for (int i = 0; i < 3; ++i) {
            float a = 2.0f * kPi * static_cast<float>(i) / 3.0f;
            art_->FillPolygon(Star({at.x + unit * 0.35f * std::cos(a), at.y + unit * 0.2f * std::sin(a)},
                                   unit * 0.18f, unit * 0.07f, 5),
                              Color{1.0f, 0.95f, 0.3f, 1.0f});
        }
    } else if (Has(name, "upgrade")) {
        art_->Ring(at, unit * 0.95f, std::max(2.0f, unit * 0.1f), color);
    } else {
        art_->FillCircle(at, unit * 0.2f, color);
    }
}

// A sprite with a picture drawn in code (gauges at any fill); a name without one gets a rounded panel
// in its name's colour, filled from the left as far as its fill amount.
void Renderer::DrawSprite(const Sprite& sprite, SDL_FPoint centre, float scale) {
    // A sprite with no picture named yet shows nothing, as in the toolkit.
    if (sprite.spriteName.empty()) return;
    Color color = Times(ColorOfName(sprite.spriteName), sprite.color);
    if (color.a <= 0.0f || sprite.width <= 0 || sprite.height <= 0) return;
    float w = static_cast<float>(sprite.width) * scale;
    float h = static_cast<float>(sprite.height) * scale;
    float x = centre.x - w * 0.5f;
    float y = centre.y - h * 0.5f;
    if (art_->Draw(sprite.spriteName, {x, y, w, h}, sprite.color, sprite.fillAmount())) return;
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

void Renderer::DrawLabel(const Label& label, SDL_FPoint centre, float scale) {
    if ((label.text.empty() && !label.caret) || label.color.a <= 0.0f) return;
    int size = std::clamp(static_cast<int>(std::lround(kLabelUnits * scale)), 6, 240);

    struct Piece {
        const TextImage* image;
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
                if (const TextImage* image = part.empty() ? nullptr : Text(part, size)) {
                    lines.back().push_back({image, run.color});
                    width += image->width;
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
    int lineHeight = TTF_FontLineSkip(Font(size));
    float top = centre.y - static_cast<float>(lineHeight) * static_cast<float>(lines.size()) * 0.5f;
    Color gradientTop = label.applyGradient ? label.gradientTop : Color::White();
    Color gradientBottom = label.applyGradient ? label.gradientBottom : Color::White();
    float x = centre.x;
    for (const auto& line : lines) {
        int width = 0;
        for (const Piece& piece : line) width += piece.image->width;
        x = centre.x - static_cast<float>(width) * 0.5f;
        for (const Piece& piece : line) {
            const TextImage& image = *piece.image;
            // The gradient as two bands: the top colour over the upper half, the bottom one below.
            for (int band = 0; band < 2; ++band) {
                int half = image.height / 2;
                SDL_Rect from{0, band == 0 ? 0 : half, image.width, band == 0 ? half : image.height - half};
                SDL_FRect to{x, top + static_cast<float>(from.y), static_cast<float>(from.w),
                             static_cast<float>(from.h)};
                Color c = Times(piece.color, band == 0 ? gradientTop : gradientBottom);
                SDL_Color s = ToSdl(c);
                SDL_SetTextureColorMod(image.texture, s.r, s.g, s.b);
                SDL_SetTextureAlphaMod(image.texture, s.a);
                SDL_RenderCopyF(renderer_, image.texture, &from, &to);
            }
            x += static_cast<float>(image.width);
        }
        top += static_cast<float>(lineHeight);
    }
    if (label.caret) {
        // The text cursor, after the last character and as tall as a line, in the text's colour.
        const float thick = std::max(2.0f, static_cast<float>(size) * 0.08f);
        const SDL_Color c = ToSdl(label.color);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_FRect bar{x + thick, top - static_cast<float>(lineHeight) * 0.9f, thick,
                            static_cast<float>(lineHeight) * 0.8f};
        SDL_RenderFillRectF(renderer_, &bar);
    }
}

TTF_Font* Renderer::Font(int size) {
    auto found = fonts_.find(size);
    if (found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), size);
    fonts_[size] = font;
    return font;
}

// Text is drawn white once per (text, size) and tinted at each use, so colours and fades cost nothing.
const Renderer::TextImage* Renderer::Text(const std::string& text, int size) {
    TextKey key{text, size};
    auto found = texts_.find(key);
    if (found != texts_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }
    TTF_Font* font = Font(size);
    if (font == nullptr) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return nullptr;
    TextImage image;
    image.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    image.width = surface->w;
    image.height = surface->h;
    image.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (image.texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    return &texts_.emplace(std::move(key), image).first->second;
}

// Damage numbers make new texts all the time; what was not drawn this frame goes once there are many.
void Renderer::ForgetUnusedText() {
    if (texts_.size() <= kTextCacheLimit) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed != frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::FillRoundRect(float x, float y, float w, float h, float radius, Color color) {
    art_->RoundRect({x, y, w, h}, radius, color);
}

void Renderer::Present() {
    if (renderer_ != nullptr && window_ != nullptr) SDL_RenderPresent(renderer_);
}

bool Renderer::SavePng(const std::string& path) {
    if (renderer_ == nullptr) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) {
        error_ = SDL_GetError();
        return false;
    }
    bool saved =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, path.c_str()) == 0;
    if (!saved) error_ = SDL_GetError();
    SDL_FreeSurface(shot);
    return saved;
}

}  // namespace qm::play
