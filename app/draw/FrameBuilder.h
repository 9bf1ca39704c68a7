#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "draw/BattleArt.h"
#include "draw/CelebrationArt.h"
#include "draw/DrawList.h"
#include "draw/SpriteArt.h"
#include "draw/TextMeasure.h"
#include "platform/MathTypes.h"

namespace qm {
class Celebration;
class GameObject;
class Label;
class LineRenderer;
class MeshRenderer;
class Sprite;
}  // namespace qm

namespace qm::draw {

// Builds what the current scene shows from its components alone: the virtual screen's ground, the
// battle's world seen from above through the main camera, then every active Layer::UI sprite and
// label in the order touches see them (the touch depth of its window, then creation order).
// Every front-end draws the list it makes; none of them lays out or draws a picture of its own.
class FrameBuilder {
public:
    FrameBuilder() : art_(list_) {}
    FrameBuilder(const FrameBuilder&) = delete;
    FrameBuilder& operator=(const FrameBuilder&) = delete;

    // This frame's list, for a target of that many pixels per virtual unit (none: an empty list);
    // texts are sized by the front-end's own measure. The list stays valid until the next Build.
    const DrawList& Build(TextMeasure& measure, float pixelsPerUnit);
    const DrawList& list() const { return list_; }

private:
    static const GameObject* PressedButton();
    float Celebrate(const GameObject& object, const Celebration& celebration, Point centre, float scale);
    std::vector<GameObject*> UiInDrawOrder(const std::vector<GameObject*>& objects);
    void DrawWorld(const std::vector<GameObject*>& objects);
    void DrawLine(const LineRenderer& line);
    void DrawEndText(const LineRenderer& line);
    void DrawFloor(const GameObject& object);
    void DrawModel(const MeshRenderer& mesh);
    void DrawUnit(const MeshRenderer& mesh, const std::string& model, Point at, float size);
    void DrawEnemy(const MeshRenderer& mesh, const std::string& model, Point at, float size);
    void DrawEffect(const MeshRenderer& mesh, Point at, float unit);
    void DrawSprite(const Sprite& sprite, Point centre, float scale);
    void DrawLabel(const Label& label, Point centre, float scale, bool shadowed = false);
    struct Floating {
        const Label* label;
        Point centre;
        float scale;
    };
    void DrawFloatingNumbers(std::vector<Floating>& floating);
    struct Bar {
        const Sprite* sprite;
        Point centre;
        float scale;
    };
    static bool IsEnemyBar(const GameObject& object, const Sprite& sprite);
    void DrawBarChip(const GameObject& object, const Sprite& sprite, Point centre, float scale);
    void FillRoundRect(float x, float y, float w, float h, float radius, Color color) {
        art_.RoundRect({x, y, w, h}, radius, color);
    }
    void AddText(const std::string& text, int pixels, Point topLeft, TextMeasure::Size size, Color top,
                 Color bottom);

    // The virtual screen point (origin bottom-left, y up) in the target's pixels from the screen's
    // top-left corner.
    Point ToPixel(Vector2 screen) const;
    float PixelsPerWorldUnit() const;

    DrawList list_;
    SpriteArt art_;  ///< pictures, and the shapes everything else is drawn with
    BattleArt battle_{art_};
    CelebrationArt celebrations_{art_};
    TextMeasure* measure_ = nullptr;
    float scale_ = 1.0f;                            ///< pixels per virtual unit
    Color pressTint_ = Color::White();              ///< darker on a button held down
    std::unordered_map<GameObject*, int> depthOf_;  ///< this frame's window depths
};

}  // namespace qm::draw
